#!/usr/bin/env bash
# Remakes every sound of the game in assets/sounds/: effects and music synthesised with sox,
# voice lines spoken by espeak-ng, all levelled to one loudness and encoded to Ogg Vorbis.
# Repeatable: sox runs with a fixed random seed, so the same tools give the same files.
#
#   tools/sounds/make-sounds.sh [output-dir]     (default: assets/sounds)
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/assets/sounds}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out/effects" "$out/voice" "$out/music"

RATE=44100
TARGET_RMS_DB=-20   # every clip is levelled to this RMS...
PEAK_LIMIT_DB=-1    # ...unless that would push its peak above this

sx() { sox -R -V1 "$@"; }
tone() { sx -n -r $RATE -c 1 "$@"; }   # tone <file> synth ...

# Levels a clip to the common loudness, keeping its peak below the limit, and encodes it.
finish() {
    local in="$1" dest="$2"
    local stats rms peak gain
    stats="$(sox "$in" -n stats 2>&1)"
    rms="$(awk '/^RMS lev dB/ {print $4}' <<<"$stats")"
    peak="$(awk '/^Pk lev dB/ {print $4}' <<<"$stats")"
    gain="$(awk -v t=$TARGET_RMS_DB -v l=$PEAK_LIMIT_DB -v r="$rms" -v p="$peak" \
        'BEGIN { g = t - r; if (p + g > l) g = l - p; printf "%.2f", g }')"
    sx "$in" -C 5 "$dest" gain "$gain"
    echo "  $(basename "$dest"): $(soxi -D "$dest") s, gain $gain dB"
}

# ---------------------------------------------------------------- effects
echo "effects"
e="$work/e"
mkdir -p "$e"

tone "$e/click.wav" synth 0.035 sine 2200 synth 0.035 sine amod 60 fade 0 0.035 0.03
finish "$e/click.wav" "$out/effects/buttonClick.ogg"

# Two soft steps in 0.8 s; each step starts and ends in silence, so the loop has no seam.
tone "$e/step.wav" synth 0.09 brownnoise lowpass 500 fade q 0.005 0.09 0.07
tone "$e/gap.wav" trim 0 0.31
sx "$e/step.wav" "$e/gap.wav" "$e/step.wav" "$e/gap.wav" "$e/steps.wav"
finish "$e/steps.wav" "$out/effects/footSteps.ogg"

tone "$e/sw1.wav" synth 0.35 sine 2400-3600 fade 0 0.35 0.3
tone "$e/sw2.wav" synth 0.35 whitenoise highpass 4000 fade 0 0.35 0.33 vol 0.3
sx -m "$e/sw1.wav" "$e/sw2.wav" "$e/switch.wav"
finish "$e/switch.wav" "$out/effects/switchWeapon.ogg"

tone "$e/sel1.wav" synth 0.08 square 660 fade 0 0.08 0.02
tone "$e/sel2.wav" synth 0.12 square 990 fade 0 0.12 0.08
sx "$e/sel1.wav" "$e/sel2.wav" "$e/select.wav" lowpass 3000
finish "$e/select.wav" "$out/effects/weaponSelection.ogg"

tone "$e/p1.wav" synth 0.14 brownnoise lowpass 600 fade q 0.002 0.14 0.12
tone "$e/p2.wav" synth 0.14 sine 110-55 fade q 0.002 0.14 0.12
sx -m "$e/p1.wav" "$e/p2.wav" "$e/punch.wav"
finish "$e/punch.wav" "$out/effects/punch.ogg"

tone "$e/k1.wav" synth 0.22 brownnoise lowpass 400 fade q 0.004 0.22 0.18
tone "$e/k2.wav" synth 0.22 sine 80-40 fade q 0.004 0.22 0.18
sx -m "$e/k1.wav" "$e/k2.wav" "$e/kick.wav"
finish "$e/kick.wav" "$out/effects/kick.ogg"

tone "$e/jump.wav" synth 0.32 pinknoise sinc 300-2500 fade q 0.08 0.32 0.2
finish "$e/jump.wav" "$out/effects/jump.ogg"

tone "$e/defend.wav" synth 0.4 sine 1250 sine 2630 sine 3710 fade p 0 0.4 0.38
finish "$e/defend.wav" "$out/effects/defend.ogg"

tone "$e/s1n.wav" synth 0.06 whitenoise highpass 2000 fade 0 0.06 0.05
tone "$e/s1r.wav" synth 0.45 sine 1800 sine 2950 fade p 0 0.45 0.43 vol 0.6
sx -m "$e/s1n.wav" "$e/s1r.wav" "$e/sword1.wav"
finish "$e/sword1.wav" "$out/effects/swordHit01.ogg"
tone "$e/s2n.wav" synth 0.06 whitenoise highpass 1500 fade 0 0.06 0.05
tone "$e/s2r.wav" synth 0.5 sine 1400 sine 2330 fade p 0 0.5 0.48 vol 0.6
sx -m "$e/s2n.wav" "$e/s2r.wav" "$e/sword2.wav"
finish "$e/sword2.wav" "$out/effects/swordHit02.ogg"

