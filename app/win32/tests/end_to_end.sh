#!/bin/bash
# quorvel.exe under Wine and Xvfb in a Japanese locale: the window and its menu, pieces laid
# by clicks, Easy chosen from the keyboard, the board cursor and a piece laid by keys, a
# pause by P and one while minimised, a finished game entered in the high scores, the
# options saved when the window is closed, again after Quit over a damaged score file, a
# run with no score file to be had, in which the Game Over box opens over the High Score box
# and over the quit question, boards from the command line and the File menu, a replay
# given on the command line, and an English run at 192 dpi.
# Usage: end_to_end.sh QUORVEL_EXE WINDOW_COMMAND_EXE
#   (QUORVEL_E2E_KEEP=1 keeps the work folder and its shots)
#        end_to_end.sh --prepare      only makes the Wine prefix the runs copy
set -euo pipefail

prepare_only=no
if [ "$1" = --prepare ]; then
    prepare_only=yes
else
    exe=$(realpath "$1")
    window_command=$(realpath "$2")
fi
here=$(dirname "$(realpath "$0")")
for tool in wine wineboot wineserver Xvfb xdotool import localedef python3; do
    command -v "$tool" >/dev/null || { echo "end_to_end: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-e2e.XXXXXX")
xvfb_pid=
game_pid=
finish() {
    local status=$?
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -d "$work/prefix" ] && WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    if [ "${QUORVEL_E2E_KEEP:-}" = 1 ] || [ $status -ne 0 ]; then
        echo "end_to_end: screenshots and logs kept in $work" >&2
    else
        rm -rf "$work"
    fi
}
trap finish EXIT
fail() {
    echo "end_to_end: FAIL: $*" >&2
    if [ -n "$xvfb_pid" ]; then
        import -window root "$work/failure.png" 2>/dev/null || true
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            echo "end_to_end: window $id: $(xdotool getwindowname "$id")" >&2
        done
    fi
    exit 1
}
step() { echo "end_to_end: $*"; }
source "$here/x_windows.sh"
running() { kill -0 "$game_pid" 2>/dev/null; }
# expect_exit WHEN: the program ends within 60 s with exit code 0.
expect_exit() {
    until_time 60 eval '! running' || fail "the program did not end $1 (waited 60 s)"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=
    [ "$status" = 0 ] || fail "exit code $status $1"
}

# A Japanese locale of our own: the prefix created under it has ANSI code page 932.
mkdir -p "$work/locale"
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" >/dev/null 2>&1 || true
[ -d "$work/locale/ja_JP.UTF-8" ] || fail "localedef could not build ja_JP.UTF-8"
unset LC_ALL LC_CTYPE LC_MESSAGES LANGUAGE
export LOCPATH="$work/locale" LANG=ja_JP.UTF-8
export WINEPREFIX="$work/prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

display=
for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free X display"
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
until_time 60 eval 'xdotool getdisplaygeometry >/dev/null 2>&1' ||
    fail "waited 60 s for Xvfb on $display"

# The prefix is made once, under the Japanese locale, and copied for each run: making it
# takes seconds, a copy a fraction of one. QUORVEL_E2E_PREFIX says where it is kept.
template=${QUORVEL_E2E_PREFIX:-${TMPDIR:-/tmp}/quorvel-e2e-prefix-$(id -u)}
wine_version=$(wine --version)
(
    flock 9
    if [ "$(cat "$template/quorvel-ready" 2>/dev/null)" != "$wine_version" ]; then
        step "creating the Wine prefix"
        rm -rf "$template"
        export WINEPREFIX="$template"
        wineboot -i >"$work/wineboot.log" 2>&1 || true
        # Without a window manager Wine draws the frame and caption itself, so the X window
        # is the whole 490 x 240 window.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
        # Wine finds the IPA fonts through fontconfig but would draw the dialog's font, and
        # the menu's, with whatever fallback it picks; IPA P Gothic has the metrics the dialog
        # was laid out for.
        for face in 'ＭＳ Ｐゴシック' 'MS PGothic' 'MS UI Gothic'; do
            wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
                /v "$face" /t REG_SZ /d IPAPGothic /f >/dev/null 2>&1
        done
        wineserver -w
        echo "$wine_version" >"$template/quorvel-ready"
    fi
) 9>"$template.lock"
[ $prepare_only = yes ] && exit 0
cp -a "$template" "$WINEPREFIX"

