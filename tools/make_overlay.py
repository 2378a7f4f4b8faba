#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Draws the overlay picture: a dark-blue double frame on board yellow.

The game stretches this 786 x 448 picture to 1300 x 475 and shows only the
part x 259..1045, y 15..463 of the stretched result. The frame is therefore
drawn in that stretched space, where its corners are true circles and its
lines equally thick, and then shrunk to the stored size; it lies wholly
inside the part that is shown.

The master ("overlayGross.jpg") is the same drawing left in the stretched
space, MASTER times as large: the game shrinks it to the screen's pixels on a
scaled or magnified screen.
"""

from PIL import Image, ImageDraw

from assetlib import BOARD_YELLOW, asset_path, downsample, save_jpeg

STORED = (786, 448)
STRETCHED = (1300, 475)
SHOWN = (259, 15, 1045, 463)  # left, top, right, bottom in stretched pixels
SS = 4
MASTER = 3
MASTER_SS = 2  # the master's canvas is large enough without more

FRAME_BLUE = (26, 40, 140)
INSET = 12  # from the shown edge to the outer frame line
OUTER_WIDTH = 6
GAP = 6
INNER_WIDTH = 3
OUTER_RADIUS = 28


def frame_boxes():
    """Outer and inner frame rectangles in stretched pixels."""
    left, top, right, bottom = SHOWN
    outer = (left + INSET, top + INSET, right - INSET, bottom - INSET)
    step = OUTER_WIDTH + GAP
    inner = (outer[0] + step, outer[1] + step, outer[2] - step, outer[3] - step)
    return outer, inner


def stored_box(box):
    """A stretched-space rectangle in stored picture pixels."""
    sx = STORED[0] / STRETCHED[0]
    sy = STORED[1] / STRETCHED[1]
    return (box[0] * sx, box[1] * sy, box[2] * sx, box[3] * sy)


def draw_overlay(k, out):
    """The frame on a canvas k times the stretched space, shrunk to out."""
    size = (STRETCHED[0] * k, STRETCHED[1] * k)
    image = Image.new("RGB", size, BOARD_YELLOW)
    draw = ImageDraw.Draw(image)
    outer, inner = ([v * k for v in box] for box in frame_boxes())
    inner_radius = OUTER_RADIUS - OUTER_WIDTH - GAP
    draw.rounded_rectangle(outer, radius=OUTER_RADIUS * k, outline=FRAME_BLUE, width=OUTER_WIDTH * k)
    draw.rounded_rectangle(inner, radius=inner_radius * k, outline=FRAME_BLUE, width=INNER_WIDTH * k)
    return downsample(image, out)


def main():
    save_jpeg(draw_overlay(SS, STORED), asset_path("overlay.jpg"), subsampling=2)
    master = (STRETCHED[0] * MASTER, STRETCHED[1] * MASTER)
    save_jpeg(draw_overlay(MASTER * MASTER_SS, master), asset_path("overlayGross.jpg"), subsampling=2)
    for name, box in zip(("outer", "inner"), frame_boxes()):
        x0, y0, x1, y1 = stored_box(box)
        print(f"overlay.jpg {name} frame: x {x0:.1f}..{x1:.1f}, y {y0:.1f}..{y1:.1f}")


if __name__ == "__main__":
    main()
