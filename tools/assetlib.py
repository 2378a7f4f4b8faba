#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Bits shared by the asset generators: paths, colours, JPEG writing."""

import os

from PIL import Image

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
ASSETS_DIR = os.path.join(os.path.dirname(TOOLS_DIR), "assets")

# The board behind buttons and the overlay; pictures that sit on it use the
# very same colour around their edges so that no seam shows.
BOARD_YELLOW = (245, 245, 53)
TEXT_BLUE = (24, 52, 181)
FONT_BOLD = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"


def asset_path(*parts):
    """Absolute path below assets/, creating the folder on the way."""
    path = os.path.join(ASSETS_DIR, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def save_jpeg(image, path, subsampling, quality=90):
    """Baseline JFIF JPEG; PIL writes no timestamps, so output is stable."""
    image.convert("RGB").save(
        path,
        "JPEG",
        quality=quality,
        subsampling=subsampling,
        progressive=False,
        optimize=False,
    )


def downsample(image, size):
    """Smooth edges: everything is drawn larger and shrunk at the end."""
    return image.resize(size, Image.LANCZOS)
