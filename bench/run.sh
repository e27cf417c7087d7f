#!/usr/bin/env bash
# Prints the performance table: every row the game against its floor measured in the same run
# (the median of RUNS runs, 5 by default, for a shared, noisy machine), the ratio, the goal and
# whether it is met, and the command that reproduces the row.
# Usage: bench/run.sh [BUILD_DIR]   (absolute, or relative to where it is run from; default: the
# repository's build; built here if needed). SOAK_MINUTES (default "1 5 10") sets the soak row's
# marks: the window's soak plays in real time, so the last mark is how long that row takes.
set -euo pipefail
# The build folder as the caller named it, before the move to the repository's root.
build=$(realpath -m "${1:-$(dirname "$0")/../build}")
cd "$(dirname "$0")/.."
runs=${RUNS:-5}
soak_minutes=${SOAK_MINUTES:-1 5 10}
cmake --build "$build" --target driftwell driftwell_perf driftwell_slow_fsync board_perf >/dev/null
perf="$build/driftwell_perf"
game="$build/driftwell"
shim="$build/libdriftwell_slow_fsync.so"
slow="env LD_PRELOAD=$shim DRIFTWELL_FSYNC_DELAY_MS=100"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "bench/run.sh: $*" >&2
    exit 1
}

# The slow-disk rows mean nothing unless the shim is loaded and slows an fsync: the loader only
# warns when it cannot preload a library, and goes on without it.
[ -f "$shim" ] || fail "no slow-disk shim at $shim"
started=$(date +%s%N)
if ! $slow dd if=/dev/zero of="$scratch/fsync-check" bs=1 count=1 conv=fsync status=none \
    2>"$scratch/shim-err" || [ -s "$scratch/shim-err" ]; then
    fail "the slow-disk shim $shim did not load: $(cat "$scratch/shim-err")"
