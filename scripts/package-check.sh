#!/usr/bin/env bash
# Checks what an installation gives, from the normal build folder (build/ or
# $TREMOLA_BUILD_DIR, built by scripts/build.sh): installs into a temporary prefix, validates
# the desktop entry, the file type and the AppStream metainfo, runs the installed tremola-cli on
# an example and the installed engine (from its private library folder) through
# `tremola-cli run`, asks the installed programs for their version without a display, and makes
# the Debian package with cpack and checks its file list.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TREMOLA_BUILD_DIR:-$top/build}
"$top/scripts/install-deps.sh"
# Up to date after the tests' build; cpack installs every target too.
cmake --build "$build" -j"$(nproc)" >/dev/null

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
prefix=$stage/prefix
fail() { echo "package check: $*" >&2; exit 1; }

echo "== install into $prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share
desktop-file-validate "$share/applications/tremola.desktop"
appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml
xmllint --noout "$share/mime/packages/tremola.xml"
for size in 16 22 24 32 48 64 128 256; do
    [ -f "$share/icons/hicolor/${size}x${size}/apps/tremola.png" ] || fail "no ${size}px icon"
done
[ -f "$share/icons/hicolor/scalable/apps/tremola.svg" ] || fail "no scalable icon"
[ -f "$share/tremola/pile.svg" ] || fail "no pictures in share/tremola"
manual=$share/tremola/manual
for suffix in html pdf; do
    [ -s "$manual/tremola-manual.$suffix" ] || fail "no user's manual tremola-manual.$suffix"
done
for picture in $(grep -o 'src="images/[^"]*"' "$manual/tremola-manual.html" | sed 's/^src="//; s/"$//'); do
    [ -f "$manual/$picture" ] || fail "the manual shows $picture, which is not installed"
done
for page in tremola tremola-cli trem3-viewer; do
    [ -s "$share/man/man1/$page.1" ] || fail "no manual page $page.1 (is help2man installed?)"
done

echo "== the installed programs"
cli=$prefix/bin/tremola-cli
example=$top/examples/compressor-halfspace.dnd
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/tremola" --version
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/trem3-viewer" --version
"$cli" --version
"$cli" dump "$example" | grep -q '"FoundationType": "HALF-SPACE"' || fail "dump"
[ "$("$cli" eval '2*pi*12.5')" = 78.539816339744831 ] || fail "eval"
[ ! -e "$prefix/bin/libtrem3-comp.so" ] || fail "the engine library lies beside the programs"
cp "$example" "$stage/"
"$cli" run "$stage/compressor-halfspace.dnd"
[ -s "$stage/compressor-halfspace.dnp" ] || fail "the installed engine wrote no plot file"
grep -q '^ERROR' "$stage/compressor-halfspace.dno" && fail "the engine refused the example"

echo "== Debian package"
rm -f "$build"/tremola_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tremola_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' >"$stage/files"
for file in ./usr/bin/tremola ./usr/bin/tremola-cli ./usr/bin/trem3-viewer \
    ./usr/share/applications/tremola.desktop ./usr/share/mime/packages/tremola.xml \
    ./usr/share/metainfo/com.orvatek.tremola.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/tremola.svg \
    ./usr/share/icons/hicolor/48x48/apps/tremola.png ./usr/share/tremola/pile.svg \
    ./usr/share/tremola/manual/tremola-manual.html ./usr/share/tremola/manual/tremola-manual.pdf \
    ./usr/share/man/man1/tremola-cli.1; do
    grep -qxF "$file" "$stage/files" || fail "$file is not in $(basename "$deb")"
done
grep -qE '^\./usr/lib/(.*/)?tremola/libtrem3-comp\.so$' "$stage/files" ||
    fail "the engine library is not in $(basename "$deb")"
dpkg-deb -f "$deb" Depends
echo "package check: $(basename "$deb") holds $(grep -vc '/$' "$stage/files") files"
