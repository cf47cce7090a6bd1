#!/usr/bin/env python3
"""Assembles the web site: the page, the program, the game's assets in packages, the web app
manifest and the service worker, each text file also compressed at build time."""

import argparse
import fnmatch
import gzip
import hashlib
import json
import shutil
import struct
import sys
from pathlib import Path

THEME = "#f2b134"
# The policy the page runs under; the server sends it too (with what only a header can say).
CSP = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
       "img-src 'self' data:; connect-src 'self'; worker-src 'self'; manifest-src 'self'; "
       "object-src 'none'; base-uri 'none'; form-action 'none'")
COMPRESSED = {".html", ".js", ".wasm", ".css", ".json", ".webmanifest", ".pack", ".svg", ".txt"}
ICONS = {"icon-192.png": "web-icon-192.png", "icon-512.png": "web-icon-512.png"}


def read_package_rules(path):
    rules = []
    for line in path.read_text().splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        name, _, patterns = line.partition(":")
        rules.append((name.strip(), patterns.split()))
    return rules


def sort_assets(assets, rules):
    """Each asset name in the first package whose patterns match it, packages in rule order."""
    packages = {}
    for name, _ in rules:
        packages.setdefault(name, [])
    for asset in sorted(assets):
        for name, patterns in rules:
            if any(fnmatch.fnmatchcase(asset, pattern) for pattern in patterns):
                packages[name].append(asset)
                break
    return packages


def write_package(path, folder, names):
    header = json.dumps([[name, (folder / name).stat().st_size] for name in names], separators=(",", ":")).encode()
    with open(path, "wb") as out:
        out.write(b"QPK1" + struct.pack("<I", len(header)) + header)
        for name in names:
            out.write((folder / name).read_bytes())


def fill(template, values):
    text = template
    for key, value in values.items():
        text = text.replace("@" + key + "@", value)
    if "@" in text and any(("@" + key + "@") in text for key in ("SITE", "CACHE", "FILES", "THEME", "CSP_META")):
        raise SystemExit("build_site: a placeholder was left unfilled")
    return text


def compress(site):
    """Writes NAME.gz beside each text file where it saves bytes; returns {file: (raw, wire)}."""
    sizes = {}
    for path in sorted(p for p in site.rglob("*") if p.is_file() and p.suffix != ".gz"):
        raw = path.read_bytes()
        wire = len(raw)
        if path.suffix in COMPRESSED:
            packed = gzip.compress(raw, compresslevel=9, mtime=0)
            if len(packed) < len(raw) * 0.95:
                (path.parent / (path.name + ".gz")).write_bytes(packed)
                wire = len(packed)
        sizes[path.relative_to(site).as_posix()] = (len(raw), wire)
    return sizes


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="the program's path without .js/.wasm")
    parser.add_argument("--page", required=True, type=Path, help="the page's folder")
    parser.add_argument("--assets", required=True, type=Path, help="the generated assets")
    parser.add_argument("--out", required=True, type=Path, help="the site folder to (re)make")
    parser.add_argument("--store-prefix", required=True, help="the prefix of the game's keys in the page's storage")
    args = parser.parse_args()

    if not (args.assets / "arial.ttf").is_file():
        raise SystemExit(f"build_site: no generated assets in '{args.assets}' (build the host's assets target)")
    site = args.out
    if site.exists():
        shutil.rmtree(site)
    (site / "packages").mkdir(parents=True)
    (site / "levels").mkdir()

    assets = [p.name for p in args.assets.iterdir() if p.is_file()]
    rules = read_package_rules(args.page.parent / "packages.txt")
    packages = sort_assets([a for a in assets if a not in ICONS.values()], rules)
    levels = packages.pop("levels")
    site_table = {"storePrefix": args.store_prefix, "packages": [], "levels": []}
    for name, names in packages.items():
        url = f"packages/{name}.pack"
        write_package(site / url, args.assets, names)
        site_table["packages"].append({"url": url, "size": (site / url).stat().st_size, "files": names})
    for name in sorted(levels):
        url = f"levels/{name}"
        shutil.copyfile(args.assets / name, site / url)
        site_table["levels"].append({"name": name, "url": url, "size": (site / url).stat().st_size})

    for target, asset in ICONS.items():
        if not (args.assets / asset).is_file():
            raise SystemExit(f"build_site: the assets have no {asset}")
        shutil.copyfile(args.assets / asset, site / target)

    program = Path(args.program)
    shutil.copyfile(program.with_suffix(".js"), site / "quilmore.js")
    shutil.copyfile(program.with_suffix(".wasm"), site / "quilmore.wasm")

    values = {"THEME": THEME, "CSP_META": CSP, "SITE": json.dumps(site_table, separators=(",", ":"))}
    for page_file in args.page.iterdir():
        if page_file.name == "sw.js":
            continue
        if page_file.suffix in {".html", ".js", ".webmanifest", ".css"}:
            (site / page_file.name).write_text(fill(page_file.read_text(), values))
        else:
            shutil.copyfile(page_file, site / page_file.name)

    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file())
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    values["CACHE"] = "quilmore-" + digest.hexdigest()[:16]
    values["FILES"] = json.dumps(["./"] + files)
    (site / "sw.js").write_text(fill((args.page / "sw.js").read_text(), values))

    sizes = compress(site)
    with open(site.parent / "site-sizes.txt", "w") as out:
        out.write("file\traw bytes\twire bytes (gzip where the browser accepts it)\n")
        for name, (raw, wire) in sizes.items():
            out.write(f"{name}\t{raw}\t{wire}\n")
    first = ["index.html", "style.css", "page.js", "quilmore.js", "quilmore.wasm", site_table["packages"][0]["url"]]
    before_first_frame = sum(sizes[name][1] for name in first)
    print(f"build_site: {len(sizes)} files in {site}; {before_first_frame} bytes on the wire before the first frame")


if __name__ == "__main__":
    main()
