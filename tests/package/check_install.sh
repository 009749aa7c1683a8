#!/usr/bin/env bash
# Checks an installed game away from its source and build trees: the layout (programs, assets,
# menu entry, icons, manual pages, no test fixtures) and a headless run of the installed program,
# without --assets, from the launch to the game screen where it traces a word.
# usage: check_install.sh tree BUILD_DIR   (installs BUILD_DIR with cmake --install into a temporary prefix)
#        check_install.sh deb FILE.deb     (unpacks the package with dpkg-deb -x into a temporary root)
set -u
mode="${1:-}" from="${2:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

check() {  # check MESSAGE COMMAND...: counts a pass, or reports MESSAGE as a failure
  local message="$1"
  shift
  if "$@"; then passed=$((passed + 1)); else echo "FAIL: $message"; failures=$((failures + 1)); fi
}

case "$mode" in
  tree)
    root="$work/prefix"
    cmake --install "$from" --prefix "$root" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
    bin="$root/bin" ;;
  deb)
    root="$work/root"
    dpkg-deb -x "$from" "$root" || exit 1
    root="$root/usr"
    bin="$root/games" ;;
  *)
    echo "usage: check_install.sh tree BUILD_DIR | deb FILE.deb" >&2
    exit 2 ;;
esac
share="$root/share"

# ---- layout ----
check "programs installed" test -x "$bin/morvil" -a -x "$bin/morvil-levels"
check "assets under share/morvil" test -d "$share/morvil/res/levels" -a -f "$share/morvil/res/words_en.txt"
for size in 16 22 24 32 48 64 128 256 512; do
  check "icon ${size}x${size}" test -s "$share/icons/hicolor/${size}x${size}/apps/morvil.png"
done
check "scalable icon" test -s "$share/icons/hicolor/scalable/apps/morvil.svg"
check "manual page" test -s "$share/man/man6/morvil.6.gz"
if [[ $mode == deb ]]; then
  check "manual page names the package's data folder" zgrep -q "^\.I /usr/share/morvil/res/" "$share/man/man6/morvil.6.gz"
fi
entry="$share/applications/morvil.desktop"
for line in "Name=Morvil" "Exec=morvil" "Icon=morvil" "StartupWMClass=morvil" "Type=Application"; do
  check "menu entry has $line" grep -qx "$line" "$entry"
done
check "menu entry in the Game category" grep -qE "^Categories=(.*;)?Game;" "$entry"
# Only the sandbox's intact fixtures of res/test; no test program, no test script.
unexpected=$(cd "$root" && find . -path ./share/morvil/res/test -prune -o \( -name "*_tests" -o -name "*_test*" \
  -o -name "*.py" -o -name "tests" \) -print)
check "nothing of the test suite installed: $unexpected" test -z "$unexpected"
fixtures=$(ls "$share/morvil/res/test" | grep -E "corrupt|truncated|short|embedded")
check "no broken fixtures installed: $fixtures" test -z "$fixtures"

