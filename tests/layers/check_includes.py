#!/usr/bin/env python3
"""Fails when a folder includes a header from a layer above it.

The tree is a one-way stack: vm <- game <- pictures, hints <- shell, and the
portable shell never reaches into a front-end of shell/platform/. Each
include that breaks this is named with its file and line.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]')
ABOVE_THE_CORE = ("shell/", "tools/")

# A folder, the includes it may not have (by the start of their path), and
# whether its sub-folders are checked too. None: any folder of the tree but
# its own.
RULES = [
    ("vm", None, True),
    ("game", ("pictures/", "hints/") + ABOVE_THE_CORE, True),
    ("pictures", ABOVE_THE_CORE, True),
    ("hints", ABOVE_THE_CORE, True),
    # The portable shell; each front-end in shell/platform/<name>/ may.
    ("shell", ("shell/platform/",), False),
]


def main():
    if len(sys.argv) != 2:
        print("usage: check_includes.py SOURCE_ROOT", file=sys.stderr)
        return 2
    root = pathlib.Path(sys.argv[1])
    folders = [p.name + "/" for p in root.iterdir() if p.is_dir() and not p.name.startswith(".")]
    faults = []
    for folder, forbidden, deep in RULES:
        if forbidden is None:
            forbidden = tuple(f for f in folders if f != folder + "/")
        files = (root / folder).rglob("*") if deep else (root / folder).glob("*")
        for path in sorted(files):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if match and match.group(1).startswith(forbidden):
                    faults.append(f"{path.relative_to(root)}:{number}: {folder}/ includes {match.group(1)}")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
