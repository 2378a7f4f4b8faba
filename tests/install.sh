#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The installation: exactly the program, its menu entry, icons and AppStream
# metadata; both validators content; the menu entry starts the installed
# program in a real X server, with the source and build trees out of reach.
# Usage: tests/install.sh build-folder source-folder project-version
set -u
# shellcheck source=tests/xserver-lib.sh
. "$(dirname "$0")/xserver-lib.sh"
build=$(readlink -f "$1")
source=$(readlink -f "$2")
version=$3
id=de.rezuvadavazez.Zwirbelhaus
work=$(mktemp -d)
failures=0
xvfb_pid=""

cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "PASS: $*"; }

sizes="16 22 24 32 48 64 128 256"
expected_files() { # prefix (without the leading slash)
    echo "$1/games/zwirbelhaus"
    echo "$1/share/applications/$id.desktop"
    echo "$1/share/metainfo/$id.metainfo.xml"
    for s in $sizes; do echo "$1/share/icons/hicolor/${s}x$s/apps/$id.png"; done
}

# As `make install DESTDIR=... PREFIX=...` does it. The build folder's
# install_manifest.txt tells what a real installation put where: it is kept.
install_into() { # destdir prefix
    local manifest="$build/install_manifest.txt"
    [ -f "$manifest" ] && cp -p "$manifest" "$work/manifest.keep"
    rm -f "$manifest"
    DESTDIR="$1" cmake --install "$build" --prefix "$2" >"$work/install.log" 2>&1 ||
        { fail "install to $1$2"; cat "$work/install.log"; }
    sort "$manifest" >"$work/manifest" 2>/dev/null
    if [ -f "$work/manifest.keep" ]; then mv "$work/manifest.keep" "$manifest"; else rm -f "$manifest"; fi
}

