#!/usr/bin/env bash
# Sweeps damaged copies of the store, the progress file and a scene file over every byte: each
# single byte flipped, every truncation, all zeros, all spaces. The suite sweeps the first 512
# bytes of the store, 1024 of the progress file and all of the scene file.
# Usage: bench/sweeps.sh [BYTES] [BUILD_DIR]   (BYTES default: whole files)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${2:-build}
cmake --build "$build" --target driftwell_tests >/dev/null
DRIFTWELL_SWEEP_BYTES=${1:-100000000} "$build/driftwell_tests" \
    --gtest_filter='CorruptionSweep.*:SceneFileSweep.*' --gtest_brief=1
