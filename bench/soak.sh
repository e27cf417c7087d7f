#!/usr/bin/env bash
# One hour (SECONDS, default 3600) of game time in the run scene, headless, with the bot
# tapping: prints the live object count and resident memory near the start and at the end, and
# fails when either grew beyond its bound (tests/scenarios/soak_test.cpp states them) or the
# program did not end cleanly. With the sanitizer build present (tools/test makes it) the same
# run is repeated there, where an exit with leaks fails it. The suite runs a few minutes of it.
# Usage: bench/soak.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
export DRIFTWELL_SOAK_SECONDS=${1:-3600}
for build in build build-sanitize; do
    [ -d "$build" ] || continue
    echo "== $build"
    cmake --build "$build" --target driftwell driftwell_tests >/dev/null
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        "$build/driftwell_tests" --gtest_filter='Soak.*' --gtest_brief=1
done
