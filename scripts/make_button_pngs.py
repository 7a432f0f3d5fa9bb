#!/usr/bin/env python3
"""Draws the two small buttons of the line editor (a grey cross for reset,
a green tick for OK) as 16 x 16 PNG files with an alpha channel.

    scripts/make_button_pngs.py resources/zelmarplugins

Shapes are thick line segments, four-times supersampled for smooth edges;
the output is byte-reproducible."""
import struct
import sys
import zlib

SIZE = 16
SS = 4


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    cx, cy = ax + t * dx, ay + t * dy
    return ((px - cx) ** 2 + (py - cy) ** 2) ** 0.5


def draw(segments, width, colour):
    rows = []
    for y in range(SIZE):
        row = bytearray([0])  # filter type: none
        for x in range(SIZE):
            hits = 0
            for sy in range(SS):
                for sx in range(SS):
                    px = x + (sx + 0.5) / SS
                    py = y + (sy + 0.5) / SS
                    if any(seg_dist(px, py, *s) <= width / 2.0 for s in segments):
                        hits += 1
            alpha = round(255 * hits / float(SS * SS))
            row += bytes(colour) + bytes([alpha])
        rows.append(bytes(row))
    return b"".join(rows)


def png(raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    cross = draw([(4, 4, 12, 12), (12, 4, 4, 12)], 2.2, (110, 110, 110))
    tick = draw([(3, 8.5, 6.5, 12), (6.5, 12, 13, 4)], 2.4, (40, 150, 40))
    with open(out + "/cancel.png", "wb") as f:
        f.write(png(cross))
    with open(out + "/button_ok.png", "wb") as f:
        f.write(png(tick))


if __name__ == "__main__":
    main()
