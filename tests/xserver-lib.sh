# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced by the tests that start X servers of their own, while other tests
# (and other people's) start theirs on the same machine.
#
# Each Xvfb gets a display number of its own, taken with the X server's own
# lock file, and is waited for until it says that it is ready. A server
# started with -displayfd also says when it is ready, but takes no lock file
# at all, so a second server could take the same number and unlink the first
# one's socket; and polling a file for a few seconds gives up too early on a
# busy machine.

# Runs the command until it succeeds, for at most the given seconds. The limits
# are generous: on a loaded machine things take long, and a wait that ends as
# soon as its condition holds costs nothing when they are quick.
wait_for() { # seconds, command...
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

# Starts Xvfb with the given arguments; sets xvfb_pid and exports DISPLAY.
# An X server started with SIGUSR1 ignored sends that signal to its parent
# once it accepts connections (what xinit waits for), and again after every
# reset; -noreset keeps a server of ours from signalling while the next one
# starts. A number another server holds makes ours end at once, and the next
# number is tried.
start_xvfb() { # log file, Xvfb arguments...
    local log=$1 display
    shift
    xvfb_pid=""
    for _ in $(seq 30); do
        # Well above the low numbers that desktops and -displayfd servers take.
        display=$((200 + RANDOM % 800))
        xvfb_ready=""
        trap 'xvfb_ready=1' USR1
        (
            trap '' USR1
            exec Xvfb ":$display" -nolisten tcp -noreset "$@"
        ) >>"$log" 2>&1 &
        xvfb_pid=$!
        wait_for 120 eval '[ -n "$xvfb_ready" ] || ! kill -0 "$xvfb_pid" 2>/dev/null'
        # Not back to the default, which would end this shell.
        trap : USR1
        if [ -n "$xvfb_ready" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
            export DISPLAY=":$display"
            return 0
        fi
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
    done
    echo "no X server would start; its log:" >&2
    tail -n 20 "$log" >&2
    return 1
}
