#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1.

Every answer carries the two cross-origin isolation headers (the page then runs the game with
threads) unless --no-isolation stands in for a plain static host. Files are compressed with gzip
when the browser accepts it, as a real host would, and carry validators (ETag, Last-Modified), so a
browser that asks again gets "304 Not Modified"; a URL with a version ("?v=<hash>") is kept for
good. Nothing outside the site folder is served. --log FILE writes one JSON line per answer (path,
status, bytes sent), for the load benchmark.
"""
import argparse
import email.utils
import functools
import gzip
import hashlib
import http.server
import io
import json
import os
import sys
import threading
import urllib.parse

COMPRESSIBLE = (".js", ".wasm", ".html", ".data", ".json", ".webmanifest", ".txt")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }
    cache = {}
    cache_lock = threading.Lock()

    def end_headers(self):
        if self.server.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        versioned = "v" in urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if versioned else "no-cache")
        super().end_headers()

    def flush_headers(self):
        self.sent_bytes = getattr(self, "sent_bytes", 0) + sum(len(h) for h in getattr(self, "_headers_buffer", []))
        super().flush_headers()

    # One read, hash and compression per file version: pages are reloaded often while testing.
    def entry(self, path):
        stamp = os.stat(path).st_mtime_ns
        with self.cache_lock:
            hit = self.cache.get(path)
        if hit and hit["stamp"] == stamp:
            return hit
        with open(path, "rb") as f:
            body = f.read()
        hit = {"stamp": stamp, "body": body, "etag": '"' + hashlib.sha256(body).hexdigest()[:24] + '"',
               "modified": email.utils.formatdate(os.stat(path).st_mtime, usegmt=True)}
        if path.endswith(COMPRESSIBLE):
            hit["gzip"] = gzip.compress(body, compresslevel=6, mtime=0)
        with self.cache_lock:
            self.cache[path] = hit
        return hit

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        hit = self.entry(path)
        gz = "gzip" in self.headers.get("Accept-Encoding", "") and "gzip" in hit
        # The compressed and the plain answer are two representations, each with its own tag.
        etag = hit["etag"][:-1] + ('-gz"' if gz else '"')
        if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        body = hit["gzip"] if gz else hit["body"]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if gz:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", hit["modified"])
        self.end_headers()
        self.sent_bytes += len(body)
        return io.BytesIO(body)

    def send_response(self, code, message=None):
        self.status = code
        super().send_response(code, message)

    def do_GET(self):
        self.sent_bytes = 0
        super().do_GET()
        if self.server.log:
            line = {"path": self.path, "status": getattr(self, "status", 0), "bytes": self.sent_bytes}
            with self.server.log_lock:
                self.server.log.write(json.dumps(line) + "\n")
                self.server.log.flush()

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", help="folder to serve")
    parser.add_argument("--port", type=int, default=8080, help="port (default 8080; 0 picks a free one)")
    parser.add_argument("--quiet", action="store_true", help="do not log requests")
    parser.add_argument("--no-isolation", action="store_true",
                        help="leave out the cross-origin isolation headers, as a plain static host does")
    parser.add_argument("--log", help="append one JSON line per answer to this file")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"serve: no index.html in {args.site}")
    handler = functools.partial(Handler, directory=args.site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    server.quiet = args.quiet
    server.isolated = not args.no_isolation
    server.log = open(args.log, "a", encoding="utf-8") if args.log else None
    server.log_lock = threading.Lock()
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
