#!/usr/bin/env python3
"""Draws the game's icon, packaging/yamikage.png (256 x 256): a gold shuriken on a dusk disc.

Plain Python (no image library), so the same run gives the same bytes:
  tools/packaging/make-icon.py
"""
import math
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "packaging" / "yamikage.png"
SIZE = 256
SAMPLES = 4  # per axis, for smooth edges

DUSK_TOP = (0.22, 0.14, 0.30)
DUSK_LOW = (0.78, 0.42, 0.30)
GOLD = (0.95, 0.76, 0.33)
SHADOW = (0.10, 0.06, 0.09)


def star(u, v, points=4, outer=0.40, inner=0.12, turn=math.pi / 8):
    """Inside a star of `points` points centred on the icon (u, v from -0.5 to 0.5)."""
    r = math.hypot(u, v)
    if r < 0.05:
        return False  # the hole in the middle
    a = (math.atan2(v, u) + turn) % (2 * math.pi / points)
    half = math.pi / points
    # The edge runs from the tip (angle 0, outer) to the notch (angle half, inner).
    t = abs(a - half) / half
    edge = inner + (outer - inner) * t ** 1.6
    return r <= edge


def colour_at(x, y):
    cover = [0.0, 0.0, 0.0]
    alpha = 0.0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            u = (x + (sx + 0.5) / SAMPLES) / SIZE - 0.5
            v = (y + (sy + 0.5) / SAMPLES) / SIZE - 0.5
            if math.hypot(u, v) > 0.48:
                continue
            t = v + 0.5
            c = [DUSK_TOP[i] * (1 - t) + DUSK_LOW[i] * t for i in range(3)]
            if star(u - 0.015, v - 0.02):
                c = list(SHADOW)
            if star(u, v):
                shade = 0.85 + 0.3 * (0.5 - (u + v) * 0.5)
                c = [min(1.0, g * shade) for g in GOLD]
            for i in range(3):
                cover[i] += c[i]
            alpha += 1
    n = SAMPLES * SAMPLES
    if alpha == 0:
        return (0, 0, 0, 0)
    return tuple(int(round(cover[i] / alpha * 255)) for i in range(3)) + (int(round(alpha / n * 255)),)


def png(width, height, pixel):
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y))
                    for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_bytes(png(SIZE, SIZE, colour_at))
    print("wrote", OUT.relative_to(ROOT))
