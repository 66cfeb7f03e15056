#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) The Trimwell authors

# Every source, build and script file opens with the licence and copyright lines, after the
# shebang in a script:
#   // SPDX-License-Identifier: GPL-3.0-or-later     (# in CMake, shell and Python files)
#   // Copyright (C) The Trimwell authors
# Names each file that does not and fails. Data (catalogues, icons, corpora, manual pages) is
# not checked. Usage: scripts/check-licence-lines.sh [TREE] (the repository by default)
set -euo pipefail
tree=${1:-"$(dirname "$0")/.."}
cd "$tree"

spdx='SPDX-License-Identifier: GPL-3.0-or-later'
copyright='Copyright (C) The Trimwell authors'

# The files Git knows and those it would add, so a file not yet committed is checked too; a tree
# that is no Git repository is walked, without build folders.
list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard
  else
    find . -path './build*' -prune -o -path ./.git -prune -o -type f -printf '%P\0'
  fi
}

# The comment marker of a file that counts, or nothing for one that does not.
comment_of() {
  local file=$1
  case "$file" in
    tests/fuzz/corpus/*) return ;;
    *.cpp | *.h | *.cc | *.hpp) echo '//' ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py) echo '#' ;;
    *) if [ "$(head -c 2 "$file")" = '#!' ]; then echo '#'; fi ;;
  esac
}

status=0
while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue  # deleted but not yet staged
  marker=$(comment_of "$file")
  [ -n "$marker" ] || continue
  first=1
  if [ "$(head -c 2 "$file")" = '#!' ]; then first=2; fi
  expected=$(printf '%s %s\n%s %s' "$marker" "$spdx" "$marker" "$copyright")
  # Lines put above a shebang would leave the script without its interpreter.
  if [ "$(sed -n "${first},$((first + 1))p" "$file")" != "$expected" ] ||
    [ "$(sed -n "$((first + 2))p" "$file" | head -c 2)" = '#!' ]; then
    echo "check-licence-lines: $file lacks its licence lines at the top" >&2
    status=1
  fi
done < <(list_files)
exit $status
