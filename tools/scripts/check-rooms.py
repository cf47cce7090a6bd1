#!/usr/bin/env python3
"""Checks that the game's rooms include each other one way only.

From the top: the programs (tools/desktop above tools/sim), the application shell (app/), the
screens, the dump (inspect/) and the house ads beside them, the level, the kit every screen
shares, the game state, and the engine, which includes nothing of the game. A room includes
itself and what its line below names; an include whose first folder is not a room (an engine
module's own path, a library's header) belongs to the file's own room.

    tools/scripts/check-rooms.py [SOURCE_ROOT]

prints every include that runs the wrong way and exits 1 if there is one.
"""
import pathlib
import re
import sys

# Each room and the rooms below it that it may include.
BELOW = {
    "engine": [],
    "state": ["engine"],
    "kit": ["state", "engine"],
    "level": ["kit", "state", "engine"],
    "house": ["kit", "engine"],
    "inspect": ["level", "kit", "state", "engine"],
    "screens": ["level", "kit", "state", "engine"],
    "app": ["screens", "inspect", "house", "level", "kit", "state", "engine"],
    "tools/sim": ["app", "screens", "inspect", "house", "level", "kit", "state", "engine"],
    "tools/desktop": ["tools/sim", "app", "screens", "inspect", "house", "level", "kit", "state", "engine"],
}
SOURCE_SUFFIXES = {".h", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def room_of(path: str):
    """The room a repository path belongs to, or None outside every room."""
    for room in sorted(BELOW, key=len, reverse=True):
        if path == room or path.startswith(room + "/"):
            return room
    return None


def wrong_way(root: pathlib.Path):
    for room in BELOW:
        for source in sorted((root / room).rglob("*")):
            if source.suffix not in SOURCE_SUFFIXES or not source.is_file():
                continue
            lines = source.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = room_of(match.group(1))
                if target is None or target == room or target in BELOW[room]:
                    continue
                yield f"{source.relative_to(root)}:{number}: {room}/ includes {match.group(1)} from {target}/"


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
    problems = list(wrong_way(root))
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-rooms: {len(problems)} include(s) run the wrong way", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
