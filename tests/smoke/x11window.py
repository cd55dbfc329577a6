#!/usr/bin/python3
"""Finds a top-level window by its title and asks it to close, as a window manager would.

    x11window.py wait TITLE SECONDS   prints the window id once a window with that title exists
    x11window.py close TITLE          sends WM_DELETE_WINDOW to it
"""
import sys
import time

from Xlib import X, display, protocol


def title_of(d, window):
    net_name = d.intern_atom("_NET_WM_NAME")
    utf8 = d.intern_atom("UTF8_STRING")
    try:
        prop = window.get_full_property(net_name, utf8)
        if prop and prop.value:
            value = prop.value
            return value.decode("utf-8") if isinstance(value, bytes) else str(value)
        name = window.get_wm_name()
        return name.decode("latin-1") if isinstance(name, bytes) else name
    except Exception:
        return None


def find(d, title):
    pending = [d.screen().root]
    while pending:
        window = pending.pop()
        if title_of(d, window) == title:
            attrs = window.get_attributes()
            if attrs.map_state == X.IsViewable:
                return window
        try:
            pending.extend(window.query_tree().children)
        except Exception:
            pass
    return None


def main():
    d = display.Display()
    command, title = sys.argv[1], sys.argv[2]
    if command == "wait":
        deadline = time.time() + float(sys.argv[3])
        while time.time() < deadline:
            window = find(d, title)
            if window:
                print(hex(window.id))
                return 0
            time.sleep(0.2)
        print("no window titled %r" % title, file=sys.stderr)
        return 1
    if command == "close":
        window = find(d, title)
        if not window:
            print("no window titled %r" % title, file=sys.stderr)
            return 1
        protocols = d.intern_atom("WM_PROTOCOLS")
        delete = d.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        d.flush()
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main())