# ---- runs of the installed program ----
# The runs below are independent of each other, so they go side by side, each on its own data
# folder (a data folder takes one copy of the game at a time); their checks follow once all ended.
# From an empty folder, so nothing beside the working directory can stand in for the assets.
run="$work/run"
out="$work/out"
mkdir -p "$run" "$out"
headless() {  # headless NAME ARGS...: the installed game, headless, on the data folder of NAME
  (cd "$run" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin/morvil" --headless \
    --data-dir "$out/$1.data" "${@:2}")
}
printf 'wait 2.6\ntap-node closeButton\nwait 0.6\ntrace HER\nwait 0.5\nkv get gameDataEN_new\nquit\n' >"$work/play.txt"
(headless play --lang en --events "$out/play.jsonl" --script "$work/play.txt" >"$out/play.txt" 2>&1
  echo $? >"$out/play.code") &

# Every sandbox scene finds what it draws (the art scene lists the manifest's images).
scenes=$("$bin/morvil" --help | sed -n 's/^sandbox scenes://p')
for scene in $scenes; do
  printf 'dump %s/scene-%s.json\nquit\n' "$out" "$scene" >"$work/scene-$scene.txt"
  (headless "scene-$scene" --sandbox "$scene" --events "$out/scene-$scene.jsonl" --script "$work/scene-$scene.txt" \
    >/dev/null 2>&1
    echo $? >"$out/scene-$scene.code") &
done

# The level tool checks the installed levels and word lists by default; a second tree of links to
# the same files, with one level removed, shows that it misses it.
(cd "$run" && "$bin/morvil-levels" check >"$out/levels.txt" 2>&1) &
gap="$work/gap"
cp -al "$root" "$gap"
rm "$gap/share/morvil/res/levels/en/easy/level_820.json"
(cd "$run" && "$gap${bin#"$root"}/morvil-levels" check >"$out/gap.txt" 2>&1) &

# A program without its data folder says so at once.
mkdir -p "$work/lone/bin"
cp "$bin/morvil" "$work/lone/bin/"
(cd "$run" && SDL_VIDEODRIVER=offscreen "$work/lone/bin/morvil" --headless --script "$work/play.txt" >"$out/lone.txt" 2>&1
  echo $? >"$out/lone.code") &

# The window under a virtual X server: the class the menu entry names (also for a renamed copy
# of the program, which SDL would otherwise name after itself) and the game's icon.
window=false
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null; then
  window=true
  # Runs inside the virtual server: starts the game, finds its window by title, prints both properties.
  cat >"$work/window.sh" <<'SH'
SDL_AUDIODRIVER=dummy "$1" --data-dir "$2" >"$2/../window.txt" 2>&1 &
pid=$!
# Waits by the clock, not by a count of polls: a sanitizer build on a busy machine starts slowly.
end=$((SECONDS + 90))
while [ $SECONDS -lt $end ]; do
  id=$(xdotool search --name '^Morvil$' 2>/dev/null | head -1)
  [ -n "$id" ] && break
  sleep 0.02
done
# The icon is set once the GL context exists, a moment after the window appears.
while [ -n "$id" ] && [ $SECONDS -lt $end ]; do
  xprop -id "$id" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (' && break
  sleep 0.02
done
xprop -id "$id" WM_CLASS _NET_WM_ICON 2>&1 | head -2
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
SH
  mkdir -p "$out/window.data"
  cp "$bin/morvil" "$bin/renamed-game"
  timeout 120 xvfb-run -a bash "$work/window.sh" "$bin/renamed-game" "$out/window.data" >"$out/props.txt" &
fi
wait
rm -f "$bin/renamed-game"

code=$(cat "$out/play.code")
check "installed game ran (exit $code): $(tail -3 "$out/play.txt")" test "$code" -eq 0
check "installed game reached the game screen" grep -q '"type":"scene".*"name":"GameScene"' "$out/play.jsonl"
check "installed game took the traced word" grep -q '"file":"sounds/success.mp3"' "$out/play.jsonl"
check "installed game saved the traced word" grep -q '"HER"' "$out/play.txt"

for scene in $scenes; do
  code=$(cat "$out/scene-$scene.code")
  missing=$(grep '"type":"log".*"render: ' "$out/scene-$scene.jsonl" | head -3)
  check "sandbox $scene runs from the installed tree (exit $code): $missing" test "$code" -eq 0 -a -z "$missing"
done
sprites=$(grep -o '"type": *"Sprite"' "$out/scene-art.json" | wc -l)
check "the art sandbox shows the manifest's images ($sprites sprites)" test "$sprites" -ge 40

levels=$(tail -1 "$out/levels.txt")
check "morvil-levels checks the installed tree: $levels" test "$levels" = "check: no problems"
check "morvil-levels misses a level removed from the installed tree" \
  grep -q "/res/levels/en/easy: has no file for listed id 820" "$out/gap.txt"

code=$(cat "$out/lone.code")
lone=$(cat "$out/lone.txt")
check "program without assets: exit 1 and one clear error (got $code: $lone)" \
  test "$code" -eq 1 -a "$(grep -c "cannot find the game's assets" <<<"$lone")" -eq 1

if $window; then
  props=$(cat "$out/props.txt")
  check "window class is morvil: $props" grep -q 'WM_CLASS(STRING) = "morvil", "morvil"' <<<"$props"
  check "window shows the icon: $props" grep -q '_NET_WM_ICON(CARDINAL) = .*Icon (128 x 128)' <<<"$props"
else
  echo "install: no xvfb-run, xdotool or xprop (scripts/bootstrap --window): window class and icon not checked"
fi

echo "install ($mode): $passed passed, $failures failed"
[[ $failures -eq 0 ]]
