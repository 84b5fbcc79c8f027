#!/bin/bash
# Starts the program under a virtual X server on each example project, opens every dialog of the
# Data menu (and the about box) with the keyboard, and takes a screenshot of each.
#
#     tools/dialog-screenshots.sh [BUILD_DIR [OUT_DIR]]
#
# Needs Xvfb, xdotool and ImageMagick's import. The screenshots are named
# <project>-<dialog>.png. The Data menu is walked with the arrow keys, which pass over disabled
# items, so the position of a command depends on the foundation system (see ITEMS below).
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$here/build/screenshots}
program=$build/bin/tremola
pause=${PAUSE:-0.8}

mkdir -p "$out"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

. "$here/tools/virtual-display.sh"
start_virtual_display 1400x1000
trap stop_virtual_display EXIT
export QT_QPA_PLATFORM=xcb

# Opens the Data menu and goes down N enabled items.
data_item() {
    key alt+d
    for ((i = 0; i < $1; i++)); do key Down; done
}
close_child() { key ctrl+w; }

# Position of each command among the enabled items of the Data menu, by foundation system:
# Title, Units, Option of Foundation System, Option of Loading come first in every system.
declare -A ITEMS
ITEMS[HALF-SPACE]="shape:4 mass:5 foundation:6 tipsoil:7 loading:9 options:10"
ITEMS[STRATUM]="shape:4 mass:5 foundation:6 tipsoil:7 loading:8 options:9"
ITEMS[PILE]="capshape:4 capmass:5 pileprops:7 tipsoil:10 loading:12 options:13"
ITEMS[MULTILAYER]="shape:4 mass:5 foundation:6 tipsoil:8 loading:11 options:12"

for project in "$here"/examples/*.dnd; do
    name=$(basename "$project" .dnd)
    type=$("$build/bin/tremola-cli" dump "$project" | sed -n 's/.*"FoundationType": "\(.*\)".*/\1/p')
    echo "$name ($type)"
    "$program" "$project" >/dev/null 2>&1 &
    pid=$!
    sleep 2
    window=$(xdotool search --sync --onlyvisible --pid $pid --name "TREMOLA" | head -1)
    # There is no window manager: place, size and focus the window directly.
    xdotool windowmove "$window" 0 0
    xdotool windowsize "$window" 1400 1000
    xdotool windowfocus --sync "$window"
    sleep 1
    shot "$name-main"

    # Title and the foundation system
    data_item 0; key Return; shot "$name-title"; close_child
    data_item 2; key Return; shot "$name-layout"; close_child

    declare -A at=()
    for entry in ${ITEMS[$type]}; do at[${entry%%:*}]=${entry##*:}; done
    for dialog in shape capshape mass capmass foundation pileprops tipsoil options; do
        [ -n "${at[$dialog]:-}" ] || continue
        data_item "${at[$dialog]}"; key Return; shot "$name-$dialog"; close_child
    done

    # Each loading type in turn: choose it under Option of Loading, then open its dialog.
    for loading in 0 1 2; do
        data_item 3; key Right
        for ((i = 0; i < loading; i++)); do key Down; done
        key Return
        if [ $loading -eq 0 ]; then
            for kind in 0 1; do
                data_item "${at[loading]}"; key Right
                for ((i = 0; i < kind; i++)); do key Down; done
                key Return
                shot "$name-harmonic$([ $kind -eq 0 ] && echo -quadratic || echo -nonquadratic)"
                close_child
            done
        else
            data_item "${at[loading]}"; key Return
            shot "$name-$([ $loading -eq 1 ] && echo transient || echo random)"
            if [ $loading -eq 1 ]; then
                # The load types' table editor, behind the dialog's Data Button.
                key Tab; key Tab; key Tab; key space
                shot "$name-transient-table"; close_child
            fi
            close_child
        fi
    done

    # The about box is the last item of the Help menu.
    key alt+h; key Up; key Return; shot "$name-about"; key Return

    kill $pid 2>/dev/null
    # The program ends by the signal just sent; that is not a failure of the script.
    wait $pid 2>/dev/null || true
done
