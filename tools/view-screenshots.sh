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

home=$(mktemp -d)
# The server picks a free display number and writes it to a file.
Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp 3>"$home/display" >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT
while [ ! -s "$home/display" ]; do sleep 0.2; done
export DISPLAY=:$(cat "$home/display")
# The program's settings go to a scratch folder, not the user's.
export HOME=$home XDG_CONFIG_HOME=$home/.config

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
