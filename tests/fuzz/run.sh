#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Usage: tests/fuzz/run.sh BUILD SECONDS TARGET...
# Runs each libFuzzer target of BUILD for SECONDS, one after the other, from a
# working copy of its corpus (BUILD/fuzz-corpus/NAME, kept between runs) and
# the seeds in tests/fuzz/corpus/NAME. What crashes is kept in
# BUILD/fuzz-crashes/NAME/ and copied into tests/fuzz/corpus/NAME/, where
# `make test` replays it: the fault stays in sight until it is fixed, and the
# file is committed with the fix.
set -u

if [ "$#" -lt 3 ]; then
    echo "usage: $0 BUILD SECONDS TARGET..." >&2
    exit 2
fi
build=$1
seconds=$2
shift 2
seeds=$(cd "$(dirname "$0")" && pwd)/corpus

symbolizer=$(command -v llvm-symbolizer-14 || echo /usr/lib/llvm-14/bin/llvm-symbolizer)
export ASAN_SYMBOLIZER_PATH="$symbolizer"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=""
for name; do
    work="$build/fuzz-corpus/$name"
    crashes="$build/fuzz-crashes/$name"
    mkdir -p "$work" "$crashes"
    echo "== fuzz_$name for $seconds s"
    if ! "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" \
        "$work" "$seeds/$name"; then
        failed="$failed $name"
        # libFuzzer names what it found by kind and content hash.
        for found in "$crashes"/crash-* "$crashes"/leak-* "$crashes"/timeout-* \
            "$crashes"/oom-* "$crashes"/slow-unit-*; do
            [ -f "$found" ] || continue
            cp -n "$found" "$seeds/$name/" && echo "fuzz: kept $seeds/$name/$(basename "$found")"
        done
    fi
done

if [ -n "$failed" ]; then
    echo "fuzz: crashes in:$failed (inputs in $build/fuzz-crashes/ and tests/fuzz/corpus/)" >&2
    exit 1
fi
echo "fuzz: no crashes"
