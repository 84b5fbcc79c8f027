#!/bin/sh
# Screenshots of a soil-bounds study and of a comparison with another run, as a user sees them:
# the compressor example is copied to a scratch folder and analysed (tremola-cli run), and so
# is a copy on stiffer soil (shear wave velocity 220 m/s instead of 180). The program is started
# on the example under a virtual X display; Computation > Soil Bounds Study runs the soil
# factors of the operating data (0.5, 1 and 1.5 by default) and its closing message is
# captured, then the displacement chart with the band; Graphics > Compare With... lays the
# stiffer soil's run over it, and the chart is captured again.
#
#   tools/study-screenshots.sh [build folder] [output folder]
#
# Needs Xvfb, xdotool and ImageMagick's import. The menu positions assume the default style.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
out=${2:-$build/screenshots}
mkdir -p "$out"
pause=1.5

. "$top/tools/virtual-display.sh"
start_virtual_display 1280x960
end_on_exit

cp "$top/examples/compressor-halfspace.dnd" "$scratch/"
sed 's/^1 1 180 18 0.33/1 1 220 18 0.33/' "$top/examples/compressor-halfspace.dnd" \
    >"$scratch/stiffer-soil.dnd"
for name in compressor-halfspace stiffer-soil; do
    "$build/bin/tremola-cli" run "$scratch/$name.dnd" >/dev/null
done

open_project "compressor-halfspace.dnd"

# Computation > Soil Bounds Study; the message that ends it names the worst case. The menu is
# opened with the mouse, which gives the window the keyboard.
xdotool mousemove 272 8 click 1
sleep 0.5
key b
shot study-finished
key Return

# Graphics > Footing Response Amplitude (Displacement), with the band.
xdotool mousemove 350 8 click 1
sleep 0.5
xdotool mousemove 420 120 click 1
shot study-band

# Graphics > Compare With..., the stiffer soil's run chosen in the file dialog.
key alt+g
key c
sleep 1
xdotool type --delay 20 "$scratch/stiffer-soil.dnp"
key Return
shot study-compare

kill "$app"
wait "$app" 2>/dev/null || true
app=
echo "screenshots in $out"
