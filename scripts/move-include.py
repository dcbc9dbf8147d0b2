#!/usr/bin/env python3
"""Rewrites the includes of a header that moved.

    python3 scripts/move-include.py OLD NEW

Every tracked source and header that includes "OLD" includes "NEW" instead, the line moved
to its sorted place among the quoted includes around it. Running it twice changes nothing, so it
can be run again after a merge brought in files that still name the old place.
"""
import subprocess
import sys


def place(lines, index):
    """Moves line index within its run of quoted #include lines to where it sorts among them."""
    start = index
    while start > 0 and lines[start - 1].startswith('#include "'):
        start -= 1
    end = index + 1
    while end < len(lines) and lines[end].startswith('#include "'):
        end += 1
    line = lines.pop(index)
    at = start
    while at < end - 1 and lines[at] < line:
        at += 1
    lines.insert(at, line)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    old, new = sys.argv[1], sys.argv[2]
    root = subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True, text=True,
                          check=True).stdout.strip()
    files = subprocess.run(["git", "ls-files", "*.cpp", "*.h", "*.c", "*.rc"], cwd=root,
                           capture_output=True, text=True, check=True).stdout.split()
    before = '#include "%s"' % old
    after = '#include "%s"' % new
    changed = 0
    for name in files:
        path = "%s/%s" % (root, name)
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read()
        lines = text.split("\n")
        if not any(line.rstrip("\r") == before for line in lines):
            continue
        for i, line in enumerate(lines):
            if line.rstrip("\r") == before:
                lines[i] = after + line[len(before):]
                place(lines, i)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write("\n".join(lines))
        changed += 1
    print("%d files" % changed)


if __name__ == "__main__":
    main()