shot() { import -window root -depth 8 "$work/$1.ppm"; }
screen() { python3 "$here/screen.py" "$@"; }

step "starting quorvel.exe"
wine "$exe" >"$work/wine.log" 2>&1 &
game_pid=$!
main=$(wait_window '^quorvel$' 60)

eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH" = 490 ] && [ "$HEIGHT" = 240 ] || fail "window is ${WIDTH}x$HEIGHT, not 490x240"
wx=$X wy=$Y

# Client-relative pixels of the screenshot, in game pixels of `scale` device pixels each; the
# board cell (c, r) is at (100 + 20c, 5 + 20r).
SILVER="192 192 192" TEAL="0 128 128" GREEN="0 128 0"
GREY="128 128 128" MAGENTA="255 0 255" WHITE="255 255 255" YELLOW="255 255 0"
scale=1
client_pixel() { screen "$work/$1.ppm" pixel $((cx + scale * $2)) $((cy + scale * $3)); }
cell_corner() { client_pixel "$1" $((100 + 20 * $2 + 1)) $((5 + 20 * $3 + 1)); }
# The cell's outer ring, where the board cursor is drawn: its top-left and bottom-right.
cell_ring() { echo "$(client_pixel "$1" $((100 + 20 * $2)) $((5 + 20 * $3)))" \
    "$(client_pixel "$1" $((100 + 20 * $2 + 19)) $((5 + 20 * $3 + 19)))"; }
shot_holds() { shot cells && "$@"; }
wait_for() { # WHAT COMMAND...: until COMMAND, run after each new shot of the screen, holds
    local what=$1
    shift
    until_time 30 shot_holds "$@" || fail "$what (waited 30 s)"
}
cells_show() { # COLOUR CELL...: each cell's inner corner shows COLOUR
    local colour=$1 cell
    shift
    for cell in "$@"; do
        [ "$(cell_corner cells ${cell%,*} ${cell#*,})" = "$colour" ] || return 1
    done
}
wait_cells() { # WHAT COLOUR CELL... : until each cell's inner corner shows COLOUR
    local what=$1
    shift
    wait_for "$what" cells_show "$@"
}
# The pause panel's lines, each in its area of the panel (view/sprites.h): how many pixels
# of the title's white and of the hint's yellow.
panel_texts() { # SHOT
    echo "$(screen "$work/$1.ppm" count $cx $((cy + scale * 96)) $((cx + scale * 484)) \
        $((cy + scale * 124)) $WHITE)" \
        "$(screen "$work/$1.ppm" count $cx $((cy + scale * 128)) $((cx + scale * 484)) \
        $((cy + scale * 148)) $YELLOW)"
}
# The board hidden under the panel: its corner cells show the background.
board_covered() { cells_show "$GREEN" 0,0 17,8; }

client_found() { shot "$1" && cxy=$(screen "$work/$1.ppm" origin "$wx" "$wy" 2>/dev/null); }
find_client() { # SHOT: cx, cy from the window's wx, wy once the game's background shows
    local cxy=
    until_time 30 client_found "$1" || fail "the game's background never appeared ($1, waited 30 s)"
    read -r cx cy <<<"$cxy"
}
find_client start
step "client area at $cx,$cy; menu bar above it"
[ $((cy - wy)) -gt 30 ] || fail "no room for a caption and a menu bar above the client area"
# The menu bar: Japanese glyphs, not the empty boxes of a font without them.
read -r found boxes <<<"$(screen "$work/start.ppm" menu "$cx" "$cy" 250)"
step "menu bar: $found glyphs, $boxes empty boxes"
[ "$found" -ge 12 ] || fail "the menu bar shows too little text ($found glyphs)"
[ "$boxes" -eq 0 ] || fail "the menu bar shows $boxes empty boxes instead of Japanese glyphs"
# An empty well's second ring is silver; the standard window metrics leave 18 x 9 cells.
wait_cells "the board is not drawn" "$SILVER" 0,0 17,8
[ "$(client_pixel cells 470 100)" = "$GREEN" ] || fail "the board is wider than 18 cells"

