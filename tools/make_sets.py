#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Draws the two further built-in card sets.

"Formen und Farben": one simple shape a card, each in a strong colour on a
plain black ground, every shape different, for the youngest and for children
with a cerebral visual impairment, who find a bright shape on black best.
"Zahlen": the numbers 1 to 14 as large numerals, each in a colour of its own
on white.

As the faces of make_cards.py, each picture is made at the size the board was
drawn for (375 pixels, "Formen1Bild.jpg") and as a large master
("Formen1BildGross.jpg", 1024 pixels); drawn at four times the size and shrunk
for smooth edges. Plain areas compress to little, so the program grows by
less than the pictures' count suggests.
"""

import math

from PIL import Image, ImageDraw, ImageFont

from assetlib import FONT_BOLD, asset_path, save_jpeg

FACE_SIZE = 375
MASTER_SIZE = 1024
SS = 4

BLACK = (16, 16, 16)
WHITE = (255, 255, 255)
RED = (235, 30, 35)
YELLOW = (255, 214, 0)
BLUE = (30, 100, 240)
GREEN = (30, 190, 60)
PINK = (255, 105, 185)
ORANGE = (255, 135, 0)
PURPLE = (165, 70, 225)
TURQUOISE = (0, 205, 205)


def regular(n, r, turn=-90, cx=0.5, cy=0.5):
    return [(cx + r * math.cos(math.radians(turn + i * 360 / n)),
             cy + r * math.sin(math.radians(turn + i * 360 / n))) for i in range(n)]


def star(points=5, outer=0.40, inner=0.17):
    pts = []
    for i in range(2 * points):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + i * 180 / points)
        pts.append((0.5 + r * math.cos(a), 0.53 + r * math.sin(a)))
    return pts


def heart():
    pts = []
    for i in range(120):
        t = 2 * math.pi * i / 120
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((0.5 + x / 40, 0.47 - y / 40))
    return pts


# Shapes in the unit square; each draws with fill colour c on `d`, the canvas side s.
def poly(points):
    return lambda d, s, c: d.polygon([(x * s, y * s) for x, y in points], fill=c)


def circle(d, s, c):
    d.ellipse((0.12 * s, 0.12 * s, 0.88 * s, 0.88 * s), fill=c)


def ring(d, s, c):
    d.ellipse((0.12 * s, 0.12 * s, 0.88 * s, 0.88 * s), fill=c)
    d.ellipse((0.32 * s, 0.32 * s, 0.68 * s, 0.68 * s), fill=BLACK)


def moon(d, s, c):
    d.ellipse((0.14 * s, 0.12 * s, 0.90 * s, 0.88 * s), fill=c)
    d.ellipse((0.34 * s, 0.02 * s, 1.04 * s, 0.74 * s), fill=BLACK)


def cross(d, s, c):
    d.rectangle((0.38 * s, 0.12 * s, 0.62 * s, 0.88 * s), fill=c)
    d.rectangle((0.12 * s, 0.38 * s, 0.88 * s, 0.62 * s), fill=c)


def half_circle(d, s, c):
    d.pieslice((0.10 * s, 0.22 * s, 0.90 * s, 1.02 * s), 180, 360, fill=c)


def cloud(d, s, c):
    for x, y, r in ((0.34, 0.56, 0.17), (0.52, 0.44, 0.22), (0.70, 0.57, 0.16)):
        d.ellipse(((x - r) * s, (y - r) * s, (x + r) * s, (y + r) * s), fill=c)
    d.rectangle((0.34 * s, 0.56 * s, 0.70 * s, 0.73 * s), fill=c)


def arrow():
    return [(0.10, 0.40), (0.52, 0.40), (0.52, 0.20), (0.90, 0.50), (0.52, 0.80), (0.52, 0.60),
            (0.10, 0.60)]


# In the order of "Formen1Bild" ... "Formen14Bild"; the names are those of
# media/kartennamen.cpp.
SHAPES = [
    (circle, RED),
    (poly([(0.16, 0.16), (0.84, 0.16), (0.84, 0.84), (0.16, 0.84)]), YELLOW),
    (poly(regular(3, 0.42, cy=0.56)), BLUE),
    (poly(star()), GREEN),
    (poly(heart()), PINK),
    (poly([(0.5, 0.08), (0.86, 0.5), (0.5, 0.92), (0.14, 0.5)]), ORANGE),
    (poly(regular(6, 0.40, turn=0)), PURPLE),
    (moon, YELLOW),
    (cross, WHITE),
    (ring, TURQUOISE),
    (poly(arrow()), RED),
    (half_circle, BLUE),
    (poly(regular(8, 0.40, turn=22.5)), GREEN),
    (cloud, WHITE),
]

# Each number its own colour, dark enough to stand out on white.
NUMBER_COLOURS = [
    (210, 25, 30), (20, 80, 210), (20, 140, 50), (215, 110, 0), (140, 50, 200),
    (200, 30, 130), (0, 130, 140), (120, 70, 20), (30, 30, 30), (180, 20, 20),
    (25, 60, 160), (30, 120, 40), (190, 90, 0), (110, 40, 170),
]


def shrink(image, out):
    return image.resize((out, out), Image.LANCZOS)


def make_shape(number, draw, colour):
    side = MASTER_SIZE * SS
    image = Image.new("RGB", (side, side), BLACK)
    draw(ImageDraw.Draw(image), side, colour)
    for out, suffix in ((FACE_SIZE, ""), (MASTER_SIZE, "Gross")):
        save_jpeg(shrink(image, out), asset_path("formen", f"Formen{number}Bild{suffix}.jpg"),
                  subsampling=2)


def make_number(number, colour):
    side = MASTER_SIZE * SS
    image = Image.new("RGB", (side, side), WHITE)
    d = ImageDraw.Draw(image)
    text = str(number)
    # Two digits take the same height as one, narrower.
    size = int(side * (0.95 if number < 10 else 0.72))
    font = ImageFont.truetype(FONT_BOLD, size)
    left, top, right, bottom = d.textbbox((0, 0), text, font=font)
    d.text(((side - (right - left)) / 2 - left, (side - (bottom - top)) / 2 - top), text,
           font=font, fill=colour)
    for out, suffix in ((FACE_SIZE, ""), (MASTER_SIZE, "Gross")):
        save_jpeg(shrink(image, out), asset_path("zahlen", f"Zahlen{number}Bild{suffix}.jpg"),
                  subsampling=2)


def main():
    for number, (draw, colour) in enumerate(SHAPES, start=1):
        make_shape(number, draw, colour)
    for number, colour in enumerate(NUMBER_COLOURS, start=1):
        make_number(number, colour)


if __name__ == "__main__":
    main()
