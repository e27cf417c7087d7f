#!/usr/bin/env bash
# Prints the performance table: every row the game against its floor measured in the same run
# (the median of RUNS runs, 5 by default, for a shared, noisy machine), the ratio, the goal and
# whether it is met, and the command that reproduces the row.
# Usage: bench/run.sh [BUILD_DIR]   (default: build; built here if needed)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${RUNS:-5}
cmake --build "$build" --target driftwell driftwell_perf driftwell_slow_fsync >/dev/null
perf="$build/driftwell_perf"
game="$build/driftwell"
shim="$PWD/$build/libdriftwell_slow_fsync.so"
slow="env LD_PRELOAD=$shim DRIFTWELL_FSYNC_DELAY_MS=100"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# fields NG and NF of the line starting with WORD, as "game floor", one line from each run, so
# that each game figure has its floor from the same run
pairs() { # WORD NG NF COMMAND...
    local word=$1 ng=$2 nf=$3; shift 3
    for _ in $(seq "$runs"); do
        "$@" 2>/dev/null | awk -v w="$word" -v g="$ng" -v f="$nf" '$1 == w {print $g, $f}'
    done
}
col() { awk -v n="$1" '{print $n}' | median; } # the median of column N of "game floor" lines
# the median of the runs' own ratios: a run on a slow moment of the machine is slow on both sides
run_ratio() { awk '$2 > 0 {print $1 / $2}' | median; }
# a value of the game's --stats: `logic ... p99 X us` or `the first done X ms`; DATA=fresh starts
# each run with no stored data (a first launch), else the data of the previous run is kept
stat_of() { # WHAT COMMAND...   WHAT: logic-p99 | logic-median | first
    local what=$1; shift
    "$@" --data-dir "$scratch/data" >/dev/null 2>&1 || true # the data a launch finds
    for _ in $(seq "$runs"); do
        [ "${DATA:-}" = fresh ] && rm -rf "$scratch/data"
        "$@" --data-dir "$scratch/data" --stats 2>/dev/null | awk -v what="$what" '
            what == "first" && /the first done/ {print $(NF - 3)}
            what == "logic-p99" && /^logic per frame/ {gsub(",", ""); print $8}
            what == "logic-median" && /^logic per frame/ {gsub(",", ""); print $5}'
    done | median
}