# A new game by F2, so that the pieces and Alt+O below fall within its countdown however long
# the checks above took on a busy machine: once the liquid runs out, its box takes the keys.
xdotool windowfocus "$main" 2>/dev/null || true
xdotool key F2
step "laying pieces on the top row"
click_client() { xdotool mousemove --sync $((cx + scale * $1)) $((cy + scale * $2)) click 1; }
for c in 0 1 2; do click_client $((110 + 20 * c)) 15; sleep 0.2; done
# A piece tile has a teal ground in its corners where the well had its rings.
wait_cells "clicks on the board laid no pieces" "$TEAL" 0,0 1,0 2,0

step "choosing Easy with Alt+O, E"
xdotool windowfocus "$main" 2>/dev/null || true
sleep 0.3
xdotool key alt+o
sleep 0.5
shot options-menu
xdotool key e
# A new game: the laid pieces are gone.
wait_cells "Alt+O E did not start a new game" "$SILVER" 0,0 1,0 2,0

# A pause from the start of the countdown for longer than its ten seconds: the game goes on
# from where it stopped, so Finish is not up yet (what is played outside the pause takes a
# second or two).
now_ms() { echo $(($(date +%s%N) / 1000000)); }
sleep_until() { while [ "$(now_ms)" -lt "$1" ]; do sleep 0.1; done; }
countdown_goes_on() { # WHAT NEW_GAME_MS
    wait_cells "$1: the board does not come back" "$SILVER" 0,0 17,8
    [ "$(client_pixel cells 36 128)" != "$SILVER" ] ||
        fail "the countdown ran on $1: Finish shows $(($(now_ms) - $2)) ms after the new game"
    step "$1: the countdown goes on $(($(now_ms) - $2)) ms after the new game"
}
step "P pauses: the board covered by the panel, its two lines written"
new_game=$(now_ms)
xdotool key p
wait_for "P did not cover the board" board_covered
sleep 0.3
shot paused
read -r white yellow <<<"$(panel_texts paused)"
step "pause panel: $white white pixels in the title's area, $yellow yellow in the hint's"
[ "$white" -ge 30 ] && [ "$yellow" -ge 30 ] || fail "the pause panel's lines are not written"
sleep_until $((new_game + 11000))
xdotool key p
countdown_goes_on "after P, P" "$new_game"

step "minimised, a new game pauses too"
xdotool key F2
new_game=$(now_ms)
wine "$window_command" minimize >>"$work/wine.log" 2>&1 || fail "the window could not be minimised"
sleep_until $((new_game + 11000))
wine "$window_command" restore >>"$work/wine.log" 2>&1 || fail "the window could not be restored"
countdown_goes_on "minimised and restored" "$new_game"

step "by keyboard: the arrows show the cursor, Space lays a piece there"
xdotool key Right Right Down
wait_for "the arrow keys show no cursor on cell 2,1" \
    eval '[ "$(cell_ring cells 2 1)" = "$MAGENTA $MAGENTA" ]'
[ "$(cell_ring cells 0 0)" = "$GREY $GREY" ] || fail "the cursor is drawn on cell 0,0 too"
cp "$work/cells.ppm" "$work/cursor.ppm"
xdotool key space
wait_cells "Space laid no piece at the cursor" "$TEAL" 2,1
[ "$(cell_ring cells 2 1)" = "$MAGENTA $MAGENTA" ] || fail "the cursor went with the piece"

step "waiting for the countdown, then Finish"
# The raised Finish button has a silver edge along its top and left.
until_time 60 eval 'shot countdown && [ "$(client_pixel countdown 36 128)" = "$SILVER" ]' ||
    fail "no Finish button after the countdown (waited 60 s)"
click_client 55 135
box=$(wait_window '^Game Over$' 60)
# The main window is disabled under the box: clicks and keys there must do nothing harmful.
click_client 150 60
xdotool key alt+o
sleep 0.3
xdotool windowfocus "$box" 2>/dev/null || true
xdotool key Return

