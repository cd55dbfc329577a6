#!/usr/bin/env python3
"""A draw server for the tests, on 127.0.0.1.

    draw_server.py CONFIG.json LOG.jsonl

Prints the port it listens on, then serves until killed. The configuration maps dates
(yyyymmdd) to answers:
    {"files": {"/scripts/X.vks.txt": {"body": "...", "lastModified": "Sun, 06 Nov 1994 08:49:37 GMT"}},
     "answers": {"19960530": {"status": 200, "body": "9, 17, 30, 33, 41, 7, 0\\n",
                              "cookie": "session=abc", "redirects": 3, "delay": 2.0}}}
Every request is logged as one JSON line: path, query, and the headers the tests look at.
"""
import json
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

CONFIG = json.load(open(sys.argv[1], encoding="utf-8"))
LOG = open(sys.argv[2], "a", encoding="utf-8")
LOCK = threading.Lock()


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
            # /hop/DATE/k redirects on to /hop/DATE/k-1, and /hop/DATE/0 to the answer itself.
            _, _, date, left = url.path.split("/")
            left = int(left)
            target = "/hop/%s/%d" % (date, left - 1) if left > 0 else "/zahlen/powerball.asp?Datum=%s&final=1" % date
            return self.reply(302, b"", {"Location": target})
        served = CONFIG.get("files", {}).get(url.path)
        if served is not None:
            headers = {"Last-Modified": served["lastModified"]} if served.get("lastModified") else {}
            return self.reply(served.get("status", 200), served.get("body", "").encode("utf-8"), headers)
        date = query.get("Datum", [""])[0]
        answer = CONFIG.get("answers", {}).get(date)
        if answer is None:
            return self.reply(200, b"", {})
        if answer.get("redirects") and "final" not in query:
            return self.reply(302, b"", {"Location": "/hop/%s/%d" % (date, answer["redirects"] - 1)})
        if answer.get("delay"):
            time.sleep(answer["delay"])
        headers = {}
        if answer.get("cookie"):
            headers["Set-Cookie"] = answer["cookie"] + "; Path=/"
        if answer.get("lastModified"):
            headers["Last-Modified"] = answer["lastModified"]
        self.reply(answer.get("status", 200), answer.get("body", "").encode("utf-8"), headers)

    def reply(self, status, body, headers):
        try:
            self.send_response(status)
            for name, value in headers.items():
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Connection", "close")
            self.close_connection = True
            self.end_headers()
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
