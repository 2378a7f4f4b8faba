#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Draws the three yellow buttons, each plain (1) and glowing for hover (2).

The corners outside the rounded button keep the board colour, so the picture
sits on the board without a visible edge. Each is made at its own size
("Neu1.jpg") and as a master of MASTER times that ("Neu1Gross.jpg"), which the
game shrinks to the pixels of a scaled or magnified screen.
"""

from PIL import Image, ImageDraw, ImageFont

from assetlib import BOARD_YELLOW, FONT_BOLD, TEXT_BLUE, asset_path, downsample, save_jpeg

WIDTH, HEIGHT = 176, 76
SS = 4
MARGIN = 4  # board colour left around the button
RADIUS = 22
RIM = 3.5
MASTER = 4

LABELS = ("Neu", "Ende", "OK")

# (top of the face, bottom of the face, rim, shine) per state
PLAIN = ((255, 222, 40), (246, 184, 0), (214, 128, 0), (255, 240, 150))
GLOW = ((255, 246, 150), (255, 214, 60), (232, 150, 20), (255, 252, 220))


def vertical_gradient(size, top, bottom):
    w, h = size
    gradient = Image.new("RGB", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        gradient.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return gradient.resize((w, h))


def rounded_mask(size, box, radius):
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(box, radius=radius, fill=255)
    return mask


def draw_button(label, colours, scale=1):
    top, bottom, rim, shine = colours
    k = SS * scale
    size = (WIDTH * k, HEIGHT * k)
    image = Image.new("RGB", size, BOARD_YELLOW)
    m, r = MARGIN * k, RADIUS * k
    outer = (m, m, size[0] - m - 1, size[1] - m - 1)
    image.paste(rim, outer)  # the rim is what shows between outer and inner mask
    image = Image.composite(image, Image.new("RGB", size, BOARD_YELLOW), rounded_mask(size, outer, r))

    rim_w = round(RIM * k)
    inner = (outer[0] + rim_w, outer[1] + rim_w, outer[2] - rim_w, outer[3] - rim_w)
    face = vertical_gradient(size, top, bottom)
    image.paste(face, (0, 0), rounded_mask(size, inner, r - rim_w))

    # A soft light band on the upper half gives the slight 3D look.
    gloss_box = (inner[0] + 6 * k, inner[1] + 3 * k, inner[2] - 6 * k, inner[1] + 22 * k)
    gloss = Image.new("RGB", size, shine)
    gloss_mask = rounded_mask(size, gloss_box, 10 * k).point(lambda v: v * 0.55)
    image.paste(gloss, (0, 0), gloss_mask)

    draw_label(image, label, k)
    return downsample(image, (WIDTH * scale, HEIGHT * scale))


def draw_label(image, text, k):
    font = ImageFont.truetype(FONT_BOLD, 38 * k)
    draw = ImageDraw.Draw(image)
    # Centre the letters' ink, not the font's line box: none of the words
    # has a descender, so the line box would sit them too high.
    left, top, right, bottom = draw.textbbox((0, 0), text, font=font, anchor="ls")
    x = (image.width - (right - left)) / 2 - left
    y = (image.height - (bottom - top)) / 2 - top
    # A faint light shadow under the letters lifts them off the yellow.
    draw.text((x + 1.5 * k, y + 2 * k), text, font=font, anchor="ls", fill=(255, 248, 200))
    draw.text((x, y), text, font=font, anchor="ls", fill=TEXT_BLUE)


def main():
    for label in LABELS:
        for suffix, colours in (("1", PLAIN), ("2", GLOW)):
            for scale, gross in ((1, ""), (MASTER, "Gross")):
                path = asset_path("buttons", f"{label}{suffix}{gross}.jpg")
                # A higher quality keeps JPEG ringing off the board-coloured edge.
                save_jpeg(draw_button(label, colours, scale), path, subsampling=2, quality=95)


if __name__ == "__main__":
    main()
