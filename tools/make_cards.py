#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Draws the fourteen card faces and the card back.

Each face is one large, bright motif with a dark outline, like a picture
book, so that a small child still recognises it when the card is shown at
about a third of its size. Everything is drawn at four times the final size
and shrunk with LANCZOS for smooth edges.

Each picture is made twice from the same drawing: at the size the board was
drawn for (375 and 200 pixels, "1Bild.jpg", "Rueckseite.jpg") and as a large
master ("1BildGross.jpg", "RueckseiteGross.jpg", MASTER_SIZE pixels) that the
game shrinks to the size a card is shown at, for big cards and scaled or
magnified screens.
"""

import math

from PIL import Image, ImageDraw

from assetlib import asset_path, downsample, save_jpeg

FACE_SIZE = 375
BACK_SIZE = 200
# A 4 x 7 board magnified to fill a 4K screen shows its cards at about 410
# device pixels, a 2 x 2 board at about 800; 1024 is also what libjpeg's
# scaled decoding divides evenly (128, 256, 384 ... pixels).
MASTER_SIZE = 1024
SS = 4  # supersampling factor

INK = (42, 36, 58)
OUTLINE = 5.5  # outline width in final pixels
WHITE = (255, 255, 255)


class Pen:
    """Draws in coordinates of a size-pixel picture on a supersampled canvas
    for a picture of out pixels."""

    def __init__(self, size, background, out=None):
        self.out = out or size
        # Kept a whole number for the picture's own size, so that it comes
        # out as it always did, byte for byte.
        self.k = SS if self.out == size else SS * self.out / size
        canvas = round(size * self.k)
        self.image = Image.new("RGB", (canvas, canvas), background)
        self.draw = ImageDraw.Draw(self.image)

    def _scaled(self, points):
        return [(x * self.k, y * self.k) for x, y in points]

    def line(self, points, width, colour=INK):
        """Polyline with round ends and joints."""
        pts = self._scaled(points)
        w = width * self.k
        self.draw.line(pts, fill=colour, width=round(w), joint="curve")
        for x, y in (pts[0], pts[-1]):
            self.draw.ellipse((x - w / 2, y - w / 2, x + w / 2, y + w / 2), fill=colour)

    def polygon(self, points, fill, outline=OUTLINE):
        self.draw.polygon(self._scaled(points), fill=fill)
        if outline:
            self.line(list(points) + [points[0], points[1]], outline)

    def ellipse(self, cx, cy, rx, ry, fill, angle=0.0, outline=OUTLINE):
        self.polygon(ellipse_points(cx, cy, rx, ry, angle), fill, outline)

    def circle(self, cx, cy, r, fill, outline=OUTLINE):
        self.ellipse(cx, cy, r, r, fill, outline=outline)

    def blob(self, circles, fill, outline=OUTLINE):
        """Union of circles with one outline around the whole shape."""
        for cx, cy, r in circles:
            self.circle(cx, cy, r + outline / 2, INK, outline=0)
        for cx, cy, r in circles:
            self.circle(cx, cy, r - outline / 2, fill, outline=0)

    def result(self):
        return downsample(self.image, (self.out, self.out))


def ellipse_points(cx, cy, rx, ry, angle=0.0, steps=120):
    """Outline of an ellipse turned by angle degrees."""
    a = math.radians(angle)
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)))
    return pts


def arc_points(cx, cy, r, start, end, steps=60):
    """Points along a circle arc; angles in degrees, y pointing down."""
    return [
        (
            cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
            cy + r * math.sin(math.radians(start + (end - start) * i / steps)),
        )
        for i in range(steps + 1)
    ]


def star_points(cx, cy, outer, inner, spikes=5, turn=-90.0):
    pts = []
    for i in range(spikes * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + 180.0 * i / spikes)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def highlight(pen, cx, cy, rx, ry, angle, colour):
    """A soft shine spot without outline, makes shapes look round."""
    pen.ellipse(cx, cy, rx, ry, colour, angle=angle, outline=0)


# --- the faces, in card order ----------------------------------------------


def draw_sun(pen):
    cx, cy = 187.5, 187.5
    for k in range(12):
        a = math.radians(k * 30 + 15)
        half = math.radians(10)
        base_r, tip_r = 100, 158
        pen.polygon(
            [
                (cx + base_r * math.cos(a - half), cy + base_r * math.sin(a - half)),
                (cx + tip_r * math.cos(a), cy + tip_r * math.sin(a)),
                (cx + base_r * math.cos(a + half), cy + base_r * math.sin(a + half)),
            ],
            (255, 140, 20),
        )
    pen.circle(cx, cy, 108, (255, 214, 20))
    pen.circle(cx - 58, cy + 22, 17, (255, 160, 120), outline=0)
    pen.circle(cx + 58, cy + 22, 17, (255, 160, 120), outline=0)
    pen.ellipse(cx - 34, cy - 22, 10, 15, INK, outline=0)
    pen.ellipse(cx + 34, cy - 22, 10, 15, INK, outline=0)
    pen.line(arc_points(cx, cy + 2, 50, 25, 155), 7)


def draw_flower(pen):
    cx, cy = 187.5, 140
    pen.polygon([(179, 200), (196, 200), (196, 352), (179, 352)], (60, 170, 60))
    pen.ellipse(138, 292, 44, 19, (60, 170, 60), angle=-35)
    pen.ellipse(238, 270, 44, 19, (60, 170, 60), angle=35)
    for k in range(6):
        a = math.radians(k * 60 - 90)
        pen.ellipse(cx + 66 * math.cos(a), cy + 66 * math.sin(a), 50, 34, (170, 85, 235), angle=k * 60 - 90)
    pen.circle(cx, cy, 42, (255, 190, 40))
    pen.circle(cx - 12, cy - 12, 10, (255, 225, 130), outline=0)


def draw_house(pen):
    pen.polygon([(228, 70), (262, 70), (262, 150), (228, 150)], (140, 70, 40))
    pen.polygon([(92, 172), (283, 172), (283, 340), (92, 340)], (250, 220, 160))
    pen.polygon([(60, 186), (187.5, 48), (315, 186)], (170, 82, 42))
    pen.polygon([(163, 250), (212, 250), (212, 340), (163, 340)], (120, 66, 34))
    pen.circle(202, 298, 5, (255, 210, 60), outline=0)
    for x in (108, 228):
        pen.polygon([(x, 208), (x + 42, 208), (x + 42, 250), (x, 250)], (150, 215, 255))
        pen.line([(x + 21, 208), (x + 21, 250)], 4)
        pen.line([(x, 229), (x + 42, 229)], 4)


def draw_tree(pen):
    pen.polygon([(166, 215), (210, 215), (214, 330), (232, 350), (144, 350), (162, 330)], (140, 90, 45))
    crown = [(187, 112, 72), (118, 160, 58), (256, 160, 58), (140, 222, 55), (236, 222, 55), (187, 196, 66)]
    pen.blob(crown, (50, 168, 70))
    for cx, cy, r in ((160, 110, 14), (120, 165, 10), (215, 150, 12)):
        pen.circle(cx, cy, r, (120, 210, 110), outline=0)


def draw_fish(pen):
    orange = (255, 138, 30)
    pen.polygon([(262, 190), (345, 118), (322, 190), (345, 262)], orange)
    pen.polygon([(118, 128), (176, 70), (232, 122)], orange)
    pen.ellipse(172, 192, 122, 82, orange)
    pen.line(arc_points(58, 192, 75, -30, 30, steps=20), 4)
    pen.polygon([(172, 222), (232, 206), (220, 250)], (255, 178, 80))
    for cx, cy in ((150, 160), (190, 150), (230, 165), (175, 190)):
        pen.circle(cx, cy, 8, (255, 190, 100), outline=0)
    pen.circle(92, 175, 18, WHITE)
    pen.circle(88, 175, 9, INK, outline=0)
    pen.line(arc_points(78, 212, 14, 40, 140, steps=12), 4)
    for cx, cy, r in ((48, 92, 12), (70, 55, 9), (42, 34, 7)):
        pen.circle(cx, cy, r, (200, 235, 255), outline=3.5)


def draw_car(pen):
    blue = (40, 105, 230)
    pen.polygon([(92, 190), (132, 104), (250, 104), (292, 190)], blue)
    pen.polygon([(32, 186), (343, 186), (343, 282), (32, 282)], blue)
    pen.polygon([(112, 186), (144, 122), (184, 122), (184, 186)], (175, 225, 255))
    pen.polygon([(200, 122), (240, 122), (272, 186), (200, 186)], (175, 225, 255))
    pen.ellipse(328, 212, 10, 14, (255, 225, 80), outline=3.5)
    pen.ellipse(46, 212, 8, 12, (240, 70, 60), outline=3.5)
    pen.line([(190, 214), (210, 214)], 6)
    for x in (102, 272):
        pen.circle(x, 286, 44, (55, 55, 62))
        pen.circle(x, 286, 18, (205, 205, 215), outline=3.5)


def draw_apple(pen):
    pen.line([(188, 112), (196, 62)], 11, colour=(120, 70, 35))
    pen.ellipse(238, 78, 42, 19, (70, 180, 60), angle=-25)
    body = [(140, 190, 92), (236, 190, 92), (188, 246, 96), (150, 250, 80), (226, 250, 80)]
    pen.blob(body, (225, 35, 40))
    highlight(pen, 122, 178, 17, 36, 20, (255, 140, 140))


def draw_star(pen):
    pen.polygon(star_points(187.5, 205, 168, 72), (30, 195, 200))
    highlight(pen, 150, 170, 12, 28, 35, (160, 240, 240))


def draw_heart(pen):
    pts = []
    for i in range(160):
        t = 2 * math.pi * i / 160
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((187.5 + 9.4 * x, 175 - 9.4 * y))
    pen.polygon(pts, (255, 90, 160))
    highlight(pen, 112, 128, 16, 30, 40, (255, 185, 215))


def draw_boat(pen):
    pen.line([(187, 262), (187, 42)], 8, colour=(120, 70, 35))
    pen.polygon([(187, 44), (232, 56), (187, 70)], (235, 50, 50), outline=4)
    pen.polygon([(198, 76), (198, 240), (318, 240)], WHITE)
    pen.polygon([(176, 96), (176, 240), (86, 240)], WHITE)
    pen.line([(198, 180), (285, 180)], 9, colour=(235, 50, 50))
    pen.polygon([(40, 250), (335, 250), (290, 318), (85, 318)], (35, 65, 150))
    for x in (120, 180, 240):
        pen.circle(x, 280, 10, (255, 225, 80), outline=3.5)
    wave = [(20, 350)]
    for i in range(0, 41):
        x = 20 + i * 335 / 40
        wave.append((x, 318 + 10 * math.sin(i * math.pi / 5)))
    wave.append((355, 350))
    pen.polygon(wave, (90, 185, 240))


def draw_balloon(pen):
    string = [(187.5 + 14 * math.sin(i * math.pi / 6), 285 + i * 6) for i in range(12)]
    pen.line(string, 4)
    pen.polygon([(170, 295), (187.5, 268), (205, 295)], (140, 210, 55))
    pen.ellipse(187.5, 150, 108, 126, (140, 214, 55))
    highlight(pen, 140, 100, 18, 38, 30, (215, 250, 170))


def draw_ladybug(pen):
    for side in (-1, 1):
        for y, dx in ((150, 122), (210, 135), (270, 122)):
            pen.line([(187.5, y), (187.5 + side * dx, y + (y - 210) * 0.35 + 10)], 8)
        pen.line([(187.5 + side * 18, 62), (187.5 + side * 42, 30)], 5)
        pen.circle(187.5 + side * 44, 28, 8, INK, outline=0)
    pen.circle(187.5, 92, 48, (45, 40, 50))
    pen.circle(170, 82, 9, WHITE, outline=0)
    pen.circle(205, 82, 9, WHITE, outline=0)
    pen.circle(187.5, 215, 122, (235, 40, 35))
    pen.line([(187.5, 98), (187.5, 334)], 6)
    spots = ((132, 160, 23), (243, 160, 23), (108, 236, 20), (267, 236, 20), (150, 292, 18), (225, 292, 18))
    for cx, cy, r in spots:
        pen.circle(cx, cy, r, (45, 40, 50), outline=0)
    highlight(pen, 118, 195, 10, 22, 20, (255, 140, 130))


def draw_rainbow(pen):
    cx, cy = 187.5, 272
    bands = [(235, 45, 45), (255, 145, 30), (255, 220, 40), (70, 185, 70), (50, 120, 230), (140, 80, 210)]
    width = 21
    for i, colour in enumerate(bands):
        outer = 168 - i * width
        inner = outer - width
        pts = arc_points(cx, cy, outer, 180, 360) + arc_points(cx, cy, inner, 360, 180)
        pen.polygon(pts, colour, outline=0)
    outer, inner = 168, 168 - width * len(bands)
    rim = arc_points(cx, cy, outer, 180, 360) + arc_points(cx, cy, inner, 360, 180)
    pen.line(rim + [rim[0]], OUTLINE)
    for x in (cx - 143, cx + 143):
        pen.blob([(x - 32, cy + 14, 26), (x, cy, 34), (x + 32, cy + 14, 26), (x, cy + 24, 26)], WHITE)


def draw_kite(pen):
    top, right, bottom, left, mid = (205, 22), (318, 132), (205, 252), (92, 132), (205, 132)
    tail = [(205 - 55 * math.sin(i * 0.5) - i * 5, 252 + i * 10.5) for i in range(11)]
    pen.line([bottom] + tail, 4.5)
    for i in (3, 6, 9):
        x, y = tail[i]
        pen.polygon([(x, y), (x - 22, y - 14), (x - 22, y + 14)], (255, 200, 40), outline=4)
        pen.polygon([(x, y), (x + 22, y - 14), (x + 22, y + 14)], (255, 200, 40), outline=4)
    magenta, sky = (225, 40, 140), (70, 190, 245)
    pen.polygon([top, mid, left], magenta, outline=0)
    pen.polygon([top, right, mid], sky, outline=0)
    pen.polygon([mid, right, bottom], magenta, outline=0)
    pen.polygon([left, mid, bottom], sky, outline=0)
    pen.line([top, bottom], 4)
    pen.line([left, right], 4)
    pen.line([top, right, bottom, left, top, right], OUTLINE)


# (drawing function, soft background tint)
FACES = [
    (draw_sun, (225, 242, 255)),
    (draw_flower, (236, 248, 228)),
    (draw_house, (226, 238, 255)),
    (draw_tree, (255, 246, 220)),
    (draw_fish, (222, 244, 255)),
    (draw_car, (255, 240, 224)),
    (draw_apple, (240, 250, 230)),
    (draw_star, (255, 248, 226)),
    (draw_heart, (232, 244, 255)),
    (draw_boat, (255, 246, 226)),
    (draw_balloon, (244, 234, 255)),
    (draw_ladybug, (232, 248, 232)),
    (draw_rainbow, (240, 248, 255)),
    (draw_kite, (255, 252, 230)),
]


def make_face(number, draw, background):
    for out, suffix in ((FACE_SIZE, ""), (MASTER_SIZE, "Gross")):
        pen = Pen(FACE_SIZE, background, out)
        draw(pen)
        save_jpeg(pen.result(), asset_path("cards", f"{number}Bild{suffix}.jpg"), subsampling=2)


# --- the back ----------------------------------------------------------------


def inset_box(pen, inset):
    """The card back's whole area shrunk by inset pixels, supersampled."""
    k = pen.k
    return (inset * k, inset * k, (BACK_SIZE - inset) * k, (BACK_SIZE - inset) * k)


