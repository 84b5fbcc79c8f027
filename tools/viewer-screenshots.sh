#!/bin/sh
# Screenshots of trem3-viewer on every example project, each from two or more directions, under
# a virtual X server. Usage: tools/viewer-screenshots.sh [build folder] [output folder]
set -eu
build=${1:-build}
out=${2:-$build/screenshots}
here=$(cd "$(dirname "$0")/.." && pwd)
viewer=$build/bin/trem3-viewer
mkdir -p "$out"
. "$here/tools/virtual-display.sh"
start_virtual_display 1100x800
trap stop_virtual_display EXIT
for example in "$here"/examples/*.dnt; do
    name=$(basename "$example" .dnt)
    "$viewer" "$example" &
    pid=$!
    window=""
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        sleep 0.5
        window=$(xdotool search --onlyvisible --pid $pid --name "Trem3-viewer" 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
    done
    if [ -z "$window" ]; then
        echo "no window for $name" >&2
        kill $pid
        continue
    fi
    xdotool windowsize "$window" 1000 720 windowmove "$window" 0 0
    sleep 1
    for view in i f s t; do
        xdotool mousemove --window "$window" 500 360 key "$view"
        sleep 0.6
        import -window root -crop 1000x720+0+0 +repage "$out/$name-$view.png"
    done
    kill $pid
    wait $pid 2>/dev/null || true
done
echo "screenshots in $out"
