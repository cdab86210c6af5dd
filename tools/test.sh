#!/bin/bash
# Installs what is missing, then builds and runs every test twice: in a plain build, and in a build
# under AddressSanitizer and UndefinedBehaviorSanitizer, where any sanitizer report fails the run.
# The plain build also builds the benchmarks, which are not run.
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
