#!/usr/bin/env python3
"""Serves a folder of the browser build on 127.0.0.1 and prints its address.

  tools/web/serve.py DIR [--port N]    (port 0, the default, picks a free one)

Imported, `start(DIR)` serves from a background thread and returns the server
and its address.
"""
import argparse
import functools
import http.server
import sys
import threading


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """The page's own files (a page, its script, wasm and data, pictures), with
    the types a browser wants, never cached; nothing else in the folder (a
    build folder's own files) is served."""

    served = (".html", ".js", ".wasm", ".data", ".png", ".svg")

    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def send_head(self):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if not (path == "/" or path.endswith(self.served)):
            self.send_error(404)
            return None
        return super().send_head()

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        pass


def make_server(directory, port=0):
    handler = functools.partial(QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


def start(directory, port=0):
    server, url = make_server(directory, port)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, url


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("directory")
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()
    server, url = make_server(args.directory, args.port)
    print("Serving %s at %s (Ctrl-C stops)" % (args.directory, url), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
