#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) The Trimwell authors

# The licence-line check passes a tree whose every source, build and script file opens with its
# lines, and fails on each way a file can miss them, naming that file; data files never count.
# Usage: check_licence_lines_faults.sh CHECK_SCRIPT
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpp_lines=$'// SPDX-License-Identifier: GPL-3.0-or-later\n// Copyright (C) The Trimwell authors\n'
hash_lines=$'# SPDX-License-Identifier: GPL-3.0-or-later\n# Copyright (C) The Trimwell authors\n'

# A tree in which every kind of counted file is right.
make_sound_tree() {
  local tree=$1
  mkdir -p "$tree/src/core" "$tree/scripts" "$tree/cmake" "$tree/.ci" "$tree/translations" \
    "$tree/tests/fuzz/corpus/x"
  printf '%s\n#include <x>\n' "$cpp_lines" >"$tree/src/core/a.cpp"
  printf '%s\n#pragma once\n' "$cpp_lines" >"$tree/src/core/a.h"
  printf '%sadd_library(a a.cpp)\n' "$hash_lines" >"$tree/src/core/CMakeLists.txt"
  printf '%sset(X 1)\n' "$hash_lines" >"$tree/cmake/x.cmake"
  printf '#!/usr/bin/env bash\n%sexit 0\n' "$hash_lines" >"$tree/scripts/a.sh"
  printf '#!/usr/bin/env python3\n%sprint()\n' "$hash_lines" >"$tree/scripts/a.py"
  printf '#!/bin/sh\n%strue\n' "$hash_lines" >"$tree/.ci/run"
  printf 'msgid ""\nmsgstr ""\n' >"$tree/translations/de.po"
  printf '#!binary-looking seed\n' >"$tree/tests/fuzz/corpus/x/seed"
  printf 'plain notes\n' >"$tree/NOTES"
}

failures=0
expect() {  # expect NAME WANTED_STATUS [FILE_NAMED]
  local name=$1 wanted=$2 named=${3-} output status=0
  output=$("$check" "$tree" 2>&1) || status=$?
  if [ "$status" -ne "$wanted" ]; then
    echo "FAIL $name: exit $status, wanted $wanted: $output" >&2
    failures=$((failures + 1))
  elif [ -n "$named" ] && ! grep -qF "$named" <<<"$output"; then
    echo "FAIL $name: the output does not name $named: $output" >&2
    failures=$((failures + 1))
  fi
}

tree="$work/sound"
make_sound_tree "$tree"
expect "sound tree" 0

# name | file | content that replaces it
cases=(
  "header without lines|src/core/b.h|#pragma once"
  "source with the script marker|src/core/a.cpp|${hash_lines}int x;"
  "copyright line without (C)|src/core/a.h|// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Trimwell authors"
  "another licence|cmake/x.cmake|# SPDX-License-Identifier: MIT
# Copyright (C) The Trimwell authors"
  "lines below a blank line|src/core/CMakeLists.txt|
${hash_lines}"
  "nested build file without lines|src/core/sub/CMakeLists.txt|add_library(b b.cpp)"
  "lines before the shebang|scripts/a.sh|${hash_lines}#!/usr/bin/env bash"
  "script without lines|scripts/a.py|#!/usr/bin/env python3
print()"
  "script without extension|.ci/run|#!/bin/sh
true"
  "shell file without a shebang|scripts/lib.sh|f() { :; }"
  "only the licence line|src/core/a.cpp|// SPDX-License-Identifier: GPL-3.0-or-later"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name file content <<<"$entry"
  # read stops at the first newline: take the content from the entry itself.
  content=${entry#"$name|$file|"}
  tree="$work/${name// /-}"
  make_sound_tree "$tree"
  mkdir -p "$(dirname "$tree/$file")"
  printf '%s\n' "$content" >"$tree/$file"
  expect "$name" 1 "$file"
done

# Data files never count, however they start.
tree="$work/data"
make_sound_tree "$tree"
printf 'no licence\n' >"$tree/translations/fr.po"
printf '<svg/>\n' >"$tree/icon.svg"
printf '{}\n' >"$tree/src/core/table.json"
expect "data files" 0

[ "$failures" -eq 0 ] || exit 1
echo "all cases pass"
