#!/usr/bin/env bash
# quorvel-sim claims nothing it did not do: a directory as the script and a standard output
# that cannot be written end with status 2 and one line on standard error; `image` writes
# nothing without --images, and with it only a new regular file of a plain name in that
# folder, leaving whatever else stands under the name as it was.
# Usage: sim_refusals_test.sh SIM
set -uo pipefail
sim=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-refusals-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs the simulator with a time limit; sets status and the standard error's line count.
run() {
    timeout 20 "$sim" "$@" 2>err.txt
    status=$?
    lines=$(wc -l <err.txt)
}

mkdir scripts.d
run scripts.d >/dev/null
[ "$status" = 2 ] && [ "$lines" = 1 ] || fail "a directory as the script: status $status, $lines lines"
run - <scripts.d >/dev/null
[ "$status" = 2 ] && [ "$lines" = 1 ] || fail "a directory on standard input: status $status, $lines lines"

printf 'dump\n' >dump.script
run dump.script >/dev/full
[ "$status" = 2 ] && [ "$lines" = 1 ] || fail "standard output full: status $status, $lines lines"
grep -q 'standard output' err.txt || fail "standard output full: $(cat err.txt)"

# Without --images a script's image lines write nothing, wherever they point: one note, and
# the run goes on.
mkdir sub
echo mine >.profile
printf 'image .profile\nimage sub/../.bashrc\nimage %s/abs.ppm\nimage new.ppm\ndump\n' "$work" >image.script
: >out.txt
before=$(ls -A | tr '\n' ' ')
run image.script >out.txt
[ "$status" = 0 ] && [ "$lines" = 1 ] || fail "images without --images: status $status, $lines lines"
grep -q -- '--images' err.txt || fail "images without --images: $(cat err.txt)"
grep -q '"ev":"state"' out.txt || fail "images without --images: the run did not go on"
[ "$(cat .profile)" = mine ] || fail "image .profile changed it"
[ "$(ls -A | tr '\n' ' ')" = "$before" ] || fail "images without --images left: $(ls -A)"
[ -z "$(ls -A sub)" ] || fail "something was left in sub"
rm -r sub .profile out.txt

# With --images, only a plain name inside that folder: no folder, no .., no absolute path.
mkdir images
for name in ../escaped.ppm sub/x.ppm "$work/abs.ppm" .. .; do
    printf 'image %s\n' "$name" >image.script
    run --images images image.script >/dev/null
    [ "$status" = 2 ] && [ "$lines" = 1 ] || fail "--images and image $name: status $status, $lines lines"
done
[ ! -e escaped.ppm ] && [ ! -e abs.ppm ] || fail "an image was written outside the folder"
printf 'image plain.ppm\n' >image.script
run --images images image.script >/dev/null
[ "$status" = 0 ] && [ "$(head -c 2 images/plain.ppm)" = P6 ] || fail "--images and a plain name: status $status"
[ "$(ls images)" = plain.ppm ] || fail "in the images folder: $(ls images)"
rm -r images

# Refused names: each is left exactly as it was, and nothing else is left beside it.
mkfifo fifo.ppm
echo target >target.txt
ln -s target.txt link.ppm
mkdir dir.ppm
for name in fifo.ppm link.ppm dir.ppm; do
    printf 'image %s\n' "$name" >image.script
    run --images . image.script >/dev/null
    [ "$status" = 2 ] && [ "$lines" = 1 ] || fail "image $name: status $status, $lines lines"
done
[ -p fifo.ppm ] || fail "the FIFO is gone"
[ -L link.ppm ] && [ "$(cat target.txt)" = target ] || fail "the link or its target changed"
[ -c /dev/null ] || fail "/dev/null is gone"
[ -z "$(ls -A dir.ppm)" ] || fail "something was left in dir.ppm"

# An images folder that is not one is refused before the run.
run --images missing image.script >/dev/null
[ "$status" = 2 ] && [ "$lines" = 1 ] || fail "--images missing: status $status, $lines lines"

# A regular file is replaced by the whole image.
echo old >old.ppm
printf 'image old.ppm\n' >image.script
run --images . image.script >/dev/null
[ "$status" = 0 ] && [ "$(head -c 2 old.ppm)" = P6 ] || fail "a regular file is not replaced"
expected="dir.ppm dump.script err.txt fifo.ppm image.script link.ppm old.ppm scripts.d target.txt"
[ "$(ls | tr '\n' ' ' | sed 's/ $//')" = "$expected" ] || fail "left behind: $(ls)"

[ "$failures" = 0 ] && echo "quorvel-sim refusals: all held"
exit "$failures"
