#!/bin/sh
# A level saved by the design screen, unscrambled by morvil-levels, passes `check` when it was
# marked playable and fails it when nothing was marked.
# Usage: level_roundtrip.sh GAME_TESTS MORVIL_LEVELS SOURCE_DIR
set -eu
game_tests=$1 levels=$2 src=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

MORVIL_DESIGN_EXPORT_DIR=$out "$game_tests" \
  --gtest_filter='DesignTest.ExportsAPlayableAndAnEmptyLevelFromTheShippedList' >/dev/null

for kind in playable empty; do
  "$levels" unscramble "$out/$kind/level_812.json" "$out/$kind.json"
done
head -c 1 "$out/playable.json" | grep -q '{' || { echo "unscrambled file is not JSON"; exit 1; }

"$levels" check --res "$src/res" --lang tr "$out/playable.json"
if "$levels" check --res "$src/res" --lang tr "$out/empty.json" >"$out/empty.log" 2>&1; then
  echo "check accepted a level without target words"; exit 1
fi
echo "round trip: playable level accepted, empty level refused"
