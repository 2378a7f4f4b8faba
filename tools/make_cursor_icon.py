#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Writes the pointing-hand mouse cursor (.cur) and the program icon (.png, .ico),
and the icon at every size of the desktop's hicolor theme.

Both Windows containers are packed by hand with struct, so every header field
is exactly what is written here.
"""

import io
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

# The art lies on a grid of 32 units; each size draws it anew on that grid.
ICON_GRID = 32
ICON_SS = 8
WINDOW_ICON_SIZE = 32
APP_ID = "de.rezuvadavazez.Zwirbelhaus"
# The sizes of the hicolor theme that desktops look up for menus and docks.
THEME_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def draw_icon(size):
    """A blue card back behind a white card showing a sun, drawn for size pixels."""
    unit = size * ICON_SS / ICON_GRID  # canvas pixels per grid unit

    def box(left, top, right, bottom):
        return tuple(v * unit for v in (left, top, right, bottom))

    def stroke(units):
        # Lines of the small sizes would fade to grey below one pixel.
        return max(round(units * unit), ICON_SS)

    canvas = (size * ICON_SS, size * ICON_SS)
    ink = (42, 36, 58, 255)

    back = Image.new("RGBA", canvas, (0, 0, 0, 0))
    d = ImageDraw.Draw(back)
    blue = (60, 80, 190, 255)
    d.rounded_rectangle(box(3, 3, 21, 27), radius=3 * unit, fill=blue, outline=ink, width=stroke(1))
    small = size < 22  # too few pixels for the back's frame and the sun's rim
    if not small:
        d.rounded_rectangle(box(6, 6, 18, 24), radius=2 * unit, outline=(250, 225, 110, 255), width=stroke(1))
    back = back.rotate(10, resample=Image.BICUBIC, center=(12 * unit, 15 * unit))

    front = Image.new("RGBA", canvas, (0, 0, 0, 0))
    d = ImageDraw.Draw(front)
    white = (255, 255, 255, 255)
    d.rounded_rectangle(box(12, 6, 30.5, 30.5), radius=3 * unit, fill=white, outline=ink, width=stroke(1))
    cx, cy = 21.25, 18.25
    for k in range(8):
        dx, dy = math.cos(k * math.pi / 4), math.sin(k * math.pi / 4)
        ray = box(cx + 4 * dx, cy + 4 * dy, cx + 7.5 * dx, cy + 7.5 * dy)
        d.line(ray, fill=(255, 140, 20, 255), width=stroke(1.6))
    disc = box(cx - 4.5, cy - 4.5, cx + 4.5, cy + 4.5)
    if small:
        d.ellipse(disc, fill=(255, 190, 0, 255))
    else:
        d.ellipse(disc, fill=(255, 210, 20, 255), outline=(200, 110, 0, 255), width=max(round(unit / 2), ICON_SS // 2))

    back.alpha_composite(front)
    # Shrink with premultiplied alpha so the see-through edges stay clean.
    return downsample(back.convert("RGBa"), (size, size)).convert("RGBA")


# The sizes of the Windows icon: the title bar and taskbar (16, 24, 32), the
# Start menu and Explorer's views (48, 64), and the large tiles (256).
WINDOWS_ICON_SIZES = (16, 24, 32, 48, 64, 256)


def ico_image(image):
    """One picture of an icon: 32-bit BGRA with its AND mask, or PNG from 256 pixels on."""
    w, h = image.size
    if w >= 256:
        out = io.BytesIO()
        image.save(out, "PNG")
        return out.getvalue(), 32
    pixels = image.load()
    xor = bytearray()
    for y in reversed(range(h)):
        for x in range(w):
            r, g, b, a = pixels[x, y]
            xor += bytes((b, g, r, a))
    # Systems without alpha blending use the mask.
    mask = and_mask([[pixels[x, y][3] < 128 for x in range(w)] for y in range(h)])
    return bitmap_info_header(w, h, 32, len(xor) + len(mask), 0) + bytes(xor) + mask, 32


def ico_bytes(images):
    """An icon file holding each picture, smallest first."""
    bodies = [ico_image(image) for image in images]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for image, (body, bits) in zip(images, bodies):
        w, h = image.size
        # 0 stands for 256.
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, bits, len(body), offset)
        offset += len(body)
    return header + entries + b"".join(body for body, _ in bodies)


def make_icon():
    image = draw_icon(WINDOW_ICON_SIZE)
    image.save(asset_path("icon", "zwirbelhaus.png"))
    with open(asset_path("icon", "zwirbelhaus.ico"), "wb") as f:
        f.write(ico_bytes([draw_icon(size) for size in WINDOWS_ICON_SIZES]))
    # The same art for the desktop's menus, laid out as the theme wants it.
    for size in THEME_SIZES:
        draw_icon(size).save(asset_path("icon", "hicolor", f"{size}x{size}", "apps", f"{APP_ID}.png"))


def main():
    make_cursor()
    make_icon()


if __name__ == "__main__":
    main()
