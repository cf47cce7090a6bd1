#!/usr/bin/env python3
"""Assembles the web site: the page, the program, the game's assets in packages, the web app
manifest and the service worker, each text file also compressed at build time. What the splash
waits for is squeezed harder: the first two packages' pictures recompressed by zopflipng
(checked to show the same pixels), those packages and the first frame's text files gzipped by
zopfli, each result kept in a cache by content so a rebuild does not pay again."""

import argparse
import fnmatch
import gzip
import hashlib
import json
import shutil
import struct
import subprocess
import tempfile
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

import png_pixels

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


JOBS = 4


def cached(cache, source, suffix, make):
    """make(source bytes) -> bytes, kept in the cache under the source's content hash."""
    kept = cache / (hashlib.sha256(source).hexdigest() + suffix)
    if not kept.is_file():
        made = make(source)
        partial = kept.with_name(kept.name + ".part")
        partial.write_bytes(made)
        partial.replace(kept)
    return kept.read_bytes()


def zopflipng(source):
    """The smaller of the picture and its zopflipng recompression, which must show the same pixels."""
    with tempfile.TemporaryDirectory() as work:
        before, after = Path(work) / "in.png", Path(work) / "out.png"
        before.write_bytes(source)
        subprocess.run(["zopflipng", "-y", str(before), str(after)], check=True, capture_output=True)
        squeezed = after.read_bytes()
    if png_pixels.rgba(squeezed) != png_pixels.rgba(source):
        raise SystemExit("build_site: zopflipng changed a picture's pixels")
    return squeezed if len(squeezed) < len(source) else source


def zopfli_gzip(raw):
    with tempfile.TemporaryDirectory() as work:
        plain = Path(work) / "file"
        plain.write_bytes(raw)
        packed = subprocess.run(["zopfli", "--gzip", "-c", str(plain)], check=True, capture_output=True).stdout
    if gzip.decompress(packed) != raw:
        raise SystemExit("build_site: zopfli's gzip does not give the file back")
    return packed


def squeezed_pictures(folder, names, cache):
    """{name: bytes} of the PNG pictures among names, recompressed."""
    pictures = [name for name in names if name.endswith(".png")]
    with ProcessPoolExecutor(JOBS) as pool:
        made = pool.map(cached, [cache] * len(pictures), [(folder / n).read_bytes() for n in pictures],
                        [".png"] * len(pictures), [zopflipng] * len(pictures))
        return dict(zip(pictures, made))


def write_package(path, folder, names, replaced=None):
    """replaced: {name: bytes} to pack in place of those files."""
    contents = [(replaced or {}).get(name) or (folder / name).read_bytes() for name in names]
    header = json.dumps([[name, len(data)] for name, data in zip(names, contents)], separators=(",", ":")).encode()
    with open(path, "wb") as out:
        out.write(b"QPK1" + struct.pack("<I", len(header)) + header)
        for data in contents:
            out.write(data)


def lean_script(name, text):
    """One of the page's scripts without its whole-line comments, blank lines and indentation,
    which are a third of what the page fetches of it before the first frame. Nothing in them spans
    lines but statements, so every other line stays as it is."""
    if "`" in text or "/*" in text:
        raise SystemExit(f"build_site: {name} has a template literal or a block comment, which lines cannot be cut in")
    lines = (line.strip() for line in text.splitlines())
    return "\n".join(line for line in lines if line and not line.startswith("//")) + "\n"


def fill(template, values):
    text = template
    for key, value in values.items():
        text = text.replace("@" + key + "@", value)
    if "@" in text and any(("@" + key + "@") in text for key in ("SITE", "CACHE", "FILES", "ON_DEMAND", "THEME", "CSP_META", "FIRST_PACKAGE")):
        raise SystemExit("build_site: a placeholder was left unfilled")
    return text


