#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) The Trimwell authors

# Builds Trimwell and runs every test with CTest, then runs the whole suite again in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. TRIMWELL_SANITIZE=0 skips the second pass.
# Where MinGW-w64 and Wine are installed, the core and settings suites are also built for Windows
# and run under Wine; TRIMWELL_WINDOWS=0 skips that. JOBS sets how many jobs build and test at
# once (default: the number of processors). At the end it says how many tests each pass skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
export CTEST_OUTPUT_ON_FAILURE=1

skipped_summary=()
# What the last CTest run in the build folder $1 skipped, from its log of every test's output:
# GoogleTest cases (GTEST_SKIP, one "[  SKIPPED ] Suite.Case (N ms)" line each) and Qt Test
# functions (QSKIP, counted in each program's "Totals:" line).
note_skipped() {
  local log="$1/Testing/Temporary/LastTest.log" cases functions names
  [ -f "$log" ] || return 0
  names=$(grep -E '^\[  SKIPPED \] [^ ]+ \([0-9]+ ms\)$' "$log" |
    sed -E 's/^\[  SKIPPED \] ([^ ]+).*/\1/' | sort -u | paste -sd ' ' || true)
  cases=$(grep -cE '^\[  SKIPPED \] [^ ]+ \([0-9]+ ms\)$' "$log" || true)
  # A build with GoogleTest programs alone has no "Totals:" line: no match is no failure.
  functions=$({ grep -oE '^Totals: .* [0-9]+ skipped' "$log" || true; } |
    { grep -oE '[0-9]+ skipped' || true; } | awk '{ n += $1 } END { print n + 0 }')
  skipped_summary+=("$1: $((cases + functions)) tests skipped ($cases GoogleTest cases, \
$functions Qt Test functions)${names:+: $names}")
}

# The tests are asked for by name: a build folder made by the README's first command has them off.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIMWELL_TESTS=ON
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --timeout 300
note_skipped build
# What `cmake --install` and `cpack -G DEB` give a desktop.
bash scripts/check-install.sh build

if [ "${TRIMWELL_SANITIZE:-1}" != 0 ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRIMWELL_SANITIZE=ON
  cmake --build build-asan -j"$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions="$PWD/scripts/lsan-suppressions.txt" \
    ctest --test-dir build-asan -j"$jobs" --timeout 600
  note_skipped build-asan
fi

wine_program=$(command -v wine64 || command -v wine || ls /usr/lib/wine/wine64 2>/dev/null || true)
if [ "${TRIMWELL_WINDOWS:-1}" != 0 ] && command -v x86_64-w64-mingw32-g++-posix >/dev/null &&
  [ -n "$wine_program" ]; then
  cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
  cmake --build build-windows -j"$jobs"
  # A prefix of its own, made on first use, so the user's Wine setup is neither needed nor changed.
  WINEPREFIX="$PWD/build-windows/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    ctest --test-dir build-windows --timeout 300
  note_skipped build-windows
fi

# The fuzz targets are only built, so they keep compiling; running them is a manual step.
if [ "${TRIMWELL_FUZZ_BUILD:-1}" != 0 ] && command -v clang++ >/dev/null; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTRIMWELL_FUZZ=ON -DTRIMWELL_BENCHMARKS=OFF
  cmake --build build-fuzz --target fuzzers -j"$jobs"
fi

printf '%s\n' "${skipped_summary[@]}"
