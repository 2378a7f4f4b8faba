#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Usage: tests/with-audio.sh [--server pulseaudio|pipewire] COMMAND...
# Runs COMMAND with a private sound server whose default sink is a null sink
# ("null", recordable as "null.monitor"), then stops the server. PulseAudio is
# the default; "pipewire" starts PipeWire with WirePlumber and pipewire-pulse,
# as Debian's GNOME desktop runs them, inside a private D-Bus session. Nothing
# is left behind in $HOME: the server, its cookie and its state live in a
# private directory that is removed on exit. When the server came up, the
# command sees ZWIRBEL_REQUIRE_AUDIO=1 and ZWIRBEL_AUDIO_SERVER, so audio tests
# fail rather than skip. When it did not, the command runs without sound, except
# under CI (CI=true), where that fails the run.
set -u

server=${ZWIRBEL_AUDIO_SERVER:-pulseaudio}
if [ "${1:-}" = --server ]; then
    server=${2:-}
    shift 2 || exit 2
fi
case "$server" in
pulseaudio | pipewire) ;;
*)
    echo "$0: unknown sound server '$server' (pulseaudio or pipewire)" >&2
    exit 2
    ;;
esac
if [ "$#" -eq 0 ]; then
    echo "usage: $0 [--server pulseaudio|pipewire] COMMAND..." >&2
    exit 2
fi

rt=$(mktemp -d "${TMPDIR:-/tmp}/zwirbel-audio.XXXXXX") || exit 1
chmod 700 "$rt"
server_pid=""

stop_server() {
    [ -n "$server_pid" ] || return 0
    # The server runs in a session of its own: its whole process group goes.
    kill -TERM "-$server_pid" 2>/dev/null || kill -TERM "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
    server_pid=""
}

cleanup() {
    stop_server
    rm -rf "$rt"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

mkdir -m 700 "$rt/home" "$rt/config" "$rt/state" "$rt/data"
# Clients must talk to our server only and never spawn one of their own.
printf 'autospawn = no\n' >"$rt/client.conf"
export XDG_RUNTIME_DIR="$rt"
export PULSE_SERVER="unix:$rt/pulse/native"
export PULSE_CLIENTCONFIG="$rt/client.conf"
export PULSE_COOKIE="$rt/cookie"
unset PIPEWIRE_REMOTE PIPEWIRE_RUNTIME_DIR

# HOME and the XDG folders keep the servers' cookies and state out of the real
# home. Running as root (as in CI) only earns PulseAudio a warning with
# --system=false.
case "$server" in
pulseaudio)
    HOME="$rt/home" XDG_CONFIG_HOME="$rt/config" XDG_STATE_HOME="$rt/state" \
        setsid pulseaudio --daemonize=no --system=false --exit-idle-time=-1 -n \
        --load="module-null-sink sink_name=null norewinds=1" \
        --load="module-native-protocol-unix auth-anonymous=1" \
        >"$rt/server.log" 2>&1 &
    ;;
pipewire)
    # Each daemon is given a moment to come up before the next one needs it.
    HOME="$rt/home" XDG_CONFIG_HOME="$rt/config" XDG_STATE_HOME="$rt/state" \
        XDG_DATA_HOME="$rt/data" \
        setsid dbus-run-session -- sh -c \
        'pipewire & sleep 1; wireplumber & sleep 1; pipewire-pulse & wait' \
        >"$rt/server.log" 2>&1 </dev/null &
    ;;
esac
server_pid=$!

up=0
tries=0
while [ "$tries" -lt 150 ]; do
    if ! kill -0 "$server_pid" 2>/dev/null; then
        break
    fi
    if pactl info >/dev/null 2>&1; then
        up=1
        break
    fi
    sleep 0.1
    tries=$((tries + 1))
done

# PulseAudio loaded its null sink at start; PipeWire gets it through the
# PulseAudio protocol, which also makes it the kind of sink the game sees.
if [ "$up" -eq 1 ] && [ "$server" = pipewire ]; then
    pactl load-module module-null-sink sink_name=null >/dev/null 2>&1 || up=0
fi
if [ "$up" -eq 1 ]; then
    up=0
    tries=0
    while [ "$tries" -lt 50 ]; do
        if pactl set-default-sink null >/dev/null 2>&1 &&
            [ "$(pactl get-default-sink 2>/dev/null)" = null ]; then
            up=1
            break
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
fi

if [ "$up" -eq 1 ]; then
    export ZWIRBEL_REQUIRE_AUDIO=1
    export ZWIRBEL_AUDIO_SERVER="$server"
else
    echo "with-audio.sh: $server did not start" >&2
    sed "s/^/  $server: /" "$rt/server.log" >&2
    stop_server
    if [ "${CI:-}" = true ]; then
        echo "with-audio.sh: the audio tests cannot run; failing (CI=true)" >&2
        exit 1
    fi
    echo "with-audio.sh: running without sound output" >&2
    unset ZWIRBEL_REQUIRE_AUDIO ZWIRBEL_AUDIO_SERVER
fi

"$@"
exit $?
