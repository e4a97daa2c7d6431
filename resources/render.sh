#!/bin/bash
# Renders the drawings in svg/ into Images/ and rewrites resources.qrc.
# Needs rsvg-convert (librsvg2-bin) and convert (imagemagick). The results are
# committed, so building the program does not need either tool.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p Images

# Icons: drawn on a 64 px grid, rendered at 64x64 with a transparent background.
for src in svg/*.svg; do
    name=$(basename "$src" .svg)
    [ "$name" = login1 ] && continue
    rsvg-convert -w 64 -h 64 -o "Images/$name.png" "$src"
done

# login1.gif: the bars breathe up and down and two sparkles wander over the boxes.
frames=16
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for ((f = 0; f < frames; f++)); do
    read -r h1 h2 h3 h4 s1 x1 y1 s2 x2 y2 < <(awk -v f="$f" -v n="$frames" 'BEGIN {
        pi = 3.14159265; t = f / n
        split("24 34 28 42", base, " ")
        for (i = 1; i <= 4; i++) h[i] = base[i] + 9 * sin(2 * pi * (t - i / 4))
        half = n / 2
        a = f % half; b = (f + half / 2) % half
        s1 = 1.4 * sin(pi * a / half); s2 = 1.4 * sin(pi * b / half)
        if (s1 < 0.05) s1 = 0.05; if (s2 < 0.05) s2 = 0.05
        if (f < half) { x1 = 46; y1 = 56 } else { x1 = 118; y1 = 104 }
        if ((f + half / 2) % n < half) { x2 = 132; y2 = 50 } else { x2 = 72; y2 = 104 }
        printf "%.1f %.1f %.1f %.1f %.2f %d %d %.2f %d %d\n", h[1], h[2], h[3], h[4], s1, x1, y1, s2, x2, y2
    }')
    sedargs=()
    i=1
    for h in "$h1" "$h2" "$h3" "$h4"; do
        y=$(awk -v h="$h" 'BEGIN { printf "%.1f", 212 - h }')
        sedargs+=(-e "/id=\"bar$i\"/s/ y=\"[0-9.]*\" width=\"20\" height=\"[0-9.]*\"/ y=\"$y\" width=\"20\" height=\"$h\"/")
        i=$((i + 1))
    done
    sedargs+=(-e "/id=\"spark1\"/s/transform=\"[^\"]*\"/transform=\"translate($x1 $y1) scale($s1)\"/")
    sedargs+=(-e "/id=\"spark2\"/s/transform=\"[^\"]*\"/transform=\"translate($x2 $y2) scale($s2)\"/")
    sed "${sedargs[@]}" svg/login1.svg > "$tmp/frame.svg"
    rsvg-convert -w 180 -h 250 -o "$tmp/$(printf 'f%02d' "$f").png" "$tmp/frame.svg"
done
convert -delay 12 -loop 0 "$tmp"/f*.png -layers Optimize Images/login1.gif

# Resource list: every picture under the "/" prefix as Images/<name>.
{
    echo '<!DOCTYPE RCC>'
    echo '<RCC version="1.0">'
    echo '    <qresource prefix="/">'
    for img in Images/*; do
        echo "        <file>$img</file>"
    done
    echo '    </qresource>'
    echo '</RCC>'
} > resources.qrc
