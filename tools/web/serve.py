#!/usr/bin/env python3
"""Serves the web site: the files of one folder and nothing outside it, each with its type,
compressed at build time and sent as such when the browser accepts it, under the page's
Content-Security-Policy."""

import argparse
import email.utils
import http.server
import os
import re
import sys
import urllib.parse
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from build_site import CSP  # noqa: E402

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".pack": "application/octet-stream",
    ".txt": "text/plain; charset=utf-8",
}
HEADER_CSP = CSP + "; frame-ancestors 'none'"


def accepts_gzip(header):
    """True when Accept-Encoding names gzip (or *) without q=0."""
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        if fields[0].lower() not in ("gzip", "*"):
            continue
        quality = 1.0
        for field in fields[1:]:
            match = re.fullmatch(r"q=([0-9.]+)", field)
            if match:
                try:
                    quality = float(match.group(1))
                except ValueError:
                    quality = 0.0
        if quality > 0:
            return True
    return False


def resolve(root, url_path):
    """The file a request path names inside root, or None: no '..', no hidden or compressed
    twin requested directly, nothing that leads outside through a link."""
    path = urllib.parse.unquote(urllib.parse.urlsplit(url_path).path)
    if "\0" in path or "\\" in path:
        return None
    parts = [p for p in path.split("/") if p]
    if any(p in (".", "..") or p.startswith(".") for p in parts):
        return None
    if not parts:
        parts = ["index.html"]
    candidate = root.joinpath(*parts)
    if candidate.suffix == ".gz":
        return None
    try:
        real = candidate.resolve(strict=True)
    except (OSError, RuntimeError):
        return None
    if not real.is_file() or (real != root and root not in real.parents):
        return None
    return real


class SiteHandler(http.server.BaseHTTPRequestHandler):
    server_version = "QuilmoreSite"
    sys_version = ""
    # Keeps connections open: the page fetches dozens of files one after another.
    protocol_version = "HTTP/1.1"
    # The body goes out as soon as it is written: otherwise a small answer on a kept connection
    # waits for the browser's delayed acknowledgement of its headers (40 ms), as no host does.
    disable_nagle_algorithm = True
    root = Path(".")
    quiet = True

    def do_GET(self):
        self.respond(send_body=True)

    def do_HEAD(self):
        self.respond(send_body=False)

    def respond(self, send_body):
        path = resolve(self.root, self.path)
        if path is None:
            self.send_plain(404, "not found\n", send_body)
            return
        body_path = path
        encoding = None
        twin = path.with_name(path.name + ".gz")
        if accepts_gzip(self.headers.get("Accept-Encoding")) and twin.is_file():
            body_path, encoding = twin, "gzip"
        stat = body_path.stat()
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}"'
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_common(path, tag, encoding)
            self.end_headers()
            return
        self.send_response(200)
        self.send_common(path, tag, encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.end_headers()
        if send_body:
            with open(body_path, "rb") as body:
                self.wfile.write(body.read())

    def send_common(self, path, tag, encoding):
        self.send_header("Content-Type", TYPES.get(path.suffix, "application/octet-stream"))
        self.send_header("Content-Security-Policy", HEADER_CSP)
        self.send_header("X-Content-Type-Options", "nosniff")
        # Every answer is checked again (cheaply, by its tag): a new build shows at once.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", tag)
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)

    def send_plain(self, code, text, send_body):
        body = text.encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", required=True, type=Path, help="the site folder")
    parser.add_argument("--port", type=int, default=8080, help="the port (default 8080; 0 picks a free one)")
    parser.add_argument("--host", default="127.0.0.1", help="the address to listen on (default 127.0.0.1)")
    parser.add_argument("--verbose", action="store_true", help="print one line per request")
    args = parser.parse_args()

    root = args.root.resolve()
    if not (root / "index.html").is_file():
        print(f"serve: no site in '{args.root}' (build it first)", file=sys.stderr)
        return 2
    SiteHandler.root = root
    SiteHandler.quiet = not args.verbose
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), SiteHandler)
    except OSError as error:
        print(f"serve: cannot listen on {args.host}:{args.port} ({error.strerror})", file=sys.stderr)
        return 2
    print(f"Quilmore is served on http://{args.host}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
