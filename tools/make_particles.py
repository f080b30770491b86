#!/usr/bin/env python3
"""Draws the particle pictures of the falling-particle filters into assets/textures/<name>.png.

Each picture is a small RGBA shape drawn by a signed-distance recipe with a soft edge (4x4
supersampled); run again after changing a recipe and commit the PNGs.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 64


def png(path, pixels):
    """pixels: rows top first, each a list of (r, g, b, a) bytes."""
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def render(coverage, colour):
    """coverage(x, y) -> 0..1 with x, y in -1..1 (y up); colour (r, g, b) or a function of (x, y)."""
    rows = []
    for j in range(SIZE):
        row = []
        for i in range(SIZE):
            total = 0.0
            for sj in range(4):
                for si in range(4):
                    x = ((i + (si + 0.5) / 4) / SIZE) * 2 - 1
                    y = 1 - ((j + (sj + 0.5) / 4) / SIZE) * 2
                    total += coverage(x, y)
            a = max(0.0, min(1.0, total / 16))
            c = colour(0, 0) if callable(colour) else colour
            row.append((c[0], c[1], c[2], round(a * 255)))
        rows.append(row)
    return rows


def soft(d, edge=0.06):
    """Coverage of a shape at signed distance d (negative inside)."""
    return max(0.0, min(1.0, 0.5 - d / edge))


def disc(x, y, r):
    return math.hypot(x, y) - r


def snow_drop_round(x, y):
    # A soft round flake: a bright core fading outwards.
    r = math.hypot(x, y)
    return max(0.0, 1 - r / 0.9) ** 1.5


def snow_drop_crystal(x, y):
    # Six arms with side twigs.
    r = math.hypot(x, y)
    angle = math.atan2(y, x)
    sector = (angle + math.pi / 6) % (math.pi / 3) - math.pi / 6
    ax, ay = r * math.cos(sector), r * math.sin(sector)
    arm = max(abs(ay) - 0.07, ax - 0.9)
    twig = abs(abs(ay) - (ax - 0.45) * 0.8) - 0.05 if 0.45 < ax < 0.75 else 1
    hub = disc(x, y, 0.16)
    return soft(min(arm, twig, hub))


def snow_drop_bokeh(x, y):
    # A light ring with a faint filling, as an out-of-focus flake.
    r = math.hypot(x, y)
    ring = soft(abs(r - 0.75) - 0.08)
    return max(ring, 0.35 * soft(r - 0.8))


def star(points, inner):
    def shape(x, y):
        r = math.hypot(x, y)
        angle = math.atan2(x, y)
        step = 2 * math.pi / points
        a = (angle % step) - step / 2
        t = abs(a) / (step / 2)
        limit = inner + (0.92 - inner) * (1 - t)
        return soft(r - limit * (1 - 0.1 * (1 - t)), 0.08)
    return shape


def sparkle(x, y):
    # Four thin rays and a glow.
    rays = max(soft(abs(x) * 6 + abs(y) - 0.95, 0.15), soft(abs(y) * 6 + abs(x) - 0.95, 0.15))
    glow = max(0.0, 1 - math.hypot(x, y) / 0.45) ** 2
    return max(rays, glow)


def heart(x, y):
    x, y = x * 1.15, y * 1.15 + 0.15
    q = (x * x + y * y - 0.6) ** 3 - x * x * y ** 3 * 0.9
    return 1.0 if q < 0 else max(0.0, 1 - q * 40)


def blizzard_flake(x, y):
    # A small flake with a short streak behind it, so fast snow reads as moving.
    core = max(0.0, 1 - math.hypot(x * 1.6, y * 1.6) / 0.7) ** 1.2
    streak = max(0.0, 1 - abs(x) / 0.18) * max(0.0, min(1.0, (y + 0.1) / 0.9)) * 0.45 if y > -0.1 else 0
    return min(1.0, core + streak)


PICTURES = {
    "Drov_SnowDrop01": (snow_drop_round, (255, 255, 255)),
    "Drov_SnowDrop02": (snow_drop_crystal, (235, 245, 255)),
    "Drov_SnowDrop03": (snow_drop_bokeh, (225, 240, 255)),
    "Drov_Star01": (star(5, 0.4), (255, 236, 140)),
    "Drov_Star02": (sparkle, (255, 250, 225)),
    "Drov_Heart01": (heart, (255, 92, 130)),
    "Drov_Blizzard": (blizzard_flake, (245, 250, 255)),
}


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets" / "textures"
    root.mkdir(parents=True, exist_ok=True)
    for name, (shape, colour) in PICTURES.items():
        png(root / f"{name}.png", render(shape, colour))
        print(root / f"{name}.png")


if __name__ == "__main__":
    main()