rows=()
# CAUSE is what keeps the row from its goal, as the profiles found it; shown only for a gap.
row() { # NAME GAME FLOOR UNIT RATIO GOAL_TEXT MET COMMAND CAUSE
    local cause="-"
    [ "$7" = gap ] && cause=$9
    rows+=("$(printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s' "$1" "$2 $4" "$3 $4" "$5" "$6" "$7" "$cause" "$8")")
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2fx", (b > 0) ? a / b : 0}'; }
times() { awk -v r="$1" 'BEGIN {printf "%.2fx", r}'; }
le() { awk -v a="$1" -v b="$2" 'BEGIN {print (a <= b) ? "met" : "gap"}'; }

# 1. Drawing a run-scene frame on the software renderer, 540 x 960.
out=$(pairs draw 2 3 "$perf" draw)
g=$(col 1 <<<"$out"); f=$(col 2 <<<"$out"); r=$(run_ratio <<<"$out")
row "draw a run-scene frame (median)" "$g" "$f" us "$(times "$r")" "<= 1.1x" "$(le "$r" 1.1)" "$perf draw" \
    "the game's own work in a frame (placing the sprites, the draw order, the texture lookups) is under 1 % of the profile, the rest SDL's copies as in the floor; on a loaded machine runs vary by as much as the gap"

# 2. A preference read against an unordered_map<string, int> find of the same key.
out=$(pairs pref-read 2 3 "$perf" pref-read)
g=$(col 1 <<<"$out"); f=$(col 2 <<<"$out"); r=$(run_ratio <<<"$out")
row "preference read (median)" "$g" "$f" ns "$(times "$r")" "<= 1.5x" "$(le "$r" 1.5)" "$perf pref-read" \
    "one hash and one compare, as the floor: noise"

# 3. A preference write, one a millisecond; the floor is a plain map's assignment of the same key
#    and value, compiled apart from the timing loop as the store's write is, the two timed one
#    call each (a clock read, about 30 ns, is in both) in alternating order.
out=$(pairs pref-write 4 5 "$perf" pref-write)
g=$(col 1 <<<"$out"); f=$(col 2 <<<"$out")
row "preference write, paced 1/ms (p99)" "$g" "$f" ns "$(times "$(run_ratio <<<"$out")")" "p99 < 200 ns" \
    "$(awk -v a="$g" 'BEGIN {print (a < 200) ? "met" : "gap"}')" "$perf pref-write" \
    "the floor's own p99 is above the goal too: on this machine the first code run after a millisecond's wait is slow (cold caches and branch history; this VM has no hardware counters to say which); cold, the store's write reaches a few lines more than a map's assignment (the ring's slot and index, the writer's news flag); the next row times the write without the wake-up"
#    The same writes, every key once a millisecond, the first of each untimed: it pays for the
#    wake-up, the others are the write's own cost.
out=$(pairs pref-write-burst 4 5 "$perf" pref-write-burst)
g=$(col 1 <<<"$out"); f=$(col 2 <<<"$out")
row "preference write, 16 a ms, first untimed (p99)" "$g" "$f" ns "$(times "$(run_ratio <<<"$out")")" \
    "p99 < 200 ns" "$(awk -v a="$g" 'BEGIN {print (a < 200) ? "met" : "gap"}')" \
    "$perf pref-write-burst" "a store into a fixed ring and a map's assignment, as the floor: noise"

# 4. The longest frame while saving achievements and scores: 100 ms fsyncs against a plain disk,
#    two of the same game in one process, their frames taking turns, one saving to a slowed
#    folder and one to a plain folder.
mkdir -p "$scratch/slow"
slow_folder="$slow DRIFTWELL_FSYNC_SLOW_UNDER=$scratch/slow"
out=$(for _ in $(seq "$runs"); do $slow_folder "$perf" save-frames 2>/dev/null | tr '\n' ' '; echo; done |
    awk '{print $6, $13}')
g=$(col 1 <<<"$out"); f=$(col 2 <<<"$out"); r=$(run_ratio <<<"$out")
row "longest frame, saving, fsync +100 ms" "$g" "$f" us "$(times "$r")" "<= 1.05x" "$(le "$r" 1.05)" \
    "$slow DRIFTWELL_FSYNC_SLOW_UNDER=DIR $perf save-frames" \
    "no wait on the disk is left on the main thread: the longest frames are the same frames of play in both games (the run's heaviest, not its saves), and a run's ratio of the two ranges from 0.5x to 1.25x"

# 5. First launch (no data yet) on the slow disk, to the first frame, against a plain disk.
g=$(DATA=fresh stat_of first $slow "$game" --headless --scene 1 --frames 1)
f=$(DATA=fresh stat_of first "$game" --headless --scene 1 --frames 1)
row "first launch, slow disk, to first frame" "$g" "$f" ms "$(ratio "$g" "$f")" \
    "no disk wait (< +50 ms)" "$(awk -v a="$g" -v b="$f" 'BEGIN {print (a - b < 50) ? "met" : "gap"}')" \
    "$slow $game --headless --scene 1 --frames 1 --data-dir NEW --stats" "the first launch's schema is the writer's job"

# 6. Cold start to the first drawn frame, in a window (Xvfb), against a plain SDL program
#    opening the same window and showing one frame, the two in turns, so that a change in the
#    machine's load falls on both.
xvfb-run -a "$game" --scene 1 --frames 1 --data-dir "$scratch/data" >/dev/null 2>&1 || true
out=$(for _ in $(seq "$runs"); do
    xvfb-run -a "$game" --scene 1 --frames 1 --data-dir "$scratch/data" --stats 2>/dev/null |
        awk '/the first done/ {print "game", $(NF - 3)}'
    xvfb-run -a "$perf" cold-floor 2>/dev/null
done)
# each game start with the floor's that followed it
out=$(awk '$1 == "game" {g[++n] = $2} $1 == "cold-floor" {f[++m] = $2}
    END {for (i = 1; i <= n && i <= m; ++i) print g[i], f[i]}' <<<"$out")
g=$(col 1 <<<"$out"); f=$(col 2 <<<"$out")
beyond=$(awk '{print $1 - $2}' <<<"$out" | median)
row "cold start to first drawn frame (window)" "$g" "$f" ms "$(times "$(run_ratio <<<"$out")")" \
    "< 30 ms beyond the floor" "$(awk -v d="$beyond" 'BEGIN {print (d < 30) ? "met" : "gap"}')" \
    "xvfb-run -a $game --scene 1 --frames 1 --stats" \
    "the game's data is read and the sound device opened while the window and renderer open; what is left is the graphics driver's: Mesa's software GL compiles its ways of drawing for the first frame (about 17 ms, the frame's pictures made meanwhile), and the first present draws the whole frame (10 to 15 ms, against 5 for the floor's clear); then the first frame's texts and texture uploads (about 7 ms) and the store opened (about 2 ms); with cores to spare the row is about 25 ms beyond its floor, but it moves by 20 ms from run to run, and with every core busy the work done beside the window waits for one (60 ms beyond)"
g=$(stat_of first "$game" --headless --scene 1 --frames 1)
row "cold start to first frame (headless)" "$g" "-" ms "-" "< 30 ms" \
    "$(awk -v a="$g" 'BEGIN {print (a < 30) ? "met" : "gap"}')" \
    "$game --headless --scene 1 --frames 1 --stats" \
    "parsing the scene files, about two thirds of it: each JSON object is a deque and a hash index"

# 7. Frame logic p99 as a share of a 120 Hz frame (8.33 ms), headless and in a window.
g=$(stat_of logic-p99 "$game" --headless --scene 1 --autoplay --frames 3000)
row "frame logic p99, headless" "$g" 8333 us \
    "$(awk -v a="$g" 'BEGIN {printf "%.2f%%", a / 83.33}')" "< 0.5 %" \
    "$(awk -v a="$g" 'BEGIN {print (a / 83.33 < 0.5) ? "met" : "gap"}')" \
    "$game --headless --scene 1 --autoplay --frames 3000 --stats" \
    "the passes visit only the components with their own call, copies of a template are made from its decoded form, and the physics step looks only at the boxes that changed and runs no solver; what is left is the frames that make a stage (20 to 30 objects: about 20 us to make them, mostly their allocations, and more in that frame's physics step, which makes their bodies), free a segment (about 7 us) or count the half-second score tick (about 8 us), and in every frame the physics step (about a quarter, mostly fitting the moved boxes into Box2D's broad phase) and the view test (about a fifth, mostly making the bounds of the sprites that moved); on a quiet machine the row lands at 0.46 to 0.68 % from one bench run to the next"
g=$(stat_of logic-p99 xvfb-run -a "$game" --scene 1 --autoplay --frames 600)
row "frame logic p99, window (Xvfb)" "$g" 8333 us \
    "$(awk -v a="$g" 'BEGIN {printf "%.2f%%", a / 83.33}')" "< 1.5 %" \
    "$(awk -v a="$g" 'BEGIN {print (a / 83.33 < 1.5) ? "met" : "gap"}')" \
    "xvfb-run -a $game --scene 1 --autoplay --frames 600 --stats" \
    "the same game work as headless, run after the wait for the display (SDL sleeps to the next refresh in the present): after any sleep this machine gives the frame cold caches, so the physics step, the update pass and the view test take 6 to 14 times their headless time (headless with a 15 ms sleep after each frame the logic measures about 120 us median, 230 us p99; the drawing's threads, one or fifteen, or SDL's software renderer instead of Mesa's change nothing); plus the event pump, its own line in --stats, about 30 us median and 65 us p99, nearly all of it its code coming back cold (6 us run twice in a row); the goal needs a frame's logic that touches less memory"

# 8. Frame logic at ten times the live objects, against the run as it is.
out=$(for _ in $(seq "$runs"); do "$perf" objects 2>/dev/null | tr '\n' ' '; echo; done)
k=$(awk '{print $9 / $10}' <<<"$out" | median)
out=$(awk '{print $2, $3}' <<<"$out")
g=$(col 1 <<<"$out"); f=$(col 2 <<<"$out"); r=$(run_ratio <<<"$out")
row "frame logic at $(printf '%.1f' "$k")x the objects (median)" "$g" "$f" us "$(times "$r")" \
    "<= $(printf '%.1f' "$k")x (linear)" "$(le "$r" "$k")" "$perf objects" \
    "both frames are about 40 % cheaper since the sprites keep their bounds and the physics looks only at changed boxes, and the ratio lands at 8.8 to 9.5x from one quiet bench run to the next: the view test still reads every sprite and its object each frame (switched on or not, its sprite and size, which the game writes directly) and at 9x the sprites costs about 20x, as they no longer stay in the caches; the copies are all made just before the measured second, which so holds their set-ups and the freeing of a ninth of them (some 870 objects in one frame)"

# 9. The bot in normal mode, seeds 1 to 10: game time from the run's start to its first crash or
#    exhaustion, up to 90 s (one run each; the bot and the game are deterministic for a seed).
out=$("$perf" survival 2>/dev/null)
times=$(awk '$1 == "survival" {printf "%s%s", sep, $3; sep = " "}' <<<"$out")
reached=$(awk '$1 == "survival" && $3 >= 60 {n++} END {print n + 0}' <<<"$out")
row "bot survival, seeds 1-10" "$times" "-" s "$reached/10 reach 60 s" ">= 8 of 10 reach 60 s" \
    "$(awk -v n="$reached" 'BEGIN {print (n >= 8) ? "met" : "gap"}')" "$perf survival"

# 10. The browser page, a first visit in a fresh profile: the bytes that came over the wire and
#     the time from the navigation to the first drawn frame, against an empty SDL page built,
#     compressed and served the same way (bench/web/floor.cpp), each run visiting both.
runner=build-web/browser-test
if command -v chromium >/dev/null && tools/web --build-only >"$scratch/web.log" 2>&1 &&
    { [ -d "$runner/node_modules/playwright-core" ] ||
      (mkdir -p "$runner" && cd "$runner" && npm install --no-save --no-audit --no-fund --loglevel=error playwright-core@1 >/dev/null 2>&1); }; then
    web="env DRIFTWELL_PLAYWRIGHT=$PWD/$runner/node_modules/playwright-core node bench/web/load.mjs build-web build-web/floor"
    out=$($web "$runs" 2>/dev/null || true)
    bytes=$(awk '$1 == "web-bytes" {print $2, $3}' <<<"$out")
    frame=$(awk '$1 == "web-first-frame" {print $2, $3}' <<<"$out")
    if [ -n "$bytes" ] && [ -n "$frame" ]; then
        g=$(col 1 <<<"$bytes"); f=$(col 2 <<<"$bytes")
        row "browser page, bytes transferred (first visit)" "$(awk -v a="$g" 'BEGIN {printf "%.0f", a / 1024}')" \
            "$(awk -v a="$f" 'BEGIN {printf "%.0f", a / 1024}')" KiB "$(ratio "$g" "$f")" "< 2048 KiB" \
            "$(awk -v a="$g" 'BEGIN {print (a < 2048 * 1024) ? "met" : "gap"}')" "$web 1" \
            "the game's own code and data: the floor has neither"
        g=$(col 1 <<<"$frame"); f=$(col 2 <<<"$frame"); r=$(run_ratio <<<"$frame")
        row "browser page, first frame drawn (first visit)" "$g" "$f" ms "$(times "$r")" "<= 3x" \
            "$(le "$r" 3)" "$web 1" \
            "compiling the larger wasm, unpacking the data and reading the scenes and sprites before the first frame"
    else
        row "browser page (first visit)" "-" "-" "" "-" "measured" gap "$web 1" "the browser bench failed: run its command"
    fi
else
    row "browser page (first visit)" "-" "-" "" "-" "measured" gap "tools/web --build-only" \
        "not measured: the browser build or Chromium is not available here (its command says why)"
fi

printf '%s\n' "median of $runs runs (survival: one run a seed); a ratio is the median of each run's own against its floor, measured in the same run (the cold start: the floor started right after the game)"
{
    printf 'row\tgame\tfloor\tratio\tgoal\tresult\tcause of a gap\tcommand\n'
    printf '%s\n' "${rows[@]}"
} | column -t -s $'\t'
