#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Usage: tests/with-audio.sh COMMAND...
# Runs COMMAND with a private PulseAudio server whose only sink is a null sink
# ("null", recordable as "null.monitor"), then stops the server. Nothing is left
# behind in $HOME: the server, its cookie and its state live in a private
# directory that is removed on exit. When the server came up, the command sees
# ZWIRBEL_REQUIRE_AUDIO=1, so audio tests fail rather than skip.
set -u

if [ "$#" -eq 0 ]; then
    echo "usage: $0 COMMAND..." >&2
    exit 2
fi

rt=$(mktemp -d "${TMPDIR:-/tmp}/zwirbel-audio.XXXXXX") || exit 1
chmod 700 "$rt"
pa_pid=""

cleanup() {
    if [ -n "$pa_pid" ]; then
        kill "$pa_pid" 2>/dev/null
        wait "$pa_pid" 2>/dev/null
    fi
    rm -rf "$rt"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

mkdir -m 700 "$rt/home" "$rt/config"
# Clients must talk to our server only and never spawn one of their own.
printf 'autospawn = no\n' >"$rt/client.conf"
export XDG_RUNTIME_DIR="$rt"
export PULSE_SERVER="unix:$rt/pulse/native"
export PULSE_CLIENTCONFIG="$rt/client.conf"
export PULSE_COOKIE="$rt/cookie"

# Running as root (as in CI) only earns a warning with --system=false. HOME and
# XDG_CONFIG_HOME keep the server's cookie and state out of the real home.
HOME="$rt/home" XDG_CONFIG_HOME="$rt/config" \
    pulseaudio --daemonize=no --system=false --exit-idle-time=-1 -n \
    --load="module-null-sink sink_name=null norewinds=1" \
    --load="module-native-protocol-unix auth-anonymous=1" \
    >"$rt/pulseaudio.log" 2>&1 &
pa_pid=$!

up=0
tries=0
while [ "$tries" -lt 100 ]; do
    if ! kill -0 "$pa_pid" 2>/dev/null; then
        break
    fi
    if pactl info >/dev/null 2>&1; then
        up=1
        break
    fi
    sleep 0.1
    tries=$((tries + 1))
done

if [ "$up" -eq 1 ] && pactl set-default-sink null >/dev/null 2>&1; then
    export ZWIRBEL_REQUIRE_AUDIO=1
else
    echo "with-audio.sh: PulseAudio did not start; running without sound output" >&2
    sed 's/^/  pulseaudio: /' "$rt/pulseaudio.log" >&2
    if kill -0 "$pa_pid" 2>/dev/null; then
        kill "$pa_pid" 2>/dev/null
        wait "$pa_pid" 2>/dev/null
    fi
    pa_pid=""
    unset ZWIRBEL_REQUIRE_AUDIO
fi

"$@"
exit $?
