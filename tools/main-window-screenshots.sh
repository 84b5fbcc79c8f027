#!/bin/bash
# Starts the program under a virtual X server on each example project and takes a screenshot of
# the main window at its default size, with the project's outline, the toolbar and the status
# bar, and one with the outline's first entry activated (the foundation system's dialog).
#
#     tools/main-window-screenshots.sh [BUILD_DIR [OUT_DIR]]
#
# Needs Xvfb, xdotool and ImageMagick's import. The screenshots are named <project>-window.png
# and <project>-window-editor.png.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$here/build/screenshots}
program=$build/bin/tremola
pause=${PAUSE:-0.8}

mkdir -p "$out"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

. "$here/tools/virtual-display.sh"
start_virtual_display 1400x1050
trap stop_virtual_display EXIT
export QT_QPA_PLATFORM=xcb


for project in "$here"/examples/*.dnd; do
    name=$(basename "$project" .dnd)
    echo "$name"
    "$program" "$project" >/dev/null 2>&1 &
    pid=$!
    window=$(xdotool search --sync --onlyvisible --pid $pid --name "TREMOLA" | head -1)
    # There is no window manager: place and focus the window; it keeps its default size.
    xdotool windowmove "$window" 0 0
    xdotool windowfocus --sync "$window"
    sleep 1
    shot "$name-window"
    # The outline: its first entry, activated with the keyboard.
    xdotool mousemove --window "$window" 100 150 click 1
    key Home
    key Return
    shot "$name-window-editor"
    kill "$pid"
    wait "$pid" 2>/dev/null
done