# Two prefixes: the menu entry follows the prefix given at install time.
for prefix in /usr /usr/local; do
    root="$work/root${prefix//\//-}"
    install_into "$root" "$prefix"
    (cd "$root" && find . ! -type d | sed 's|^\./||' | sort) >"$work/got"
    expected_files "${prefix#/}" | sort >"$work/want"
    diff -u "$work/want" "$work/got" >"$work/diff" && pass "$prefix: exactly the expected files" ||
        { fail "$prefix: installed files differ"; cat "$work/diff"; }
    # The manifest lists the same files as they will lie, without DESTDIR.
    sed 's|^|/|' "$work/want" | diff -u - "$work/manifest" >"$work/diff" && pass "$prefix: install manifest complete" ||
        { fail "$prefix: install manifest differs"; cat "$work/diff"; }
    entry="$root$prefix/share/applications/$id.desktop"
    grep -qx "Exec=$prefix/games/zwirbelhaus" "$entry" && pass "$prefix: Exec names the installed program" ||
        fail "$prefix: $(grep '^Exec=' "$entry")"
    # The menu's further entries: the same program reading aloud, scanning for
    # one switch, both, and the grown-ups' page.
    grep -qx 'Actions=Vorlesen;scannen;scannen-vorlesen;Einstellungen;' "$entry" &&
        pass "$prefix: four actions in the menu entry" || fail "$prefix: $(grep '^Actions=' "$entry")"
    for action in "Vorlesen:--vorlesen" "scannen:--scannen" "scannen-vorlesen:--scannen --vorlesen" \
        "Einstellungen:--einstellungen"; do
        name=${action%%:*} options=${action#*:}
        sed -n "/^\[Desktop Action $name\]/,/^\[/p" "$entry" | grep -qx "Exec=$prefix/games/zwirbelhaus $options" &&
            pass "$prefix: action $name starts it with $options" ||
            fail "$prefix: action $name: $(sed -n "/^\[Desktop Action $name\]/,/^\[/p" "$entry")"
    done
    [ -x "$root$prefix/games/zwirbelhaus" ] && pass "$prefix: program executable" || fail "$prefix: program not executable"
done
root="$work/root-usr"
entry="$root/usr/share/applications/$id.desktop"
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"

# --- validators ----------------------------------------------------------------
out=$(desktop-file-validate "$entry" 2>&1)
[ $? -eq 0 ] && [ -z "$out" ] && pass "desktop-file-validate: nothing to say" || fail "desktop-file-validate: $out"
grep -qx 'Categories=Game;KidsGame;BoardGame;' "$entry" && grep -qx "Icon=$id" "$entry" &&
    pass "categories and icon id" || fail "categories or icon: $(grep -E '^(Categories|Icon)=' "$entry")"

# The only remark allowed is the capital letter of the id, which the id keeps
# for its reverse-DNS form.
check_appstream() { # what, command...
    local what=$1
    shift
    out=$("$@" 2>&1)
    rc=$?
    remarks=$(echo "$out" | grep -E '^[EWIP]: ' | grep -v "^P: $id:[0-9]*: cid-contains-uppercase-letter")
    [ $rc -eq 0 ] && [ -z "$remarks" ] && pass "$what" || fail "$what (rc $rc): $out"
}
check_appstream "appstreamcli validate --pedantic" appstreamcli validate --no-net --pedantic "$metainfo"
check_appstream "appstreamcli validate-tree --pedantic" appstreamcli validate-tree --no-net --pedantic "$root"

# One version everywhere: the build, the newest release of the metadata and
# the package's changelog.
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
[ "$release" = "$version" ] && pass "metainfo release $release" || fail "metainfo release $release, build $version"
changelog=$(sed -n '1s/^zwirbelhaus (\([^)]*\)).*/\1/p' "$source/debian/changelog")
[ "$changelog" = "$version" ] && pass "changelog $changelog" || fail "changelog $changelog, build $version"

# --- icons ---------------------------------------------------------------------
icon() { echo "$root/usr/share/icons/hicolor/$1x$1/apps/$id.png"; }
for s in $sizes; do
    got=$(identify -format '%wx%h %[channels]' "$(icon "$s")" 2>&1)
    [ "$got" = "${s}x$s srgba" ] && pass "icon $s: ${s}x$s with alpha" || fail "icon $s: $got"
done
cmp -s "$(icon 32)" "$source/assets/icon/zwirbelhaus.png" && pass "32 px icon is the window icon" ||
    fail "32 px icon differs from the window icon"
# The larger sizes show the same art: shrunk to 32 they come close to it.
for s in 48 64 128 256; do
    convert "$(icon "$s")" -resize 32x32 "$work/shrunk.png"
    rmse=$(compare -metric RMSE "$work/shrunk.png" "$(icon 32)" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
    awk -v e="$rmse" 'BEGIN { exit !(e < 0.08) }' && pass "icon $s is the same art (rmse $rmse)" ||
        fail "icon $s differs from the art (rmse $rmse)"
done

# --- the installed program from the menu entry ---------------------------------
start_xvfb "$work/xvfb.log" -screen 0 1024x768x24 || fail "no X server"
mkdir -p "$work/config" "$work/tmp"
# The main entry's Exec, not that of an action below it.
command=$(sed -n '/^\[Desktop Entry\]/,/^\[Desktop Action/ s/^Exec=//p' "$entry")
# A private mount namespace lays empty folders over the source and build
# trees, so that a program that still reached for them would find nothing.
if [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
    hide='mount -t tmpfs none "$1" && mount -t tmpfs none "$0" && cd / && exec "$2"'
    launch=(unshare -m --propagation private sh -c "$hide" "$source" "$build" "$root$command")
    hidden=1
else
    echo "NOTE: not root; the source and build trees stay visible"
    launch=(sh -c 'cd / && exec "$0"' "$root$command")
    hidden=0
fi
XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp" "${launch[@]}" >"$work/app.log" 2>&1 &
app_pid=$!
win=""
# Up to 60 s, and no longer than the program lives.
until=$((SECONDS + 60))
while [ $SECONDS -lt $until ] && kill -0 "$app_pid" 2>/dev/null; do
    win=$(xdotool search --onlyvisible --name '^Zwirbelhaus$' 2>/dev/null | head -n1)
    [ -n "$win" ] && break
    sleep 0.2
done
if [ -n "$win" ]; then
    pixel() { import -window root -crop 1x1+"$1"+"$2" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n1; }
    # Painted: the yellow window with a card at its place.
    wait_for 30 eval '[ "$(pixel 5 5)" = "245,245,53" ] &&
        [ "$(pixel $((117 + 3 + 54)) $((99 + 3 + 54)))" != "245,245,53" ]'
    card=$(pixel $((117 + 3 + 54)) $((99 + 3 + 54)))
    [ "$(pixel 5 5)" = "245,245,53" ] && [ -n "$card" ] && [ "$card" != "245,245,53" ] &&
        pass "installed program shows the board (hidden trees: $hidden)" || fail "no board: corner $(pixel 5 5), card $card"
    [ -f "$work/config/Rezuvadavazez/registry.reg" ] && pass "best list written" || fail "no best list"
    class=$(xprop -id "$win" WM_CLASS | sed 's/.*= //')
    wmclass=$(sed -n 's/^StartupWMClass=//p' "$entry")
    echo "$class" | grep -q "\"$wmclass\"" && pass "WM_CLASS $class matches the entry" ||
        fail "WM_CLASS $class, entry says $wmclass"
else
    fail "installed program shows no window"
    cat "$work/app.log"
fi
kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null

echo "install: $failures failed checks"
exit $((failures > 0))
