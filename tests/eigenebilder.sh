#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Own pictures end to end: the real program in a real X server started with
# --bilder=FOLDER on a folder of three pictures (and a file that is none), its
# six cards played by clicks from what the screen shows; the folder is left as
# it was, the pictures are kept in the user's data folder, and a second start
# with the folder unchanged shows the kept set, each face one of the folder's
# colours, without importing it again.
# Usage: tests/eigenebilder.sh path/to/zwirbelhaus path/to/brettmass [folder for screenshots]
set -u
program=$(readlink -f "$1")
brettmass=$(readlink -f "$2")
shots=${3:-$(dirname "$program")}
here=$(cd "$(dirname "$0")" && pwd)
case=bilder
# shellcheck source=tests/desktop-lib.sh
. "$here/desktop-lib.sh"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING

left=117
top=99
"$brettmass" 3 >"$work/brett.txt" || { fail "no geometry for 3 pairs"; finish; }
centre() { # slot
    sed -n "$(($1 + 1))p" "$work/brett.txt" |
        { read -r x y side && echo $((left + x + side / 2)) $((top + y + side / 2)); }
}
card_shown() { # slot
    # shellcheck disable=SC2046
    [ "$(pixel $(centre "$1"))" != "245,245,53" ]
}
# Whether a pixel is near one of the folder's three colours.
one_of_ours() { # "r,g,b"
    python3 -c '
import sys
r, g, b = map(int, sys.argv[1].split(","))
ours = [(230, 30, 30), (30, 200, 30), (30, 30, 230)]
sys.exit(0 if any(abs(r - x) + abs(g - y) + abs(b - z) < 40 for x, y, z in ours) else 1)' "$1"
}

photos="$work/Familie"
mkdir -p "$photos"
convert -size 300x200 'xc:rgb(230,30,30)' "$photos/Oma.png"
convert -size 200x300 'xc:rgb(30,200,30)' -quality 92 "$photos/Opa.jpg"
convert -size 240x240 'xc:rgb(30,30,230)' "$photos/Hund.png"
echo "Einkaufsliste" >"$photos/Zettel.jpg"
before=$(cd "$photos" && ls -l --time-style=full-iso && md5sum ./*)

start_x 1024x768x24
fresh_home
export XDG_DATA_HOME="$work/data"
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
(cd "$work" && exec "$program" "--bilder=$photos") >"$work/app.log" 2>&1 &
app_pid=$!
started="$app_pid $started"
if ! wait_window Zwirbelhaus >/dev/null; then
    fail "no window"
    cat "$work/app.log"
    finish
fi
check "the cards showed" wait_for 30 card_shown 1
check "six cards" card_shown 6
grep -qF "„Zettel.jpg“ ist kein Bild (nur JPEG- und PNG-Bilder gehen)." "$work/app.log" &&
    pass "the file that is no picture is named" || fail "no message: $(cat "$work/app.log")"
kept="$XDG_DATA_HOME/Rezuvadavazez/Bilder/Familie"
check "three pictures kept" test -f "$kept/1.jpg" -a -f "$kept/2.jpg" -a -f "$kept/3.jpg" -a ! -e "$kept/4.jpg"
if python3 "$here/windows/spielen.py" "$left" "$top" "$work/brett.txt" >"$work/moves.txt" 2>&1; then
    pass "the whole game played by clicks: $(tail -n1 "$work/moves.txt")"
else
    fail "game: $(tail -n3 "$work/moves.txt")"
fi
stop "$app_pid"
[ "$(cd "$photos" && ls -l --time-style=full-iso && md5sum ./*)" = "$before" ] &&
    pass "the folder is as it was" || fail "the folder changed"

# Unchanged folder, second start with every card shown first: the kept
# pictures are played as they are, and each face is one of the folder's.
stamp=$(stat -c %Y.%i "$kept/1.jpg")
(cd "$work" && exec "$program" "--bilder=$photos" --zeigen) >"$work/app2.log" 2>&1 &
app_pid=$!
started="$app_pid $started"
wait_window Zwirbelhaus >/dev/null && wait_for 30 card_shown 6 && pass "second start plays the set" ||
    fail "second start"
sleep 0.5
import -window root "$shots/eigenebilder-offen.png"
ours=0
for s in 1 2 3 4 5 6; do
    # shellcheck disable=SC2046
    one_of_ours "$(pixel $(centre "$s"))" && ours=$((ours + 1))
done
[ "$ours" = 6 ] && pass "every card shows one of the folder's pictures" ||
    fail "$ours of 6 cards show the folder's pictures"
[ "$(stat -c %Y.%i "$kept/1.jpg")" = "$stamp" ] && pass "not imported again" || fail "imported again"
stop "$app_pid"
finish
