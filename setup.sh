#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages the game needs to build, run and be tested.
# Runs before every make target; does nothing when everything is there.
set -eu

packages="cmake make g++ pkg-config
qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
libjpeg62-turbo-dev libpulse-dev libpulse0 libsndfile1-dev libxcb1-dev fonts-liberation2
xvfb xauth x11-utils x11-apps x11-xserver-utils xdotool imagemagick
pulseaudio pulseaudio-utils pipewire pipewire-bin pipewire-pulse wireplumber dbus-daemon
qt6-wayland openbox weston
util-linux"

# `setup.sh assets` adds what the asset generators in tools/ need.
if [ "${1:-}" = assets ]; then
    packages="$packages python3 python3-pil python3-numpy"
fi
# `setup.sh regedit` adds what tests/regedit/make-exports.sh needs to export the store fixtures.
if [ "${1:-}" = regedit ]; then
    packages="$packages wine wine64 libc-bin"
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
