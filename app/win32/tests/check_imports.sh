#!/bin/sh
# quorvel.exe ships alone and starts on Windows XP and later: it may import only DLLs that
# every Windows has, only functions checked to be in Windows XP (xp-imports.txt beside this
# script), its header may ask for no later Windows, and it stays small (under 600 KB).
# Usage: check_imports.sh OBJDUMP QUORVEL_EXE
set -e
objdump=$1
exe=$2
checked="$(dirname "$0")/xp-imports.txt"
allowed="comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll user32.dll winmm.dll"
# Families that Windows XP lacks, which toolchains pull in unasked: Vista's tick count, slim
# reader/writer locks, condition variables, one-time initialisation, fiber-local storage
# and thread pools, and later additions of the same kind.
later='GetTickCount64|[A-Za-z]*SRWLock[A-Za-z]*|[A-Za-z]*ConditionVariable[A-Za-z]*|InitOnce[A-Za-z]*|Fls(Alloc|Free|GetValue|SetValue)|[A-Za-z]*Threadpool[A-Za-z]*|GetCurrentProcessorNumber[A-Za-z]*|FlushProcessWriteBuffers|GetSystemTimePreciseAsFileTime|InitializeCriticalSectionEx|Create(Event|Mutex|Semaphore|WaitableTimer)Ex[AW]|GetFinalPathNameByHandle[AW]|CreateSymbolicLink[AW]|GetFileInformationByHandleEx|SetFileInformationByHandle|CancelIoEx|[A-Za-z]*LocaleName[A-Za-z]*|(GetLocaleInfo|LCMapString|CompareString|GetDateFormat|GetTimeFormat|EnumSystemLocales)Ex|GetThreadId|GetErrorMode|SetThreadErrorMode|QueryFullProcessImageName[AW]|K32[A-Za-z]*'
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

imports=$("$objdump" -p "$exe" | awk '
    /DLL Name:/ { dll = tolower($3); print "dll " dll; next }
    /^[ \t]+[0-9a-f]+[ \t]+[0-9]+[ \t]+[A-Za-z_]/ && dll != "" { print "fn " dll "!" $3; next }
    /^[ \t]+[0-9a-f]+[ \t]+<none>/ && dll != "" { print "ordinal " dll "!" $2 }
    /^$/ { if (table) dll = "" }
    /Import Tables/ { table = 1 }')
for dll in $(echo "$imports" | sed -n 's/^dll //p'); do
    case " $allowed " in
    *" $dll "*) echo "imports $dll" ;;
    *) fail "imports $dll, which is not a system DLL" ;;
    esac
done
for fn in $(echo "$imports" | sed -n 's/^fn //p'); do
    if echo "${fn#*!}" | grep -Eqx "$later"; then
        fail "imports $fn, which Windows XP lacks"
    elif ! grep -Fqx "$fn" "$checked"; then
        fail "imports $fn, which is not in $(basename "$checked"): add it once Windows XP is known to have it"
    fi
done
for fn in $(echo "$imports" | sed -n 's/^ordinal //p'); do
    fail "imports $fn by ordinal, which differs between Windows versions"
done
echo "imports $(echo "$imports" | grep -c '^fn ') functions"

# Windows XP is version 5.1: a header asking for more is refused before anything is imported.
for field in OSystem Subsystem; do
    version=$("$objdump" -p "$exe" |
        awk -v f="$field" '$1 == "Major" f "Version" { major = $2 } $1 == "Minor" f "Version" { minor = $2 }
                           END { print major * 100 + minor }')
    [ "$version" -le 501 ] || fail "the header's $field version is $version/100, later than Windows XP"
done

size=$(stat -c %s "$exe")
echo "size: $size bytes"
[ "$size" -le 614400 ] || fail "larger than 600 KB"
exit $status
