#!/usr/bin/env bash
# The game started on asset and data folders where files it reads or replaces are FIFOs, links to
# /dev/zero or links to files that are not its own: it starts, plays and quits without hanging,
# and nothing outside its files is written. Usage: hostile_folders_test.sh path/to/morvil SOURCE_DIR
set -u
game="$1"
src="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The shipped assets, linked entry by entry, with configs, the word list and a sound replaced.
assets="$work/assets"
mkdir -p "$assets/res"
for entry in "$src"/res/*; do ln -s "$entry" "$assets/res/$(basename "$entry")"; done
rm "$assets/res/review_config.json" "$assets/res/products.json" "$assets/res/words_en.txt" "$assets/res/sounds" \
  "$assets/res/levels"
mkfifo "$assets/res/review_config.json"
ln -s /dev/zero "$assets/res/products.json"
mkfifo "$assets/res/words_en.txt"
mkdir -p "$assets/res/sounds" "$assets/res/levels/en"
for entry in "$src"/res/sounds/*; do ln -s "$entry" "$assets/res/sounds/$(basename "$entry")"; done
rm "$assets/res/sounds/success.mp3"
mkfifo "$assets/res/sounds/success.mp3"
ln -s "$src/res/levels/tr" "$assets/res/levels/tr"
for entry in "$src"/res/levels/en/*; do ln -s "$entry" "$assets/res/levels/en/$(basename "$entry")"; done

# The data folder: the game's own files and its temporary names taken by FIFOs and links.
data="$work/data"
mkdir -p "$data"
printf 'not yours' >"$work/victim"
mkfifo "$data/reminders.json" "$data/player.json.tmp"
ln -s "$work/victim" "$data/analytics.jsonl"
ln -s "$work/victim" "$data/reminders.json.tmp"
# The store's journal a FIFO (its open once blocked the start for good), the store itself a link
# to a place outside the data folder (the store and its log were once made there).
mkfifo "$data/store.sqlite-journal"
ln -s "$work/elsewhere/store.sqlite" "$data/store.sqlite"
mkdir -p "$work/elsewhere"

printf 'wait 2.6\ntap-node closeButton\nwait 0.6\ntrace HER\nwait 0.5\nbackground\nforeground\nquit\n' \
  >"$work/play.txt"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout -s KILL 60 "$game" --headless --assets "$assets" \
  --data-dir "$data" --lang en --script "$work/play.txt" >"$work/out.txt" 2>&1
code=$?
if [[ $code -ne 0 ]]; then
  echo "FAIL: the game on hostile folders exited $code (137: it hung)"
  tail -5 "$work/out.txt"
  failures=$((failures + 1))
fi
if [[ "$(cat "$work/victim")" != "not yours" ]]; then
  echo "FAIL: a file outside the game's own was written through a link"
  failures=$((failures + 1))
fi
if [[ -L "$data/player.json" || ! -f "$data/player.json" || -L "$data/reminders.json" ]]; then
  echo "FAIL: a file the game replaced became the link planted in its place"
  failures=$((failures + 1))
fi
if [[ -n "$(ls -A "$work/elsewhere")" || -L "$data/store.sqlite" || ! -f "$data/store.sqlite" ]]; then
  echo "FAIL: the store was made through the link planted in its place: $(ls -A "$work/elsewhere")"
  failures=$((failures + 1))
fi
if [[ "$(stat -c %a "$data/store.sqlite")" != 600 ]]; then
  echo "FAIL: the store is not the player's alone (mode $(stat -c %a "$data/store.sqlite"))"
  failures=$((failures + 1))
fi
if ! grep -q "analytics.jsonl is not a regular file\|cannot append to .*analytics.jsonl" "$work/out.txt"; then
  echo "FAIL: the analytics link was not refused with a log line"
  tail -5 "$work/out.txt"
  failures=$((failures + 1))
fi
echo "hostile folders: $failures failed"
[[ $failures -eq 0 ]]