def compress(site, squeezed, cache):
    """Writes NAME.gz beside each text file where it saves bytes (by zopfli for the squeezed
    ones); returns {file: (raw, wire)}."""
    sizes = {}
    paths = sorted(p for p in site.rglob("*") if p.is_file() and p.suffix != ".gz")
    hard = [p for p in paths if p.relative_to(site).as_posix() in squeezed]
    with ProcessPoolExecutor(JOBS) as pool:
        made = dict(zip(hard, pool.map(cached, [cache] * len(hard), [p.read_bytes() for p in hard],
                                       [".gz"] * len(hard), [zopfli_gzip] * len(hard))))
    for path in paths:
        raw = path.read_bytes()
        wire = len(raw)
        if path.suffix in COMPRESSED:
            packed = made.get(path) or gzip.compress(raw, compresslevel=9, mtime=0)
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
    parser.add_argument("--cache", type=Path, help="where recompressed files are kept (default: site-cache beside --out)")
    args = parser.parse_args()
    cache = args.cache or args.out.parent / "site-cache"
    cache.mkdir(parents=True, exist_ok=True)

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
    on_demand = {name: packages.pop(name) for name in list(packages) if name.endswith("*")}
    site_table = {"storePrefix": args.store_prefix, "packages": [], "levels": [], "onDemand": []}
    # The first frame's package, and the rest of the splash.
    splash_packages = list(packages)[:2]
    for name, names in on_demand.items():
        # Named by its content, so a new build whose package is the same keeps the copy a player
        # already has.
        scratch = site / "packages" / "on-demand.part"
        write_package(scratch, args.assets, names)
        digest = hashlib.sha256(scratch.read_bytes()).hexdigest()[:16]
        url = f"packages/{name[:-1]}-{digest}.pack"
        scratch.rename(site / url)
        site_table["onDemand"].append({"url": url, "size": (site / url).stat().st_size, "files": names})
    for name, names in packages.items():
        url = f"packages/{name}.pack"
        squeezed = squeezed_pictures(args.assets, names, cache) if name in splash_packages else None
        write_package(site / url, args.assets, names, squeezed)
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
    shutil.copyfile(program.with_suffix(".deferred.wasm"), site / "quilmore.deferred.wasm")

    values = {"THEME": THEME, "CSP_META": CSP, "SITE": json.dumps(site_table, separators=(",", ":")),
              "FIRST_PACKAGE": site_table["packages"][0]["url"]}
    for page_file in args.page.iterdir():
        if page_file.name == "sw.js":
            continue
        if page_file.suffix == ".js":
            (site / page_file.name).write_text(fill(lean_script(page_file.name, page_file.read_text()), values))
        elif page_file.suffix in {".html", ".webmanifest", ".css"}:
            (site / page_file.name).write_text(fill(page_file.read_text(), values))
        else:
            shutil.copyfile(page_file, site / page_file.name)

    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file())
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    values["CACHE"] = "quilmore-" + digest.hexdigest()[:16]
    # The service worker keeps the on-demand packages once fetched, not at install.
    asked_for = [pack["url"] for pack in site_table["onDemand"]]
    values["FILES"] = json.dumps(["./"] + [name for name in files if name not in asked_for])
    values["ON_DEMAND"] = json.dumps(asked_for)
    (site / "sw.js").write_text(fill(lean_script("sw.js", (args.page / "sw.js").read_text()), values))

    first = ["index.html", "style.css", "page.js", "quilmore.js", "quilmore.wasm", site_table["packages"][0]["url"]]
    sizes = compress(site, set(first) | {pack["url"] for pack in site_table["packages"][:2]}, cache)
    with open(site.parent / "site-sizes.txt", "w") as out:
        out.write("file\traw bytes\twire bytes (gzip where the browser accepts it)\n")
        for name, (raw, wire) in sizes.items():
            out.write(f"{name}\t{raw}\t{wire}\n")
    before_first_frame = sum(sizes[name][1] for name in first)
    print(f"build_site: {len(sizes)} files in {site}; {before_first_frame} bytes on the wire before the first frame")


if __name__ == "__main__":
    main()
