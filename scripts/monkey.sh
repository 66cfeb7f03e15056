#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) The Trimwell authors

# Runs the randomized window run for MINUTES minutes with fresh seeds, in the sanitizer build
# (build-asan) when it has been configured, else in the normal build. A failure prints its seed,
# its step and the shortest list of actions found that still fails.
#   scripts/monkey.sh MINUTES [STEPS_PER_SEED]
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:?usage: scripts/monkey.sh MINUTES [STEPS_PER_SEED]}
steps=${2:-400}
target=trimwell_monkey_window_test

if [ -f build-asan/CMakeCache.txt ]; then
  build=build-asan
else
  build=build
fi
echo "monkey: ${minutes} min in ${build}, ${steps} steps per seed" >&2
cmake --build "$build" --target "$target"

export QT_QPA_PLATFORM=offscreen TRIMWELL_MONKEY_MINUTES="$minutes" TRIMWELL_MONKEY_STEPS="$steps"
# Qt Test stops a test function after five minutes; the run, and the shrinking of what fails in
# it, may take longer.
export QTEST_FUNCTION_TIMEOUT=$(((2 * minutes + 10) * 60000))
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/scripts/lsan-suppressions.txt"
exec "$build/tests/monkey/$target" freshSeedsForMinutes