step "entering a name in the high-score dialog"
dialog=$(wait_window 'ﾊｲｽｺｱ' 60)
sleep 0.5
shot name-dialog
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# The first line of the prompt, left of the buttons and above the edit.
read -r found boxes <<<"$(screen "$work/name-dialog.ppm" glyphs $((X + 8)) $((Y + 30)) $((X + 130)) $((Y + 50)))"
step "name dialog: $found glyphs, $boxes empty boxes"
[ "$found" -ge 4 ] && [ "$boxes" -eq 0 ] || fail "the name dialog's prompt is not in Japanese glyphs"
xdotool windowfocus "$dialog" 2>/dev/null || true
# Five hiragana are ten bytes in code page 932: the fifth does not fit the nine-byte name.
# Slowly: xdotool lends each kana a spare key code in turn, and a busy Wine could read the
# next one's mapping for it.
xdotool type --delay 250 "あいうえお"
xdotool key Return
table=$(wait_window '^High Score$' 60)
sleep 0.3
shot high-score
xdotool windowfocus "$table" 2>/dev/null || true
xdotool key Return
sleep 0.5

step "closing the window"
xdotool windowfocus "$main" 2>/dev/null || true
xdotool key alt+F4
expect_exit "after Alt+F4"

file="$WINEPREFIX/drive_c/windows/Quorvel.hsc"
[ -f "$file" ] || fail "no score file in the Windows directory"
[ "$(stat -c %s "$file")" = 52 ] || fail "score file is not 52 bytes"
settings=$(od -A n -t x1 -j 44 -N 8 "$file" | tr -d ' \n')
# 32774 (Easy) and 32777 (Sound on), little-endian.
[ "$settings" = 0680000009800000 ] || fail "saved settings are $settings"
name=$(od -A n -t x1 -j 6 -N 9 "$file" | tr -d ' \n')
score=$(od -A n -t u4 -j 2 -N 4 "$file" | tr -d ' ')
[ "$name" = 82a082a282a482a600 ] && [ "$score" -gt 0 ] || fail "rank 1 is $name with $score points"
step "rank 1: four hiragana in Shift JIS with $score points; settings saved: Easy, sound on"

step "restarting over a damaged score file; Hard, then File > Quit"
printf 'damaged' >"$file"
wine "$exe" >>"$work/wine.log" 2>&1 &
game_pid=$!
main=$(wait_window '^quorvel$' 60)
sleep 1
xdotool windowfocus "$main" 2>/dev/null || true
xdotool key alt+o
sleep 0.5
xdotool key h
sleep 0.5
xdotool key alt+f
sleep 0.5
xdotool key q
quit=$(wait_window '^\[File\]-\[Quit\]$' 60)
xdotool windowfocus "$quit" 2>/dev/null || true
xdotool key Return # Yes is the default button
expect_exit "after File > Quit, Yes"
[ "$(stat -c %s "$file")" = 52 ] || fail "the damaged score file was not rewritten whole"
settings=$(od -A n -t x1 -j 44 -N 8 "$file" | tr -d ' \n')
# 32776 (Hard) and 32777 (Sound on).
[ "$settings" = 0880000009800000 ] || fail "settings saved at Quit are $settings"
step "settings saved at Quit: Hard, sound on"

step "restarting with no way to open the score file"
rm "$file"
mkdir "$file" # a folder where the file should be: every open fails, even for root
wine "$exe" >>"$work/wine.log" 2>&1 &
game_pid=$!
main=$(wait_window '^quorvel$' 60)
wait_cells "the board is not drawn without a score file" "$SILVER" 0,0 17,8

