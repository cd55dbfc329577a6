#!/usr/bin/env python3
"""A draw server for the tests, on 127.0.0.1.

    draw_server.py CONFIG.json LOG.jsonl

Prints the port it listens on, then serves until killed. The configuration maps dates
(yyyymmdd) to answers:
    {"files": {"/scripts/X.vks.txt": {"body": "...", "lastModified": "Sun, 06 Nov 1994 08:49:37 GMT"}},
     "answers": {"19960530": {"status": 200, "body": "9, 17, 30, 33, 41, 7, 0\\n",
                              "cookie": "session=abc", "redirects": 3, "delay": 2.0}}}
An answer may also redirect elsewhere ("location": URL), promise more than it sends and then
stall ("cut": bytes sent of the body before the connection stays silent, "close": true ends the
connection instead), or send its body one byte every "trickle" seconds. "raw" sends its text
(each character a byte) as the whole answer, status line and headers included, then closes; "bomb"
answers N zero bytes compressed with gzip. "default" is the answer for dates not listed.
Every request is logged as one JSON line: path, query, and the headers the tests look at.
"""
import gzip
import json
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

CONFIG = json.load(open(sys.argv[1], encoding="utf-8"))
LOG = open(sys.argv[2], "a", encoding="utf-8")
LOCK = threading.Lock()


def hop(date, left):
    """Where a redirect with `left` more redirects after it points."""
    if left > 0:
        return "/hop/%s/%d" % (date, left)
    return "/zahlen/powerball.asp?Datum=%s&final=1" % date


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        url = urlparse(self.path)
        query = parse_qs(url.query)
        with LOCK:
            LOG.write(json.dumps({"path": url.path, "query": url.query, "accept": self.headers.get("Accept"),
                                  "agent": self.headers.get("User-Agent"), "cookie": self.headers.get("Cookie")}) + "\n")
            LOG.flush()
        if url.path.startswith("/hop/"):
            # /hop/DATE/k redirects k more times: on to /hop/DATE/k-1, and /hop/DATE/1 to the answer.
            _, _, date, left = url.path.split("/")
            return self.reply(302, b"", {"Location": hop(date, int(left) - 1)})
        served = CONFIG.get("files", {}).get(url.path)
        if served is not None:
            headers = {"Last-Modified": served["lastModified"]} if served.get("lastModified") else {}
            return self.reply(served.get("status", 200), served.get("body", "").encode("utf-8"), headers,
                              cut=served.get("cut"), close=served.get("close", False))
        date = query.get("Datum", [""])[0]
        answer = CONFIG.get("answers", {}).get(date, CONFIG.get("default"))
        if answer is None:
            return self.reply(200, b"", {})
        if answer.get("raw") is not None:
            self.close_connection = True
            try:
                self.wfile.write(answer["raw"].encode("latin-1"))
                self.wfile.flush()
            except (BrokenPipeError, ConnectionResetError):
                pass
            return
        if answer.get("bomb"):
            return self.reply(200, gzip.compress(bytes(answer["bomb"])), {"Content-Encoding": "gzip"})
        if answer.get("location"):
            return self.reply(302, b"", {"Location": answer["location"]})
        if answer.get("redirects") and "final" not in query:
            # This is the first of the redirects.
            return self.reply(302, b"", {"Location": hop(date, answer["redirects"] - 1)})
        if answer.get("delay"):
            time.sleep(answer["delay"])
        headers = {}
        if answer.get("cookie"):
            headers["Set-Cookie"] = answer["cookie"] + "; Path=/"
        if answer.get("lastModified"):
            headers["Last-Modified"] = answer["lastModified"]
        self.reply(answer.get("status", 200), answer.get("body", "").encode("utf-8"), headers,
                   cut=answer.get("cut"), close=answer.get("close", False), trickle=answer.get("trickle"))

    def reply(self, status, body, headers, cut=None, close=False, trickle=None):
        try:
            self.send_response(status)
            for name, value in headers.items():
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Connection", "close")
            self.close_connection = True
            self.end_headers()
            if cut is not None:
                self.wfile.write(body[:cut])
                self.wfile.flush()
                if not close:
                    time.sleep(3600)
            elif trickle:
                for i in range(len(body)):
                    self.wfile.write(body[i:i + 1])
                    self.wfile.flush()
                    time.sleep(trickle)
            else:
                self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass


# Room for many clients connecting at once (the default backlog holds five).
ThreadingHTTPServer.request_queue_size = 64
server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
