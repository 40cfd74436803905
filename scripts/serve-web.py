#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 as a web server serves the built page: each file with its type
(.wasm as application/wasm), the text files and the program gzip-compressed to a browser that
takes it, nothing cached by the browser between builds.

Usage: serve-web.py DIR PORT   (PORT 0: any free port; the address is printed either way)
"""
import functools
import gzip
import http.server
import os
import sys

COMPRESSED = {".html", ".js", ".mjs", ".css", ".wasm", ".webmanifest", ".txt", ".json", ".svg"}
TYPES = {
    ".js": "text/javascript",
    ".mjs": "text/javascript",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    # Each file's compressed bytes, by its path, size and time of change.
    zipped = {}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        extension = os.path.splitext(path)[1]
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not accepts or extension not in COMPRESSED or not os.path.isfile(path):
            return super().send_head()
        if os.path.isdir(self.translate_path(self.path)) and not self.path.split("?")[0].endswith("/"):
            return super().send_head()  # the redirect to the folder's address
        try:
            info = os.stat(path)
            key = (path, info.st_size, info.st_mtime_ns)
            body = self.zipped.get(key)
            if body is None:
                with open(path, "rb") as source:
                    body = gzip.compress(source.read(), mtime=0)
                self.zipped[key] = body
        except OSError:
            self.send_error(404, "File not found")
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return _Bytes(body)


class _Bytes:
    """What send_head returns: the body, copied out by do_GET and closed after."""

    def __init__(self, body):
        self.body = body

    def read(self, size=-1):
        chunk, self.body = (self.body, b"") if size < 0 else (self.body[:size], self.body[size:])
        return chunk

    def close(self):
        pass


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"Play quorvel at http://127.0.0.1:{server.server_address[1]}/  (Ctrl+C stops the server)",
              flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
