#!/usr/bin/python3
"""Serves the browser version's site as a production server should (the README shows the same
settings for nginx):

- a file with a .br or .gz beside it is sent compressed when the request accepts it
  (Content-Encoding, with Vary: Accept-Encoding), always with its Content-Length;
- a file whose name carries its content's hash (name.0123456789.ext) is cached for a year and
  never revalidated; every other file (the page, the service worker, version.txt) is
  revalidated at each use.

  serve.py FOLDER [PORT] [ADDRESS]
"""
import email.utils
import http.server
import os
import re
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".png": "image/png", ".jpg": "image/jpeg",
         ".webmanifest": "application/manifest+json", ".json": "application/json", ".txt": "text/plain; charset=utf-8"}
HASHED = re.compile(r"\.[0-9a-f]{10}\.[a-z]+$")


def cache_control(name):
    return "public, max-age=31536000, immutable" if HASHED.search(name) else "no-cache"


class Handler(http.server.BaseHTTPRequestHandler):
    folder = "."

    def do_GET(self):
        self.send(True)

    def do_HEAD(self):
        self.send(False)

    def send(self, body):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        rel = os.path.normpath(path.lstrip("/") or "index.html")
        if path.endswith("/"):
            rel = os.path.join(rel, "index.html") if rel != "." else "index.html"
        target = os.path.join(self.folder, rel)
        if rel.startswith("..") or not os.path.isfile(target):
            self.send_error(404)
            return
        accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        encoding, file = None, target
        for name, ext in (("br", ".br"), ("gzip", ".gz")):
            if name in accepted and os.path.isfile(target + ext):
                encoding, file = name, target + ext
                break
        stat = os.stat(file)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(target)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Cache-Control", cache_control(target))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if body:
            with open(file, "rb") as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)

    def log_message(self, *args):
        pass


def main(argv):
    if not argv:
        sys.exit(__doc__)
    Handler.folder = os.path.abspath(argv[0])
    port = int(argv[1]) if len(argv) > 1 else 8000
    address = argv[2] if len(argv) > 2 else "127.0.0.1"
    http.server.ThreadingHTTPServer((address, port), Handler).serve_forever()


if __name__ == "__main__":
    main(sys.argv[1:])
