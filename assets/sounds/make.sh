#!/usr/bin/env bash
# Rebuilds every sound the app plays from nothing but sox, espeak-ng and oggenc:
# the UI click, the effect cues, the music loop and the voice clips of every
# language found in voices/. Writes into ../../resources (Sounds/ and the voice clips).
#
# Voice clips: one file voices/<code>.txt per language, "key = value" lines with
#   voice = <espeak-ng voice>   good_girl = ...   120_chapter4 = ...   1_chapter5 = ...
# A translator only adds that file; each clip is fitted to its length here.
# Language code -> espeak-ng voice:
#   eng en-gb   rus ru   esp es   port pt   cze cs   ger de   fra fr-fr
#   tur tr      ita it   fa  fa   pl  pl    id  id   el  el   ro  ro
#
# Reruns are byte-identical: sox always runs with -R (fixed dither and noise seeds),
# oggenc gets a serial derived from the file name, and every "random" choice comes
# from one seeded generator living in this shell (never called inside $(...), where
# its state would be lost). Intermediates are 16-bit mono at one rate throughout,
# so nothing is ever resampled.
set -euo pipefail
export LC_ALL=C

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
RES=$HERE/../../resources
SND=$RES/Sounds
RATE=22050
for tool in sox espeak-ng oggenc cksum; do
    command -v "$tool" >/dev/null || { echo "make.sh: $tool is missing" >&2; exit 1; }
done
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
mkdir -p "$SND"

# ---------------------------------------------------------------- helpers

# Seeded generator: a 31-bit LCG. Each sound reseeds, so editing one leaves the others alone.
seed() { SEED=$1; }
rnd() { SEED=$(( (SEED * 1103515245 + 12345) % 2147483648 )); }
# N = integer in [$1, $2]
irand() { rnd; N=$(( $1 + (SEED >> 8) % ($2 - $1 + 1) )); }
# S = $1 milliseconds written as seconds
sec() { printf -v S '%d.%03d' $(( $1 / 1000 )) $(( $1 % 1000 )); }

