# SPDX-License-Identifier: GPL-2.0-or-later
# Shared by the desktop tests: real display servers started and stopped, the
# program started as a new user, and what a screenshot shows of the board.
# Sourced; the caller sets `program` and `shots`.
# shellcheck source=tests/xserver-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xserver-lib.sh"
work=$(mktemp -d)
failures=0
started=""   # our background processes, newest first

stop() { # pid: ends one process that we started
    kill "$1" 2>/dev/null && wait "$1" 2>/dev/null
}
cleanup() {
    for pid in $started; do stop "$pid"; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "PASS: $*"; }
check() { # description, then a command: passes when it succeeds
    local what=$1; shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
background() { "$@" & started="$! $started"; last=$!; }
finish() { echo "$(basename "$0") $case: $failures failed checks"; exit $((failures > 0)); }

start_x() { # screen (WIDTHxHEIGHTxDEPTH), more Xvfb arguments
    local screen=$1; shift
    start_xvfb "$work/xvfb.log" -screen 0 "$screen" "$@" || { fail "no X server"; finish; }
    started="$xvfb_pid $started"
    unset WAYLAND_DISPLAY
}

fresh_home() { # a new user: empty config and temporary folders
    rm -rf "$work/config" "$work/tmp"
    mkdir -p "$work/config" "$work/tmp"
    export XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp"
}

start_program() {
    fresh_home
    (cd "$work" && exec "$program") >"$work/app.log" 2>&1 &
    app_pid=$!
    started="$app_pid $started"
}

visible_window() { # exact window name; prints the window id
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
    [ -n "$id" ] && echo "$id"
}
wait_window() { # exact window name; prints the window id
    wait_for 60 visible_window "$1"
}

ended() { ! kill -0 "$app_pid" 2>/dev/null; }
expect_end() { # seconds, description: the program ends by itself with 0
    wait_for "$1" ended
    if kill -0 "$app_pid" 2>/dev/null; then
        fail "$2: still running"
    else
        wait "$app_pid"
        local rc=$?
        [ $rc -eq 0 ] && pass "$2" || fail "$2: exit code $rc"
    fi
}

# The cards' places from the game's own geometry (tests/brettmass): sets
# `rows`, `cols`, `side` and the arrays `xs` and `ys`, indexed by slot, in
# pixels from the board's top-left corner.
# The colour of one pixel of the screen.
pixel() { # x y -> "r,g,b"
    import -window root -crop 1x1+"$1"+"$2" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n1
}
board_geometry() { # path/to/brettmass pairs
    local x y w
    xs=(0) ys=(0)
    {
        read -r rows cols
        while read -r x y w; do xs+=("$x") ys+=("$y") side=$w; done
    } < <("$1" "$2")
    [ "${#xs[@]}" -eq $((2 * $2 + 1)) ]
}

yellow="rgb(245,245,53)"

# The box around everything on the screen that is not the window's yellow, as
# "left top right bottom" with right and bottom exclusive.
content_box() { # image
    convert "$1" -bordercolor "$yellow" -border 1 -format '%@\n' info: 2>/dev/null |
        sed -n 's/^\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\)$/\1 \2 \3 \4/p' |
        { read -r w h x y && echo $((x - 1)) $((y - 1)) $((x - 1 + w)) $((y - 1 + h)); }
}

colour_count() { # image, colour as RRGGBB: how many pixels have exactly that colour
    convert "$1" -depth 8 -format %c histogram:info:- |
        awk -v c="#$2" 'toupper($3) == c { n += $1 } END { print n + 0 }'
}

# The board of a screen W x H in layout pixels, drawn at a whole scale: its
# cards span 3 .. 788 across and start at 3 down; the buttons and hints end
# above the board's bottom edge at 570. Sets `box` and `want` for the report.
board_at() { # image, W, H, scale
    local image=$1 W=$2 H=$3 s=$4
    local left=$(((W - 790) / 2)) top=$(((H - 570) / 2))
    box=$(content_box "$image")
    read -r l t r b <<<"$box"
    want="$(((left + 3) * s)) $(((top + 3) * s)) $(((left + 789) * s))"
    [ "$l $t $r" = "$want" ] && [ "$b" -gt $(((top + 548) * s)) ] && [ "$b" -le $(((top + 570) * s)) ]
}
check_board() { # image, W, H, scale, where
    local box want
    if board_at "$1" "$2" "$3" "$4"; then
        pass "$5: board at $((($2 - 790) / 2)),$((($3 - 570) / 2)) of $2 x $3, scale $4"
    else
        fail "$5: board content at [$box], cards expected from $want (scale $4)"
    fi
}
