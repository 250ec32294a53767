"""strip.py OUT.png SCALE IN.png...: the pictures side by side, each shrunk by the whole
number SCALE (box filter), with a thin gap between them."""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
from png import read_png  # noqa: E402

GAP = 4
GAP_COLOUR = (30, 30, 40)


def shrink(width, height, rows, scale):
    channels = len(rows[0]) // width
    out = []
    for y in range(0, height - scale + 1, scale):
        line = bytearray()
        for x in range(0, width - scale + 1, scale):
            total = [0, 0, 0]
            for dy in range(scale):
                row = rows[y + dy]
                for dx in range(scale):
                    i = (x + dx) * channels
                    total[0] += row[i]
                    total[1] += row[i + 1]
                    total[2] += row[i + 2]
            n = scale * scale
            line += bytes((total[0] // n, total[1] // n, total[2] // n))
        out.append(line)
    return width // scale, len(out), out


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out, scale, inputs = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    if not inputs:
        sys.exit("strip.py: no pictures")
    pictures = []
    for path in inputs:
        with open(path, "rb") as f:
            pictures.append(shrink(*read_png(f.read()), scale))
    height = max(p[1] for p in pictures)
    width = sum(p[0] for p in pictures) + GAP * (len(pictures) - 1)
    rows = [bytearray(bytes(GAP_COLOUR) * width) for _ in range(height)]
    x = 0
    for w, h, picture in pictures:
        for y in range(h):
            rows[y][x * 3:(x + w) * 3] = picture[y]
        x += w + GAP
    write_png(out, width, height, rows)


if __name__ == "__main__":
    main()
