#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# One switch, end to end: the real program in a real X server with
# --scannen=0.5, played through a whole game, its name entry and the next
# game by Space alone, then ended the same way. When to press is decided only
# by what the screen shows: the frame round a row, the ring round a card or
# button, pressed as it arrives there. A press that came too late or was
# taken for a bounce is seen on the screen, and the target is waited for
# until it comes round again.
# The program runs at a frozen time of day (libfaketime), so its deal is the
# one that `geber` prints for that time; the player knows where the pairs are
# and plays no move twice.
# The board is the full one, or one of PAIRS (--paare), its cards where the
# game's own geometry (brettmass) puts them.
# Usage: tests/scanspiel.sh path/to/zwirbelhaus path/to/geber path/to/punktwaechter
#        path/to/brettmass [folder for screenshots [PAIRS]]
set -u
program=$(readlink -f "$1")
geber=$(readlink -f "$2")
watch=$(readlink -f "$3")
brettmass=$(readlink -f "$4")
shots=${5:-$(dirname "$program")}
paare=${6:-14}
case=switch-$paare
# shellcheck source=tests/desktop-lib.sh
. "$(dirname "$0")/desktop-lib.sh"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING

faketime_lib=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1)
[ -n "$faketime_lib" ] || { fail "libfaketime is not installed"; finish; }
noon=$((12 * 3600 * 1000))
read -r -a deal <<<"$("$geber" "$noon" "$paare")"
cards=$((2 * paare))
[ "${#deal[@]}" -eq "$cards" ] || { fail "no deal from geber"; finish; }
board_geometry "$brettmass" "$paare" || { fail "no geometry from brettmass"; finish; }
# The full board is the one started without a choice; another keeps its list in values of its own.
board=() list=topname
[ "$paare" -ne 14 ] && board=(--paare="$paare") list=topname$paare
half=$((side / 2))

# A screen of 1024 x 768: the board's top-left corner at 117, 99.
left=117
top=99
ring="176,0,64"

card_x() { echo $((left + xs[$1])); }
card_y() { echo $((top + ys[$1])); }
row_of() { echo $((($1 - 1) / cols + 1)); }
slots_of_row() { seq $((($1 - 1) * cols + 1)) $(($1 * cols)); }
face() {
    import -window root -crop 60x60+$(($(card_x "$1") + half - 30))+$(($(card_y "$1") + half - 30)) -depth 8 rgb:- 2>/dev/null |
        md5sum | cut -c1-32
}
shows_face() { [ "$(face "$1")" != "$back" ]; }
shows_back() { [ "$(face "$1")" = "$back" ]; }
all_covered() {
    for s in $(seq "$cards"); do shows_back "$s" || return 1; done
}

# Pixels that only one highlight paints: left of a row's first card, 6 pixels
# out (the frame is 8 wide, the ring 3); in the gap beside a card, inside its
# row's bounds, where the frame never lies.
row_px() { local first=$((($1 - 1) * cols + 1)); echo $(($(card_x "$first") - 6)) $(($(card_y "$first") + half)); }
card_px() { # slot
    local x
    x=$(card_x "$1")
    if [ $((($1 - 1) % cols)) -eq 0 ]; then x=$((x + side + 1)); else x=$((x - 2)); fi
    echo "$x" $(($(card_y "$1") + half))
}
ok_px() { echo $((left + 3 + 168 + 128 - 2)) $((top + 3 + 192 + 93 + 38)); }
neu_px() { echo $((left + 550 - 2)) $((top + 472 + 38)); }
ende_px() { echo $((left + 64 - 2)) $((top + 472 + 38)); }
lit() { "$watch" "$1" "$2" "$ring" 0 already; } # x y

# The switch. The game takes no second press within 0.5 s of one it took;
# a player this quick is waited for.
last_press=0
presses=0
press() {
    local now gap
    now=${EPOCHREALTIME/./}
    gap=$((last_press + 600000 - now))
    [ "$gap" -gt 0 ] && sleep "$(printf '0.%06d' "$gap")"
    xdotool key space
    last_press=${EPOCHREALTIME/./}
    presses=$((presses + 1))
}