# A heavy gate: a creaking grind, then the bang of the bars.
tone "$e/creak.wav" synth 0.9 sawtooth 70 tremolo 11 90 lowpass 900 fade 0.1 0.9 0.1
tone "$e/bang.wav" synth 0.5 brownnoise lowpass 300 fade q 0.003 0.5 0.45
sx "$e/creak.wav" "$e/bang.wav" "$e/gate.wav"
finish "$e/gate.wav" "$out/effects/closedDoor.ogg"

tone "$e/shuriken.wav" synth 0.26 whitenoise sinc 2500-7000 tremolo 40 60 fade q 0.03 0.26 0.2
finish "$e/shuriken.wav" "$out/effects/surrikenThrow.ogg"

tone "$e/twang.wav" synth 0.45 pluck A2 fade 0 0.45 0.3
tone "$e/whiz.wav" synth 0.45 pinknoise sinc 1500-5000 fade q 0.05 0.45 0.35 vol 0.4
sx -m "$e/twang.wav" "$e/whiz.wav" "$e/release.wav"
finish "$e/release.wav" "$out/effects/arrowRelease.ogg"

tone "$e/ah1.wav" synth 0.16 brownnoise lowpass 800 fade q 0.002 0.16 0.14
tone "$e/ah2.wav" synth 0.16 sine 420 fade p 0 0.16 0.15 vol 0.5
sx -m "$e/ah1.wav" "$e/ah2.wav" "$e/arrowhit.wav"
finish "$e/arrowhit.wav" "$out/effects/arrowHit.ogg"

tone "$e/c1.wav" synth 0.12 sine 1320 fade 0 0.12 0.06
tone "$e/c2.wav" synth 0.3 sine 1980 fade 0 0.3 0.28
sx "$e/c1.wav" "$e/c2.wav" "$e/pick.wav"
finish "$e/pick.wav" "$out/effects/itemPick.ogg"

tone "$e/type.wav" synth 0.025 whitenoise bandpass 3500 1000h fade 0 0.025 0.02
finish "$e/type.wav" "$out/effects/letterTyping.ogg"

# ---------------------------------------------------------------- voices
echo "voices"
v="$work/v"
mkdir -p "$v"

# say <file> <voice> <speed> <pitch> <text> [extra sox effects...]
say() {
    local file="$1" voice="$2" speed="$3" pitch="$4" text="$5"
    shift 5
    espeak-ng -v "$voice" -s "$speed" -p "$pitch" -w "$v/raw.wav" "$text"
    sx "$v/raw.wav" -r $RATE -c 1 "$v/$file.wav" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% \
        reverse "$@"
    finish "$v/$file.wav" "$out/voice/$file.ogg"
}

say gotHit01 en+m3 200 35 "Ugh!"
say gotHit02 en+m1 220 45 "Argh!"
say gotHit03 en+m7 200 30 "Oof!"
say death01 en+m3 90 25 "Aaaargh!" tremolo 6 30
say death02 en+m1 80 30 "Noooo!" tremolo 5 25
say death03 en+m7 100 20 "Ahhhh..." tremolo 4 30
say helpUs en+f3 150 70 "Help us!"
say helpMe en+m2 150 55 "Help me!"
say terrifiedFemale en+f4 120 99 "Aaaaah! Help!" tremolo 9 40
say terrifiedMale en+m4 120 70 "Aaaaah! Run!" tremolo 8 40
say alert01 en+m3 170 35 "There he is!"
say alert02 en+m1 170 30 "Intruder!"
say alert03 en+m7 160 40 "Stop right there!"
say alert04 en+m3 180 30 "Get him!"
say fight01 en+m3 210 40 "Hyah!"
say fight02 en+m1 180 35 "Take this!"
say fight03 en+m7 220 45 "Hah!"

# ---------------------------------------------------------------- music
echo "music"
m="$work/m"
mkdir -p "$m"

# A line of notes, each `beat` seconds (a "-" holds silence). Every note fades in and out
# inside its own beat, so a loop of whole bars joins without a click.
line() {
    local file="$1" beat="$2" voice="$3"
    shift 3
    local parts=() i=0
    for n in "$@"; do
        local f="$m/n$i.wav"
        if [ "$n" = "-" ]; then
            sx -n -r $RATE -c 1 "$f" trim 0 "$beat"
        else
            sx -n -r $RATE -c 1 "$f" synth "$beat" $voice "$n" fade q 0.01 "$beat" "$(awk -v b="$beat" 'BEGIN{print b*0.6}')"
        fi
        parts+=("$f")
        i=$((i + 1))
    done
    sx "${parts[@]}" "$m/$file.wav"
    rm -f "${parts[@]}"
}

