#!/usr/bin/env python3
"""Writes Zarvetto.ico: a crate with an arrow rising out of it, as five images.

Run from anywhere: python3 res/make_icon.py  (writes res/Zarvetto.ico).
The image order, sizes and colour depths are the ones the program's icon group
must hold; only the standard library is used.
"""
import os
import struct

# (size, bits per pixel), in the order of the icon group.
IMAGES = [(32, 4), (16, 4), (32, 8), (48, 8), (32, 1)]

VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

LID = (160, 112, 32)
BODY = (208, 176, 48)
BAND = (240, 216, 144)
EDGE = (96, 56, 16)
ARROW = (32, 160, 48)
ARROW_EDGE = (0, 80, 0)


def palette(bits):
    if bits == 1:
        return [(0, 0, 0), (255, 255, 255)]
    if bits == 4:
        return VGA
    cube = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
    greys = [(v * 10 + 8,) * 3 for v in range(24)]
    return VGA + cube + greys


def draw(size):
    """The artwork at one size: a list of rows of RGB tuples, None for transparent."""
    px = [[None] * size for _ in range(size)]

    def box(x0, y0, x1, y1, fill, edge):
        a, b = round(x0 * size), round(y0 * size)
        c, d = round(x1 * size) - 1, round(y1 * size) - 1
        for y in range(b, d + 1):
            for x in range(a, c + 1):
                border = x in (a, c) or y in (b, d)
                px[y][x] = edge if border and edge else fill

    box(0.12, 0.44, 0.88, 0.94, BODY, EDGE)
    box(0.44, 0.48, 0.56, 0.92, BAND, None)
    box(0.06, 0.34, 0.94, 0.47, LID, EDGE)

    # Arrow pointing up out of the crate: a shaft under a triangular head.
    box(0.40, 0.18, 0.60, 0.40, ARROW, ARROW_EDGE)
    head = round(0.22 * size)
    centre = (size - 1) / 2
    for y in range(0, head):
        half = (y + 1) / head * 0.34 * size
        for x in range(size):
            d = abs(x - centre)
            if d <= half:
                px[y][x] = ARROW_EDGE if d > half - 1 or y == head - 1 else ARROW
    return px


def nearest(colours, rgb):
    return min(range(len(colours)),
               key=lambda i: sum((a - b) ** 2 for a, b in zip(colours[i], rgb)))


def row_bytes(indices, bits):
    out = bytearray()
    per_byte = 8 // bits
    for i in range(0, len(indices), per_byte):
        value = 0
        for j in range(per_byte):
            value <<= bits
            if i + j < len(indices):
                value |= indices[i + j]
        out.append(value)
    while len(out) % 4:
        out.append(0)
    return bytes(out)


def image(size, bits):
    colours = palette(bits)
    art = draw(size)
    xor_rows, and_rows = [], []
    for row in reversed(art):  # bottom-up, as in every device-independent bitmap
        if bits == 1:
            idx = [0 if p and sum(p) < 384 else 1 if p else 0 for p in row]
        else:
            idx = [nearest(colours, p) if p else 0 for p in row]
        xor_rows.append(row_bytes(idx, bits))
        and_rows.append(row_bytes([0 if p else 1 for p in row], 1))
    pixels = b"".join(xor_rows) + b"".join(and_rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0,
                         len(pixels), 0, 0, 0, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)
    return header + table + pixels


def main():
    blobs = [image(size, bits) for size, bits in IMAGES]
    out = struct.pack("<HHH", 0, 1, len(blobs))
    offset = 6 + 16 * len(blobs)
    for (size, bits), blob in zip(IMAGES, blobs):
        count = 1 << bits if bits < 8 else 0
        out += struct.pack("<BBBBHHII", size % 256, size % 256, count, 0, 1, bits,
                           len(blob), offset)
        offset += len(blob)
    out += b"".join(blobs)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "Zarvetto.ico")
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