# Waits until the highlight arrives at the pixel, so that the press comes
# early in its step. One already there counts only when the caller knows the
# step has just begun (the first after a press). Gives up after the seconds.
arrives() { # x y already-counts seconds
    "$watch" "$1" "$2" "$ring" $(($4 * 1000)) "$([ "$3" = 1 ] && echo already || echo fresh)"
}

# What the player knows: the game's turn state, kept by the rules.
declare -A found=()
pairs=0
up=0 f1=0 f2=0
turned() { # slot
    local x=$1
    [ -n "${found[$x]:-}" ] && return
    [ "$up" -eq 2 ] && up=0 f1=0 f2=0
    if [ "$up" -eq 0 ]; then
        f1=$x up=1
    elif [ "$x" -ne "$f1" ]; then
        f2=$x up=2
        if [ "${deal[$((f1 - 1))]}" = "${deal[$((x - 1))]}" ]; then
            found[$f1]=1 found[$x]=1
            pairs=$((pairs + 1))
        fi
    fi
}
face_up_now() { # slot: face up as the player knows it
    [ -n "${found[$1]:-}" ] || { [ "$up" -ge 1 ] && { [ "$1" = "$f1" ] || [ "$1" = "$f2" ]; }; }
}
partner() {
    for s in $(seq "$cards"); do
        [ "$s" != "$1" ] && [ "${deal[$((s - 1))]}" = "${deal[$(($1 - 1))]}" ] && echo "$s" && return
    done
}
first_open_in_row() {
    for s in $(slots_of_row "$1"); do
        [ -z "${found[$s]:-}" ] && echo "$s" && return
    done
}
first_open_row() {
    for r in $(seq "$rows"); do
        [ -n "$(first_open_in_row "$r")" ] && echo "$r" && return
    done
}
next_target() {
    if [ "$up" -eq 1 ]; then
        partner "$f1"
        return
    fi
    for s in $(seq "$cards"); do
        [ -z "${found[$s]:-}" ] && ! face_up_now "$s" && echo "$s" && return
    done
}

# The card of row r that the last press turned, as the screen shows it.
which_turned() { # row target
    local deadline=$((SECONDS + 3)) s
    while [ "$SECONDS" -lt "$deadline" ]; do
        for s in "$2" $(slots_of_row "$1"); do
            [ -n "${found[$s]:-}" ] && continue
            face_up_now "$s" && continue
            shows_face "$s" && echo "$s" && return
        done
        sleep 0.1
    done
}

open_rows() {
    local n=0
    for r in $(seq "$rows"); do [ -n "$(first_open_in_row "$r")" ] && n=$((n + 1)); done
    echo "$n"
}

# One card by the switch: its row when the frame comes there, then the card
# when the ring does (with one row of cards left there is no row step). A
# press on the wrong row is sat out until the rows come back; one that turned
# another card is told to the rules all the same. A target that does not
# come for long means three rounds went by unanswered and the scan stopped:
# a press only wakes it.
late=0
pick() { # slot
    local s=$1 r first x
    r=$(row_of "$1")
    for _ in $(seq 10); do
        first=$(first_open_in_row "$r")
        if [ "$(open_rows)" -gt 1 ]; then
            # shellcheck disable=SC2046
            if ! arrives $(row_px "$r") "$([ "$r" = "$(first_open_row)" ] && echo 1 || echo 0)" 30; then
                press
                continue
            fi
            press
            # shellcheck disable=SC2046
            if ! wait_for 3 lit $(card_px "$first"); then
                late=$((late + 1))
                continue
            fi
        fi
        # shellcheck disable=SC2046
        if ! arrives $(card_px "$s") "$([ "$first" = "$s" ] && echo 1 || echo 0)" 20; then
            [ "$(open_rows)" -eq 1 ] && press
            late=$((late + 1))
            continue
        fi
        press
        x=$(which_turned "$r" "$s")
        if [ -z "$x" ]; then
            late=$((late + 1))
            continue
        fi
        turned "$x"
        [ "$x" = "$s" ] && return 0
        late=$((late + 1))
        return 1
    done
    return 1
}

