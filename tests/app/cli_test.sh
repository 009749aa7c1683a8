#!/usr/bin/env bash
# Command-line and harness contract of the game binary: exit codes and messages for good and bad
# input. Usage: cli_test.sh path/to/morvil
set -u
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

# expect CODE PATTERN -- ARGS...: runs the game, checks the exit code and that stderr+stdout match.
# Runs in the background (game launches dominate this script's time); settle waits for all the
# checks started so far and counts them, so checks that depend on earlier runs come after it.
morvil() { SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" "$@"; }
# judge GOT CODE PATTERN OUTPUT WHAT: "ok" when the exit code is CODE and the output matches.
judge() {
  if [[ $1 -ne $2 ]] || ! grep -qE -- "$3" <<<"$4"; then
    echo "FAIL: $5 -> exit $1 (wanted $2, output matching '$3')"
    head -5 <<<"$4"
  else
    echo "ok"
  fi
}
# A run given "$fresh" as its data folder gets a folder of its own: what it stores is read by no
# later check, so it need not wait for the runs on the shared folder "$data".
jobs_started=0
expect_pids=()
expect() {
  local code="$1" pattern="$2"
  shift 3
  jobs_started=$((jobs_started + 1))
  local result="$work/result.$jobs_started"
  local args=() arg
  for arg in "$@"; do
    [[ $arg == "$fresh" ]] && arg="$fresh.$jobs_started"
    args+=("$arg")
  done
  (
    # Runs on the shared data folder take turns: the game refuses a second copy on a folder in use.
    if [[ " $* " == *" $data "* ]]; then
      exec 9>"$work/data.lock"
      flock 9
    fi
    out=$(morvil "${args[@]}" 2>&1)
    judge $? "$code" "$pattern" "$out" "morvil $*"
  ) >"$result" &
  expect_pids+=("$!")
}
# background_check FUNCTION NAME...: runs FUNCTION beside the other checks; it writes the verdict
# of each check NAME to the file $1.NAME, which holds a failure until it does.
background_check() {
  jobs_started=$((jobs_started + 1))
  local result="$work/result.$jobs_started" name
  for name in "${@:2}"; do echo "FAIL: $1: $name not checked" >"$result.$name"; done
  "$1" "$result" >/dev/null 2>&1 &
  expect_pids+=("$!")
}
# Waits (up to a minute) until the file exists and has a line matching the pattern.
wait_for_line() {
  local _
  for _ in $(seq 3000); do grep -qE -- "$2" "$1" 2>/dev/null && return 0; sleep 0.02; done
  return 1
}
# Waits for the checks only, not for a game a test keeps running in the background.
settle() {
  [[ ${#expect_pids[@]} -gt 0 ]] && wait "${expect_pids[@]}"
  expect_pids=()
  for result in "$work"/result.*; do
    [[ -e "$result" ]] || continue
    if [[ "$(cat "$result")" == "ok" ]]; then passed=$((passed + 1)); else cat "$result"; failures=$((failures + 1)); fi
    rm -f "$result"
  done
}

printf 'wait 0.1\nquit\n' >"$work/ok.txt"
printf 'wait 0.1\n# a comment\n\nbogus 1 2\n' >"$work/bad.txt"
printf 'wait x\n' >"$work/badnum.txt"
printf 'tap-node nothing-here\n' >"$work/nonode.txt"
printf 'kv set answer int 42\nkv get answer\nkv set flag bool true\nkv get flag\nkv set word string hi\nkv get word\nquit\n' >"$work/kv.txt"
printf 'dump %s/dump.json\nquit\n' "$work" >"$work/dump.txt"
printf 'kv set big int 99999999999\n' >"$work/bigint.txt"
data="$work/data"
fresh="$work/fresh"

expect 0 "usage: morvil" -- --help
expect 0 "usage: morvil" -- -h
expect 0 "^morvil [0-9]+\.[0-9]+\.[0-9]+$" -- --version
expect 2 "unknown flag --bogus" -- --bogus
expect 2 "bad --frame" -- --frame 12by34
expect 2 "bad --frame" -- --frame 0x960
expect 2 "bad --lang" -- --lang de
expect 2 "needs a value" -- --seed
expect 2 "headless needs --script" -- --headless
expect 0 "" -- --headless --data-dir "$fresh" --script "$work/ok.txt"
expect 3 "bad.txt:4: unknown command bogus" -- --headless --data-dir "$fresh" --script "$work/bad.txt"
expect 3 "badnum.txt:1: not a number" -- --headless --data-dir "$fresh" --script "$work/badnum.txt"
expect 3 "nonode.txt:1: no node named" -- --headless --data-dir "$fresh" --script "$work/nonode.txt"
expect 3 "bigint.txt:1: bad value for int" -- --headless --data-dir "$fresh" --script "$work/bigint.txt"
expect 3 "cannot read script" -- --headless --data-dir "$fresh" --script "$work/missing.txt"
expect 0 "^42$" -- --headless --data-dir "$data" --script "$work/kv.txt"
expect 0 "^hi$" -- --headless --data-dir "$data" --script "$work/kv.txt"

# Bounds and leftovers of the harness: each is an error naming the line, never a silent success.
mkdir -p "$work/folder"
while IFS='|' read -r name line pattern; do
  printf '%s\n' "$line" >"$work/$name.txt"
  expect 3 "$name.txt:1: $pattern" -- --headless --data-dir "$fresh" --script "$work/$name.txt"
done <<ROWS
wait_forever|wait 1e30|expects a time from 0
drag_far|drag 0 0 1e30 0|coordinate out of range
tap_far|tap -1e9 5|coordinate out of range
quit_extra|quit now|takes no arguments
background_extra|background 5|takes no arguments
foreground_extra|foreground x|takes no arguments
set_file_folder|kv set-file key $work/folder|cannot read
ROWS
expect 3 "cannot read script" -- --headless --data-dir "$fresh" --script "$work/folder"
expect 2 "data-dir needs a folder name" -- --headless --data-dir "" --script "$work/ok.txt"
expect 2 "script needs a file name" -- --headless --data-dir "$fresh" --script ""
expect 2 "bad --clock-us" -- --headless --data-dir "$fresh" --clock-us 9223372036854775807 --script "$work/ok.txt"
expect 0 "" -- --headless --data-dir "$fresh" --clock-us 253402300799999999 --script "$work/ok.txt"
if [[ -w /dev/full ]]; then
  expect 3 "could not write all events to /dev/full" -- --headless --data-dir "$fresh" --events /dev/full \
    --script "$work/ok.txt"
fi

# The splash moves on at once with --skip-splash: the first start's language pane is there from
# the first line, where without the flag the splash still shows.
printf 'tap-node closeButton\nquit\n' >"$work/pane.txt"
expect 0 "" -- --headless --skip-splash --data-dir "$fresh" --script "$work/pane.txt"
expect 3 "pane.txt:1: no node named closeButton" -- --headless --data-dir "$fresh" --script "$work/pane.txt"

# Without a display a windowed run says so instead of running unseen.
expect 1 "cannot open a window" -- --data-dir "$fresh"

# A data directory that cannot be used is refused clearly.
touch "$work/file"
expect 1 "cannot use data directory .*/file/sub: Not a directory" -- --headless --data-dir "$work/file/sub" \
  --script "$work/ok.txt"

# The dump of a 720x1440 frame shows the launch's screen set-up.
expect 0 "" -- --headless --frame 720x1440 --data-dir "$fresh" --script "$work/dump.txt"

# hold DIR KEY TYPE VALUE: starts a run on DIR that stores VALUE under KEY, reads it back (line 2)
# and then waits (line 3) until stopped; returns once the value was read back, so it is stored.
# The run's output goes to $work/KEY.out, its pid to held.
hold() {
  printf 'kv set %s %s %s\nkv get %s\nwait 100000\nquit\n' "$2" "$3" "$4" "$2" >"$work/$2.txt"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout -s KILL 120 "$game" --headless --data-dir "$1" \
    --script "$work/$2.txt" >"$work/$2.out" 2>&1 &
  held=$!
  wait_for_line "$work/$2.out" "^$4\$"
}

# Ctrl-C or SIGTERM stops a headless run at once, with the shell's code for an interrupted command,
# and what the run stored so far is kept.
interrupted() {
  local dir="$work/interrupted" out
  hold "$dir" before int 7
  kill -TERM "$held"
  wait "$held"
  # The signal came after the value was read back, during line 2 or 3.
  judge $? 130 "before.txt:[23]: interrupted" "$(cat "$work/before.out")" "SIGTERM during a headless run" \
    >"$1.signal"
  printf 'kv get before\nquit\n' >"$work/before_kept.txt"
  out=$(morvil --headless --data-dir "$dir" --script "$work/before_kept.txt" 2>&1)
  judge $? 0 "^7$" "$out" "the value stored before SIGTERM" >"$1.kept"
}
background_check interrupted signal kept

# A second copy of the game on a data folder in use is refused with a message, and changes nothing.
second_copy() {
  local dir="$work/owned" out
  hold "$dir" owner string first
  printf 'kv set owner string second\nquit\n' >"$work/second.txt"
  out=$(morvil --headless --data-dir "$dir" --script "$work/second.txt" 2>&1)
  # The holder is named by its process id (the game under timeout).
  judge $? 1 "another copy of the game \\(process $(ps -o pid= --ppid "$held" | tr -d ' ')\\) is using the data folder" \
    "$out" "a second copy" >"$1.refused"
  kill -TERM "$held"
  wait "$held"
  printf 'kv get owner\nquit\n' >"$work/owner_kept.txt"
  out=$(morvil --headless --data-dir "$dir" --script "$work/owner_kept.txt" 2>&1)
  judge $? 0 "^first$" "$out" "the first copy's value after the second was refused" >"$1.kept"
}
background_check second_copy refused kept

# SIGTERM at the very start, before the window system has started: the run still ends as any
# interrupted run does. The lock file gets its process id first thing after the data folder.
early_signal() {
  local dir="$work/early" code
  mkdir -p "$dir"
  printf 'wait 30\nquit\n' >"$work/early.txt"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout -s KILL 60 "$game" --headless --data-dir "$dir" \
    --script "$work/early.txt" >"$work/early.out" 2>&1 &
  local runner=$! pid=""
  for _ in $(seq 3000); do
    pid=$(ps -o pid= --ppid "$runner" | tr -d ' ')
    [[ -n $pid && -s "$dir/.lock" ]] && break
    sleep 0.001
  done
  kill -TERM "$pid"
  wait "$runner"
  code=$?
  judge "$code" 130 "" "$(cat "$work/early.out")" "SIGTERM right after the start" >"$1.early"
}
background_check early_signal early
settle

if ! python3 - "$work/dump.json" <<'PY'; then failures=$((failures + 1)); else passed=$((passed + 1)); fi
import json, sys
d = json.load(open(sys.argv[1]))["view"]
ok = d["frame"] == [720, 1440] and d["design"] == [540, 1080] and d["contentScale"] == 1.5 \
    and d["searchPaths"][0] == "res/2x/"
if not ok:
    print("FAIL: dump view", d)
sys.exit(0 if ok else 1)
PY

# A value set in one run is there in the next.
printf 'kv get answer\nquit\n' >"$work/kv2.txt"
expect 0 "^42$" -- --headless --data-dir "$data" --script "$work/kv2.txt"
settle

# The progress file: saved from one data folder, loaded into another; a bad file changes nothing.
expect 0 "progress saved to $work/progress.json" -- --data-dir "$data" --export-progress "$work/progress.json"
expect 2 "cannot go together" -- --export-progress a --import-progress b
expect 2 "needs a file name" -- --import-progress ""
settle
printf '{"game": "morvil", "progressFormat": 1, "credit": -5, "store": {}}' >"$work/bad-progress.json"
expect 1 "cannot read the progress file" -- --data-dir "$work/moved" --import-progress "$work/missing.json"
settle
expect 1 "coin balance is missing or out of range; nothing was changed" -- --data-dir "$work/moved" \
  --import-progress "$work/bad-progress.json"
settle
expect 0 "progress loaded from" -- --data-dir "$work/moved" --import-progress "$work/progress.json"
settle
expect 0 "^42$" -- --headless --data-dir "$work/moved" --script "$work/kv2.txt"
settle

echo "cli: $passed passed, $failures failed"
[[ $failures -eq 0 ]]
