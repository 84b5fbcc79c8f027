#!/bin/sh
# Screenshots of the three geometry views on every example project, taken under a virtual
# X display: for each example the program is started with it, each view is opened from the
# "View Geometry" menu, the mouse is moved over the drawing (so the caption shows the read-out)
# and the screen is captured.
#
#   tools/view-screenshots.sh [program] [output folder]
#
# Needs Xvfb, xdotool and ImageMagick's import. The menu positions assume the default style.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$top/build/bin/tremola}
out=${2:-$top/build/screenshots}
mkdir -p "$out"

. "$top/tools/virtual-display.sh"
start_virtual_display 1280x960
end_on_exit

for data in "$top"/examples/*.dnd; do
    name=$(basename "$data" .dnd)
    "$program" "$data" >/dev/null 2>&1 &
    app=$!
    window=$(xdotool search --sync --onlyvisible --pid "$app" --name 'TREMOLA' | head -n 1)
    xdotool windowmove "$window" 0 0 windowsize "$window" 1270 950
    sleep 1
    step=0
    for view in top xz yz; do
        # The menu by mouse: without a window manager keys do not reach the program.
        xdotool mousemove 133 8 click 1
        sleep 0.5
        xdotool mousemove 150 $((29 + 22 * step)) click 1
        sleep 1
        # Over the drawing, a little right of and below the view's top-left corner.
        xdotool mousemove 150 $((160 + 30 * step))
        sleep 0.5
        import -window root "$out/$name-$view.png"
        step=$((step + 1))
    done
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=
done
echo "screenshots in $out"
