#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) The Trimwell authors
#
# A library folder under git, set up as the README shows: `git log -p` and `git diff` show a
# changed slot file as the field that changed, not as "Binary files differ".
# Usage: git_textconv.sh TRIMWELL-CLI
set -euo pipefail

cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

export GIT_CONFIG_NOSYSTEM=1 HOME="$work" GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@example.org \
  GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@example.org
git init -q library
cd library
printf '*.bin diff=devo7\n*.dv7 diff=devo7\n' >.gitattributes
git config diff.devo7.textconv "$cli export"
git config diff.devo7.binary true

"$cli" new heli slot01.bin >/dev/null
git add .gitattributes slot01.bin
git commit -qm "slot 1"
"$cli" set slot01.bin "Trim Step Elevator=7" >/dev/null
git commit -qam "finer elevator trim"

log=$(git log -p)
diff=$(git diff HEAD~1 -- slot01.bin)
for text in "$log" "$diff"; do
  grep -qxF -- '-  Trim Step Elevator: 4' <<<"$text" || { echo "no old value in:"; echo "$text"; exit 1; }
  grep -qxF -- '+  Trim Step Elevator: 7' <<<"$text" || { echo "no new value in:"; echo "$text"; exit 1; }
done
if grep -q "Binary files" <<<"$log"; then
  echo "the log shows the model as binary:"
  echo "$log"
  exit 1
fi
echo "git shows the changed field"
