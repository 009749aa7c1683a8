#!/bin/bash
# Synthesises the seven sound effects with sox and encodes them with lame.
# One soft bell-like voice for every effect keeps them a family. sox runs with -R (fixed seed)
# and lame with fixed options and no tags, so a rerun gives the same bytes.
# usage: sounds.sh OUT_DIR
set -euo pipefail
out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
rate=44100
sx() { sox -R -V1 "$@"; }
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }

# note NAME FREQ SECONDS GAIN_DB: a plucked tone with a sine under it, gentle attack, long tail.
note() {
  sx -n -r $rate -c 1 "$work/$1.wav" synth "$3" pluck "$2" synth "$3" sine mix "$2" \
    fade q 0.005 "$3" "$(calc "$3 * 0.8")" gain "$4"
}
# at FILE SECONDS: FILE delayed by SECONDS (for mixing notes into chords and runs).
at() { sx "$work/$1.wav" "$work/$1_at.wav" pad "$2"; echo "$work/$1_at.wav"; }
# finish NAME FILES...: mix, shape, normalise to a calm peak and encode.
finish() {
  local name=$1; shift
  if [ $# -gt 1 ]; then sx -m "$@" "$work/$name.mix.wav"; else cp "$1" "$work/$name.mix.wav"; fi
  # Room for the reverb's tail, then a short fade so the last sample is silence.
  sx "$work/$name.mix.wav" "$work/$name.rev.wav" pad 0 0.2 highpass 120 lowpass 7000 reverb 20 50 60 norm -3
  sx "$work/$name.rev.wav" "$work/$name.final.wav" \
    fade q 0.002 "$(soxi -D "$work/$name.rev.wav")" 0.08
  lame --quiet --noreplaygain -m m -b 96 --resample 44.1 -q 2 \
    "$work/$name.final.wav" "$out/$name.mp3"
}

# touch: one short high tick.
note touch 1760 0.09 -6
finish touch "$work/touch.wav"

# success: a bright rising third and fifth.
note s1 1046.5 0.25 -6; note s2 1318.5 0.25 -6; note s3 1568 0.45 -4
finish success "$work/s1.wav" "$(at s2 0.07)" "$(at s3 0.14)"

# already: the same soft tone twice, neither good nor bad news.
note a1 880 0.16 -6; note a2 880 0.22 -7
finish already "$work/a1.wav" "$(at a2 0.13)"

# failure: a low, falling pair; mellow so a miss never stings.
note f1 392 0.2 -4; note f2 293.7 0.35 -4
sx "$work/f2.wav" "$work/f2s.wav" lowpass 1500
finish failure "$work/f1.wav" "$(at f2s 0.14)"

# shuffle: a soft swoosh of filtered noise sweeping up and down.
sx -n -r $rate -c 1 "$work/sw.wav" synth 0.38 pinknoise band -n 1800 1200 \
  fade h 0.12 0.38 0.2 gain -8 tremolo 18 30
finish shuffle "$work/sw.wav"

# win: a short arpeggio that lands on a full chord.
note w1 523.25 0.3 -6; note w2 659.25 0.3 -6; note w3 783.99 0.3 -6
note w4 1046.5 0.9 -5; note w5 1318.5 0.9 -8; note w6 1568 0.9 -8
finish win "$work/w1.wav" "$(at w2 0.11)" "$(at w3 0.22)" \
  "$(at w4 0.33)" "$(at w5 0.36)" "$(at w6 0.39)"

# wheel_of_fortune: ratchet ticks that slow down as the wheel settles; they run for the whole
# 6.5 s spin (4.5 s of turns and 2 s to the stop), so the last tick falls as the wheel stops.
sx -n -r $rate -c 1 "$work/tick.wav" synth 0.025 pluck 2200 synth 0.025 sine mix 1100 \
  fade q 0.001 0.025 0.02 gain -4
parts=()
t=0.041
for i in $(seq 1 40); do
  sx "$work/tick.wav" "$work/tick_$i.wav" pad 0 "$(calc "$t - 0.025")"
  parts+=("$work/tick_$i.wav")
  t=$(calc "$t * 1.06")
done
sx "${parts[@]}" "$work/ticks.wav"
finish wheel_of_fortune "$work/ticks.wav"
