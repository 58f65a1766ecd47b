#!/usr/bin/env bash
# Regenerates src/gamedata/gb_big5_tables.cpp from the system's iconv tables,
# OpenCC's character lists and Unihan's variants (Debian packages opencc,
# libopencc-data, unicode-data).
# Usage: tools/gentables/make_tables.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/test}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for d in STCharacters TSCharacters TWVariants TWVariantsRev; do
  opencc_dict -i "/usr/share/opencc/$d.ocd2" -o "$tmp/$d.txt" -f ocd2 -t text
done
bzcat /usr/share/unicode/Unihan_Variants.txt.bz2 >"$tmp/Unihan_Variants.txt"
cmake --build "$build" --target falrenne_gentables
"$build/tools/gentables/falrenne_gentables" "$tmp/STCharacters.txt" "$tmp/TSCharacters.txt" \
  "$tmp/TWVariants.txt" "$tmp/TWVariantsRev.txt" "$tmp/Unihan_Variants.txt" \
  "$root/src/gamedata/gb_big5_tables.cpp"