# A box over another: the one beneath takes no click and no key, and the main window comes
# back only once both are closed. No name is asked, as no table could be read; the score is
# told lost instead.
drag_aside() { # BOX: by its caption, below where it was
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --sync $((X + 30)) $((Y + 8)) mousedown 1
    for dy in 40 80 120 160; do
        xdotool mousemove --sync $((X + 30)) $((Y + 8 + dy))
        sleep 0.1
    done
    xdotool mouseup 1
    sleep 0.3
}
press_beneath() { # BOX: clicks where its buttons are
    eval "$(xdotool getwindowgeometry --shell "$1")"
    for dx in -40 0 40; do
        xdotool mousemove --sync $((X + WIDTH / 2 + dx)) $((Y + HEIGHT - 22)) click 1
        sleep 0.2
    done
    sleep 0.3
}
still_open() { # NAME WHAT
    [ -n "$(window_of "$1")" ] || fail "$2"
    kill -0 "$game_pid" 2>/dev/null || fail "the program ended: $2"
}
# The game that ends with a score is told it could not be saved, in a High Score box over
# the box BENEATH; closes it.
close_told() { # BENEATH
    local id
    for _ in $(seq 100); do
        for id in $(xdotool search --onlyvisible --name '^High Score$' 2>/dev/null); do
            [ "$id" = "$1" ] && continue
            xdotool windowfocus "$id" 2>/dev/null || true
            xdotool key Return
            sleep 0.5
            return
        done
        sleep 0.1
    done
    fail "the score the folder cannot keep was not told"
}
# under_game_over WHAT KEY NAME ANSWER: File, KEY opens the box NAME during the countdown;
# the game ends under it; the box beneath is pressed first, then Game Over is closed and
# the box beneath answered with ANSWER.
under_game_over() {
    local what=$1 key=$2 name=$3 answer=$4 beneath over
    step "$what during the countdown, the game ending under it"
    xdotool windowfocus "$main" 2>/dev/null || true
    xdotool key alt+f
    sleep 0.5
    xdotool key "$key"
    beneath=$(wait_window "$name" 60)
    # The game's keys do nothing under a box: no pause keeps the game from ending.
    xdotool windowfocus "$main" 2>/dev/null || true
    xdotool key p
    over=$(wait_window '^Game Over$' 60)
    drag_aside "$over"
    shot "under-game-over-$key"
    press_beneath "$beneath"
    still_open "$name" "the box beneath ($what) took a press"
    still_open '^Game Over$' "the Game Over box went with the one beneath"
    xdotool windowfocus "$over" 2>/dev/null || true
    xdotool key Return
    sleep 0.5
    close_told "$beneath"
    still_open "$name" "the box beneath ($what) closed with the Game Over box"
    xdotool windowfocus "$beneath" 2>/dev/null || true
    xdotool key "$answer"
    sleep 0.5
}
under_game_over "High Scores" s '^High Score$' Return
# A new game by its key: the main window takes keys again.
xdotool windowfocus "$main" 2>/dev/null || true
xdotool key F2
sleep 0.5
under_game_over "the quit question" q '^\[File\]-\[Quit\]$' n # a press on Yes would quit
still_open '^quorvel$' "No to the quit question ended the program"

xdotool windowfocus "$main" 2>/dev/null || true
xdotool key alt+o
sleep 0.5
xdotool key e
# The option chosen is told lost, once.
options=$(wait_window '^Options$' 20)
xdotool windowfocus "$options" 2>/dev/null || true
xdotool key Return
sleep 0.5
xdotool windowfocus "$main" 2>/dev/null || true
xdotool key alt+F4
expect_exit "without a score file"
[ -d "$file" ] || fail "the folder in the score file's place was replaced"

step "restarting on board 123, with an argument it does not take"
wine "$exe" --board=123 --unknown >>"$work/wine.log" 2>&1 &
game_pid=$!
# The title names the board with the code page's nearest dash: Shift JIS has a bar.
main=$(wait_window '^quorvel ― board 123$' 30)
told=$(wait_window '^quorvel$' 20)
sleep 0.3
shot refused-argument
xdotool windowfocus "$told" 2>/dev/null || true
xdotool key Return
step "File > Play Board: a letter refused, then board 42"
xdotool windowfocus "$main" 2>/dev/null || true
sleep 0.3
xdotool key alt+f
sleep 0.5
xdotool key b
dialog=$(wait_window '^ボード番号$' 20)
sleep 0.3
shot play-board
xdotool windowfocus "$dialog" 2>/dev/null || true
xdotool type --delay 100 "4x"
xdotool key Return
refusal=$(wait_window '^ボード番号$' 20)
for _ in $(seq 50); do
    [ "$(xdotool search --onlyvisible --name '^ボード番号$' 2>/dev/null | wc -l)" -ge 2 ] && break
    sleep 0.1
done
[ "$(xdotool search --onlyvisible --name '^ボード番号$' 2>/dev/null | wc -l)" -ge 2 ] ||
    fail "4x was not refused"
xdotool key Return
sleep 0.5
xdotool windowfocus "$dialog" 2>/dev/null || true
xdotool key BackSpace BackSpace
xdotool type --delay 100 "42"
xdotool key Return
wait_window '^quorvel ― board 42$' 20 >/dev/null
step "File > Today's Board"
today=$(($(date -u +%s) / 86400 * 86400))
xdotool windowfocus "$main" 2>/dev/null || true
sleep 0.3
xdotool key alt+f
sleep 0.5
xdotool key t
wait_window "^quorvel ― board $today\$" 20 >/dev/null
step "File > New Game: the title is plain again"
xdotool key F2
wait_window '^quorvel$' 20 >/dev/null
xdotool key alt+F4
expect_exit "after boards"

