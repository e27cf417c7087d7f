#!/usr/bin/env bash
# Fuzzes each target for SECONDS (default 60) with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, starting from the saved corpus in fuzz/corpus/. An input that
# crashes, leaks, hangs or breaks a target's promise is kept as fuzz/corpus/TARGET/crash-* (or
# leak-*, timeout-*), so the suite replays it from then on; inputs that only find new paths
# stay in build-fuzz/corpus/ and are not added to the repository.
# Usage: bench/fuzz.sh [SECONDS] [TARGET...]   targets: scene_file script progress_file store_file
#        replay_file
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
if [ $# -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for f in fuzz/*_target.cpp; do
        t=$(basename "$f" .cpp)
        targets+=("${t%_target}")
    done
fi
command -v clang++ >/dev/null || { echo "bench/fuzz.sh needs clang++ (libFuzzer comes with it)"; exit 2; }
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRIFTWELL_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "${JOBS:-6}" --target "${targets[@]/#/fuzz_}"
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Every input is written to a file; in memory, the syncs the stores make cost nothing.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
failed=()
for t in "${targets[@]}"; do
    echo "== $t: ${seconds} s"
    mkdir -p "$build/corpus/$t"
    if ! "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="fuzz/corpus/$t/" \
        "$build/corpus/$t" "fuzz/corpus/$t" 2>"$build/$t.log"; then
        failed+=("$t")
    fi
    grep -E "^stat::(number_of_executed_units|new_units_added|peak_rss_mb)|^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|fuzz property)" \
        "$build/$t.log" || true
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "new failures kept under fuzz/corpus/ for: ${failed[*]} (logs in $build/)"
    exit 1
fi
echo "no failures"
