#!/usr/bin/env python3
"""Writes the castle's surface textures into assets/textures/: for each surface an albedo
image <name>.png (sRGB colour) and, for most, a tangent-space normal map <name>_n.png
(+X along the image's rows, +Y toward the image's top, drawn from the same height field).

Every image tiles, and each is drawn from a fixed seed, so running it again gives the same
bytes:   tools/textures/make-textures.py [--out FOLDER]
Plain Python on purpose: the suite runs it to compare with the committed files.
"""
import math
import os
import random
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SIZE = 256


def write_png(path, rows, channels):
    """rows: SIZE lists of SIZE tuples of `channels` bytes."""
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    colour_type = {3: 2, 4: 6}[channels]
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, colour_type, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def clamp(v):
    return max(0, min(255, int(v + 0.5)))


def field(fn):
    return [[fn(x, y) for x in range(SIZE)] for y in range(SIZE)]


def noise(rng, cells):
    """Smooth value noise in [0, 1] that tiles: a cells x cells lattice, smoothstep between."""
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]
    step = cells / SIZE
    weights = []
    for i in range(SIZE):
        f = i * step
        i0 = int(f)
        t = f - i0
        weights.append((i0 % cells, (i0 + 1) % cells, t * t * (3 - 2 * t)))
    out = []
    for y in range(SIZE):
        y0, y1, ty = weights[y]
        r0, r1 = grid[y0], grid[y1]
        row = [r0[c] * (1 - ty) + r1[c] * ty for c in range(cells)]
        out.append([row[x0] * (1 - tx) + row[x1] * tx for x0, x1, tx in weights])
    return out


def octaves(rng, cells, count, falloff=0.5):
    """Noise layers of rising detail, summed and brought back to [0, 1]."""
    total = [[0.0] * SIZE for _ in range(SIZE)]
    amplitude, norm = 1.0, 0.0
    for i in range(count):
        layer = noise(rng, min(SIZE, cells << i))
        for y in range(SIZE):
            t, l = total[y], layer[y]
            for x in range(SIZE):
                t[x] += l[x] * amplitude
        norm += amplitude
        amplitude *= falloff
    return [[v / norm for v in row] for row in total]


def normal_map(height, strength):
    """Tangent-space normals of a tiling height field (0..1, up is out of the surface)."""
    rows = []
    for y in range(SIZE):
        up, here, down = height[(y - 1) % SIZE], height[y], height[(y + 1) % SIZE]
        row = []
        for x in range(SIZE):
            dx = (here[(x + 1) % SIZE] - here[(x - 1) % SIZE]) * strength
            dy = (up[x] - down[x]) * strength  # toward the image's top
            inv = 1.0 / math.sqrt(dx * dx + dy * dy + 1.0)
            row.append((clamp((-dx * inv * 0.5 + 0.5) * 255), clamp((-dy * inv * 0.5 + 0.5) * 255),
                        clamp((inv * 0.5 + 0.5) * 255)))
        rows.append(row)
    return rows


def shade(base, k, add=0.0):
    return tuple(clamp(c * k + add) for c in base)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def blocks(rows, cols, offset, mortar, rng):
    """A running bond of `rows` courses of `cols` blocks, every other course shifted by
    `offset` of a block. Per pixel: (block id, distance to the nearest joint in pixels)."""
    bh, bw = SIZE / rows, SIZE / cols
    ids = {}
    grid = []
    for y in range(SIZE):
        r = int(y / bh)
        shift = (offset * bw) if r % 2 else 0.0
        fy = y - r * bh
        line = []
        for x in range(SIZE):
            xs = (x + shift) % SIZE
            c = int(xs / bw)
            fx = xs - c * bw
            d = min(fx, bw - 1 - fx, fy, bh - 1 - fy)
            key = (r, c)
            if key not in ids:
                ids[key] = len(ids)
            line.append((ids[key], d))
        grid.append(line)
    return grid, [rng.random() for _ in range(rows * cols + 1)]


# ---- the surfaces ------------------------------------------------------------------------
# Each returns (albedo rows, height rows or None, normal strength).

