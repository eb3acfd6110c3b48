#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that a desktop finds the program there.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/shtrihomat share/applications/shtrihomat.desktop \
            share/icons/hicolor/scalable/apps/shtrihomat.svg; do
    [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
[ -x "$prefix/bin/shtrihomat" ] || { echo "bin/shtrihomat is not executable"; exit 1; }
desktop-file-validate "$prefix/share/applications/shtrihomat.desktop"
grep -qx 'Name=Штрихомат' "$prefix/share/applications/shtrihomat.desktop"
grep -qx 'Exec=shtrihomat' "$prefix/share/applications/shtrihomat.desktop"
echo "1 passed, 0 failed"
