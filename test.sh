#!/usr/bin/env bash
# Builds and runs Cylindra's whole test suite, installing what is missing:
#  1. the regular build: unit and widget tests (offscreen), end-to-end and package tests (Xvfb);
#  2. a clang build with AddressSanitizer and UndefinedBehaviorSanitizer: the unit and widget
#     tests again, and the fuzz targets (dictionary, import oracle, Dic.ini) for 20 s each,
#     any input slower than 5 s failing the run. Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen

echo "== regular build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs" -LE fuzz)

echo "== sanitizer build (ASan + UBSan, clang)"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCYLINDRA_SANITIZE=ON -DCYLINDRA_FUZZ=ON -DCYLINDRA_BENCH=OFF >/dev/null
cmake --build build-san -j "$jobs"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
(cd build-san && ctest --output-on-failure -j "$jobs" -L 'unit|fuzz')

echo "== all tests passed"
