# Shared by the tests of the real program under Xvfb: PROGRAM and OUTDIR from the command
# line, a private work directory with a 0700 runtime directory and its own score file,
# silent audio, and `fail`. The test sets `pid` to the program it starts.
set -u
program=$1
out=$2
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
fail() { echo "FAIL: $*"; exit 1; }
# wait_for SECONDS WHAT COMMAND...: until COMMAND succeeds, for as long as a busy machine may
# take (a window manager starting, a window mapped or drawn); then fails, saying what.
wait_for() {
    local seconds=$1 what=$2 deadline=$((SECONDS + $1))
    shift 2
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || fail "waited $seconds s for $what"
        sleep 0.1
    done
}
# The tests' Python reads screenshots with ppm.py, beside this file.
export PYTHONPATH="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