def stone(rng):
    """Ashlar: four courses of two bevelled blocks, offset every other course."""
    grid, tone = blocks(4, 2, 0.5, 3, rng)
    big, fine = octaves(rng, 4, 4), octaves(rng, 16, 3)
    base, joint = (150, 143, 132), (86, 80, 72)

    def px(x, y):
        i, d = grid[y][x]
        n = fine[y][x]
        if d < 2.5:
            return shade(joint, 0.8 + 0.4 * n)
        k = (0.78 + 0.32 * tone[i]) * (0.82 + 0.3 * big[y][x]) + 0.12 * (n - 0.5)
        edge = min(1.0, d / 6.0)
        return shade(base, k * (0.8 + 0.2 * edge))

    def h(x, y):
        i, d = grid[y][x]
        bevel = min(1.0, d / 7.0)
        return 0.15 + 0.55 * bevel + 0.25 * fine[y][x] + 0.1 * big[y][x] if d >= 2.5 else 0.05
    return field(px), field(h), 6.0


def cobbles(rng):
    """Courtyard flags: a 4 x 4 grid of worn slabs in a half-offset bond."""
    grid, tone = blocks(4, 4, 0.5, 2, rng)
    fine, big = octaves(rng, 16, 3), octaves(rng, 4, 3)
    base, joint = (132, 124, 110), (64, 60, 54)

    def px(x, y):
        i, d = grid[y][x]
        if d < 2:
            return shade(joint, 0.8 + 0.4 * fine[y][x])
        k = (0.74 + 0.36 * tone[i]) * (0.85 + 0.25 * big[y][x]) + 0.1 * (fine[y][x] - 0.5)
        return shade(base, k)

    def h(x, y):
        i, d = grid[y][x]
        return 0.1 + 0.5 * min(1.0, d / 9.0) + 0.3 * fine[y][x] if d >= 2 else 0.0
    return field(px), field(h), 5.0


