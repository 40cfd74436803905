#!/bin/bash
# Whole-program measurements of the desktop front end on an X server (Xvfb):
#   - start to first frame on screen, and peak resident memory, each beside a minimal Qt
#     Widgets program with a menu bar (bench/minimal_qt) in the same run; goal at most 1.2x;
#   - CPU used while the liquid flows at the fastest interval, 20 ms; goal under 2% of a core;
#   - flow steps counted over 30 s at 100 ms; goal 300 +- 3.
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
    -DQUORVEL_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target quorvel quorvel-qt-flow-bench >/dev/null
cmake -S "$root/bench/minimal_qt" -B "$build/minimal_qt" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/minimal_qt" -j"$(nproc)" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data

quorvel=$build/app/qt/quorvel
minimal=$build/minimal_qt/minimal_qt
probe=$build/minimal_qt/frame_probe
# Both programs map at 0,0; x 2, y 30 lies in the game area below the menu bar, where
# both paint the game's green background.
measure() { "$probe" 2 30 008000 1500 "$1" 2>/dev/null | tail -1; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

: >"$work/quorvel" && : >"$work/minimal"
for _ in $(seq "$runs"); do
    measure "$minimal" >>"$work/minimal"
    measure "$quorvel" >>"$work/quorvel"
done
report() { # name of the figure, field, unit
    q=$(field "$2" <"$work/quorvel" | median)
    m=$(field "$2" <"$work/minimal" | median)
    awk -v n="$1" -v q="$q" -v m="$m" -v u="$3" \
        'BEGIN {printf "%-22s quorvel %8.1f %s  minimal Qt %8.1f %s  ratio %.2f (goal <= 1.20)\n", n, q, u, m, u, q / m}'
}
echo "median of $runs runs each, alternating:"
report "start to first frame" first_frame_ms ms
report "peak memory" peak_rss_kb kB

cpu=$(for _ in 1 2 3; do "$build/app/qt/quorvel-qt-flow-bench" 20 10 2>/dev/null; done |
    field cpu_percent | median)
echo "CPU while flowing at 20 ms: $cpu % of one core (median of 3 runs of 10 s; goal < 2)"
steps=$("$build/app/qt/quorvel-qt-flow-bench" 100 30 2>/dev/null | field steps)
echo "flow steps in 30 s at 100 ms: $steps (goal 300 +- 3)"
