#!/bin/bash
# Whole-program measurements of the desktop front end on an X server (Xvfb):
#   - start to first frame on screen, and peak resident memory, each beside a minimal Qt
#     Widgets program with a menu bar (bench/minimal_qt) in the same run; goals at most 1.2x
#     for the first frame and 1.05x for the memory of a game with its sound off;
#   - wake-ups behind the game-over box: context switches of all the program's threads over
#     20 s, beside the minimal program's behind the same box; goal at most 1.2x;
#   - CPU used while the liquid flows at the fastest interval, 20 ms; goal under 2% of a core;
#   - flow steps counted over 30 s at 100 ms; goal 300 +- 3;
#   - a Finish press on the longest pipe, every one of its presents put on the real window;
#     goal under 5 ms, as for the bare core's run in quorvel-bench.
# The flow figures come from quorvel-qt-flow-bench: the real window, timer and repaints,
# with the path laid and the countdown skipped by the program itself (see its source).
# Usage: bench/desktop.sh [BUILD_DIR] [RUNS]   (runs itself under xvfb-run without DISPLAY)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench-desktop}
runs=${2:-7}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$build" "$runs"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF \
    -DQUORVEL_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target quorvel quorvel-qt-flow-bench >/dev/null
cmake -S "$root/bench/minimal_qt" -B "$build/minimal_qt" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/minimal_qt" -j"$(nproc)" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
# The minimal program's menus are the Japanese ones: the game's too, the same font loaded.
export QUORVEL_LANG=ja
# Score files with the sound off and on (the default): header 16, three "nobody" records,
# Normal, and the sound option.
scores() { # directory, sound option's low byte in octal
    mkdir -p "$1/quorvel"
    {
        printf '\020\000'
        for _ in 1 2 3; do printf '\000\000\000\000nobody\000\000\000\000'; done
        printf "\007\200\000\000\\$2\200\000\000"
    } >"$1/quorvel/Quorvel.hsc"
}
scores "$work/silent" 012
scores "$work/sound" 011

quorvel=$build/app/qt/quorvel
minimal=$build/minimal_qt/minimal_qt
probe=$build/minimal_qt/frame_probe
# Both programs map at 0,0; x 2, y 30 lies in the game area below the menu bar, where
# both paint the game's green background.
measure() { XDG_DATA_HOME=$2 "$probe" 2 30 008000 1500 "$1" 2>/dev/null | tail -1; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

: >"$work/quorvel" && : >"$work/quorvel-sound" && : >"$work/minimal"
for _ in $(seq "$runs"); do
    measure "$minimal" "$work/silent" >>"$work/minimal"
    measure "$quorvel" "$work/silent" >>"$work/quorvel"
    measure "$quorvel" "$work/sound" >>"$work/quorvel-sound"
done
report() { # name of the figure, quorvel's results, field, unit, goal
    q=$(field "$3" <"$2" | median)
    m=$(field "$3" <"$work/minimal" | median)
    awk -v n="$1" -v q="$q" -v m="$m" -v u="$4" -v g="$5" \
        'BEGIN {printf "%-28s quorvel %8.1f %s  minimal Qt %8.1f %s  ratio %.2f (goal %s)\n", n, q, u, m, u, q / m, g}'
}
echo "median of $runs runs each, alternating:"
report "start to first frame" "$work/quorvel" first_frame_ms ms "<= 1.20"
report "peak memory, sound off" "$work/quorvel" peak_rss_kb kB "<= 1.05"
report "peak memory, sound on" "$work/quorvel-sound" peak_rss_kb kB "none: SDL is in use"

# Context switches of every thread of a process, so far.
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n}'; }
# quiet PROGRAM [ARGS...]: the switches over 20 s, from 2 s after its game-over box shows.
quiet() {
    local pid before
    XDG_DATA_HOME=$work/sound "$@" >/dev/null 2>&1 &
    pid=$!
    timeout 40 xdotool search --sync --onlyvisible --name '^Game Over$' >/dev/null
    sleep 2
    before=$(switches $pid)
    sleep 20
    echo $(($(switches $pid) - before))
    kill $pid
    wait $pid 2>/dev/null || true
}
: >"$work/quiet-quorvel" && : >"$work/quiet-minimal"
for _ in 1 2 3; do
    quiet "$minimal" box >>"$work/quiet-minimal"
    # The first game, left alone, ends a few pixels after its countdown; sound on.
    quiet "$quorvel" >>"$work/quiet-quorvel"
done
q=$(median <"$work/quiet-quorvel")
m=$(median <"$work/quiet-minimal")
awk -v q="$q" -v m="$m" 'BEGIN {printf "%-28s quorvel %8d      minimal Qt %8d      ratio %s (goal <= 1.20)\n", "switches in 20 s, idle box", q, m, (m > 0 ? sprintf("%.2f", q / m) : "-")}'

# The flow runs keep their score file in the work folder, never the player's.
export XDG_DATA_HOME=$work/flow
cpu=$(for _ in 1 2 3; do "$build/app/qt/quorvel-qt-flow-bench" 20 10 2>/dev/null; done |
    field cpu_percent | median)
echo "CPU while flowing at 20 ms: $cpu % of one core (median of 3 runs of 10 s; goal < 2)"
steps=$("$build/app/qt/quorvel-qt-flow-bench" 100 30 2>/dev/null | field steps)
echo "flow steps in 30 s at 100 ms: $steps (goal 300 +- 3)"

mkdir -p "$work/finish"
finish=$(for _ in $(seq "$runs"); do
    XDG_DATA_HOME=$work/finish "$build/app/qt/quorvel-qt-flow-bench" finish 2>/dev/null
done)
ms=$(field finish_ms <<<"$finish" | median)
presents=$(field presents <<<"$finish" | median)
awk -v ms="$ms" -v p="$presents" 'BEGIN {printf "Finish on the longest pipe: %.1f ms with its %d presents on the window (median of %d; goal < 5: %s)\n", ms, p, '"$runs"', (ms < 5 ? "met" : "MISSED")}'
