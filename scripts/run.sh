#!/usr/bin/env bash
# Builds the program and starts it on a bundled example project.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TREMOLA_BUILD_DIR:-$top/build}
"$top/scripts/build.sh"
exec "$build/bin/tremola" "${1:-$top/examples/compressor-halfspace.dnd}"
