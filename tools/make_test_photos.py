#!/usr/bin/env python3
"""Makes the camera object's 21 test photos in assets/textures/ (set-up runs it; they are not kept in
the sources). Each is a plain picture of its size and shape: a vertical colour ramp under a white
frame and a grid of eight square columns, so a test image shown in the preview tells its crop, scale
and turn at a glance. Existing files are left alone.
"""
import struct
import sys
import zlib
from pathlib import Path

NAMES = [
    "beautiful_drovane_1x1_1024x1024", "beautiful_drovane_1x1_2048x2048", "beautiful_drovane_3x2_1152x768",
    "beautiful_drovane_3x2_1920x1280", "beautiful_drovane_3x2_3000x2000", "beautiful_drovane_3x5_768x1280",
    "beautiful_drovane_4x3_800x600", "beautiful_drovane_4x3_1280x960", "beautiful_drovane_4x3_2048x1536",
    "beautiful_drovane_4x3_3200x2400", "beautiful_drovane_5x3_1280x768", "beautiful_drovane_5x4_1280x1024",
    "beautiful_drovane_16x9_1280x720", "beautiful_drovane_16x9_1920x1080", "beautiful_drovane_16x9_2048x1152",
    "beautiful_drovane_16x9_2560x1440", "beautiful_drovane_16x9_3554x1999", "beautiful_drovane_16x10_1440x900",
    "beautiful_drovane_16x10_1920x1200", "beautiful_drovane_16x10_2560x1600", "Game_21x9_2560x1080",
]


def size_of(name):
    width, height = name.rsplit("_", 1)[1].split("x")
    return int(width), int(height)


def rows_of(width, height, hue):
    """RGB rows, top first."""
    cell = max(1, width // 8)
    frame = max(2, min(width, height) // 50)
    line = max(1, frame // 2)
    white = b"\xff\xff\xff"
    for y in range(height):
        t = y / max(1, height - 1)
        base = bytes((int(40 + 180 * t * hue[0]), int(60 + 150 * (1 - t) * hue[1]), int(90 + 140 * hue[2] * (1 - t / 2))))
        row = bytearray(base * width)
        if y < frame or y >= height - frame or y % cell < line:
            row[:] = white * width
        else:
            for x in range(0, width, cell):
                row[3 * x:3 * min(width, x + line)] = white * (min(width, x + line) - x)
            row[:3 * frame] = white * frame
            row[3 * (width - frame):] = white * frame
        yield bytes(row)


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets" / "textures"
    folder.mkdir(parents=True, exist_ok=True)
    for index, name in enumerate(NAMES):
        path = folder / (name + ".png")
        if path.exists():
            continue
        width, height = size_of(name)
        hue = ((index % 3) / 2, ((index // 3) % 3) / 2, ((index // 9) % 3) / 2)
        write_png(path, width, height, rows_of(width, height, hue))
        print(f"made {path}")


if __name__ == "__main__":
    main()
