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
grep -q "<id>$id</id>" "$2/share/metainfo/$id.metainfo.xml"
echo "1 passed, 0 failed"
