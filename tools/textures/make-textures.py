#!/usr/bin/env python3
"""Writes the castle's surface textures, assets/textures/*.png (128 x 128, RGB).

Each image is drawn from a fixed seed, so running it again gives the same bytes:
    tools/textures/make-textures.py [--out FOLDER]
"""
import os
import random
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SIZE = 128


def write_png(path, pixels):
    rows = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def clamp(v):
    return max(0, min(255, int(v)))


def smooth_noise(rng, cells):
    """Value noise that tiles: a cells x cells grid, bilinear between its points."""
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(x, y):
        fx, fy = x * cells / SIZE, y * cells / SIZE
        x0, y0 = int(fx) % cells, int(fy) % cells
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
        tx, ty = fx - int(fx), fy - int(fy)
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a = grid[y0][x0] * (1 - tx) + grid[y0][x1] * tx
        b = grid[y1][x0] * (1 - tx) + grid[y1][x1] * tx
        return a * (1 - ty) + b * ty
    return at


def image(fn):
    return [[fn(x, y) for x in range(SIZE)] for y in range(SIZE)]


def tint(base, k, jitter):
    return tuple(clamp(c * k + jitter) for c in base)


def stone(rng):
    """Ashlar blocks: four courses, two blocks each, offset every other course."""
    big, fine = smooth_noise(rng, 8), smooth_noise(rng, 32)
    shades = {(r, c): 0.8 + 0.35 * rng.random() for r in range(4) for c in range(3)}

    def px(x, y):
        row = y // 32
        xs = (x + (32 if row % 2 else 0)) % SIZE
        col = xs // 64
        mortar = y % 32 < 2 or xs % 64 < 2
        if mortar:
            return tint((70, 66, 60), 1, 10 * fine(x, y))
        k = shades[(row, col)] * (0.85 + 0.25 * big(x, y))
        return tint((128, 124, 116), k, 30 * (fine(x, y) - 0.5))
    return image(px)


def wood(rng):
    """Four vertical planks with grain."""
    grain = smooth_noise(rng, 16)
    shades = [0.8 + 0.3 * rng.random() for _ in range(4)]

    def px(x, y):
        plank = x // 32
        if x % 32 < 2:
            return (50, 32, 18)
        g = grain(x * 4 % SIZE, y // 4)
        k = shades[plank] * (0.8 + 0.35 * g)
        return tint((140, 94, 52), k, 0)
    return image(px)


def grass(rng):
    big, fine = smooth_noise(rng, 4), smooth_noise(rng, 64)

    def px(x, y):
        k = 0.75 + 0.3 * big(x, y) + 0.25 * (fine(x, y) - 0.5)
        return tint((78, 116, 52), k, 0)
    return image(px)


def cobbles(rng):
    """Courtyard flags: an 8 x 8 grid of worn squares."""
    fine = smooth_noise(rng, 32)
    shades = {(r, c): 0.75 + 0.35 * rng.random() for r in range(8) for c in range(8)}

    def px(x, y):
        if x % 16 < 1 or y % 16 < 1:
            return (58, 54, 48)
        k = shades[(y // 16, x // 16)] * (0.9 + 0.2 * fine(x, y))
        return tint((120, 112, 98), k, 0)
    return image(px)


def cloth(rng):
    """A deep red banner weave with a gold border."""
    fine = smooth_noise(rng, 64)

    def px(x, y):
        if min(x, SIZE - 1 - x) < 8:
            return tint((196, 160, 60), 0.9 + 0.2 * fine(x, y), 0)
        weave = 0.92 if (x + y) % 4 < 2 else 1.0
        return tint((150, 28, 30), weave * (0.85 + 0.25 * fine(x, y)), 0)
    return image(px)


def roof(rng):
    """Rows of dark clay tiles."""
    fine = smooth_noise(rng, 32)

    def px(x, y):
        row = y // 16
        xs = (x + (8 if row % 2 else 0)) % SIZE
        edge = y % 16 > 13 or xs % 16 < 1
        k = 0.55 if edge else 0.9 + 0.2 * fine(x, y)
        return tint((112, 52, 40), k, 0)
    return image(px)


def water(rng):
    big = smooth_noise(rng, 8)

    def px(x, y):
        k = 0.8 + 0.35 * big(x, y)
        return tint((40, 78, 100), k, 0)
    return image(px)


def earth(rng):
    fine, big = smooth_noise(rng, 48), smooth_noise(rng, 6)

    def px(x, y):
        return tint((112, 92, 66), 0.8 + 0.2 * big(x, y) + 0.2 * (fine(x, y) - 0.5), 0)
    return image(px)


TEXTURES = [("stone", stone), ("wood", wood), ("grass", grass), ("cobbles", cobbles),
            ("cloth", cloth), ("roof", roof), ("water", water), ("earth", earth)]

if __name__ == "__main__":
    # "--out FOLDER" writes FOLDER/textures instead of assets/textures.
    base = sys.argv[sys.argv.index("--out") + 1] if "--out" in sys.argv else os.path.join(ROOT, "assets")
    out = os.path.join(base, "textures")
    os.makedirs(out, exist_ok=True)
    for seed, (name, draw) in enumerate(TEXTURES):
        write_png(os.path.join(out, name + ".png"), draw(random.Random(1000 + seed)))
