#!/usr/bin/env python3
"""Serves the web build's folder over HTTP, with the types browsers need for WebAssembly."""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        # A new build is seen at the next reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def make_server(root, host, port, verbose=False):
    handler = functools.partial(Handler, directory=root)
    server = http.server.ThreadingHTTPServer((host, port), handler)
    server.verbose = verbose
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", required=True)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    server = make_server(args.root, args.host, args.port, verbose=True)
    port = server.server_address[1]
    print(f"web: serving {args.root} on http://127.0.0.1:{port}/", file=sys.stderr)
    if args.host == "0.0.0.0":
        print(f"web: phones on the same network open http://THIS-COMPUTER:{port}/ "
              "(its address: hostname -I)", file=sys.stderr)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
