#!/usr/bin/env bash
# Builds the tests and the programs they run as a Debug build with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ (or $TREMOLA_ASAN_BUILD_DIR) and runs the whole
# test suite there. Any report of either sanitizer fails the test that caused it.
#   scripts/sanitize.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TREMOLA_ASAN_BUILD_DIR:-$top/build-asan}
"$top/scripts/install-deps.sh"
# -O1, as the sanitizers' own documentation advises: the engine's dense linear algebra runs many
# times faster than unoptimised, and nothing the sanitizers look for is optimised away. -g1
# keeps the line tables the sanitizers' stack traces need and compiles and links faster than
# full debugging information.
flags="-O1 -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # One cache for every checkout of the sources, whatever its folder.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi
# Only the tests and what they run are built: no benchmarks, tools or packages.
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" -DTREMOLA_WERROR=ON \
    -DTREMOLA_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j"$(nproc)" --target tremola-tests
# Leaks are not checked: Qt's platform plugins keep allocations until the process ends.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 ctest --output-on-failure -j"$(nproc)"
