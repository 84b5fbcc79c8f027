#!/bin/sh
# Screenshots of the verdict on the frequency charts: the compressor example is analysed with
# operating data beside it (a running speed of 1500 rpm with its ±20 % band, the general
# machinery chart, the velocity-severity zones of class II and a limit line), then the program
# shows the displacement and velocity charts with their zones, the natural frequencies, the band
# and the resonance statement, and the amplitude window with the velocities in mm/s.
#
#   tools/zones-screenshots.sh [build folder] [output folder]
#
# Needs Xvfb, xdotool and ImageMagick's import. The menu positions assume the default style.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
out=${2:-$build/screenshots}
pause=1.5
mkdir -p "$out"

. "$top/tools/virtual-display.sh"
start_virtual_display 1280x960
end_on_exit

name=compressor-halfspace
cp "$top/examples/$name.dnd" "$scratch/"
cat >"$scratch/$name.dnv" <<'DNV'
RunningSpeed=1500 rpm
ResonanceMargin=20
Criteria=machines, severity-2
LimitLine=10 mm/s
DNV
"$build/bin/tremola-cli" run "$scratch/$name.dnd" >/dev/null
open_project "$name.dnd"
graphics 120
shot zones-displacement
graphics 164
shot zones-velocity
graphics 211
# Velocities in mm/s: "Velocity" and "In mm, mm/s and g" in the window's "Type" group.
# From the X entry, which has the focus: past Y, Z and "Default (C.G.)" to "Displacement".
key Tab Tab Tab Tab Down Tab space
shot zones-amplitude-window
