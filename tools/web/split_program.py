#!/usr/bin/env python3
"""Splits the page's program in two. What the splash runs stays in quilmore.wasm, which the page
fetches before its first frame; what only the screens after it run (the menus, the play layer,
the results, today's puzzle, particles and their XML, the page's dump and its JSON, long-double
formatting) goes to quilmore.deferred.wasm, which the page fetches right after that frame. A
function of the second part called before it is in makes the page load it there and then.

A function is put off only when it is more than a few instructions, and when no function left in
the first part calls it directly: the linker folds identical functions into one, which then
carries one name among many, and may well be one the splash runs.

Reads what emcc -sSPLIT_MODULE --emit-symbol-map leaves: PROGRAM.wasm.orig (the whole program)
and PROGRAM.js.symbols (function index:name); writes PROGRAM.wasm and PROGRAM.deferred.wasm
with binaryen's wasm-split."""

import argparse
import re
import subprocess
import tempfile
from pathlib import Path

# Names (demangled, as the symbol map writes them) of what runs only after the splash's first
# frame: the page holds the splash there until this part is in. The font's glyphs are first
# drawn once the rest of the splash (the font among it) is in.
LATER = re.compile(
    r"SimpleLevel|MainScene|ChapterScene|Chaptel1LevelScene|DailyScene|DailyResult|DailyShareLine|DailyPuzzle|DailyPool"
    r"|DailyRule|LevelComplate|LevelFailed|Exit_PopUp_Ad_View|loading_screen|IconAd|PictureZoom|LevelLayout"
    r"|nlohmann|rapidxml|Particle|applyEntry|numberFields|dumpNodes|quilmore_dump|dumpLevel|SimDump"
    r"|TrueTypeFont|stbtt")
# C library functions of long-double and large-angle arithmetic, which nothing before the
# first frame formats or computes; their names are their own, so no caller keeps them.
LATER_WHATEVER_CALLS = re.compile(r"^(fmt_fp|__rem_pio2_large|__(div|mul|add|sub)tf3|scalbnl|fmodl)$")
FEATURES = ["--enable-mutable-globals", "--enable-sign-ext", "--enable-bulk-memory"]
SMALLEST_PUT_OFF = 12  # lines of text format


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def imported_functions(wasm):
    """How many functions the module imports: the symbol map counts them, wasm-split does not."""
    at = 8
    while at < len(wasm):
        section = wasm[at]
        size, at = leb(wasm, at + 1)
        end = at + size
        if section == 2:
            count, at = leb(wasm, at)
            functions = 0
            for _ in range(count):
                for _ in range(2):
                    length, at = leb(wasm, at)
                    at += length
                kind = wasm[at]
                at += 1
                if kind == 0:
                    _, at = leb(wasm, at)
                    functions += 1
                elif kind == 1:
                    at += 1
                    flags, at = leb(wasm, at)
                    _, at = leb(wasm, at)
                    if flags & 1:
                        _, at = leb(wasm, at)
                elif kind == 2:
                    flags, at = leb(wasm, at)
                    _, at = leb(wasm, at)
                    if flags & 1:
                        _, at = leb(wasm, at)
                else:
                    at += 2
            return functions
        at = end
    return 0


def direct_calls(whole):
    """{function: (its size in lines of text format, the functions it calls or names directly)}
    over the defined functions, numbered as wasm-split numbers them."""
    text = subprocess.run(["wasm-dis", str(whole)] + FEATURES, check=True, capture_output=True, text=True).stdout
    functions = {}
    current = None
    for line in text.splitlines():
        started = re.match(r" \(func \$(\d+) ", line)
        if started:
            current = int(started.group(1))
            functions[current] = [0, set()]
        elif not line.startswith("  "):
            current = None
        if current is not None:
            functions[current][0] += 1
            functions[current][1].update(int(n) for n in re.findall(r"\((?:call|ref\.func) \$(\d+)", line))
    return functions


def unescape(name):
    return re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), name)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="the program's path without .js/.wasm")
    args = parser.parse_args()
    program = Path(args.program)
    whole = program.with_name(program.name + ".wasm.orig")
    imports = imported_functions(whole.read_bytes())
    later = []
    whatever_calls = []
    for line in program.with_name(program.name + ".js.symbols").read_text().splitlines():
        index, _, name = line.partition(":")
        if int(index) >= imports and LATER.search(unescape(name)):
            later.append(str(int(index) - imports))
        elif int(index) >= imports and LATER_WHATEVER_CALLS.search(unescape(name)):
            whatever_calls.append(int(index) - imports)
    if not later:
        raise SystemExit("split_program: nothing to put off; the symbol map names none of the later screens")
    calls = direct_calls(whole)
    put_off = {n for n in map(int, later) if calls.get(n, (0,))[0] >= SMALLEST_PUT_OFF}
    # Only what nothing left in the first part calls directly: a later name kept there (too small,
    # or called by the splash) keeps what it calls there too, down to the end of the chain.
    while True:
        called_by_kept = set().union(*(called for n, (_, called) in calls.items() if n not in put_off))
        if not put_off & called_by_kept:
            break
        put_off -= called_by_kept
    later = [str(n) for n in sorted(put_off | set(whatever_calls))]
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as listed:
        listed.write("\n".join(later) + "\n")
        listed.flush()
        subprocess.run(["wasm-split", str(whole), "--split-funcs", "@" + listed.name,
                        "-o1", str(program.with_suffix(".wasm")), "-o2", str(program.with_suffix(".deferred.wasm"))]
                       + FEATURES, check=True)


if __name__ == "__main__":
    main()
