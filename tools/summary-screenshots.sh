#!/bin/bash
# Screenshots of the operating data and the design summary: the compressor example is copied to a
# scratch folder with operating data beside it (two running speeds, criteria, limit lines and two
# points), analysed with the engine (tremola-cli run, and its soil bounds with tremola-cli study),
# and the program is started on it under a virtual X display; the Operating Data dialog and the Design Summary window are opened with the
# keyboard and captured. The transient and random examples show their time histories and
# spectral densities, opened from the Graphics menu.
#
#   tools/summary-screenshots.sh [build folder] [output folder]
#
# Needs Xvfb, xdotool and ImageMagick's import.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
out=${2:-$build/screenshots}
pause=${PAUSE:-1.5}
mkdir -p "$out"

. "$top/tools/virtual-display.sh"
start_virtual_display 1280x960
end_on_exit
export QT_QPA_PLATFORM=xcb

# Copies an example into the scratch folder with the operating data given on standard input,
# and analyses it.
prepare() {
    cp "$top/examples/$1.dnd" "$scratch/"
    cat >"$scratch/$1.dnv"
    "$build/bin/tremola-cli" run "$scratch/$1.dnd" >/dev/null
}

close_project() {
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=
}

prepare compressor-halfspace <<'EOF'
RunningSpeed=1500 rpm
RunningSpeed=30 Hz
ResonanceMargin=20
Criteria=machines, severity-2, people-vertical
LimitLine=5 mm/s
LimitLine=0.1 mm
Point=Corner 2 1 0
Point=Bearing 1 0.5 -0.5
EOF
# The soil-bounds study beside it: the summary covers its three cases.
"$build/bin/tremola-cli" study "$scratch/compressor-halfspace.dnd" >/dev/null
open_project compressor-halfspace.dnd
# Data, Operating Data
key alt+d
key d
shot compressor-operating-data
key ctrl+w
# File, Design Summary
key alt+f
key u
shot compressor-design-summary
# Its lower half
xdotool mousemove 700 600
xdotool click 5 click 5 click 5 click 5 click 5 click 5 click 5 click 5 click 5 click 5
shot compressor-design-summary-verdicts
close_project

prepare hammer-pilegroup <<'EOF'
Point=Edge 1.5 0 0
EOF
open_project hammer-pilegroup.dnd
# The last enabled items of the Graphics menu: the histories at the points, then at the C.G.
key alt+g
key Up
key Up
key Return
shot hammer-transient-history
key alt+g
key Up
key Return
shot hammer-transient-points
close_project

prepare pier-multilayer </dev/null
open_project pier-multilayer.dnd
key alt+g
key Up
key Return
shot pier-random-psd
close_project
echo "screenshots in $out"
