#!/usr/bin/env python3
"""A stand-in for the remote ad configuration server, for tests.

Listens on 127.0.0.1 with one port per kind of answer, over TLS with the
test certificates next to this file (one port, "plain_http", answers plain
HTTP). Prints "NAME PORT" for every answer, then "ready", and serves until
it is killed. Every request it reads is appended to the --log file as one
JSON line before it is answered.
"""

import argparse
import http.server
import json
import os
import socket
import ssl
import sys
import threading

CERTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "certs")

LONG_IDS = {
    "banner_ad_id": "ca-app-pub-1111/banner",
    "full_ad_id": "ca-app-pub-1111/full",
    "reward_ad_id": "ca-app-pub-1111/reward",
    "id_banner_med": "max-banner-0001",
    "id_full_med": "max-full-0001",
    "id_reward_med": "max-reward-0001",
    "applovin_sdk_key": "sdk-key-0001-long",
}
EMPTY_IDS = {name: "" for name in LONG_IDS}


def body(data, **top):
    return json.dumps(dict(top, data=data))


# name -> (certificate, status, body); a certificate of None serves plain
# HTTP; a body of None means the special behaviour named by the answer.
ANSWERS = {
    "good": ("server", 200, body(dict(LONG_IDS, daily_percent_admob=45, id="u1", email="a@b.c",
                                      is_accept=True, notices=["hi"], lg=None, extra={"x": 1}),
                                 code=7, locale="de", message="fine", unknown=[1, 2])),
    "empty": ("server", 200, "{}"),
    "not_json": ("server", 200, "<html>busy</html>"),
    "seven_eight": ("server", 200, body(dict(EMPTY_IDS, banner_ad_id="1234567", full_ad_id="12345678",
                                             daily_percent_admob=5))),
    "not_success": ("server", 200, body(dict(LONG_IDS, daily_percent_admob=9), success=False, code=500,
                                        message="nope")),
    "percent_only": ("server", 200, body(dict(EMPTY_IDS, daily_percent_admob=30))),
    "null_id": ("server", 200, body(dict(LONG_IDS, id_full_med=None, daily_percent_admob=12))),
    "null_data": ("server", 200, body(None)),
    "wrong_type": ("server", 200, body(dict(LONG_IDS, daily_percent_admob="30"))),
    "http_500": ("server", 500, body(dict(LONG_IDS))),
    "not_found": ("server", 404, body(dict(LONG_IDS, daily_percent_admob=44))),
    # Moved to the plain port, with the ids in the body as well.
    "redirect": ("server", 302, body(dict(LONG_IDS, daily_percent_admob=43))),
    # A good answer, but in the clear.
    "plain_http": (None, 200, body(dict(LONG_IDS, daily_percent_admob=42))),
    "silent": ("server", 200, None),      # accepts, never starts TLS
    "mute": ("server", 200, None),        # reads the request, never answers
    "hang_up": ("server", 200, None),     # reads the request, closes without an answer
    "untrusted": ("self_signed", 200, body(dict(LONG_IDS))),
    "wrong_host": ("wrong_host", 200, body(dict(LONG_IDS))),
}

log_lock = threading.Lock()
never = threading.Event()
ports = {}  # name -> port, filled before the first request


def make_handler(name, log_path):
    _, status, text = ANSWERS[name]

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            length = int(self.headers.get("Content-Length") or 0)
            sent = self.rfile.read(length).decode("utf-8", "replace")
            with log_lock, open(log_path, "a", encoding="utf-8") as log:
                log.write(json.dumps({"answer": name, "method": self.command, "path": self.path,
                                      "content_type": self.headers.get("Content-Type"),
                                      "body": sent}) + "\n")
            if name == "mute":
                never.wait()
            if name == "hang_up":
                self.close_connection = True
                self.connection.shutdown(socket.SHUT_RDWR)
                return
            data = text.encode("utf-8")
            self.send_response(status)
            if name == "redirect":
                self.send_header("Location", "http://127.0.0.1:%d%s" % (ports["plain_http"], self.path))
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def log_message(self, *args):
            pass

    return Handler


class AnswerServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, name, log_path):
        self.name = name
        cert = ANSWERS[name][0]
        self.tls = None
        if cert:
            self.tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            self.tls.load_cert_chain(os.path.join(CERTS, cert + ".pem"), os.path.join(CERTS, cert + ".key"))
        super().__init__(("127.0.0.1", 0), make_handler(name, log_path))

    # The handshake runs on the request's own thread, so a client that
    # stalls or refuses the certificate holds up nobody else.
    def finish_request(self, request, client_address):
        if self.name == "silent":
            never.wait()
        if self.tls:
            try:
                request = self.tls.wrap_socket(request, server_side=True)
            except (ssl.SSLError, OSError):
                return
        self.RequestHandlerClass(request, client_address, self)

    def handle_error(self, request, client_address):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log", required=True)
    args = parser.parse_args()
    servers = [AnswerServer(name, args.log) for name in ANSWERS]
    for server in servers:
        ports[server.name] = server.server_address[1]
    for server in servers:
        threading.Thread(target=server.serve_forever, daemon=True).start()
        print(server.name, server.server_address[1])
    print("ready", flush=True)
    # Serve until killed or until the test's end of the pipe closes.
    sys.stdin.read()


if __name__ == "__main__":
    main()
