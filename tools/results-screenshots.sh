#!/bin/sh
# Screenshots of analysis results as a user sees them: each harmonic example is copied to a
# scratch folder and analysed with the engine (tremola-cli run), then the program is started on
# it under a virtual X display and the six charts and the interactive footing amplitude window
# are opened from the Graphics menu and captured. A transient example shows the Graphics menu
# with the amplitude window's item disabled and the reason in its tool tip. A project the engine
# refuses (Poisson's ratio 0.6) shows Run Analysis reporting the engine's reason; a project that
# runs shows the run's warnings, then its output text in the program's report window.
#
#   tools/results-screenshots.sh [build folder] [output folder]
#
# Needs Xvfb, xdotool and ImageMagick's import. The menu positions assume the default style.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
out=${2:-$build/screenshots}
mkdir -p "$out"

. "$top/tools/virtual-display.sh"
start_virtual_display 1280x960
end_on_exit

for name in compressor-halfspace fan-stratum; do
    cp "$top/examples/$name.dnd" "$scratch/"
    "$build/bin/tremola-cli" run "$scratch/$name.dnd" >/dev/null
    open_project "$name.dnd"
    # The six charts, each opened in front of the others.
    for chart in 29:stiffness 51:rotational-stiffness 75:damping 97:rotational-damping \
        120:displacement 142:rotation; do
        graphics "${chart%%:*}"
        import -window root "$out/$name-${chart#*:}.png"
    done
    graphics 211
    # Over the chart, so the read-out under it shows a value.
    xdotool mousemove 400 400
    sleep 0.5
    import -window root "$out/$name-amplitude.png"
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=
done

# A transient project: the Graphics menu with the amplitude window's item disabled, its tool tip
# saying why.
cp "$top/examples/hammer-pilegroup.dnd" "$scratch/"
"$build/bin/tremola-cli" run "$scratch/hammer-pilegroup.dnd" >/dev/null
open_project "hammer-pilegroup.dnd"
xdotool mousemove 350 8 click 1
sleep 0.5
xdotool mousemove 420 211
sleep 0.3
xdotool mousemove 425 212
sleep 1.5
import -window root "$out/hammer-pilegroup-graphics-menu.png"
kill "$app"
wait "$app" 2>/dev/null || true
app=

close_project() {
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=
}

# Opens the Computation menu and chooses the item at height y.
computation() {
    xdotool mousemove 272 8 click 1
    sleep 0.5
    xdotool mousemove 330 "$1" click 1
}

# Run Analysis; the message box that ends the run is captured.
sed 's/^1 1 180 18 0.33/1 1 180 18 0.6/' "$top/examples/compressor-halfspace.dnd" \
    >"$scratch/refused.dnd"
open_project refused.dnd
computation 29
sleep 3
import -window root "$out/refused-run.png"
close_project

open_project compressor-halfspace.dnd
computation 29
sleep 3
import -window root "$out/run-warnings.png"
close_project

# Edit Output Text: with no editor configured the text opens in the report window; a find
# selects the first "Hz".
open_project compressor-halfspace.dnd
computation 97
sleep 1.5
xdotool mousemove 700 400 click 1
xdotool key ctrl+f
xdotool type Hz
xdotool key Return
sleep 0.5
import -window root "$out/output-text.png"
close_project
echo "screenshots in $out"
