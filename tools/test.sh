#!/bin/bash
# Installs what is missing, then builds and runs every test: in a plain build, in a build under
# AddressSanitizer and UndefinedBehaviorSanitizer, where any sanitizer report fails the run, and in the
# Windows build, cross-built with MinGW-w64 and run under Wine in a prefix of its own. The plain and the
# Windows builds also build the benchmarks, which are not run.
set -euo pipefail
cd "$(dirname "$0")/.."
sh tools/deps.sh

jobs=$(nproc)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

for variant in plain sanitize; do
  build="build-test-$variant"
  if [ "$variant" = sanitize ]; then
    options=(-DPLOVEX_SANITIZE=ON -DPLOVEX_BENCH=OFF)
  else
    options=(-DPLOVEX_SANITIZE=OFF -DPLOVEX_BENCH=ON)
  fi
  echo "== $variant build"
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
  cmake --build "$build" -j "$jobs"
  echo "== $variant tests"
  ctest --test-dir "$build" --output-on-failure -j "$jobs"
done

echo "== windows build"
build=build-test-windows
cmake -S . -B "$build" --toolchain tools/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release -DPLOVEX_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
echo "== windows tests, under Wine"
wine_home=$(mktemp -d)
export WINEPREFIX="$wine_home/prefix"
trap '{ wineserver -k; wineserver -w; } 2>/dev/null || true; rm -rf "$wine_home" || true' EXIT
# Wine's first start makes the prefix; the tests that then start at once share it, and the display.
tools/wine-run.sh
bash tests/with_display.sh ctest --test-dir "$build" --output-on-failure -j "$jobs"
