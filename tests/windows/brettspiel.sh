# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced by tests/windows/spiel.sh while the game is installed and the full
# board's best list holds a game: the installed program started with
# --paare=3, its six cards played by clicks from what the screen shows
# (spielen.py, with the cards' places from the game's own geometry), the name
# entered. The result goes to the board's own values topname3 and toppk3 in
# the registry, the full board's topname and toppk stay as they were, and
# regedit's export carries the new values to the Linux store.
# Uses spiel.sh's helpers and run.sh's wine, work, brettmass, storetool, pass and fail.

small_centre() { # slot -> "x y", the middle of its card on the screen
    awk -v s="$1" -v l="$board_left" -v t="$board_top" \
        'NR == s + 1 { print l + $1 + int($3 / 2), t + $2 + int($3 / 2) }' "$work/brett3.txt"
}
small_painted() { # the yellow window, the first and the last of six cards at their places
    # shellcheck disable=SC2046
    [ "$(pixel 5 5)" = "245,245,53" ] && [ "$(pixel $(small_centre 1))" != "245,245,53" ] &&
        [ "$(pixel $(small_centre 6))" != "245,245,53" ]
}
# The full board's seventh card, top right; a board of three pairs leaves it bare.
seventh_card() { [ "$(pixel $((board_left + 3 + 6 * 113 + 54)) $((board_top + 3 + 54)))" != "245,245,53" ]; }
# Starts the installed program with OPTIONS and waits for its window.
start_with() { # options...
    # One copy per user and session: while the last game is still going, a
    # new start would only raise its window and end.
    wait_for 60 eval '! game_processes' || fail "$*: the last game still runs"
    started_by=program
    (cd "$instdir" && exec "$wine" 'C:\Program Files\Zwirbelhaus\zwirbelhaus.exe' "$@") \
        >"$work/game.log" 2>&1 &
    app_pid=$!
    wait_for 120 game_window >/dev/null
}

if [ -f "$instdir/zwirbelhaus.exe" ] && "$brettmass" 3 >"$work/brett3.txt"; then
    full_names=$(reg_value "$key" topname)
    full_points=$(reg_value "$key" toppk)
    if start_with --paare=3 && wait_for 60 small_painted; then
        import -window root "$shots/wine-paare-3-start.png"
        # Where the full board's seventh card and its third row would lie, the board is bare.
        ! seventh_card && [ "$(pixel $((board_left + 3 + 54)) $((board_top + 3 + 2 * 113 + 54)))" = "245,245,53" ] &&
            pass "3 pairs: six cards, nothing where the full board has more" ||
            fail "3 pairs: the full board's cards show"
        if python3 "$here/spielen.py" "$board_left" "$board_top" "$work/brett3.txt" \
            >"$work/moves3.txt" 2>&1; then
            pass "3 pairs: a whole game played by clicks: $(tail -n1 "$work/moves3.txt")"
        else
            fail "3 pairs: game: $(tail -n3 "$work/moves3.txt")"
        fi
        # Place 1 of the board's own list, stored with a blank name until it is entered.
        if wait_for 30 eval 'reg_value "$key" toppk3 | grep -qE "^[ 0-9]{3}[0-9](   0){6}\$"' &&
            small_points=$(reg_value "$key" toppk3) && [ "${small_points:0:4}" -gt 0 ]; then
            pass "3 pairs: the points stored in toppk3: $small_points"
        else
            fail "3 pairs: toppk3 \"$(reg_value "$key" toppk3)\""
        fi
        sleep 0.5
        import -window root "$shots/wine-paare-3-end.png"
        xdotool type --delay 50 Ida
        xdotool key Return
        expected_small="   Ida    $(printf '_%.0s' $(seq 60))"
        if wait_for 30 eval '[ "$(reg_value "$key" topname3)" = "$expected_small" ]'; then
            pass "3 pairs: the name stored in topname3"
        else
            fail "3 pairs: topname3 \"$(reg_value "$key" topname3)\", expected \"$expected_small\""
        fi
        "$wine" reg query "$key" /v topname3 2>/dev/null | grep -q "^    topname3    REG_SZ       Ida    _" &&
            pass "3 pairs: reg query shows the name" || fail "3 pairs: reg query: $("$wine" reg query "$key" 2>&1)"
        [ "$(reg_value "$key" topname)" = "$full_names" ] && [ "$(reg_value "$key" toppk)" = "$full_points" ] &&
            pass "3 pairs: the full board's topname and toppk untouched" ||
            fail "3 pairs: the full board's list changed: \"$(reg_value "$key" topname)\" \"$(reg_value "$key" toppk)\""
        # The board's own values go to Linux with the rest of the key.
        "$wine" reg export "$key" "$(winpath "$work/export3.reg")" /y >/dev/null 2>&1
        mkdir -p "$work/back3/Rezuvadavazez"
        cp "$work/export3.reg" "$work/back3/Rezuvadavazez/registry.reg" 2>/dev/null
        back=$(XDG_CONFIG_HOME="$work/back3" "$storetool" read topname3 toppk3 2>&1)
        [ "$back" = "$(printf 'topname3=%s\ntoppk3=%s' "$expected_small" "$(reg_value "$key" toppk3)")" ] &&
            pass "3 pairs: Wine's export read by the Linux store" || fail "3 pairs: Linux store read: $back"
        end_game "3 pairs"
    else
        fail "3 pairs: no painted window of six cards"
        kill "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
        app_pid=""
    fi
fi
