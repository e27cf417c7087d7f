#!/usr/bin/env bash
# Kills a writer of the real store with SIGKILL at random moments, KILLS times (default 200),
# launch after launch on one data folder, and checks the store after each kill: it opens, passes
# SQLite's integrity check, holds every acknowledged value, and no file is judged damaged.
# The suite runs the same test with a few dozen kills.
# Usage: bench/kills.sh [KILLS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${2:-build}
cmake --build "$build" --target driftwell_tests >/dev/null
DRIFTWELL_KILLS=${1:-200} "$build/driftwell_tests" --gtest_filter='StoreKilledMidWrite.*' --gtest_brief=1
