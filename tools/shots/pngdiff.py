#!/usr/bin/env python3
"""Compares two 8-bit RGB or RGBA PNG pictures pixel by pixel, with nothing but the standard
library, and prints how many pixels differ and by how much at most (per channel, 0-255).

Usage: tools/shots/pngdiff.py A.png B.png [--tolerance N]

Exits 0 when no channel differs by more than N (default 0), 1 when one does, 2 when a file
can't be read or the sizes differ.
"""
import struct
import sys
import zlib


def read_png(path):
    """(width, height, channels, rows as bytearrays) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if not header:
        raise ValueError(f"{path}: no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(row)
        previous = row
    return width, height, channels, rows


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
    for ra, rb in zip(a[3], b[3]):
        for x in range(width):
            pa, pb = ra[x * a[2]:x * a[2] + 3], rb[x * b[2]:x * b[2] + 3]
            d = max(abs(p - q) for p, q in zip(pa, pb))
            if d:
                differing += 1
                worst = max(worst, d)
    print(f"{differing} of {width * height} pixels differ, by {worst} at most")
    sys.exit(1 if worst > tolerance else 0)


if __name__ == "__main__":
    main()
