#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Writes the pointing-hand mouse cursor (.cur) and the program icon (.png, .ico).

Both Windows containers are packed by hand with struct, so every header field
is exactly what is written here.
"""

import math
import struct

from PIL import Image, ImageDraw

from assetlib import asset_path, downsample

# The hand, pixel by pixel: '#' black, 'o' white, '.' transparent.
# The index fingertip is at column 5, row 2, which is the hotspot.
HAND = [
    "................................",
    "................................",
    "....###.........................",
    "...#ooo#........................",
    "...#ooo#........................",
    "...#ooo#........................",
    "...#ooo#........................",
    "...#ooo#........................",
    "...#ooo####.....................",
    "...#ooo#ooo##...................",
    "...#ooo#ooo#o##.................",
    "...#ooo#ooo#oo#o#...............",
    ".###ooo#ooo#oo#oo#..............",
    "#oo#ooooooooooooo#..............",
    "#ooo#ooooooooooooo#.............",
    ".#oo#ooooooooooooo#.............",
    ".#ooooooooooooooooo#............",
    "..#oooooooooooooooo#............",
    "..#oooooooooooooooo#............",
    "...#ooooooooooooooo#............",
    "...#oooooooooooooo#.............",
    "....#ooooooooooooo#.............",
    "....#ooooooooooooo#.............",
    ".....#ooooooooooo#..............",
    ".....#ooooooooooo#..............",
    ".....#############..............",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
]
HOTSPOT = (5, 2)
CURSOR_SIZE = 32

ICON_SIZE = 32
ICON_SS = 8


def row_bits(flags):
    """Packs one row of booleans into bytes, leftmost pixel in the high bit."""
    data = bytearray()
    for start in range(0, len(flags), 8):
        byte = 0
        for bit, flag in enumerate(flags[start : start + 8]):
            if flag:
                byte |= 0x80 >> bit
        data.append(byte)
    while len(data) % 4:
        data.append(0)  # rows are padded to whole 32-bit words
    return bytes(data)


def bitmap_info_header(width, height, bits, image_bytes, colours_used):
    # height counts the colour bitmap and the mask together
    return struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0, image_bytes, 0, 0, colours_used, 0)


def and_mask(transparent_rows):
    """AND mask rows bottom-up; 1 lets the screen show through."""
    return b"".join(row_bits(row) for row in reversed(transparent_rows))


def cursor_bytes(art, hotspot):
    size = len(art)
    xor = b"".join(row_bits([c == "o" for c in row]) for row in reversed(art))
    mask = and_mask([[c == "." for c in row] for row in art])
    palette = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    body = bitmap_info_header(size, size, 1, len(xor) + len(mask), 2) + palette + xor + mask
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 2, 0, hotspot[0], hotspot[1], len(body), 6 + 16)
    return header + entry + body


def cursor_preview(art):
    colours = {"#": (0, 0, 0, 255), "o": (255, 255, 255, 255), ".": (0, 0, 0, 0)}
    image = Image.new("RGBA", (len(art[0]), len(art)))
    image.putdata([colours[c] for row in art for c in row])
    return image


def make_cursor():
    assert all(len(row) == CURSOR_SIZE for row in HAND) and len(HAND) == CURSOR_SIZE
    assert HAND[HOTSPOT[1]][HOTSPOT[0]] == "#"
    data = cursor_bytes(HAND, HOTSPOT)
    assert len(data) == 6 + 16 + 40 + 8 + 128 + 128
    with open(asset_path("cursor", "hand.cur"), "wb") as f:
        f.write(data)
    cursor_preview(HAND).save(asset_path("cursor", "hand.png"))


# --- icon ----------------------------------------------------------------------


def icon_box(left, top, right, bottom):
    """Icon-pixel rectangle on the supersampled canvas."""
    return tuple(v * ICON_SS for v in (left, top, right, bottom))


def draw_icon():
    """A blue card back behind a white card showing a sun."""
    unit = ICON_SS
    size = (ICON_SIZE * unit, ICON_SIZE * unit)
    ink = (42, 36, 58, 255)

    back = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(back)
    blue = (60, 80, 190, 255)
    d.rounded_rectangle(icon_box(3, 3, 21, 27), radius=3 * unit, fill=blue, outline=ink, width=unit)
    d.rounded_rectangle(icon_box(6, 6, 18, 24), radius=2 * unit, outline=(250, 225, 110, 255), width=unit)
    back = back.rotate(10, resample=Image.BICUBIC, center=(12 * unit, 15 * unit))

    front = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(front)
    white = (255, 255, 255, 255)
    d.rounded_rectangle(icon_box(12, 6, 30.5, 30.5), radius=3 * unit, fill=white, outline=ink, width=unit)
    cx, cy = 21.25, 18.25
    for k in range(8):
        dx, dy = math.cos(k * math.pi / 4), math.sin(k * math.pi / 4)
        ray = icon_box(cx + 4 * dx, cy + 4 * dy, cx + 7.5 * dx, cy + 7.5 * dy)
        d.line(ray, fill=(255, 140, 20, 255), width=round(1.6 * unit))
    disc = icon_box(cx - 4.5, cy - 4.5, cx + 4.5, cy + 4.5)
    d.ellipse(disc, fill=(255, 210, 20, 255), outline=(200, 110, 0, 255), width=unit // 2)

    back.alpha_composite(front)
    # Shrink with premultiplied alpha so the see-through edges stay clean.
    return downsample(back.convert("RGBa"), (ICON_SIZE, ICON_SIZE)).convert("RGBA")


def ico_bytes(image):
    """A 24-bit BMP icon; the AND mask carries the transparency."""
    w, h = image.size
    pixels = image.load()
    opaque = [[pixels[x, y][3] >= 128 for x in range(w)] for y in range(h)]
    xor = bytearray()
    for y in reversed(range(h)):
        for x in range(w):
            r, g, b, _ = pixels[x, y]
            xor += bytes((b, g, r)) if opaque[y][x] else b"\0\0\0"
        while len(xor) % 4:
            xor.append(0)
    mask = and_mask([[not flag for flag in row] for row in opaque])
    body = bitmap_info_header(w, h, 24, len(xor) + len(mask), 0) + bytes(xor) + mask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w, h, 0, 0, 1, 24, len(body), 6 + 16)
    return header + entry + body


def make_icon():
    image = draw_icon()
    image.save(asset_path("icon", "zwirbelhaus.png"))
    with open(asset_path("icon", "zwirbelhaus.ico"), "wb") as f:
        f.write(ico_bytes(image))


def main():
    make_cursor()
    make_icon()


if __name__ == "__main__":
    main()