start_x 1024x768x24
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
fresh_home
# A sanitized build wants its runtime loaded before anything preloaded.
asan_lib=$(ldd "$program" | awk '/libasan/ { print $3 }')
(cd "$work" && exec env LD_PRELOAD="${asan_lib:+$asan_lib:}$faketime_lib" FAKETIME="2026-01-01 12:00:00" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 "$program" --scannen=0.5 "${board[@]}") >"$work/app.log" 2>&1 &
app_pid=$!
started="$app_pid $started"
if ! wait_window Zwirbelhaus >/dev/null; then
    fail "no window"
    cat "$work/app.log"
    finish
fi
wait_for 60 eval '[ "$(pixel $(($(card_x 1) + half)) $(($(card_y 1) + half)))" != "245,245,53" ]' ||
    fail "the cards never showed"
back=$(face 1)
# shellcheck disable=SC2046
check "the scan starts with the frame round row 1" wait_for 10 lit $(row_px 1)
import -window root "$shots/scanspiel-row.png"

started_at=$SECONDS
for _ in $(seq 80); do
    [ "$pairs" -eq "$paare" ] && break
    pick "$(next_target)"
done
if [ "$pairs" -eq "$paare" ]; then
    pass "every pair found by the switch ($presses presses, $late late or bounced, $((SECONDS - started_at)) s)"
else
    fail "only $pairs pairs found by the switch"
    import -window root "$shots/scanspiel-failed.png"
    cat "$work/app.log"
    finish
fi

# The name entry: the ring stands on "OK" alone; a press stores an empty name.
name_box() { [ "$(pixel $((left + 3 + 168 + 20)) $((top + 3 + 192 + 150)))" = "245,245,53" ]; }
check "the name entry opened" wait_for 10 name_box
# shellcheck disable=SC2046
check "the ring stands on OK" wait_for 10 lit $(ok_px)
import -window root "$shots/scanspiel-name.png"
press
store="$XDG_CONFIG_HOME/Rezuvadavazez/registry.reg"
check "an empty name stored at place 1" wait_for 10 grep -q "^\"$list\"=\"          " "$store"
# shellcheck disable=SC2046
check "the name entry closed" wait_for 10 eval "! lit $(ok_px)"

# Presses when the highlight arrives at the pixel. Three rounds without a
# press stop the scan where it stands (at most ten seconds here), so a target
# that has not come for longer is woken by a press first.
press_when_lit() { # x y
    for _ in 1 2 3; do
        if arrives "$1" "$2" 0 12; then
            press
            return 0
        fi
        press
    done
    return 1
}

# The result: "Neu" and "Ende" in turn. "Neu" deals anew and the scan starts over.
# shellcheck disable=SC2046
if press_when_lit $(neu_px); then
    # shellcheck disable=SC2046
    check "the scan went on over the new deal" wait_for 10 lit $(row_px 1)
    check "Neu dealt a new game" wait_for 20 all_covered
    import -window root "$shots/scanspiel-new.png"
else
    fail "the ring never came to Neu"
fi

# "Ende": the row of buttons (its frame's left edge lies left of "Ende"),
# then "Ende", which comes after "Neu". A press that picked another row is
# sat out until the rows come back.
for _ in 1 2 3; do
    press_when_lit $((left + 64 - 6)) $((top + 472 + 38)) || break
    # shellcheck disable=SC2046
    wait_for 3 lit $(neu_px) || continue
    # shellcheck disable=SC2046
    arrives $(ende_px) 0 5 || continue
    press
    wait_for 10 ended && break
done
expect_end 10 "Space on Ende ends the program"
finish