fi
took_ms=$((($(date +%s%N) - started) / 1000000))
[ "$took_ms" -ge 90 ] || fail "the slow-disk shim $shim loaded but an fsync took ${took_ms} ms, not 100"

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# fields NG and NF of the line starting with WORD, as "game floor", one line from each run, so
# that each game figure has its floor from the same run
# Each run's whole output is kept in $scratch/all-WORD, for a row that reads a second line.
# A run that does not print its row (a floor that could not be made, a missing binary) stops the
# bench with what the command said, rather than leave a row without its figures.
pairs() { # WORD NG NF COMMAND...
    local word=$1 ng=$2 nf=$3 line; shift 3
    for _ in $(seq "$runs"); do
        line=$("$@" 2>"$scratch/err" | tee -a "$scratch/all-$word" |
            awk -v w="$word" -v g="$ng" -v f="$nf" '$1 == w {print $g, $f}') || true
        [ -n "$line" ] || fail "no '$word' line from: $* ($(tail -c 600 "$scratch/err"))"
        printf '%s\n' "$line"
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
    done >"$scratch/stat"
    [ -s "$scratch/stat" ] || fail "no '$what' figure from: $* --stats"
    median <"$scratch/stat"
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

# 0. Soak: the bot plays the run scene (seed 5) for the marks of SOAK_MINUTES, headless and in a
#     window (Xvfb, which paces frames to 60 Hz, so the window's marks are real minutes); at each
#     mark the live objects (from a dump) and the resident memory. Both must stay flat from the
#     first mark on, within the bounds the soak test states for an hour, scaled here to the run:
#     objects within a segment's swing (+120), memory within +2 MiB.
soak() { # headless|window  ->  "MINUTES SECONDS_OF_GAME OBJECTS RSS_KIB" per mark
    local where=$1 dir=$scratch/soak-$1 pid launcher m file rss poll=0.5
    [ "$where" = headless ] && poll=0.01 # a minute of play headless takes a second or two
    mkdir -p "$dir"
    : >"$dir/script.txt"
    for m in $soak_minutes; do
        echo "$((m * 3600)) dump $dir/at-$m.json" >>"$dir/script.txt"
    done
    # No frame limit: the game plays on until it is told to quit after the last mark, so that it
    # is still there to be measured at each (headless, a minute of play takes a second or two).
    local args=(--scene 1 --autoplay --seed 5 --data-dir "$dir/data" --script "$dir/script.txt")
    if [ "$where" = headless ]; then
        "$game" --headless "${args[@]}" >"$dir/out" 2>&1 &
        pid=$!
        launcher=$pid
    else
        PIDFILE=$dir/pid xvfb-run -a sh -c '"$0" "$@" & echo $! >"$PIDFILE"; wait' "$game" "${args[@]}" \
            >"$dir/out" 2>&1 &
        launcher=$!
        while [ ! -s "$dir/pid" ]; do sleep 0.1; done
        pid=$(cat "$dir/pid")
    fi
    for m in $soak_minutes; do
        file=$dir/at-$m.json
        while [ ! -e "$file" ] && kill -0 "$pid" 2>/dev/null; do sleep "$poll"; done
        rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || true
        [ -n "$rss" ] || fail "the $where soak ended before its $m-minute mark: $(tail -c 600 "$dir/out")"
        # the dump is complete once it reads as JSON
        until jq -e .time "$file" >/dev/null 2>&1; do sleep 0.05; done
        echo "$m $(jq '.time | floor' "$file") $(jq '.objects | length' "$file") $rss"
    done
    kill "$pid"
    wait "$launcher" || true
}
# Both run beside the rows above, which they hardly slow (one core each); they are read last.
# Each one's status goes to a file: over ten minutes the polls make enough processes for the
# process ids to come round again, and a wait by id could no longer find its child.
start_soaks() {
    for where in headless window; do
        # its own subshell, so that a failure ends only the soak, and the status is still written
        { if (soak "$where" >"$scratch/soak-$where.txt"); then echo 0; else echo 1; fi \
            >"$scratch/soak-$where.status"; } &
    done
}
finish_soaks() {
    for where in headless window; do
        while [ ! -s "$scratch/soak-$where.status" ]; do sleep 1; done
        [ "$(cat "$scratch/soak-$where.status")" = 0 ] || fail "the $where soak failed"
    done
}
start_soaks

# 1. Drawing a run-scene frame on the software renderer, 540 x 960, against SDL's own cost for
#    the same pictures; and against the machine's limit: a plain blend of the same pixels.
out=$(pairs draw 2 3 "$perf" draw)
g=$(col 1 <<<"$out"); f=$(col 2 <<<"$out"); r=$(run_ratio <<<"$out")
row "draw a run-scene frame (median)" "$g" "$f" us "$(times "$r")" "<= 1.0x" "$(le "$r" 1.0)" "$perf draw" \
    "the game's own work in a frame (placing the sprites, the draw order, the texture lookups) is under 1 % of the profile, the rest SDL's copies as in the floor; on a loaded machine runs vary by as much as the gap"
# the same runs' second line
out=$(awk '$1 == "draw-limit" {print $2, $3}' "$scratch/all-draw")
[ "$(grep -c . <<<"$out")" -eq "$runs" ] || fail "draw printed no draw-limit line"
g=$(col 1 <<<"$out"); f=$(col 2 <<<"$out"); r=$(run_ratio <<<"$out")
row "draw against the machine's limit (median)" "$g" "$f" us "$(times "$r")" "- (how far)" "-" "$perf draw" "-"
# 2. A preference read, as the game reads (a key in its fixed slot), against an
#    unordered_map<string, int> find of the same key.
out=$(pairs pref-read 2 3 "$perf" pref-read)
g=$(col 1 <<<"$out"); f=$(col 2 <<<"$out"); r=$(run_ratio <<<"$out")
row "preference read (median)" "$g" "$f" ns "$(times "$r")" "<= 1.5x" "$(le "$r" 1.5)" "$perf pref-read" \
    "one hash and one compare, as the floor: noise"

# 3. A preference write as the game writes (a key in its fixed slot), one a millisecond; the floor
#    is a plain array's store of the same value into the same slot, compiled apart from the
#    timing loop as the store's write is, the two timed one call each (a clock read, about 30 ns,
#    is in both) in alternating order.
out=$(pairs pref-write 4 5 "$perf" pref-write)
g=$(col 1 <<<"$out"); f=$(col 2 <<<"$out")
row "preference write, paced 1/ms (p99)" "$g" "$f" ns "$(times "$(run_ratio <<<"$out")")" "p99 < 200 ns" \
    "$(awk -v a="$g" 'BEGIN {print (a < 200) ? "met" : "gap"}')" "$perf pref-write" \
    "the write is three stores into its fixed slot's line (the value and the key's name) and reads nothing; the writer looks the slots over at its own pace; what p99 is left is that line and the write's code coming back cold after a millisecond's wait, where the floor's store waits for nothing"
#    The same writes, every key once a millisecond, the first of each untimed: it pays for the
#    wake-up, the others are the write's own cost.
out=$(pairs pref-write-burst 4 5 "$perf" pref-write-burst)
g=$(col 1 <<<"$out"); f=$(col 2 <<<"$out")
row "preference write, 16 a ms, first untimed (p99)" "$g" "$f" ns "$(times "$(run_ratio <<<"$out")")" \
    "p99 < 200 ns" "$(awk -v a="$g" 'BEGIN {print (a < 200) ? "met" : "gap"}')" \
    "$perf pref-write-burst" "a store into a fixed ring against a plain store: noise"

# 4. The longest frame while saving achievements and scores: 100 ms fsyncs against a plain disk,
#    two of the same game in one process, their frames taking turns, one saving to a slowed
#    folder and one to a plain folder.
mkdir -p "$scratch/slow"
slow_folder="$slow DRIFTWELL_FSYNC_SLOW_UNDER=$scratch/slow"
out=$(for _ in $(seq "$runs"); do $slow_folder "$perf" save-frames 2>"$scratch/err" | tr '\n' ' '; echo; done |
    awk '$1 == "save-frames" && $8 == "save-frames-plain" {print $6, $13}')
[ "$(grep -c . <<<"$out")" -eq "$runs" ] || fail "save-frames printed no row ($(tail -c 600 "$scratch/err"))"
g=$(col 1 <<<"$out"); f=$(col 2 <<<"$out"); r=$(run_ratio <<<"$out")
row "longest frame, saving, fsync +100 ms" "$g" "$f" us "$(times "$r")" "<= 1.05x" "$(le "$r" 1.05)" \
    "$slow DRIFTWELL_FSYNC_SLOW_UNDER=DIR $perf save-frames" \
    "no wait on the disk is left on the main thread: the longest frames are the same frames of play in both games (the run's heaviest, not its saves), and a run's ratio of the two ranges from 0.5x to 1.25x on a quiet machine; with the machine at a load of 50 to 60 over 15 cores both games' longest frames are 5 to 10 ms and the ratio lands anywhere from 0.5x to 2x"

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
[ "$(grep -c . <<<"$out")" -eq "$runs" ] ||
    fail "the window's cold start or its floor gave no figure in some of $runs runs"
g=$(col 1 <<<"$out"); f=$(col 2 <<<"$out")
beyond=$(awk '{print $1 - $2}' <<<"$out" | median)
row "cold start to first drawn frame (window)" "$g" "$f" ms "$(times "$(run_ratio <<<"$out")")" \
    "< 30 ms beyond the floor" "$(awk -v d="$beyond" 'BEGIN {print (d < 30) ? "met" : "gap"}')" \
    "xvfb-run -a $game --scene 1 --frames 1 --stats" \
    "timestamps from main to the first present (medians, load 6 to 15 over 15 cores): the SDL start, the window and the renderer take what the floor's do (about 16 and 70 ms; the game's data, the scene files' digest and the sound device are made beside them); beyond the floor are SDL's audio start before the window (2 ms), the store and the world (2 to 3 ms), Mesa's software GL compiling its ways of drawing for the first frame (11 ms; the frame's pictures are rasterised and its texts rendered meanwhile, on helpers), the last pictures' rasterisation after it (2 ms) and the first present, which draws the whole frame (5 ms more than the floor's clear); the row moves by 10 to 20 ms from run to run, and on a busy machine the helpers and the 14 threads synthesising sounds (115 to 170 ms of CPU) wait for cores as the main thread does"
g=$(stat_of first "$game" --headless --scene 1 --frames 1)
row "cold start to first frame (headless)" "$g" "-" ms "-" "< 30 ms" \
    "$(awk -v a="$g" 'BEGIN {print (a < 30) ? "met" : "gap"}')" \
    "$game --headless --scene 1 --frames 1 --stats" \
    "parsing the scene files, about two thirds of it: each JSON object is a deque and a hash index"

# 7. Frame logic p99 as a share of a 120 Hz frame (8.33 ms), headless and in a window. Headless,
#    each frame is followed by a sleep to the next 120 Hz tick, as the game runs; the same frames
#    back to back (hot caches) are shown beside it, named as such.
out=$(pairs logic-paced 4 5 "$perf" logic-paced)
g=$(col 1 <<<"$out"); hot=$(col 2 <<<"$out")
row "frame logic p99, headless, paced to 120 Hz" "$g" 8333 us \
    "$(awk -v a="$g" 'BEGIN {printf "%.2f%%", a / 83.33}')" "< 0.6 %" \
    "$(awk -v a="$g" 'BEGIN {print (a / 83.33 < 0.6) ? "met" : "gap"}')" "$perf logic-paced" \
    "the same frames back to back (the hot row) are about 60 k instructions (callgrind, 6,000 frames, down from 66 k: services found by their type's address rather than a map ordered by the type's name, stored keys read through fixed slots, no trigonometry for unturned placements); after the sleep they run from cold caches, at 1.5 to 2 times the hot p99 in the same run; what is left is the view test (about 40 %: the view moves every frame, so every sprite is tested, and some 45 a frame really moved and make their world bounds) and the physics step (about 29 %: Box2D refitting the dozen boxes that really move each frame, the snowballs, the truck, the spawner, the player, the yeti, a bubble; no scenery is re-inserted); measured with the machine's load at 50 to 60 over 15 cores; closing it needs the frame's data laid out together (each sprite's bounds, flags and world matrix in arrays rather than behind each object), which is not started"
row "frame logic p99, headless, hot (back to back)" "$hot" 8333 us \
    "$(awk -v a="$hot" 'BEGIN {printf "%.2f%%", a / 83.33}')" "- (shown beside the paced row)" \
    "-" "$perf logic-paced" "-"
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

# 11-13. The board server (one run each: each starts its own server and records its own runs).
board="$build/board_perf"
read -r _ g f _ < <("$board" verify 2>/dev/null | awk '$1 == "verify"') || true
r=$(awk -v a="${g:-0}" -v b="${f:-0}" 'BEGIN {print (b > 0) ? a / b : 0}')
row "verified runs a second, one verifier" "${g:-0}" "${f:-0}" runs/s "$(times "$r")" ">= 0.8x" \
    "$(awk -v r="$r" 'BEGIN {print (r >= 0.8) ? "met" : "gap"}')" "$board verify" \
    "each run is a child game started in a scratch folder (the floor pays that too), plus two requests, three durable commits (its start, its verdict, what the player sent) and writing the replay and reading the dump back"
read -r _ g f < <("$board" rank 2>/dev/null | awk '$1 == "rank"') || true
r=$(awk -v a="${g:-0}" -v b="${f:-0}" 'BEGIN {print (b > 0) ? a / b : 0}')
row "rank p99 among 1,000,000 (PostgreSQL)" "${g:-0}" "${f:-0}" ms "$(times "$r")" "<= 1.5x" \
    "$(awk -v r="$r" 'BEGIN {print (r <= 1.5) ? "met" : "gap"}')" "$board rank" \
    "the rank is the same count over the index as the floor's; the request adds the token's lookup, the player's own row and the places around it"
read -r _ g f answered lost < <("$board" load 2>/dev/null | awk '$1 == "load"') || true
row "1,000 submissions, 50 clients: p99" "${g:-0}" "${f:-0}" ms "${answered:-0} answered, ${lost:-?} lost" \
    "all answered, none lost" \
    "$( [ "${answered:-0}" = 1000 ] && [ "${lost:-1}" = 0 ] && echo met || echo gap)" "$board load" "-"

# The soaks, started before row 1, read last.
finish_soaks
for where in headless window; do
    marks=$scratch/soak-$where.txt
    figures=$(awk '{printf "%s%d min (%d s): %d objects, %.1f MiB", sep, $1, $2, $3, $4 / 1024; sep = "; "}' "$marks")
    growth=$(awk 'NR == 1 {o = $3; r = $4} END {printf "%+d objects, %+.2f MiB", $3 - o, ($4 - r) / 1024}' "$marks")
    met=$(awk 'NR == 1 {o = $3; r = $4} {if ($3 - o > 120 || $4 - r > 2048) bad = 1} END {print bad ? "gap" : "met"}' "$marks")
    row "soak, $where: objects and memory ($growth from the first mark)" "$figures" "the first mark" "" \
        "-" "flat: +120 objects, +2 MiB" "$met" "SOAK_MINUTES='$soak_minutes' bench/run.sh (the soak rows)" \
        "a gap here is a leak: picked-up shield bubbles and their shadows used to stay (Bubble 6 to 50, Shadow 51 to 94 over ten minutes), mended in the game's bubble code, after which the objects stay within ten of the first mark; with every thread allocating from one heap a window grows by 1.1 to 1.6 MiB between the first and the tenth minute, against 2.7 MiB before (146.9 to 149.6 MiB) and 11 MiB more resident; what is left of it is not yet found (new picture sizes as stages appear, held by the texture caches or the graphics driver, are the likeliest)"
done

printf '%s\n' "median of $runs runs (survival: one run a seed); a ratio is the median of each run's own against its floor, measured in the same run (the cold start: the floor started right after the game)"
{
    printf 'row\tgame\tfloor\tratio\tgoal\tresult\tcause of a gap\tcommand\n'
    printf '%s\n' "${rows[@]}"
} | column -t -s $'\t'
