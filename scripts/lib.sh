# Shared by the run and check commands: installs missing Debian packages and builds.
set -euo pipefail

QUORVEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export QUORVEL_ROOT

# Packages to build and play.
QUORVEL_RUN_PACKAGES=(cmake g++ make pkg-config qt6-base-dev libsdl2-dev
                      fonts-ipafont-gothic libgl-dev)
# Further packages to run every test.
QUORVEL_TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick
                       sox clang-14 libclang-rt-14-dev g++-mingw-w64-i686 locales python3
                       dpkg-dev lintian openbox wmctrl x11-utils appstream clang-format clang-tidy-14 git)
# 32-bit Wine runs the Windows program and its tests.
# Its fonts and 32-bit X libraries are only recommended by Wine, so they are named here.
QUORVEL_WINE_PACKAGES=(wine wine32 fonts-wine libxrender1:i386 libxrandr2:i386 libxinerama1:i386
                       libxcursor1:i386 libxi6:i386 libxcomposite1:i386 libxfixes3:i386)

# The browser page: Emscripten builds it, Chromium runs its tests, Python serves it.
QUORVEL_WEB_PACKAGES=(emscripten chromium fonts-ipafont-gothic python3 cmake make)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing_packages() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' ||
            echo "$p"
    done
}

ensure_packages() {
    local missing
    missing=$(missing_packages "$@")
    [ -z "$missing" ] && return 0
    echo "Installing: $missing"
    as_root apt-get update -qq
    # shellcheck disable=SC2086
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

ensure_i386() {
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
    fi
}

# Parallel jobs of a build or a test run (QUORVEL_JOBS, or every core).
jobs() { echo "${QUORVEL_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# build DIR [cmake options...]
build() {
    local dir=$1
    shift
    cmake -S "$QUORVEL_ROOT" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j "$(jobs)"
}

# Emscripten runs its JavaScript steps with the node on PATH; one that is not Debian's finds
# Debian's acorn module only through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The page's test and measuring modules, exactly as the lock file pins them; npm itself when
# the machine's Node.js came without it (Debian packages it apart).
install_web_modules() {
    command -v npm >/dev/null 2>&1 || ensure_packages npm
    (cd "$QUORVEL_ROOT/app/web" && npm ci --no-audit --no-fund --loglevel=error)
}

# The time of the last commit, for builds that must come out the same each time; unset
# outside a git checkout.
source_date_epoch() {
    git -C "$QUORVEL_ROOT" log -1 --format=%ct 2>/dev/null || true
}

# Stages of the check. Each is a name and a command; its output is kept in
# build-logs/NAME.log and one line tells how it ended and how long it took. `stage` runs its
# command at once and shows the output; `stage_beside` starts it in the background, beside
# what follows, and `stages_done` waits for those, shows the log of each that failed, and
# fails when one did.
QUORVEL_LOGS=$QUORVEL_ROOT/build-logs
declare -A STAGE_PID=()
STAGES_FAILED=()

stage_log() { echo "$QUORVEL_LOGS/$1.log"; }

# stage NAME COMMAND...: a failure ends the check, stopping the stages beside it.
stage() {
    local name=$1 start=$SECONDS status=0
    shift
    mkdir -p "$QUORVEL_LOGS"
    echo "== $name"
    "$@" 2>&1 | tee "$(stage_log "$name")" || status=$?
    if [ $status -ne 0 ]; then
        echo "== $name: FAILED after $((SECONDS - start)) s (log: $(stage_log "$name"))"
        stop_stages
        exit 1
    fi
    echo "== $name: passed in $((SECONDS - start)) s"
}

# stage_beside NAME COMMAND...
stage_beside() {
    local name=$1
    shift
    mkdir -p "$QUORVEL_LOGS"
    echo "== $name: started beside the rest"
    local log
    log=$(stage_log "$name")
    # The stage writes down when it ended, so that its time is its own, not the wait's.
    (
        start=$(date +%s)
        status=0
        "$@" >"$log" 2>&1 || status=$?
        echo $(($(date +%s) - start)) >"$log.seconds"
        exit $status
    ) &
    STAGE_PID[$name]=$!
}

# stage_ended NAME STATUS: tells how the background stage NAME ended.
stage_ended() {
    local name=$1 status=$2
    unset "STAGE_PID[$name]"
    local took
    took=$(cat "$(stage_log "$name").seconds" 2>/dev/null || echo "?")
    if [ "$status" -eq 0 ]; then
        echo "== $name: passed in $took s (log: $(stage_log "$name"))"
    else
        echo "== $name: FAILED after $took s; its log, $(stage_log "$name"):"
        cat "$(stage_log "$name")"
        STAGES_FAILED+=("$name")
    fi
}

# stages_done: waits for every background stage, reporting each as it ends.
stages_done() {
    local pid name status
    while [ ${#STAGE_PID[@]} -gt 0 ]; do
        status=0
        wait -n -p pid "${STAGE_PID[@]}" || status=$?
        for name in "${!STAGE_PID[@]}"; do
            [ "${STAGE_PID[$name]}" = "$pid" ] && stage_ended "$name" $status
        done
    done
    if [ ${#STAGES_FAILED[@]} -gt 0 ]; then
        echo "== FAILED: ${STAGES_FAILED[*]}"
        return 1
    fi
}

# A process and everything it started, children first.
kill_tree() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do kill_tree "$child"; done
    kill "$1" 2>/dev/null || true
}

stop_stages() {
    local name
    for name in "${!STAGE_PID[@]}"; do kill_tree "${STAGE_PID[$name]}"; done
    STAGE_PID=()
}
