#!/bin/bash
# quorvel.exe as its players meet it on screens of 1366 x 768 and 1920 x 1080, at 96, 144 and
# 192 dpi, in Japanese and in English: the window opens at the factor for the DPI and on the
# screen; How to Play lies wholly on the screen with the start of its text in view, the game
# waits under it and goes on when Escape closes it; maximised, the game grows by whole
# factors, centred, and takes presses on its cells, and a message box opens over the game
# (these two in the Japanese session).
# Each screen is kept as a PNG in OUT_DIR.
# Usage: screens.sh QUORVEL_EXE WINDOW_COMMAND_EXE OUT_DIR
set -euo pipefail

exe=$(realpath "$1")
window_command=$(realpath "$2")
out=$(realpath -m "$3")
here=$(dirname "$(realpath "$0")")
for tool in wine wineserver Xvfb openbox xdotool import convert localedef python3; do
    command -v "$tool" >/dev/null || { echo "screens: $tool is not installed" >&2; exit 1; }
done
mkdir -p "$out"
# The end-to-end test's prefix, made under a Japanese locale, copied for each run.
"$here/end_to_end.sh" --prepare
template=${QUORVEL_E2E_PREFIX:-${TMPDIR:-/tmp}/quorvel-e2e-prefix-$(id -u)}

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-screens.XXXXXX")
xvfb_pid=
openbox_pid=
finish() {
    local status=$?
    [ -d "$work/prefix" ] && WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ $status -eq 0 ] && rm -rf "$work" || echo "screens: logs kept in $work" >&2
}
trap finish EXIT
fail() {
    echo "screens: FAIL ($run): $*" >&2
    [ -n "$xvfb_pid" ] && import -window root "$out/failure-$run.png" 2>/dev/null || true
    exit 1
}
step() { echo "screens: $run: $*"; }

mkdir -p "$work/locale"
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" >/dev/null 2>&1 || true
unset LC_ALL LC_CTYPE LC_MESSAGES LANGUAGE
export LOCPATH="$work/locale"
export WINEPREFIX="$work/prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

source "$here/x_windows.sh"
window_gone() { [ -z "$(window_of "$1")" ]; }
wait_gone() { # NAME SECONDS
    until_time "$2" window_gone "$1" || fail "the window named '$1' is still open after $2 s"
}
shot() { import -window root -depth 8 "$work/$1.ppm"; convert "$work/$1.ppm" "$out/$1.png"; }
screen() { python3 "$here/screen.py" "$@"; }
# within ID: the window lies wholly on the screen.
within() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_width" ] &&
        [ $((Y + HEIGHT)) -le "$screen_height" ] ||
        fail "$2 at ${X},${Y}, ${WIDTH}x${HEIGHT}, runs off the ${screen_width}x$screen_height screen"
}

