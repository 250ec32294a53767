#!/usr/bin/env python3
"""Compares two 8-bit RGB or RGBA PNG pictures pixel by pixel, with nothing but the standard
library, and prints how many pixels differ and by how much at most (per channel, 0-255).

Usage: tools/shots/pngdiff.py A.png B.png [--tolerance N]

Exits 0 when no channel differs by more than N (default 0), 1 when one does, 2 when a file
can't be read or the sizes differ.
"""
import os
import struct
import sys
import zlib

# The PNG reader the web test uses.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
import png  # noqa: E402


def read_png(path):
    """(width, height, rows of RGB triples) of an 8-bit RGB or RGBA PNG file."""
    with open(path, "rb") as f:
        data = f.read()
    try:
        return png.read_png(data)
    except (ValueError, TypeError, struct.error) as e:
        raise ValueError(f"{path}: {e}") from e


def main():
    args = sys.argv[1:]
    tolerance = 0
    if "--tolerance" in args:
        i = args.index("--tolerance")
        tolerance = int(args[i + 1])
        del args[i:i + 2]
    if len(args) != 2:
        sys.exit(__doc__)
    try:
        a, b = read_png(args[0]), read_png(args[1])
    except (OSError, ValueError, zlib.error) as e:
        print(e)
        sys.exit(2)
    if a[:2] != b[:2]:
        print(f"sizes differ: {a[0]}x{a[1]} and {b[0]}x{b[1]}")
        sys.exit(2)
    width, height = a[0], a[1]
    differing, worst = 0, 0
    for ra, rb in zip(a[2], b[2]):
        for x in range(width):
            pa, pb = ra[x * 3:x * 3 + 3], rb[x * 3:x * 3 + 3]
            d = max(abs(p - q) for p, q in zip(pa, pb))
            if d:
                differing += 1
                worst = max(worst, d)
    print(f"{differing} of {width * height} pixels differ, by {worst} at most")
    sys.exit(1 if worst > tolerance else 0)


if __name__ == "__main__":
    main()