step "a replay given on the command line: its box shown as it was, stopped by Escape"
printf 'clock 7\nstart\nanswer ok 30000\nmenu 32779\nwait 1000\n' >"$work/about.txt"
wine "$exe" "Z:$work/about.txt" >>"$work/wine.log" 2>&1 &
game_pid=$!
main=$(wait_window '^quorvel ― board 7$' 30)
shown=$(wait_window '^Version$' 20)
sleep 0.5
shot replay-box
xdotool windowfocus "$main" 2>/dev/null || true
xdotool key Escape
wait_window '^quorvel$' 20 >/dev/null
for _ in $(seq 50); do [ -z "$(window_of '^Version$')" ] && break; sleep 0.1; done
[ -z "$(window_of '^Version$')" ] || fail "the replay's box stayed after Escape"
xdotool key alt+F4
expect_exit "after a replay"

step "restarting in English at 192 dpi"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
wineserver -w
LANG=en_US.UTF-8 wine "$exe" >>"$work/wine.log" 2>&1 &
game_pid=$!
main=$(wait_window '^quorvel$' 60)
eval "$(xdotool getwindowgeometry --shell "$main")"
wx=$X wy=$Y
scale=2
find_client english
# Every game pixel a square of two: the whole board and the panel, doubled.
wait_cells "the board is not drawn at 192 dpi" "$SILVER" 0,0 17,8
[ "$(client_pixel cells 483 195)" = "$GREEN" ] || fail "the game is not drawn twice as large"
[ $((WIDTH - 2 * 484)) -lt 40 ] || fail "the window is ${WIDTH} wide, far more than the game"
read -r found boxes <<<"$(screen "$work/english.ppm" menu "$cx" "$cy" 400)"
step "English menu bar at 192 dpi: $found glyphs, $boxes empty boxes"
[ "$found" -ge 12 ] && [ "$boxes" -eq 0 ] || fail "the English menu bar is not drawn"
click_client 110 15
wait_cells "a click at 192 dpi laid no piece in the cell under it" "$TEAL" 0,0
step "Options > High Contrast recolours the game at once, and back"
xdotool windowfocus "$main" 2>/dev/null || true
xdotool key alt+o
sleep 0.5
xdotool key c
# The piece's teal ground and the background in High Contrast's own colours (view/contrast.h).
wait_cells "High Contrast did not recolour the board" "240 255 255" 0,0
[ "$(client_pixel cells 483 195)" = "208 248 208" ] || fail "High Contrast left the background"
cp "$work/cells.ppm" "$work/high-contrast.ppm"
grep -qi 'HighContrast=1' "$WINEPREFIX/drive_c/windows/quorvel.ini" ||
    fail "High Contrast was not kept in quorvel.ini"
xdotool key alt+o
sleep 0.5
xdotool key c
wait_cells "High Contrast did not go back to the game's colours" "$TEAL" 0,0
xdotool windowfocus "$main" 2>/dev/null || true
xdotool key p
wait_for "P did not cover the board at 192 dpi" board_covered
sleep 0.3
shot paused-english
read -r white yellow <<<"$(panel_texts paused-english)"
step "pause panel at 192 dpi: $white white pixels, $yellow yellow"
[ "$white" -ge 120 ] && [ "$yellow" -ge 120 ] || fail "the pause panel's lines at 192 dpi"
xdotool key F1
help=$(wait_window '^How to Play$' 60)
sleep 0.5
shot how-to-play
eval "$(xdotool getwindowgeometry --shell "$help")"
read -r found boxes <<<"$(screen "$work/how-to-play.ppm" glyphs $((X + 30)) $((Y + 50)) $((X + 300)) $((Y + 80)))"
step "How to Play at 192 dpi: $found glyphs, $boxes empty boxes"
[ "$found" -ge 10 ] && [ "$boxes" -eq 0 ] || fail "the How to Play box shows no English text"
# Wine under Xvfb, without a window manager, gives the boxes of an English session no input
# here (the program of before behaved the same), so this run ends with Wine's end.
kill "$game_pid" 2>/dev/null || true
wineserver -k 2>/dev/null || true
game_pid=
echo "end_to_end: PASS"
