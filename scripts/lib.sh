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
                       dpkg-dev lintian openbox wmctrl x11-utils)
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

jobs() { nproc 2>/dev/null || echo 2; }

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
