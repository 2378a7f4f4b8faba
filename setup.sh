#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages the game needs to build, run and be tested.
# Runs before every make target; does nothing when everything is there.
set -eu

packages="cmake make g++ pkg-config
qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-multimedia-dev
libjpeg62-turbo-dev libsndfile1-dev fonts-liberation2
xvfb xauth x11-utils x11-apps xdotool imagemagick pulseaudio pulseaudio-utils"

# `setup.sh assets` adds what the asset generators in tools/ need, `setup.sh
# bench` what `make bench` watches the start-up with.
if [ "${1:-}" = assets ]; then
    packages="$packages python3 python3-pil python3-numpy"
fi
if [ "${1:-}" = bench ]; then
    packages="$packages libxcb1-dev libxcb-damage0-dev"
fi

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages; install them as root with:" >&2
    echo "  apt-get install -y$missing" >&2
    exit 1
fi
echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq $missing
