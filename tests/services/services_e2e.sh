#!/usr/bin/env bash
# The services as a player meets them: a rewarded video made ready, watched and rewarded, a coin
# pack bought from the store, the analytics file and the reminders of the start-up, all driven by
# harness commands with the clock pinned. Usage: services_e2e.sh path/to/morvil
set -u
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failures=0

check() {  # check DESCRIPTION PATTERN FILE
  if ! grep -qE -- "$2" "$3"; then
    echo "FAIL: $1 (no '$2' in $3)"
    failures=$((failures + 1))
  fi
}

printf 'kv set IS_LANGUAGE_SELECTED bool true\nquit\n' >"$work/first.txt"
cat >"$work/play.txt" <<'SCRIPT'
wait 3
ad ready rewarded
wait 0.5
tap-node rewardButton
wait 1
screenshot VIDEO
ad reward
wait 0.5
tap-node creditLabel
wait 0.5
tap-node buy
purchase failure coin_5
purchase success coin_5
purchase success coin_
wait 0.5
dump DUMP
reminders
quit
SCRIPT
sed -i "s|VIDEO|$work/video.png|; s|DUMP|$work/dump.json|" "$work/play.txt"
# 2023-11-14 12:00:00 UTC: the first reminder is due at 21:00 the same day.
opts=(--headless --data-dir "$work/data" --clock-us 1699963200000000 --seed 5)
"$game" "${opts[@]}" --script "$work/first.txt" >/dev/null 2>&1
TZ=UTC "$game" "${opts[@]}" --script "$work/play.txt" --events "$work/events.jsonl" >"$work/out.txt" 2>&1
code=$?
[[ $code -eq 0 ]] || { echo "FAIL: the run ended with $code"; cat "$work/out.txt" | head; failures=$((failures + 1)); }

check "the video was shown" '"event":"show","name":"rewarded"' "$work/events.jsonl"
check "the purchase was asked for" '"event":"requested","product":"coin_5"' "$work/events.jsonl"
check "the purchase was logged" '"logPurchase","args":\["4"\]' "$work/events.jsonl"
check "video, reward and one pack: 125 + 50 + 500" '"text": ?"675"' "$work/dump.json"
check "the analytics file holds the purchase" '"event":"logPurchase","value":4' "$work/data/analytics.jsonl"
check "reminder 1 at 21:00" '^reminder 1 due 1699995600 in [0-9]+ s: Let.s find new words' "$work/out.txt"
check "reminder 3 a week later" '^reminder 3 due 1700600400 in [0-9]+ s' "$work/out.txt"
check "the unknown product was logged" 'purchases: unknown product coin_$' "$work/out.txt"
[[ -s "$work/video.png" ]] || { echo "FAIL: no screenshot of the video"; failures=$((failures + 1)); }

if ((failures)); then exit 1; fi
echo "services e2e: all checks passed"
