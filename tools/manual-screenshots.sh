#!/bin/sh
# Refreshes the screenshots of the user's manual: runs the dialog, view, results and 3D viewer
# screenshot scripts into a scratch folder and copies the pictures the manual shows into
# doc/images under the names doc/tremola-manual.md uses. A picture that a script did not make
# is reported and the script ends with status 1, leaving the earlier picture in place.
#
#   tools/manual-screenshots.sh [build folder]
#
# Needs what those scripts need (Xvfb, xdotool, ImageMagick) and a built program, engine and
# viewer (cmake --build build --target tremola tremola-cli trem3-comp trem3-viewer). With
# SCREENSHOTS set to a folder of screenshots those scripts made, only the copying is done.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
images=$top/doc/images

if [ -n "${SCREENSHOTS:-}" ]; then
    shots=$SCREENSHOTS
else
    shots=$(mktemp -d)
    trap 'rm -rf "$shots"' EXIT
    # Their exit status is not telling (the dialog script ends with the status of the program
    # it stopped); the pictures they made are checked below instead.
    "$top/tools/dialog-screenshots.sh" "$build" "$shots" >/dev/null || true
    "$top/tools/view-screenshots.sh" "$build/bin/tremola" "$shots" >/dev/null || true
    "$top/tools/results-screenshots.sh" "$build" "$shots" >/dev/null || true
    "$top/tools/zones-screenshots.sh" "$build" "$shots" >/dev/null || true
    (cd "$top" && tools/viewer-screenshots.sh "$build" "$shots" >/dev/null) || true
    "$top/tools/study-screenshots.sh" "$build" "$shots" >/dev/null || true
fi

# The workspace behind the child windows, and the height of the menu bar above it, in the
# screenshots of the program (default style under Xvfb).
workspace='rgb(159,159,159)'
menubar=19

mkdir -p "$images"
status=0
# Each line: the screenshot the scripts make, the picture's name in the manual, and whether the
# whole main window is shown or only the child windows (the menu bar and the empty workspace
# cut away). The pictures are made smaller (at most 1000 pixels wide, 256 colours) to keep the
# repository light.
while read -r shot picture part; do
    if [ ! -s "$shots/$shot.png" ]; then
        echo "no screenshot $shot.png for images/$picture.png" >&2
        status=1
        continue
    fi
    if [ "$part" = child ]; then
        set -- -crop "+0+$menubar" +repage -bordercolor "$workspace" -border 1 -trim +repage
    else
        set --
    fi
    convert "$shots/$shot.png" "$@" -resize '1000x>' -strip -colors 256 "PNG8:$images/$picture.png"
done <<'LIST'
compressor-halfspace-main main-window whole
compressor-halfspace-title title child
compressor-halfspace-layout foundation-options child
compressor-halfspace-shape foundation-shape child
compressor-halfspace-mass mass-data child
compressor-halfspace-foundation foundation-data child
compressor-halfspace-tipsoil soil-below child
compressor-halfspace-options control-options child
compressor-halfspace-harmonic-nonquadratic harmonic-nonquadratic child
compressor-halfspace-harmonic-quadratic harmonic-quadratic child
compressor-halfspace-transient transient child
compressor-halfspace-transient-table transient-table child
compressor-halfspace-random random child
hammer-pilegroup-capmass pile-cap-mass child
hammer-pilegroup-pileprops pile-properties child
pier-multilayer-foundation multilayer-properties child
compressor-halfspace-top top-view child
compressor-halfspace-xz side-view-xz child
hammer-pilegroup-top pile-group-top-view child
compressor-halfspace-stiffness plot-stiffness child
compressor-halfspace-damping plot-damping child
compressor-halfspace-displacement plot-displacement child
compressor-halfspace-amplitude amplitude-window child
study-compare plot-study child
zones-displacement plot-zones child
hammer-pilegroup-i viewer whole
LIST
exit $status
