#!/usr/bin/env python3
"""Fails when a text of the game holds a letter the web build's cut fonts leave out.

usage: check-letters.py RANGES ROOT
RANGES is pyftsubset's --unicodes list (U+0020-007E,U+00A0-00FF,...). Looked at: every file
under ROOT/data/Translations and ROOT/data/pages, and the string literals of ROOT/src.
"""
import pathlib
import re
import sys


def ranges(text):
    spans = []
    for part in text.split(","):
        first, _, last = part.strip().removeprefix("U+").partition("-")
        spans.append((int(first, 16), int(last or first, 16)))
    return spans


def texts(root):
    for folder in ("data/Translations", "data/pages"):
        for path in sorted((root / folder).rglob("*")):
            if path.is_file():
                yield path, path.read_text(encoding="utf-8")
    literal = re.compile(r'"(?:[^"\\\n]|\\.)*"')
    for path in sorted((root / "src").rglob("*")):
        if path.suffix in (".cpp", ".h"):
            source = path.read_text(encoding="utf-8")
            yield path, "".join(literal.findall(source))


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    spans = ranges(sys.argv[1])
    root = pathlib.Path(sys.argv[2])
    missing = {}
    for path, text in texts(root):
        for letter in set(text):
            code = ord(letter)
            if code >= 0x20 and not any(first <= code <= last for first, last in spans):
                missing.setdefault(letter, path.relative_to(root))
    for letter, path in sorted(missing.items()):
        print(f"{path}: U+{ord(letter):04X} '{letter}' is not in the web fonts' letters", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
