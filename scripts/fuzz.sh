#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# and runs each for the given number of inputs (default one million):
#   scripts/fuzz.sh [RUNS] [TARGET]     e.g. scripts/fuzz.sh 1000000 fuzz_datafile
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TREMOLA_FUZZ_BUILD_DIR:-$top/build-fuzz}
runs=${1:-1000000}
only=${2:-}
TREMOLA_FUZZ_DEPS=1 "$top/scripts/install-deps.sh"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DTREMOLA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
# Recording where each block was allocated takes a third of a run's time; a failing input is
# kept, and replaying it with the default options gives those stacks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}
for f in "$build"/fuzz/fuzz_*; do
    [ -f "$f" ] && [ -x "$f" ] || continue
    name=$(basename "$f")
    [ -z "$only" ] || [ "$name" = "$only" ] || continue
    corpus="$build/corpus-$name"
    mkdir -p "$corpus"
    seeds="$top/fuzz/seeds/${name#fuzz_}"
    echo "== $name: $runs inputs"
    if [ -d "$seeds" ]; then
        "$f" -runs="$runs" -max_len=4096 -timeout=60 "$corpus" "$seeds"
    else
        "$f" -runs="$runs" -max_len=4096 -timeout=60 "$corpus"
    fi
done
