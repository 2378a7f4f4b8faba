#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The package on a freshly bootstrapped Debian 12: apt installs it with every
# dependency, an ordinary user starts it through the menu entry's Exec line in
# Xvfb, and after the purge nothing of it is left outside that user's files.
# Needs root (debootstrap, chroot, mount). The bootstrapped system is kept as
# a tarball, and downloaded packages too, below $ZWIRBEL_FRESH_CACHE; every
# run unpacks a new copy, so each run starts from an untouched system.
# Usage: tests/fresh-debian.sh zwirbelhaus_<version>_<arch>.deb
set -u
# shellcheck source=tests/xserver-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xserver-lib.sh"
deb=$(readlink -f "$1")
id=de.rezuvadavazez.Zwirbelhaus
cache=${ZWIRBEL_FRESH_CACHE:-/var/cache/zwirbelhaus-test}
failures=0
passes=0
xvfb_pid=""
root=""

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "PASS: $*"; passes=$((passes + 1)); }
step() { echo "--- $* ($(date +%T))"; }

[ "$(id -u)" = 0 ] || { echo "fresh-debian.sh needs root (debootstrap, chroot, mount)" >&2; exit 2; }
[ -f "$deb" ] || { echo "no package $1" >&2; exit 2; }

# The mirror this machine's apt uses; security updates from its neighbour.
mirror=$(grep -hoE '(URIs:|deb) +https?://[^ ]*/debian/?( |$)' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources \
    /etc/apt/sources.list.d/*.list 2>/dev/null | head -n1 | awk '{print $2}')
mirror=${mirror:-http://deb.debian.org/debian}
mirror=${mirror%/}
security="${mirror}-security"

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"; }

# Processes started inside the root, found by their root folder.
root_pids() {
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && echo "${p#/proc/}"
    done
}

cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    if [ -n "$root" ]; then
        for pid in $(root_pids); do kill "$pid" 2>/dev/null; done
        sleep 0.5
        for pid in $(root_pids); do kill -9 "$pid" 2>/dev/null; done
        for m in "$root/var/cache/apt/archives" "$root/proc"; do
            mountpoint -q "$m" && umount "$m"
        done
        # --one-file-system: should an unmount have failed, the cache stays.
        rm -rf --one-file-system "$root"
    fi
}
trap cleanup EXIT

# --- a fresh Debian 12 -----------------------------------------------------------
tarball="$cache/bookworm-minbase.tar.gz"
mkdir -p "$cache/archives"
if [ ! -f "$tarball" ] || [ -n "$(find "$tarball" -mtime +30)" ]; then
    step "debootstrap --variant=minbase bookworm from $mirror"
    new="$cache/bootstrap"
    rm -rf --one-file-system "$new"
    debootstrap --variant=minbase bookworm "$new" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        { tail -20 "$cache/debootstrap.log"; echo "debootstrap failed" >&2; exit 1; }
    chroot "$new" apt-get clean
    tar -C "$new" -czf "$tarball.part" . && mv "$tarball.part" "$tarball"
    rm -rf --one-file-system "$new"
fi
step "unpacking a fresh root"
root=$(mktemp -d /var/tmp/zwirbelhaus-fresh.XXXXXX)
tar -C "$root" -xzf "$tarball"
mount -t proc proc "$root/proc"
mount --bind "$cache/archives" "$root/var/cache/apt/archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cat >"$root/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
SOURCES
# No services start in a chroot.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
in_root useradd --create-home --shell /bin/bash kind
uid=$(in_root id -u kind)
gid=$(in_root id -g kind)

# --- install ---------------------------------------------------------------------
step "apt-get install ./$(basename "$deb")"
cp "$deb" "$root/var/tmp/"
# dpkg may skip its syncs: the root is thrown away afterwards.
in_root apt-get update -qq >"$root/var/tmp/apt.log" 2>&1 &&
    in_root sh -c "cd /var/tmp && apt-get install -y -q -o Dpkg::Options::=--force-unsafe-io ./$(basename "$deb")" >>"$root/var/tmp/apt.log" 2>&1
rc=$?
rm -f "$root/var/tmp/$(basename "$deb")"
[ $rc -eq 0 ] && pass "apt-get installed the package and its dependencies" ||
    { fail "apt-get install (rc $rc)"; tail -30 "$root/var/tmp/apt.log"; exit 1; }
echo "packages set up: $(grep -c '^Setting up' "$root/var/tmp/apt.log")"
in_root dpkg-query -L zwirbelhaus >"$root/var/tmp/files"
entry="/usr/share/applications/$id.desktop"
[ -f "$root$entry" ] && pass "menu entry installed" || fail "no $entry"
for f in /usr/share/metainfo/$id.metainfo.xml /usr/share/icons/hicolor/256x256/apps/$id.png; do
    [ -f "$root$f" ] || fail "missing $f"
done

# --- play as an ordinary user ----------------------------------------------------
step "starting the game through the menu entry as user kind"
# The game in the root reaches the server through its abstract socket.
start_xvfb "$root/var/tmp/xvfb.log" -screen 0 1024x768x24 || fail "no X server"
# Exec without its field codes, as a launcher runs it when no file is passed.
command=$(sed -n '/^\[Desktop Entry\]/,/^\[Desktop Action/ s/^Exec=//p' "$root$entry" |
    sed 's/ *%[fFuUdDnNickvm]//g')
echo "Exec: $command"
chroot --userspec="$uid:$gid" "$root" env -i HOME=/home/kind USER=kind LOGNAME=kind SHELL=/bin/bash \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games LANG=C.UTF-8 DISPLAY="$DISPLAY" \
    sh -c "cd && exec $command" >"$root/var/tmp/app.log" 2>&1 &
app_pid=$!
win=""
# Up to 30 s, and no longer than the program lives.
until=$((SECONDS + 30))
while [ $SECONDS -lt $until ] && kill -0 "$app_pid" 2>/dev/null; do
    win=$(xdotool search --onlyvisible --name '^Zwirbelhaus$' 2>/dev/null | head -n1)
    [ -n "$win" ] && break
    sleep 0.2
done
pixel() { import -window root -crop 1x1+"$1"+"$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n1; }
shot=${ZWIRBEL_FRESH_SHOT:-$(dirname "$deb")/fresh-debian.png}
board_painted() {
    card=$(pixel $((117 + 3 + 54)) $((99 + 3 + 54)))
    [ "$(pixel 5 5)" = "245,245,53" ] && [ -n "$card" ] && [ "$card" != "245,245,53" ]
}
if [ -n "$win" ]; then
    wait_for 30 board_painted
    import -window root "$shot"
    board_painted && pass "the board is on the screen ($shot)" || fail "no board: corner $(pixel 5 5), card 1 $card"
    store="$root/home/kind/.config/Rezuvadavazez/registry.reg"
    if [ -f "$store" ] && [ "$(stat -c %u "$store")" = "$uid" ]; then
        grep -q '^"toppk"=' "$store" && pass "best list written to ~kind/.config" || fail "store without best list"
    else
        fail "no best list in ~kind/.config"
    fi
    # The End button ends it as a child would.
    xdotool mousemove $((117 + 64 + 88)) $((99 + 472 + 38)) click 1
    wait_for 30 eval '! kill -0 "$app_pid" 2>/dev/null' || fail "End button did not end the game"
else
    fail "no game window"
    cat "$root/var/tmp/app.log"
fi
kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
# What the session left running (a sound server it spawned) ends with it.
for pid in $(root_pids); do kill "$pid" 2>/dev/null; done
sleep 0.5

# --- remove ----------------------------------------------------------------------
step "apt-get purge zwirbelhaus"
in_root apt-get purge -y -q zwirbelhaus >>"$root/var/tmp/apt.log" 2>&1 && pass "purged" || fail "apt-get purge"
status=$(in_root dpkg-query -W -f='${db:Status-Status}' zwirbelhaus 2>/dev/null)
[ "$status" = "not-installed" ] || [ -z "$status" ] && pass "dpkg knows it no more" || fail "dpkg status: $status"
left=""
while read -r f; do
    if [ ! -d "$root$f" ] && { [ -e "$root$f" ] || [ -L "$root$f" ]; }; then left="$left $f"; fi
done <"$root/var/tmp/files"
[ -z "$left" ] && pass "every file of the package is gone" || fail "left:$left"
# Anything else named after the game or its maker, or mentioning it, that is
# not the user's own: apt's and dpkg's logs of what they did are history.
umount "$root/var/cache/apt/archives"
named=$(cd "$root" && find . -xdev \( -path ./home/kind -o -path ./proc -o -path ./var/log -o -path ./var/tmp \) -prune -o \
    ! -uid "$uid" \( -iname '*zwirbel*' -o -iname '*rezuvadavazez*' \) -print)
[ -z "$named" ] && pass "no file named after it" || fail "named after it: $named"
mentioning=$(cd "$root" && grep -rIl -i -e zwirbelhaus -e rezuvadavazez etc usr var 2>/dev/null |
    grep -v -e '^var/log/' -e '^var/tmp/' -e '^var/lib/dpkg/status-old$' -e '^var/lib/dpkg/available' -e '^var/cache/debconf/.*-old$')
[ -z "$mentioning" ] && pass "no file mentions it" || fail "files mention it: $mentioning"

echo "fresh-debian: $passes passed, $failures failed"
exit $((failures > 0))