# Repeats a list of notes n times.
rep() {
    local n="$1"
    shift
    for ((k = 0; k < n; k++)); do echo "$@"; done
}

# stereo <out> <left> <right>: two mono layers placed slightly apart.
stereo() { sx -M "$2" "$3" "$1"; }

# Menu: a calm koto-like line over a held drone, 16 bars of 1 s.
line menuLead 0.5 pluck $(rep 2 E4 F4 A4 B4 C5 B4 A4 F4 E4 - A3 B3 C4 B3 A3 - E4 F4 A4 B4 C5 E5 C5 B4 A4 F4 E4 - B3 - A3 -)
line menuDrone 4 "sine" $(rep 2 A2 F2 E2 A2)
sx -m "$m/menuLead.wav" -v 0.5 "$m/menuDrone.wav" "$m/menuMix.wav"
stereo "$m/menu.wav" "$m/menuMix.wav" "$m/menuLead.wav"
finish "$m/menu.wav" "$out/music/menu.ogg"

# Game play: taiko pulse and a tense ostinato, 16 s.
line gpLead 0.25 pluck $(rep 4 E3 - F3 E3 A3 - B3 A3 E3 - F3 E3 C4 B3 A3 F3)
tone "$m/hit.wav" synth 0.5 sine 70-45 fade q 0.003 0.5 0.45
sx -n -r $RATE -c 1 "$m/rest.wav" trim 0 0.5
taiko=()
for ((b = 0; b < 32; b++)); do
    if ((b % 4 == 3)); then taiko+=("$m/rest.wav"); else taiko+=("$m/hit.wav"); fi
done
sx "${taiko[@]}" "$m/taiko.wav"
cp "$m/gpLead.wav" "$m/gpLead16.wav"
sx -m -v 0.7 "$m/gpLead16.wav" "$m/taiko.wav" "$m/gpMix.wav"
stereo "$m/gameplay.wav" "$m/gpMix.wav" "$m/gpMix.wav"
finish "$m/gameplay.wav" "$out/music/gamePlay.ogg"

# Dialogs: a soft suspended pad, 12 s.
line dlgA 3 "sine" A3 F3 E3 F3
line dlgB 3 "sine" E4 C4 B3 C4
line dlgC 0.75 pluck $(rep 4 - A4 - E4)
sx -m "$m/dlgA.wav" "$m/dlgB.wav" -v 0.6 "$m/dlgC.wav" "$m/dlgMix.wav"
stereo "$m/dialog.wav" "$m/dlgMix.wav" "$m/dlgB.wav"
finish "$m/dialog.wav" "$out/music/dialogSwitch.ogg"

# Cut scenes: slow, low and dark, 12 s.
line csLow 2 "sawtooth" E2 E2 F2 F2 E2 B1
line csHigh 1 pluck B3 - C4 - A3 - B3 - F3 - E3 -
sx "$m/csLow.wav" "$m/csLowF.wav" lowpass 600
sx -m "$m/csLowF.wav" "$m/csHigh.wav" "$m/csMix.wav"
stereo "$m/cutscene.wav" "$m/csMix.wav" "$m/csHigh.wav"
finish "$m/cutscene.wav" "$out/music/cutScene.ogg"

# Level complete: a rising flourish that ends on a held chord (plays once).
line winLead 0.2 pluck A3 B3 C4 E4 F4 A4 B4 C5 E5
line winChord 2.5 pluck A4
line winChord2 2.5 pluck E5
sx -m "$m/winChord.wav" "$m/winChord2.wav" "$m/winEnd.wav"
sx "$m/winLead.wav" "$m/winEnd.wav" "$m/winMono.wav" fade 0 0 0.8
stereo "$m/win.wav" "$m/winMono.wav" "$m/winMono.wav"
finish "$m/win.wav" "$out/music/levelSuccess.ogg"

# Level failed: a falling line to a low drone (plays once).
line failLead 0.35 pluck E4 C4 B3 A3 F3 E3
line failEnd 2.5 sawtooth E2
sx "$m/failEnd.wav" "$m/failEndF.wav" lowpass 500
sx "$m/failLead.wav" "$m/failEndF.wav" "$m/failMono.wav" fade 0 0 1.2
stereo "$m/fail.wav" "$m/failMono.wav" "$m/failMono.wav"
finish "$m/fail.wav" "$out/music/levelFail.ogg"

echo "done: $out"
