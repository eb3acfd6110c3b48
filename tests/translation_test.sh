#!/bin/sh
# Every text the window shows has its English: lupdate takes the texts of today's sources into a
# copy of the translation, which must then hold no unfinished entry.
# Usage: translation_test.sh LUPDATE SOURCE_DIR TS_FILE
set -eu
lupdate=$1 source=$2 ts=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/copy.ts"
"$lupdate" -silent -I "$source" -locations none -no-obsolete "$source/window" -ts "$work/copy.ts"
if grep -B2 'type="unfinished"' "$work/copy.ts"; then
    echo "These texts have no English in $(basename "$ts"): run the update_translations target"
    echo "and translate them in Qt Linguist."
    exit 1
fi
echo "All $(grep -c '<message>' "$work/copy.ts") texts are translated."