def wood(rng):
    """Four planks running along the image's columns, with grain and knots."""
    grain = octaves(rng, 8, 4)
    shades = [0.78 + 0.32 * rng.random() for _ in range(4)]
    offsets = [rng.random() * 40 for _ in range(4)]
    knots = [(rng.randrange(SIZE), rng.randrange(SIZE)) for _ in range(3)]
    base = (134, 90, 52)

    def ring(x, y):
        p = x // 64
        wobble = grain[y][x] * 9.0
        return math.sin((x % 64) * 0.55 + wobble + offsets[p]) * 0.5 + 0.5

    def px(x, y):
        p = x // 64
        if x % 64 < 2:
            return (46, 30, 18)
        k = shades[p] * (0.82 + 0.22 * ring(x, y)) * (0.9 + 0.2 * grain[y][(x * 3) % SIZE])
        for kx, ky in knots:
            dx, dy = (x - kx + SIZE // 2) % SIZE - SIZE // 2, (y - ky + SIZE // 2) % SIZE - SIZE // 2
            r = dx * dx + dy * dy * 0.25
            if r < 40:
                k *= 0.6 + 0.4 * r / 40
        return shade(base, k)

    def h(x, y):
        if x % 64 < 2:
            return 0.0
        return 0.5 + 0.3 * ring(x, y) + 0.2 * grain[y][(x * 3) % SIZE]
    return field(px), field(h), 3.0


def roof(rng):
    """Clay tiles: eight rows of rounded tiles, each row's lower edge overlapping the next."""
    fine = octaves(rng, 16, 3)
    tone = [[0.8 + 0.3 * rng.random() for _ in range(8)] for _ in range(8)]
    base = (136, 60, 42)

    def parts(x, y):
        row = y // 32
        xs = (x + (16 if row % 2 else 0)) % SIZE
        col = xs // 32
        u = (xs % 32) / 31.0
        v = (y % 32) / 31.0  # 0 at the row's top (under the row above), 1 at its lower lip
        return row, col, u, v

    def h(x, y):
        row, col, u, v = parts(x, y)
        crown = math.sin(u * math.pi) ** 0.6
        return 0.15 + 0.45 * crown * (0.4 + 0.6 * v) + 0.1 * fine[y][x]

    def px(x, y):
        row, col, u, v = parts(x, y)
        crown = math.sin(u * math.pi) ** 0.6
        k = tone[row][col] * (0.55 + 0.45 * crown) * (0.6 + 0.4 * v) + 0.08 * (fine[y][x] - 0.5)
        return shade(base, k)
    return field(px), field(h), 5.0


def grass(rng):
    big, fine, blades = octaves(rng, 4, 3), octaves(rng, 32, 2), noise(rng, 128)
    base, dry = (74, 112, 46), (120, 118, 62)

    def px(x, y):
        c = mix(base, dry, max(0.0, big[y][x] - 0.55) * 1.6)
        return shade(c, 0.75 + 0.3 * fine[y][x] + 0.2 * (blades[y][x] - 0.5))

    def h(x, y):
        return 0.5 * fine[y][x] + 0.5 * blades[y][x]
    return field(px), field(h), 2.0


def earth(rng):
    fine, big, stones = octaves(rng, 24, 3), octaves(rng, 4, 3), noise(rng, 48)
    base = (116, 94, 68)

    def px(x, y):
        k = 0.8 + 0.2 * big[y][x] + 0.2 * (fine[y][x] - 0.5)
        if stones[y][x] > 0.78:
            return shade((130, 124, 116), k)
        return shade(base, k)

    def h(x, y):
        return 0.4 * fine[y][x] + (0.6 * (stones[y][x] - 0.78) / 0.22 if stones[y][x] > 0.78 else 0)
    return field(px), field(h), 3.0


def cloth(rng):
    """A deep red banner weave with a gold border along both long edges."""
    fine = octaves(rng, 32, 2)

    def weave(x, y):
        return 0.5 + 0.5 * math.sin(x * math.pi / 2) * math.sin(y * math.pi / 2)

    def px(x, y):
        if min(x, SIZE - 1 - x) < 16:
            return shade((200, 162, 64), 0.85 + 0.25 * fine[y][x] + 0.1 * weave(x, y))
        return shade((150, 28, 32), (0.85 + 0.2 * weave(x, y)) * (0.85 + 0.25 * fine[y][x]))

    def h(x, y):
        return 0.5 * weave(x, y) + 0.5 * fine[y][x]
    return field(px), field(h), 1.5


def water(rng):
    """Deep green-blue with a tiling swell; its normal map carries the ripples."""
    swell, ripples = octaves(rng, 4, 2), octaves(rng, 8, 4)

    def px(x, y):
        return shade((34, 70, 82), 0.85 + 0.3 * swell[y][x])

    def h(x, y):
        return 0.4 * swell[y][x] + 0.6 * ripples[y][x]
    return field(px), field(h), 4.0


def bark(rng):
    """Furrowed bark: ridges running along the image's columns."""
    warp, fine = octaves(rng, 4, 3), octaves(rng, 16, 3)

    def ridge(x, y):
        return abs(math.sin((x + warp[y][x] * 40) * math.pi * 8 / SIZE))

    def px(x, y):
        return shade((92, 70, 52), 0.55 + 0.45 * ridge(x, y) + 0.15 * (fine[y][x] - 0.5))

    def h(x, y):
        return 0.7 * ridge(x, y) + 0.3 * fine[y][x]
    return field(px), field(h), 5.0


def leaves(rng):
    """Dense foliage: overlapping leaf blobs in greens, darker in the gaps."""
    clumps, fine = octaves(rng, 16, 2), noise(rng, 64)
    light, deep = (96, 136, 58), (34, 62, 30)

    def px(x, y):
        t = min(1.0, max(0.0, clumps[y][x] * 1.4 - 0.2 + 0.3 * (fine[y][x] - 0.5)))
        return shade(mix(deep, light, t), 1.0)

    def h(x, y):
        return clumps[y][x] * 0.7 + fine[y][x] * 0.3
    return field(px), field(h), 4.0


def iron(rng):
    """Dark forged iron with hammer marks and a little rust."""
    dents, rust = octaves(rng, 16, 3), octaves(rng, 8, 3)

    def px(x, y):
        base = mix((62, 62, 66), (110, 66, 40), max(0.0, rust[y][x] - 0.62) * 2.5)
        return shade(base, 0.8 + 0.35 * dents[y][x])

    def h(x, y):
        return dents[y][x]
    return field(px), field(h), 2.0


def plaster(rng):
    """Lime-washed wall plaster for interiors, a little stained toward its foot."""
    fine, big = octaves(rng, 32, 3), octaves(rng, 4, 3)

    def px(x, y):
        return shade((206, 196, 176), 0.82 + 0.12 * big[y][x] + 0.1 * (fine[y][x] - 0.5))

    def h(x, y):
        return fine[y][x]
    return field(px), field(h), 1.5


def parchment(rng):
    """Old paper: warm, blotched, with faint lines of writing."""
    blot, fine = octaves(rng, 6, 3), noise(rng, 128)

    def px(x, y):
        k = 0.86 + 0.14 * blot[y][x]
        if y % 16 in (10, 11) and 24 < x < 232 and fine[y][x] > 0.35:
            k *= 0.55
        return shade((226, 206, 160), k)
    return field(px), None, 0


def gold(rng):
    """Worked gold: bright with darker tooling."""
    tool, fine = octaves(rng, 16, 2), noise(rng, 64)

    def px(x, y):
        return shade((230, 176, 64), 0.7 + 0.3 * tool[y][x] + 0.1 * (fine[y][x] - 0.5))

    def h(x, y):
        return tool[y][x]
    return field(px), field(h), 2.0


def straw(rng):
    """Dry stalks running along the image's rows, gold to pale."""
    streaks, fine = noise(rng, 128), octaves(rng, 8, 3)

    def stalk(x, y):
        return 0.5 + 0.5 * math.sin(y * 1.9 + streaks[y][(x // 6) % SIZE] * 12)

    def px(x, y):
        k = 0.7 + 0.3 * stalk(x, y) + 0.15 * (fine[y][x] - 0.5)
        return shade(mix((196, 160, 84), (150, 112, 50), fine[y][x]), k)

    def h(x, y):
        return 0.6 * stalk(x, y) + 0.4 * fine[y][x]
    return field(px), field(h), 3.0


def burlap(rng):
    """Coarse sacking: a loose weave, undyed."""
    fine = octaves(rng, 16, 3)

    def weave(x, y):
        return 0.5 + 0.25 * math.sin(x * math.pi / 3) + 0.25 * math.sin(y * math.pi / 3)

    def px(x, y):
        return shade((168, 140, 100), (0.78 + 0.22 * weave(x, y)) * (0.85 + 0.25 * fine[y][x]))

    def h(x, y):
        return 0.7 * weave(x, y) + 0.3 * fine[y][x]
    return field(px), field(h), 2.0


def sand(rng):
    """Trampled arena sand, pale with footprints' shadows."""
    fine, big, grains = octaves(rng, 24, 3), octaves(rng, 4, 3), noise(rng, 128)

    def px(x, y):
        return shade((214, 190, 142), 0.8 + 0.15 * big[y][x] + 0.12 * (grains[y][x] - 0.5))

    def h(x, y):
        return 0.6 * fine[y][x] + 0.4 * grains[y][x]
    return field(px), field(h), 2.0


def canvas(rng):
    """Awning canvas: broad pale stripes on the colour a stall tints it with."""
    fine = octaves(rng, 32, 2)

    def px(x, y):
        stripe = (x // 32) % 2 == 0
        k = (1.0 if stripe else 0.55) * (0.9 + 0.15 * fine[y][x])
        return shade((236, 228, 212), k)

    def h(x, y):
        return 0.5 + 0.5 * math.sin(y * math.pi / 2) * 0.3 + 0.5 * fine[y][x]
    return field(px), field(h), 1.0


TEXTURES = [("stone", stone), ("wood", wood), ("grass", grass), ("cobbles", cobbles),
            ("cloth", cloth), ("roof", roof), ("water", water), ("earth", earth),
            ("bark", bark), ("leaves", leaves), ("iron", iron), ("plaster", plaster),
            ("parchment", parchment), ("gold", gold), ("straw", straw), ("burlap", burlap),
            ("sand", sand), ("canvas", canvas)]

if __name__ == "__main__":
    # "--out FOLDER" writes FOLDER/textures instead of assets/textures.
    base = (sys.argv[sys.argv.index("--out") + 1] if "--out" in sys.argv
            else os.path.join(ROOT, "assets"))
    out = os.path.join(base, "textures")
    os.makedirs(out, exist_ok=True)
    for seed, (name, draw) in enumerate(TEXTURES):
        albedo, height, strength = draw(random.Random(1000 + seed))
        write_png(os.path.join(out, name + ".png"), albedo, 3)
        if height is not None:
            write_png(os.path.join(out, name + "_n.png"), normal_map(height, strength), 3)