# syn NAME SYNTH-ARGS... [EFFECTS...]: synthesise a sketch (mono, 16 bit, RATE).
# A mono synth takes one generator; partials are added by chaining "synth 0 TYPE mix F",
# each stage giving (what was there + the new one) / 2.
syn() { local n=$1; shift; sox -R -r $RATE -c 1 -n -b 16 "$T/$n.wav" synth "$@"; }
# fx IN OUT EFFECTS...
fx() { local i=$1 o=$2; shift 2; sox -R "$T/$i.wav" -b 16 "$T/$o.wav" "$@"; }
# mix OUT W1 IN1 [W2 IN2 ...] [-- EFFECTS...]: weighted sum; shorter inputs end in silence
mix() {
    local o=$1 a=() n=0; shift
    while (($#)) && [[ $1 != -- ]]; do a+=(-v "$1" "$T/$2.wav"); n=$((n + 1)); shift 2; done
    (($#)) && shift
    if ((n > 1)); then sox -R -m "${a[@]}" -b 16 "$T/$o.wav" "$@"
    else sox -R "${a[@]}" -b 16 "$T/$o.wav" "$@"; fi
}
# join OUT IN...: one after another
join() { local o=$1 a=(); shift; for n; do a+=("$T/$n.wav"); done; sox -R "${a[@]}" -b 16 "$T/$o.wav"; }
# cut IN OUT SECONDS [FADE]: exactly SECONDS long (silence added or audio cut), with a
# linear FADE at the end. A call of its own, so the input's length is known exactly.
cut() {
    local want have e
    want=$(awk -v s="$3" -v r=$RATE 'BEGIN { printf "%d", s * r + 0.5 }')
    have=$(sox --i -s "$T/$1.wav")
    if ((have < want)); then e=(pad 0 $((want - have))s); else e=(trim 0 ${want}s); fi
    sox -R "$T/$1.wav" -b 16 "$T/$2.wav" "${e[@]}" ${4:+fade t 0 "$3" "$4"}
}
# dec LEN: a struck envelope (2 ms rise, then a fall steepening like a decay) as fade effects
dec() { echo "fade h 0.002 $1 $1 fade t 0 $1 $1 fade t 0 $1 $1"; }
# ogg DEST QUALITY IN [EFFECTS...]: final level, then Vorbis with a serial fixed by the name.
# Effects peak at -2 dBFS or lower: Vorbis overshoots on sharp attacks.
ogg() {
    local dest=$1 q=$2 i=$3 c; shift 3
    sox -R "$T/$i.wav" -b 16 "$T/_ship.wav" "$@"
    c=$(printf '%s' "${dest##*/}" | cksum)
    oggenc -Q -s "${c%% *}" -q "$q" -o "$dest" "$T/_ship.wav"
}
# wav DEST IN [EFFECTS...]: very short sounds, where Vorbis headers would outweigh the audio
wav() { local dest=$1 i=$2; shift 2; sox -R "$T/$i.wav" -b 16 --comment "" "$dest" "$@"; }

# ---------------------------------------------------------------- click
# A muted tap: a falling sine blip over a tiny noise tick, 40 ms.
seed 11
syn ck_tone 0.04 sine 1500:620 gain -6 $(dec 0.04)
syn ck_tick 0.006 whitenoise gain -6 highpass 1800 $(dec 0.006)
mix ck 0.7 ck_tone 0.25 ck_tick -- lowpass 5000
wav "$SND/click.wav" ck norm -6

# ---------------------------------------------------------------- knock
# Three heavy, deliberate blows on a wooden flat door, heard from inside the hallway.
seed 22
knock=()
for k in 1 2 3; do
    irand 0 12; f=$((108 + N))
    syn kn${k}_t 0.34 sine $f:52 gain -6 $(dec 0.34)
    irand 0 20; f=$((196 + N))
    syn kn${k}_p 0.2 sine $f:$((f - 30)) gain -6 $(dec 0.2)
    syn kn${k}_q 0.12 sine 523 synth 0 sine mix 347 gain -6 $(dec 0.12)
    syn kn${k}_n 0.1 whitenoise gain -6 lowpass 1400 lowpass 900 $(dec 0.1)
    mix kn$k 0.42 kn${k}_t 0.2 kn${k}_p 0.08 kn${k}_q 0.28 kn${k}_n
    knock+=(kn$k)
done
# blows at 0.08, 0.77 and 1.41 s, the last one hardest
fx kn1 kn1p pad 0.08
fx kn2 kn2p pad 0.77
fx kn3 kn3p pad 1.41
mix knock 0.3 kn1p 0.3 kn2p 0.36 kn3p -- pad 0 0.8 reverb 30 60 45 100 4 highpass 35
cut knock knock2 2.5 0.4
ogg "$SND/knock.ogg" 1 knock2 norm -2

# ---------------------------------------------------------------- lock
# A key turning the cylinder: a scraping ratchet of pins, the cam's click, the bolt's clack.
seed 33
pins=(); t=60
for i in 1 2 3 4 5 6 7; do
    irand 40 85; sec $N
    irand 2200 3600
    syn lk_p$i 0.014 whitenoise gain -6 bandpass $N 1.5q $(dec 0.014) pad $S
    pins+=(lk_p$i)
done
join lk_pins "${pins[@]}"
syn lk_scr 0.6 whitenoise gain -6 bandpass 2900 1q tremolo 17 70 fade t 0.08 0.6 0.25 gain -8
syn lk_clk_n 0.005 whitenoise gain -6 highpass 2500 $(dec 0.005)
syn lk_clk_r 0.05 sine 4720 synth 0 sine mix 3150 gain -6 $(dec 0.05)
mix lk_clk 0.5 lk_clk_n 0.45 lk_clk_r -- pad 0.68
syn lk_bolt_t 0.09 sine 190:105 gain -6 $(dec 0.09)
syn lk_bolt_n 0.05 whitenoise gain -6 lowpass 2600 $(dec 0.05)
syn lk_bolt_r 0.22 sine 2710 synth 0 sine mix 1893 synth 0 sine mix 1260 gain -6 $(dec 0.22)
mix lk_bolt 0.45 lk_bolt_t 0.35 lk_bolt_n 0.18 lk_bolt_r -- pad 0.95
mix lock 0.3 lk_pins 0.12 lk_scr 0.2 lk_clk 0.35 lk_bolt -- pad 0 0.5 reverb 20 50 30 100 2
cut lock lock2 1.5 0.25
ogg "$SND/lock.ogg" 1 lock2 norm -2

# ---------------------------------------------------------------- police
# Two sirens passing in the street far below: a wail and a two-tone, each dropping in
# pitch as it passes (Doppler) at its loudest, band-limited by distance, echoed by the
# buildings.
seed 44
# wail: up 1000 cents and down again, periods slightly uneven
b=(); while ((${#b[@]} < 10)); do
    irand 480 560; sec $N; u=$S
    irand 700 820; sec $N; b+=(0,1000,$u 0,-1000,$S)
done
syn pl_a 6.6 square 560 synth 0 sine mix 560 gain -15 bend -f 50 "${b[@]}" bend 2.3,-130,1.1 \
    fade h 2.9 6.6 3.7 fade h 0 6.6 3.7
# two-tone: 0.45 s each, the change quick
b=(); for i in 1 2 3 4 5 6 7; do b+=(0.42,470,0.03 0.42,-470,0.03); done
syn pl_b 6.6 square 455 synth 0 sine mix 455 gain -15 bend -f 50 "${b[@]}" bend 3.4,-120,1.0 \
    fade h 3.9 6.6 2.7 fade h 0 6.6 2.7
syn pl_city 6.6 whitenoise gain -6 lowpass 300 lowpass 220 fade q 0.5 6.6 0.5
mix pl 0.45 pl_a 0.3 pl_b 0.2 pl_city -- sinc 300-1900 echo 0.8 0.7 190 0.3 430 0.18 \
    reverb 60 40 100 100 25 fade q 0.3
cut pl pl2 6 0.6
ogg "$SND/police.ogg" 1 pl2 norm -2

# ---------------------------------------------------------------- rustle
# Fabric moving: band-passed noise under a slow random envelope made of overlapping swells.
seed 55
for lane in a b; do
    grains=()
    for i in $(seq 1 9); do
        irand 20 140; sec $N; gap=$S
        irand 90 320; sec $N; len=$S
        irand 0 14
        syn rs_${lane}$i $len whitenoise gain -6 gain -$N fade h $(awk "BEGIN{print $len/2}") $len \
            $(awk "BEGIN{print $len/2}") pad $gap
        grains+=(rs_${lane}$i)
    done
    join rs_$lane "${grains[@]}"
done
fx rs_b rs_b2 pad 0.11
mix rs_raw 0.48 rs_a 0.48 rs_b2
fx rs_raw rs_hi highpass 900 bandpass 3400 0.6q lowpass 8000
fx rs_raw rs_lo lowpass 900 highpass 150
# friction crinkle: only the peaks of the bright layer get through
fx rs_hi rs_cr compand 0,0 -90,-90,-16,-90,-14,-26,0,-6
mix rustle 0.6 rs_hi 0.25 rs_lo 0.12 rs_cr -- fade h 0.05
cut rustle rustle2 2 0.3
ogg "$SND/rustle.ogg" 1 rustle2 norm -2

# ---------------------------------------------------------------- milk
# Milk poured into a glass: a soft stream, a resonance rising as the glass fills,
# bubble chirps climbing with it, a few drips once the pour stops.
seed 66
syn mk_str 4.0 pinknoise gain -6 bandpass 800 0.8q lowpass 2200 tremolo 5 35 fade h 0.15 4.0 0.35
# the glass's air column shortens as it fills: a narrow noise band stepping up from
# 300 to 1150 Hz in overlapping half-second slices (two lanes, a quarter second apart),
# over a faint sine on the same path to hold the pitch together
for lane in 0 1; do
    seg=()
    for ((i = lane; i < 16; i += 2)); do
        f=$(awk -v i=$i 'BEGIN { printf "%d", 300 * (1150 / 300) ^ ((i + 1) / 16) }')
        syn mk_r$i 0.5 whitenoise gain -6 bandpass $f 6q fade h 0.25 0.5 0.25
        seg+=(mk_r$i)
    done
    join mk_rl$lane "${seg[@]}"
done
fx mk_rl1 mk_rl1d pad 0.25
mix mk_band 0.48 mk_rl0 0.48 mk_rl1d -- fade h 0.3 4.0 0.4 norm -3
syn mk_tone 4.0 sine 300/1150 gain -6 fade h 0.3 4.0 0.4
mix mk_res 0.75 mk_band 0.2 mk_tone
syn mk_hit 0.16 whitenoise gain -6 lowpass 1800 $(dec 0.16)
bub=(); t=0
while ((t < 3900)); do
    irand 15 140; gap=$N; t=$((t + gap)); sec $gap; g=$S
    f=$((420 + t * 210 / 1000)); irand 0 180; f=$((f + N))
    irand 12 32; lm=$N; sec $lm; l=$S
    irand 0 10
    syn mk_b$t $l sine $f:$((f * 17 / 10)) gain -6 gain -$N $(dec $l) pad $g
    bub+=(mk_b$t); t=$((t + lm))
done
join mk_bub "${bub[@]}"
syn mk_d1 0.03 sine 1250:1900 gain -6 $(dec 0.03) pad 4.18
syn mk_d2 0.025 sine 1400:2100 gain -6 gain -4 $(dec 0.025) pad 4.37
mix mk 0.3 mk_str 0.25 mk_res 0.14 mk_hit 0.2 mk_bub 0.05 mk_d1 0.05 mk_d2 -- \
    pad 0.12 0.5 reverb 25 60 30 100 0 highpass 120
cut mk mk2 4.5 0.05
ogg "$SND/milk.ogg" 1 mk2 norm -2

# ---------------------------------------------------------------- glass
# Glass shattering: the crack, a shower of noise, many short inharmonic high partials
# (shards), then a few pieces landing.
seed 77
syn gl_crk 0.035 whitenoise gain -6 highpass 1000 $(dec 0.035)
syn gl_thd 0.09 sine 150:55 gain -6 $(dec 0.09)
syn gl_sh 2.0 whitenoise gain -6 highpass 2600 lowpass 9500 $(dec 2.0) fade h 0.004 1.0 0.9
# six lanes of shards; each shard is a short pair of inharmonic partials, gaps widen
lanes=()
for lane in 1 2 3 4 5 6; do
    sh=(); t=0; i=0
    while ((t < 1700)); do
        i=$((i + 1))
        irand 0 $((20 + t / 6)); t=$((t + N)); sec $N; g=$S
        irand 2400 9600; f=$N; f2=$((f * 232 / 100)); ((f2 < 10400)) || f2=$((f * 141 / 100))
        irand 40 260; l=$N; t=$((t + l)); sec $l
        irand 0 $((4 + t / 150))
        syn gl_s${lane}_$i $S sine $f2 gain -4 synth 0 sine mix $f gain -6 gain -$N $(dec $S) pad $g
        sh+=(gl_s${lane}_$i)
    done
    join gl_l$lane "${sh[@]}"
    lanes+=(0.16 gl_l$lane)
done
mix gl_shards "${lanes[@]}" -- norm -3
# pieces landing on the floor
land=(); for p in 1 2 3; do
    irand 500 1500; sec $N; g=$S
    irand 1800 3400; f=$N
    syn gl_p$p 0.08 sine $((f * 27 / 10)) synth 0 sine mix $f synth 0 whitenoise mix gain -6 highpass 900 $(dec 0.08) pad $g
    land+=(0.1 gl_p$p)
done
mix gl 0.25 gl_crk 0.12 gl_thd 0.18 gl_sh 0.3 gl_shards "${land[@]}" -- \
    pad 0 0.5 reverb 35 50 50 100 3
cut gl gl2 2.5 0.3
ogg "$SND/glass.ogg" 1 gl2 norm -3

# ---------------------------------------------------------------- locked
# Someone outside tries the handle of the locked door: the latch knocks in its strike,
# the door thumps in its frame, the handle rattles back; again, irregularly.
seed 88
tries=(); t=0; i=0
while ((t < 2500)); do
    i=$((i + 1))
    # handle pressed: the latch tongue knocks against its strike plate
    irand 0 3; h=$N
    syn lo_l$i 0.045 sine 3310 synth 0 sine mix $((2050 + h * 60)) gain -6 $(dec 0.045)
    syn lo_k$i 0.006 whitenoise gain -6 highpass 1500 $(dec 0.006)
    # the door leaf thumps in its frame a moment later
    irand 20 45; sec $N
    syn lo_t$i 0.16 sine $((92 + h * 4)):58 gain -6 $(dec 0.16) pad $S
    syn lo_n$i 0.08 whitenoise gain -6 lowpass 700 $(dec 0.08) pad $S
    # handle let go: two or three rattles of the loose rose
    irand 110 220; r=$N; parts=(0.2 lo_l$i 0.1 lo_k$i 0.3 lo_t$i 0.18 lo_n$i)
    irand 2 3; nr=$N
    for ((j = 1; j <= nr; j++)); do
        irand 0 300; sec $r
        syn lo_r${i}_$j 0.03 sine 4105 synth 0 sine mix $((2700 + N)) gain -6 $(dec 0.03) pad $S
        parts+=(0.07 lo_r${i}_$j)
        irand 25 50; r=$((r + N))
    done
    irand 0 8
    mix lo_a$i "${parts[@]}" -- gain -$N
    # irregular spacing: sometimes a quick second try, sometimes a wait
    if ((i == 1)); then N=20; else irand 0 9; if ((N < 4)); then irand 40 140; else irand 300 650; fi; fi
    sec $N; t=$((t + N + r + 40))
    fx lo_a$i lo_b$i pad $S
    tries+=(lo_b$i)
done
join locked "${tries[@]}"
fx locked locked2 pad 0.02 0.6 reverb 30 55 45 100 3
cut locked2 locked3 3 0.3
ogg "$SND/locked.ogg" 1 locked3 norm -2

# ---------------------------------------------------------------- music
# A 24 s drone loop. Every steady partial and every slow modulation completes whole
# cycles in 24 s (frequencies are multiples of 1/24 Hz); the noise beds are one 24 s
# take repeated. Three periods are rendered, filters and reverb run over all three,
# and the middle period is kept, so its end flows into its start like any other instant.
seed 99
P=24; PS=$((P * RATE))     # period in seconds and samples
L=$((3 * P))
# drones: a low D (its sawtooth slowly phased), the octave beating against itself at
# 1/8 Hz, the fifth, and above them a minor third and a flat sixth that come and go,
# so that small speakers, which lose everything under about 150 Hz, still carry the mood
syn mu_d1 $L sawtooth 36.75 gain -6 lowpass 320 lowpass 320 phaser 0.8 0.74 3 0.4 0.125 -t \
    synth 0 sine amod 0.125 45 25
syn mu_d2 $L sine 73.5 gain -6 synth 0 sine amod 0.0833333333 40 0
syn mu_d3 $L sine 73.625 gain -6 synth 0 sine amod 0.0416666667 30 50
syn mu_d4 $L sine 146.875 gain -4 synth 0 sine mix 110.25 gain -6 synth 0 sine amod 0.0416666667 20 25
syn mu_d5 $L triangle 174.625 gain -6 lowpass 600 synth 0 sine amod 0.0833333333 0 75
syn mu_d6 $L triangle 233 gain -6 lowpass 700 synth 0 sine amod 0.0416666667 0 75 \
    synth 0 sine amod 0.0416666667 0 75
# air: one 24 s take of noise, repeated, then shaped
syn mu_n0 $P whitenoise gain -6
fx mu_n0 mu_n1 repeat 2
fx mu_n1 mu_air lowpass 260 lowpass 260 synth 0 sine amod 0.0833333333 30 60
fx mu_n1 mu_hiss bandpass 1400 1.2q synth 0 sine amod 0.0416666667 0 10
# heartbeat: lub-dub every 1.5 s, swelling in and out once per loop
syn mu_lub 0.15 sine 78:42 gain -6 $(dec 0.15)
syn mu_dub 0.12 sine 68:40 gain -6 gain -5 $(dec 0.12) pad 0.27
mix mu_beat0 0.5 mu_lub 0.45 mu_dub
cut mu_beat0 mu_beat 1.5
fx mu_beat mu_beats repeat $((3 * P * 2 / 3 - 1)) lowpass 220 synth 0 sine amod 0.0416666667 0 75
# distant high tones: three glassy notes somewhere in each period
tones=()
for n in 1 2 3; do
    case $n in 1) f=1318.5 st=2.5 ;; 2) f=987.77 st=10.3 ;; 3) f=1396.9 st=16.8 ;; esac
    irand 2800 4200; sec $N; l=$S
    syn mu_t$n $l sine $(awk "BEGIN{print $f * 2.01}") gain -12 synth 0 sine mix $f gain -6 fade h 1.2 $l 2.0 \
        synth 0 sine amod 5 85 pad $st
    tones+=(0.3 mu_t$n)
done
mix mu_t0 "${tones[@]}"
cut mu_t0 mu_t $P
fx mu_t mu_tones repeat 2 lowpass 2800 reverb 90 60 100 100 40
mix mu 0.16 mu_d1 0.12 mu_d2 0.12 mu_d3 0.1 mu_d4 0.05 mu_d5 0.04 mu_d6 \
    0.1 mu_air 0.02 mu_hiss 0.14 mu_beats 0.12 mu_tones -- reverb 50 70 100 100 10
fx mu mu_loop trim ${PS}s ${PS}s
ogg "$SND/bg_music.ogg" 3 mu_loop norm -5

# ---------------------------------------------------------------- voices
# Each language file gives the espeak-ng voice and the words; the three clips share
# a bed of line crackle and hiss, so they sound like messages from a bad old line.
# overdrive runs with colour 0: symmetric clipping adds no DC, which would otherwise
# step out of the lead-in silence as a click.

# bed NAME SECONDS: crackle (the rare peaks of a low-passed noise) plus pink hiss
bed() {
    syn $1_c $2 whitenoise gain -6 lowpass 1500 norm 0 compand 0,0 -90,-90,-3.5,-90,-3,-30,0,-6 \
        highpass 700 lowpass 5000
    syn $1_h $2 pinknoise gain -6 highpass 300 lowpass 5500
}
# say NAME VOICE WPM PITCH TEXT: raw speech, silence trimmed off both ends, edges softened
say() {
    printf '%s\n' "$5" >"$T/$1.txt"
    espeak-ng -v "$2" -s "$3" -p "$4" -w "$T/$1_raw.wav" -f "$T/$1.txt"
    fx $1_raw $1 silence 1 0.01 -50d fade h 0.01 reverse silence 1 0.01 -50d fade h 0.02 reverse
}
# pace NAME VOICE WPM PITCH TEXT TARGET LEAD TAIL: speaks TEXT so that it fits TARGET
# seconds with LEAD silence before it and TAIL left for the reverb. Languages differ
# in length, so the speaking rate is fitted first (within a natural range), then tempo
# takes up a small rest. Sets WPM (for other takes of the same words), K (tempo factor)
# and LEN (clip length; longer than TARGET only if the words cannot fit).
pace() {
    local d
    say "$1" "$2" "$3" "$4" "$5"
    d=$(sox --i -D "$T/$1.wav")
    WPM=$(awk -v d="$d" -v w="$3" -v t="$6" -v a="$7" -v b="$8" 'BEGIN {
        x = w * d / (t - a - b); if (x < 0.8 * w) x = 0.8 * w; if (x > 1.25 * w) x = 1.25 * w
        printf "%d", x + 0.5 }')
    ((WPM == $3)) || { say "$1" "$2" "$WPM" "$4" "$5"; d=$(sox --i -D "$T/$1.wav"); }
    read -r K LEN < <(awk -v d="$d" -v t="$6" -v a="$7" -v b="$8" 'BEGIN {
        k = d / (t - a - b); if (k < 0.85) k = 0.85; if (k > 1.15) k = 1.15
        n = a + d / k + b; if (n < t) n = t
        printf "%.4f %.3f\n", k, n }')
}

voice_files=("$HERE"/voices/*.txt)
[[ -e ${voice_files[0]} ]] || { echo "make.sh: no voices/*.txt" >&2; exit 1; }
for vf in "${voice_files[@]}"; do
    code=$(basename "$vf" .txt)
    unset V; declare -A V=()
    while IFS= read -r line || [[ -n $line ]]; do
        [[ $line =~ ^[[:space:]]*(#|$) ]] && continue
        [[ $line == *=* ]] || { echo "make.sh: $vf: not key = value: $line" >&2; exit 1; }
        key=${line%%=*}; val=${line#*=}
        key=${key//[[:space:]]/}
        val=${val#"${val%%[![:space:]]*}"}; val=${val%"${val##*[![:space:]]}"}
        V[$key]=$val
    done <"$vf"
    for key in voice good_girl 120_chapter4 1_chapter5; do
        [[ -n ${V[$key]:-} ]] || { echo "make.sh: $vf lacks $key" >&2; exit 1; }
    done
    ev=${V[voice]}

    # good_girl: the grandmother's voice worn by something else. Slow, low and soft,
    # a sub-octave shadow of the same words under it, a slow chorus that will not settle.
    pace gg "$ev+grandma" 110 30 "${V[good_girl]}" 1.5 0.1 0.3
    fx gg gg_a gain -6 pitch -250 tempo -s $K
    fx gg gg_b gain -6 pitch -1100 tempo -s $K lowpass 900
    mix gg_v 0.7 gg_a 0.25 gg_b -- highpass 180 lowpass 3400 overdrive 5 0 gain -8 \
        chorus 0.6 0.9 45 0.35 0.3 1.7 -t pad 0 0.6 reverb 45 50 60 100 15 norm -3 pad 0.1
    cut gg_v gg_v2 $LEN 0.15
    bed gg $LEN
    mix gg_out 0.8 gg_v2 0.1 gg_c 0.06 gg_h
    ogg "$RES/Sounds/good_girl_$code.ogg" 1 gg_out norm -4

    # 120_chapter4: Morvelina whispering from somewhere white and cold, down a landline:
    # telephone band, a long bright reverb.
    pace c4 "$ev+whisperf" 150 50 "${V[120_chapter4]}" 8.0 0.3 0.8
    fx c4 c4_v gain -6 pitch -100 tempo -s $K highpass 260 lowpass 3800 overdrive 2 0 gain -6 \
        pad 0 1 reverb 70 20 100 100 30 norm -3 pad 0.3
    cut c4_v c4_v2 $LEN 0.5
    bed c4 $LEN
    mix c4_out 0.8 c4_v2 0.12 c4_c 0.07 c4_h
    ogg "$RES/120_chapter4_$code.ogg" 1 c4_out norm -3

    # 1_chapter5: her voice, nearly right: a little low, a whisper of the same words
    # riding under it (variants of one voice keep identical timing).
    pace c5 "$ev+f5" 135 42 "${V[1_chapter5]}" 5.0 0.25 0.55
    say c5w "$ev+whisperf" $WPM 42 "${V[1_chapter5]}"
    fx c5 c5_a gain -6 pitch -120 tempo -s $K
    fx c5w c5_b gain -6 pitch -300 tempo -s $K
    mix c5_v 0.7 c5_a 0.25 c5_b -- highpass 250 lowpass 3400 overdrive 4 0 gain -8 \
        pad 0 1 reverb 55 50 80 100 20 norm -3 pad 0.3
    cut c5_v c5_v2 $LEN 0.4
    bed c5 $LEN
    mix c5_out 0.8 c5_v2 0.12 c5_c 0.07 c5_h
    ogg "$RES/1_chapter5_$code.ogg" 1 c5_out norm -3
done
