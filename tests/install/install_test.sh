#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that a desktop finds the program there, its
# manual and its AppStream data, and that it offers the program for *.bas files.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 ||
    { cat "$prefix/install.log"; exit 1; }
for file in bin/shtrihomat share/applications/shtrihomat.desktop \
            share/icons/hicolor/scalable/apps/shtrihomat.svg share/mime/packages/shtrihomat.xml \
            share/icons/hicolor/48x48/apps/shtrihomat.png share/man/man1/shtrihomat.1.gz \
            share/man/ru/man1/shtrihomat.1.gz share/metainfo/org.shtrihomat.Shtrihomat.metainfo.xml \
            share/doc/shtrihomat/copyright share/doc/shtrihomat/changelog.gz; do
    [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
[ -x "$prefix/bin/shtrihomat" ] || { echo "bin/shtrihomat is not executable"; exit 1; }
desktop=$prefix/share/applications/shtrihomat.desktop
desktop-file-validate "$desktop"
grep -qx 'Name=Штрихомат' "$desktop"
grep -qx 'Name\[en\]=Shtrihomat' "$desktop"
grep -qx 'Exec=shtrihomat %f' "$desktop"
grep -qx 'MimeType=text/x-qbasic;' "$desktop"

# The database built from the installed package gives *.bas its type.
update-mime-database "$prefix/share/mime" 2>/dev/null
[ -f "$prefix/share/mime/text/x-qbasic.xml" ] ||
    { echo "no text/x-qbasic in the database"; exit 1; }
grep -q ':text/x-qbasic:\*\.bas' "$prefix/share/mime/globs2" ||
    { echo "*.bas not in globs2"; exit 1; }
checks=4
if command -v xdg-mime >/dev/null; then
    sample=$(mktemp -d)
    trap 'rm -rf "$prefix" "$sample"' EXIT
    printf '10 Screen 12\r\n20 X=0:Y=0\r\n30 End\r\n' >"$sample/дом.bas"
    found=$(XDG_DATA_HOME="$sample" XDG_DATA_DIRS="$prefix/share" XDG_CURRENT_DESKTOP= \
            xdg-mime query filetype "$sample/дом.bas")
    [ "$found" = text/x-qbasic ] || { echo "xdg-mime says $found for a .bas file"; exit 1; }
    checks=5
fi
echo "$checks passed, 0 failed"
