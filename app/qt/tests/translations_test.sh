#!/bin/bash
# The English translation covers exactly the texts the desktop sources mark for
# translation, each with a finished translation. Usage: translations_test.sh LUPDATE SOURCEDIR
set -u
lupdate=$1
qt=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
"$lupdate" -silent -no-obsolete "$qt"/*.h "$qt"/*.cpp -ts "$work/found.ts" || fail "lupdate"
sources() { grep -o '<source>.*</source>' "$1" | sort; }
diff <(sources "$work/found.ts") <(sources "$qt/translations/quorvel_en.ts") ||
    fail "translations/quorvel_en.ts does not hold the marked texts (< marked, > translated)"
! grep -q 'type="unfinished"\|<translation></translation>' "$qt/translations/quorvel_en.ts" ||
    fail "an unfinished translation"
echo "1 passed, 0 failed"
