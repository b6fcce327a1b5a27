#!/bin/bash
# Renders every picture in resources/ from the SVG sources beside this script:
# rsvg-convert draws each one at its final size, pngquant shrinks it.
# Both tools repeat exactly, and no source carries a date or an unseeded noise,
# so a second run gives byte-identical files.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$here/../../resources"
cd "$here"

command -v rsvg-convert >/dev/null || { echo "make.sh: rsvg-convert missing (apt-get install librsvg2-bin)" >&2; exit 1; }
command -v pngquant >/dev/null || { echo "make.sh: pngquant missing (apt-get install pngquant)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# source | output under resources/ | width | height | pngquant quality
# Grainy night photos take a lower quality: the grain hides the banding and
# keeps them near 150 KB; flat artwork keeps more colours.
table=$(cat <<'EOF'
chat/149_chapter0.svg    149_chapter0.png         720  720  50-80
chat/81_chapter1.svg     81_chapter1.png          720  960  50-80
chat/103_chapter1.svg    103_chapter1.png         720  960  45-75
chat/108_chapter1.svg    108_chapter1.png         720  960  35-65
chat/33_chapter2.svg     33_chapter2.png          720  960  45-75
chat/60_chapter2.svg     60_chapter2.png          720  960  35-65
chat/103_chapter2.svg    103_chapter2.png         720  960  45-75
chat/104_chapter3.svg    104_chapter3.png         960  720  35-65
chat/67_chapter4.svg     67_chapter4.png          720  960  45-75
chat/79_chapter5.svg     79_chapter5.png          720  960  45-75
chat/90_chapter5.svg     90_chapter5.png          720  960  45-75
chat/11_chapter6.svg     11_chapter6.png          720  960  40-70
chat/101_chapter6.svg    101_chapter6.png         720  960  45-75
chat/124_chapter6.svg    124_chapter6.png         720  960  45-75
covers/chapter0.svg      Covers/chapter0.png      600  800  50-80
covers/chapter1.svg      Covers/chapter1.png      600  800  50-80
covers/chapter2.svg      Covers/chapter2.png      600  800  50-80
covers/chapter3.svg      Covers/chapter3.png      600  800  45-75
covers/chapter4.svg      Covers/chapter4.png      600  800  45-75
covers/chapter5.svg      Covers/chapter5.png      600  800  50-80
covers/chapter6.svg      Covers/chapter6.png      600  800  45-75
ui/logo_eng.svg          UI/logo_eng.png         1000  360  65-90
ui/logo_rus.svg          UI/logo_rus.png         1000  360  65-90
ui/menu_bg.svg           UI/menu_bg.png           720 1280  60-85
ui/broken_screen.svg     UI/broken_screen.png     720 1280  65-90
ui/milk_liquid.svg       UI/milk_liquid.png       512 1024  65-90
ui/milk_mask.svg         UI/milk_mask.png           8    8  65-90
ui/glass.svg             UI/glass.png             720 1280  65-90
ui/icon_music_on.svg     UI/icon_music_on.png     128  128  65-90
ui/icon_music_off.svg    UI/icon_music_off.png    128  128  65-90
ui/icon_share.svg        UI/icon_share.png        128  128  65-90
ui/icon_profile.svg      UI/icon_profile.png      128  128  65-90
ui/icon_settings.svg     UI/icon_settings.png     128  128  65-90
ui/icon_arrow_left.svg   UI/icon_arrow_left.png   128  128  65-90
ui/icon_arrow_right.svg  UI/icon_arrow_right.png  128  128  65-90
ui/icon_back.svg         UI/icon_back.png         128  128  65-90
ui/icon_play.svg         UI/icon_play.png         128  128  65-90
ui/icon_pause.svg        UI/icon_pause.png        128  128  65-90
ui/icon_torch.svg        UI/icon_torch.png        128  128  65-90
ui/icon_check.svg        UI/icon_check.png        128  128  65-90
ui/avatar.svg            UI/avatar.png            128  128  65-90
EOF
)

mkdir -p "$out" "$out/Covers" "$out/UI"
while read -r src dst w h q; do
    [ -n "$src" ] || continue
    raw="$work/$(basename "$dst")"
    rsvg-convert --width "$w" --height "$h" --format png --output "$raw" "$src"
    # --strip drops every ancillary chunk; --speed 1 is the slowest and the one that repeats
    pngquant --quality "$q" --speed 1 --strip --force --output "$out/$dst" -- "$raw"
    printf '%-26s %7d bytes\n' "$dst" "$(stat -c %s "$out/$dst")"
done <<<"$table"
