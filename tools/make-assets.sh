#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Regenerates every picture, sound, cursor and icon below assets/.
# Debian's python3 is used on purpose: it carries python3-pil and python3-numpy.
set -eu
cd "$(dirname "$0")"
for script in make_cards.py make_sets.py make_buttons.py make_overlay.py make_cursor_icon.py make_sounds.py make_voice.py; do
    echo "tools/$script"
    /usr/bin/python3 "$script"
done
