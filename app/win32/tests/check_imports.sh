#!/bin/sh
# quorvel.exe ships alone: it may import only DLLs that every Windows has, and stays small.
# Usage: check_imports.sh OBJDUMP QUORVEL_EXE
set -e
objdump=$1
exe=$2
allowed="gdi32.dll kernel32.dll msvcrt.dll user32.dll winmm.dll"
status=0
for dll in $("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z'); do
    case " $allowed " in
    *" $dll "*) echo "imports $dll" ;;
    *) echo "FAIL: imports $dll, which is not a system DLL" >&2; status=1 ;;
    esac
done
size=$(stat -c %s "$exe")
echo "size: $size bytes"
[ "$size" -le 524288 ] || { echo "FAIL: larger than 512 KB" >&2; status=1; }
exit $status
