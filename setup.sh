#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages the game needs to build, run and be tested.
# Runs before every make target; does nothing when everything is there.
set -eu

packages="cmake make g++ pkg-config
qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
libjpeg62-turbo-dev libpulse-dev libpulse0 libsndfile1-dev libxcb1-dev libxcb-icccm4-dev libxcb-keysyms1-dev
fonts-liberation2
xvfb xauth x11-utils x11-apps x11-xserver-utils xdotool imagemagick faketime
pulseaudio pulseaudio-utils pipewire pipewire-bin pipewire-pulse wireplumber dbus-daemon
qt6-wayland openbox weston
util-linux desktop-file-utils appstream
at-spi2-core python3-pyatspi
orca speech-dispatcher speech-dispatcher-espeak-ng"

# Extras by job: `setup.sh assets` for the asset generators in tools/,
# `setup.sh bench` for what `make bench` watches the start-up with,
# `setup.sh fuzz` for the compiler and runtime of `make fuzz`,
# `setup.sh regedit` for re-exporting the store fixtures with Wine's regedit,
# `setup.sh deb` for building the Debian package, `setup.sh fresh` for
# trying it on a freshly bootstrapped Debian, `setup.sh windows` for the
# Windows build (MinGW-w64, Debian's sources of Qt and libjpeg-turbo), its
# installer, and for running and testing it under Wine.
for extra in "$@"; do
    case "$extra" in
    assets) packages="$packages python3 python3-pil python3-numpy espeak-ng sox" ;;
    bench) packages="$packages libxcb1-dev libxcb-damage0-dev libjpeg-turbo-progs" ;;
    fuzz) packages="$packages clang-14 libclang-rt-14-dev llvm-14 sox imagemagick" ;;
    regedit) packages="$packages wine wine64 libc-bin" ;;
    deb) packages="$packages git dpkg-dev debhelper lintian libjpeg-dev libpulse-dev libxcb1-dev libxcb-icccm4-dev libxcb-keysyms1-dev" ;;
    fresh) packages="$packages debootstrap debian-archive-keyring" ;;
    windows) packages="$packages g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 ninja-build
        dpkg-dev debian-archive-keyring perl wine wine64 nsis xvfb xauth xdotool x11-utils
        imagemagick pulseaudio pulseaudio-utils binutils python3 locales libc-bin" ;;
    *) echo "setup.sh: unknown extra '$extra'" >&2; exit 2 ;;
    esac
done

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
