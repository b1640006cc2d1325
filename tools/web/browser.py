#!/usr/bin/python3
"""Drives Debian's Chromium, headless, over its DevTools protocol.

  tools/web/browser.py (--serve DIR [--page PAGE] | --url URL) [--size WxH]
      [--timeout S] STEP...

STEPs run in the order given: --wait TEXT (a console line containing TEXT),
--click X,Y (a left click at page pixels), --screenshot FILE (PNG). On a step
that fails, the browser console is printed and the exit status is 1.

Imported, `Browser` does the same from a test: start(), open(url), reload(),
wait_console(text), click(x, y), tap(x, y), evaluate(js), screenshot(path), close(); `console` holds
every console line, page error and log entry seen so far.

Runs under Debian's own Python (/usr/bin/python3), where python3-websocket is.
"""
import argparse
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve  # noqa: E402 (beside this file)

# The machine's network is closed: no update checks, sync or QUIC probes.
QUIET_FLAGS = [
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--no-default-browser-check", "--disable-quic",
    "--disable-dev-shm-usage",
]
# WebGL through the software rasterizer, and sound without a click first.
PAGE_FLAGS = ["--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"]


class Browser:
    def __init__(self, width=480, height=270, chromium="chromium", profile=None, scale=1):
        """profile: a folder kept after close() (a restart sees its storage); None: a fresh one, removed.
        scale: device pixels per page pixel (a phone's is 2 to 3)."""
        self.width, self.height, self.chromium, self.scale = width, height, chromium, scale
        self.console = []
        self._process = self._socket = None
        self._profile, self._own_profile = profile, profile is None
        self._next_id = 0

    def start(self, timeout=30):
        if self._own_profile:
            self._profile = tempfile.mkdtemp(prefix="swatter-chromium-")
        else:
            os.makedirs(self._profile, exist_ok=True)
            marker = os.path.join(self._profile, "DevToolsActivePort")
            if os.path.exists(marker):
                os.remove(marker)  # the last run's port
        flags = ["--headless=new", "--remote-debugging-port=0", "--user-data-dir=" + self._profile,
                 "--window-size=%d,%d" % (self.width, self.height)] + QUIET_FLAGS + PAGE_FLAGS
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to run as root with its sandbox
        self._process = subprocess.Popen([self.chromium] + flags + ["about:blank"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port = self._devtools_port(timeout)
        if port is None:
            return False
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port, timeout=timeout) as reply:
            pages = [t for t in json.load(reply) if t.get("type") == "page"]
        if not pages:
            self.console.append("[driver] Chromium opened no page")
            return False
        # No Origin header: Chromium turns away DevTools sockets from foreign origins.
        self._socket = websocket.create_connection(pages[0]["webSocketDebuggerUrl"],
                                                   suppress_origin=True, timeout=timeout)
        for domain in ("Runtime", "Log", "Page"):
            self.call(domain + ".enable")
        self.call("Emulation.setDeviceMetricsOverride",
                  width=self.width, height=self.height, deviceScaleFactor=self.scale, mobile=False)
        return True

    def _devtools_port(self, timeout):
        marker = os.path.join(self._profile, "DevToolsActivePort")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self._process.poll() is not None:
                self.console.append("[driver] Chromium exited with %d" % self._process.returncode)
                return None
            if os.path.exists(marker):
                with open(marker) as f:
                    first = f.readline().strip()
                if first.isdigit():
                    return int(first)
            time.sleep(0.05)
        self.console.append("[driver] Chromium gave no DevTools port in %g s" % timeout)
        return None

    def call(self, method, **params):
        """Sends one command and returns its result, noting events meanwhile."""
        self._next_id += 1
        wanted = self._next_id
        self._socket.send(json.dumps({"id": wanted, "method": method, "params": params}))
        while True:
            message = json.loads(self._socket.recv())
            if message.get("id") == wanted:
                if "error" in message:
                    self.console.append("[driver] %s: %s" % (method, message["error"]))
                return message.get("result", {})
            self._note(message)

    def _note(self, message):
        method, params = message.get("method"), message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append("[%s] %s" % (params.get("type", "log"), text))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            text = details.get("exception", {}).get("description") or details.get("text", "")
            self.console.append("[exception] " + text)
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            where = " (%s)" % entry["url"] if entry.get("url") else ""
            self.console.append("[%s] %s%s" % (entry.get("level", "log"), entry.get("text", ""), where))

    def open(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        self.call("Page.reload")

    def wait_console(self, text, timeout=30, after=0):
        """The first console line holding text, from line `after` on (seen already or to come), or None."""
        for line in self.console[after:]:
            if text in line:
                return line
        deadline = time.monotonic() + timeout
        while True:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return None
            self._socket.settimeout(remaining)
            try:
                message = json.loads(self._socket.recv())
            except websocket.WebSocketTimeoutException:
                return None
            seen = len(self.console)
            self._note(message)
            for line in self.console[seen:]:
                if text in line:
                    return line

    def pump(self, seconds):
        """Notes the console lines that come within `seconds` (lines arrive only while the driver reads)."""
        self.wait_console("\0", seconds, len(self.console))

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page (None if it threw)."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            self.console.append("[driver] %s threw" % expression)
            return None
        return result.get("result", {}).get("value")

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y,
                      button="none" if kind == "mouseMoved" else "left", clickCount=1)

    def tap(self, x, y):
        """A finger's touch at page pixels: down, then up."""
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png").get("data")
        if data is None:
            return False
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        return True

    def close(self):
        if self._socket is not None:
            # Asked to close, Chromium ends its helper processes before it
            # exits, so none writes into the profile once it is removed.
            try:
                self._socket.send(json.dumps({"id": 0, "method": "Browser.close"}))
            except websocket.WebSocketException:
                pass
            self._socket.close()
        elif self._process is not None:
            self._process.terminate()
        if self._process is not None:
            try:
                self._process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        self._socket = self._process = None
        if self._profile is not None and self._own_profile:
            shutil.rmtree(self._profile, ignore_errors=True)


def report_failure(browser, what):
    """Says what failed and prints the browser console; returns exit status 1."""
    print("failed %s; the browser console:" % what, file=sys.stderr)
    for line in browser.console:
        print("  " + line, file=sys.stderr)
    return 1


class StepAction(argparse.Action):
    """Keeps --wait, --click and --screenshot in the order they were given."""

    def __call__(self, parser, namespace, values, option_string=None):
        steps = getattr(namespace, "steps", None) or []
        steps.append((self.dest, values))
        namespace.steps = steps


def run_step(browser, kind, value, timeout):
    if kind == "wait":
        line = browser.wait_console(value, timeout)
        if line is not None:
            print("seen: " + line)
        return line is not None
    if kind == "click":
        x, y = (float(v) for v in value.split(","))
        browser.click(x, y)
        return True
    ok = browser.screenshot(value)
    if ok:
        print("screenshot: " + value)
    return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--serve", metavar="DIR", help="serve DIR on 127.0.0.1 and open PAGE there")
    source.add_argument("--url")
    parser.add_argument("--page", default="index.html")
    parser.add_argument("--size", default="480x270", help="page size WxH in pixels")
    parser.add_argument("--timeout", type=float, default=30, help="seconds for each step")
    for step in ("wait", "click", "screenshot"):
        parser.add_argument("--" + step, dest=step, action=StepAction)
    parser.set_defaults(steps=[])
    args = parser.parse_args()

    width, height = (int(v) for v in args.size.split("x"))
    url = args.url
    if args.serve:
        _, address = serve.start(args.serve)
        url = address + args.page
    browser = Browser(width, height)
    try:
        ok = browser.start(args.timeout)
        if ok:
            browser.open(url)
        failed = None if ok else "start"
        for kind, value in args.steps if ok else []:
            if not run_step(browser, kind, value, args.timeout):
                failed = "--%s %s" % (kind, value)
                break
        if failed is not None:
            return report_failure(browser, "at %s on %s" % (failed, url))
        return 0
    finally:
        browser.close()


if __name__ == "__main__":
    sys.exit(main())