def make_back(out, name):
    """Blue and purple diamond lattice in a white frame: looks like no face."""
    navy, deep, light = (34, 44, 125), (60, 80, 190), (125, 95, 215)
    gold = (252, 222, 110)
    pen = Pen(BACK_SIZE, navy, out)
    k = pen.k
    step = 30
    for row in range(-1, BACK_SIZE // step + 2):
        for col in range(-1, BACK_SIZE // step + 2):
            cx, cy = col * step + 10, row * step + 10
            colour = light if (row + col) % 2 == 0 else deep
            h = step / 2 - 1.5
            pen.polygon([(cx, cy - h), (cx + h, cy), (cx, cy + h), (cx - h, cy)], colour, outline=0)
    for row in range(-1, BACK_SIZE // step + 2):
        for col in range(-1, BACK_SIZE // step + 2):
            pen.circle(col * step + 10 + step / 2, row * step + 10, 3, gold, outline=0)
    # Cover the lattice outside a rounded window, then frame the window.
    mask = Image.new("L", pen.image.size, 255)
    ImageDraw.Draw(mask).rounded_rectangle(inset_box(pen, 14), radius=14 * k, fill=0)
    pen.image.paste(navy, (0, 0) + pen.image.size, mask)
    pen.draw.rounded_rectangle(inset_box(pen, 10), radius=18 * k, outline=WHITE, width=round(6 * k))
    pen.draw.rounded_rectangle(inset_box(pen, 4), radius=22 * k, outline=gold, width=round(k))
    save_jpeg(pen.result(), asset_path("cards", name), subsampling=0)


def main():
    for number, (draw, background) in enumerate(FACES, start=1):
        make_face(number, draw, background)
    make_back(BACK_SIZE, "Rueckseite.jpg")
    make_back(MASTER_SIZE, "RueckseiteGross.jpg")


if __name__ == "__main__":
    main()