GREEN="0 128 0" BLACK="0 0 0" TEAL="0 128 128" CYAN="0 255 255"
for geometry in 1366x768 1920x1080; do
    screen_width=${geometry%x*} screen_height=${geometry#*x}
    display=
    for n in $(seq 141 190); do
        if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
    done
    [ -n "$display" ] || { run=$geometry; fail "no free X display"; }
    Xvfb "$display" -screen 0 "${geometry}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY="$display"
    until_time 60 eval 'xdotool getdisplaygeometry >/dev/null 2>&1' ||
        fail "waited 60 s for Xvfb on $display"
    # A window manager, as players have: it is what maximises the window on the X screen.
    openbox --sm-disable >"$work/openbox-$geometry.log" 2>&1 &
    openbox_pid=$!
    until_time 60 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window' ||
        fail "waited 60 s for openbox"
    for dpi in 96 144 192; do
        for language in ja en; do
            run=$language-$dpi-$geometry
            rm -rf "$WINEPREFIX"
            cp -a "$template" "$WINEPREFIX"
            wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f \
                >/dev/null 2>&1
            wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
                /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1
            wineserver -w
            if [ $language = ja ]; then locale=ja_JP.UTF-8 help='^遊び方$'; else
                locale=en_US.UTF-8 help='^How to Play$'; fi
            LANG=$locale wine "$exe" >"$work/wine-$run.log" 2>&1 &
            main=$(wait_window '^quorvel$' 60)
            until_time 30 eval 'eval "$(xdotool getwindowgeometry --shell "$main")" &&
                shot "window-$run" && screen "$work/window-$run.ppm" origin "$X" "$Y" >/dev/null 2>&1' ||
                fail "the game's background never appeared (waited 30 s)"
            within "$main" "the window"
            eval "$(xdotool getwindowgeometry --shell "$main")"
            wx=$X wy=$Y
            factor=$(((dpi + 48) / 96))
            # The game's width in the window: its background from one side to the other.
            read -r cx cy <<<"$(screen "$work/window-$run.ppm" origin "$wx" "$wy")"
            [ "$(screen "$work/window-$run.ppm" pixel $((cx + 484 * factor - 1)) $((cy + 10)))" = \
                "$GREEN" ] || fail "the game is not drawn at $factor times its size"
            step "window ${WIDTH}x$HEIGHT, the game at $factor times"
            # The logo's first letter at the game's top-left, which the pause panel covers.
            logo() { screen "$work/$1.ppm" count $((cx + 15 * factor)) $((cy + 10 * factor)) \
                $((cx + 40 * factor)) $((cy + 35 * factor)) $CYAN; }
            [ "$(logo "window-$run")" -gt 0 ] || fail "no logo at the game's top-left"

            xdotool windowfocus "$main" 2>/dev/null || true
            xdotool key F1
            box=$(wait_window "$help" 60)
            sleep 0.5
            shot "how-to-play-$run"
            within "$box" "How to Play"
            eval "$(xdotool getwindowgeometry --shell "$box")"
            step "How to Play ${WIDTH}x$HEIGHT at ${X},${Y}"
            # The game waits under its panel while How to Play is open (where it shows).
            if [ "$X" -gt $((cx + 40 * factor)) ]; then
                [ "$(logo "how-to-play-$run")" = 0 ] || fail "the game goes on under How to Play"
            fi
            read -r found boxes <<<"$(screen "$work/how-to-play-$run.ppm" glyphs \
                $((X + WIDTH / 10)) $((Y + HEIGHT / 8)) $((X + WIDTH / 2)) $((Y + HEIGHT / 8 + dpi / 4)))"
            # (A kanji such as 口 passes for an empty box; a font without the glyphs shows
            # nothing else.)
            [ "$found" -ge 5 ] && [ $((3 * boxes)) -lt "$found" ] ||
                fail "How to Play shows no text at its top ($found glyphs, $boxes empty boxes)"
            # Closed by its key, and the game goes on.
            xdotool windowfocus "$box" 2>/dev/null || true
            xdotool key Escape
            wait_gone "$help" 30
            until_time 30 eval 'shot "closed-$run" && [ "$(logo "closed-$run")" -gt 0 ]' ||
                fail "the game did not go on after How to Play (waited 30 s)"
            # Wine under openbox loses an English session's presses now and then (its boxes
            # get none at all without a window manager), so the maximised game is played in
            # the Japanese session.
            if [ $language = ja ]; then
                # A new game, so that the press below falls within its countdown however long
                # the checks so far took on a busy machine.
                xdotool windowfocus "$main" 2>/dev/null || true
                xdotool key F2
                # Maximised: the largest whole factor that fits, centred, black around it.
                wine "$window_command" maximize
                # Until the maximised window is painted: the game, black around it.
                maximised_game() {
                    eval "$(xdotool getwindowgeometry --shell "$main")"
                    [ "$WIDTH" -gt $((screen_width * 9 / 10)) ] || return 1
                    shot "maximised-$run"
                    read -r left top scale < <(screen "$work/maximised-$run.ppm" game "$X" \
                        $((X + WIDTH)) $((Y + HEIGHT / 2)) 2>/dev/null)
                }
                until_time 30 maximised_game ||
                    fail "the maximised window shows no game with a black margin (waited 30 s)"
                step "maximised ${WIDTH}x$HEIGHT, the game at ${left},$top, $scale times"
                [ "$scale" -ge "$factor" ] && { [ $((484 * (scale + 1))) -gt "$WIDTH" ] ||
                    [ $((196 * (scale + 1))) -gt "$HEIGHT" ]; } ||
                    fail "maximised, the game did not grow to the largest factor that fits"
                # A press on the first cell lays a piece there.
                xdotool mousemove --sync $((left + scale * 110)) $((top + scale * 15)) click 1
                until_time 30 eval 'shot "maximised-press-$run" &&
                    [ "$(screen "$work/maximised-press-$run.ppm" pixel $((left + scale * 101)) \
                        $((top + scale * 6)))" = "$TEAL" ]' ||
                    fail "the press laid no piece in its cell (waited 30 s)"
                wine "$window_command" restore
                until_time 30 eval 'eval "$(xdotool getwindowgeometry --shell "$main")" &&
                    [ "$WIDTH" -lt $((screen_width * 9 / 10)) ]' ||
                    fail "the window was not restored (waited 30 s)"
                shot "restored-$run"
                step "restored ${WIDTH}x$HEIGHT"
                # A message box opens over the game, not in the middle of the screen.
                main_x=$((X + WIDTH / 2)) main_y=$((Y + HEIGHT / 2))
                xdotool windowfocus "$main" 2>/dev/null || true
                xdotool key alt+h
                sleep 0.5
                xdotool key a
                about=$(wait_window '^Version$' 60)
                sleep 0.5
                shot "version-$run"
                within "$about" "the version box"
                eval "$(xdotool getwindowgeometry --shell "$about")"
                step "the version box ${WIDTH}x$HEIGHT at ${X},$Y"
                off_x=$((X + WIDTH / 2 - main_x)) off_y=$((Y + HEIGHT / 2 - main_y))
                # Centred on the window, unless that would put it off the screen.
                if [ "$X" -gt 0 ] && [ "$Y" -gt 0 ]; then
                    [ "${off_x#-}" -le 2 ] && [ "${off_y#-}" -le 2 ] ||
                        fail "the version box is ${off_x},$off_y off the window's centre"
                fi
                xdotool key Return
                wait_gone '^Version$' 30
            fi
            wineserver -k 2>/dev/null || true
            sleep 0.5
        done
    done
    kill "$openbox_pid" "$xvfb_pid" 2>/dev/null || true
    wait "$openbox_pid" "$xvfb_pid" 2>/dev/null || true
    openbox_pid= xvfb_pid=
done
echo "screens: PASS; screens in $out"
