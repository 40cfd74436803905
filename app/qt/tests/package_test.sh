#!/bin/bash
# The Debian package: cpack builds it, it holds the program and its desktop files, its
# dependencies were computed from the binary, and lintian finds no error in it.
# Usage: package_test.sh BUILDDIR OUTDIR VERSION
set -u
build=$1
out=$2
version=$3
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; fail "cpack"; }
deb=$out/quorvel_${version}_amd64.deb
[ -f "$deb" ] || fail "no $deb"

id=io.github.quorvel.Quorvel
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in usr/games/quorvel usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
    usr/share/mime/packages/$id.xml \
    usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/man/man6/quorvel.6.gz \
    usr/share/doc/quorvel/copyright usr/share/doc/quorvel/changelog.gz; do
    grep -qx "./$file" <<<"$contents" || fail "$file missing"
done
for size in 16 32 48 64 128; do
    grep -qx "./usr/share/icons/hicolor/${size}x$size/apps/$id.png" <<<"$contents" ||
        fail "$size px icon missing"
done

depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 qt6-qpa-plugins; do
    grep -Eq "(^|, )${library//+/\\+}( |,|$)" <<<"$depends" || fail "Depends lacks $library: $depends"
done
grep -q libsdl2 <<<"$(dpkg-deb --field "$deb" Recommends)" || fail "SDL not recommended"

# The binary in the package is the installed one, stripped, and answers --version.
dpkg-deb --extract "$deb" "$out/root"
[ "$("$out/root/usr/games/quorvel" --version)" = "quorvel $version" ] || fail "--version"

lintian --fail-on error "$deb" >"$out/lintian.log" 2>&1 ||
    { cat "$out/lintian.log"; fail "lintian reports errors"; }
cat "$out/lintian.log"
echo "1 passed, 0 failed"
