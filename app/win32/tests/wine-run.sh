#!/bin/sh
# Runs a Windows program of the cross build under Wine, in a private 32-bit prefix that is
# created on first use (QUORVEL_WINEPREFIX, default: a folder in the temp directory).
set -e
: "${QUORVEL_WINEPREFIX:=${TMPDIR:-/tmp}/quorvel-wine-$(id -u)}"
export WINEPREFIX="$QUORVEL_WINEPREFIX"
export WINEARCH=win32
export WINEDEBUG=-all
# No Mono or Gecko installer prompts: nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# Parallel test runs must not create the prefix twice.
(
    flock 9
    if [ ! -f "$WINEPREFIX/quorvel-ready" ]; then
        wineboot -i >/dev/null 2>&1 || true
        # The windows and boxes the tests make need no screen: Wine's null display takes them.
        wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d null /f >/dev/null 2>&1 ||
            echo "wine-run: could not choose Wine's null display" >&2
        wineserver -w || true
        touch "$WINEPREFIX/quorvel-ready"
    fi
) 9>"$WINEPREFIX.lock"
exec wine "$@"
