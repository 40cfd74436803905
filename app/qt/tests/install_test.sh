#!/bin/bash
# cmake --install puts the program and its desktop files in their standard places.
# Usage: install_test.sh BUILDDIR PREFIX
set -eu
rm -rf "$2"
cmake --install "$1" --prefix "$2" >/dev/null
id=io.github.quorvel.Quorvel
for file in games/quorvel share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/16x16/apps/$id.png share/icons/hicolor/32x32/apps/$id.png; do
    [ -f "$2/$file" ] || { echo "FAIL: $file missing"; exit 1; }
done
grep -qx "Icon=$id" "$2/share/applications/$id.desktop"
# A replay opens with the program: the desktop file takes the file, and the file type is
# one the MIME database learns from the package.
grep -qx "Exec=quorvel %f" "$2/share/applications/$id.desktop"
grep -qx "MimeType=application/x-quorvel-replay;" "$2/share/applications/$id.desktop"
[ -f "$2/share/mime/packages/$id.xml" ] || { echo "FAIL: the MIME type is not installed"; exit 1; }
if command -v update-mime-database >/dev/null; then
    update-mime-database "$2/share/mime" >/dev/null
    grep -qx "application/x-quorvel-replay:\*.quorvel-replay" "$2/share/mime/globs" ||
        { echo "FAIL: the MIME database has no glob for replays"; exit 1; }
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$2/share/applications/$id.desktop"
fi
grep -q "<id>$id</id>" "$2/share/metainfo/$id.metainfo.xml"
echo "1 passed, 0 failed"
