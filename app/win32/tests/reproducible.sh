#!/bin/sh
# Two builds of the same sources make the same quorvel.exe, byte for byte: a second one is
# made from scratch in another folder and compared with the program.
# Usage: reproducible.sh SOURCE_DIR TOOLCHAIN BUILD_TYPE QUORVEL_EXE WORK_DIR
set -e
source=$1 toolchain=$2 type=$3 exe=$4 work=$5
rm -rf "$work"
cmake -S "$source" -B "$work" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQUORVEL_MINGW_THREADS=win32 \
    -DCMAKE_BUILD_TYPE="$type" -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=OFF >/dev/null
cmake --build "$work" --target quorvel --parallel 4 >/dev/null
if cmp "$exe" "$work/app/win32/quorvel.exe"; then
    echo "reproducible: the second build is the same $(stat -c %s "$exe") bytes"
    rm -rf "$work"
else
    echo "FAIL: a second build of the same sources differs (kept in $work)" >&2
    exit 1
fi
