#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) The Trimwell authors
#
# The page check finds a page that lags: each case spoils the real page in one way, and the check
# must refuse it and name what it found.
# Usage: check_cli_page_faults.sh CHECK TRIMWELL-CLI PAGE
set -u

check=$1
cli=$2
page=$3
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

# name | sed script that spoils the page | what the check must say
cases=(
  'a command without its entry|/^\.BI channels /,/^\.TP$/{/^\.TP$/!d}|the command "channels" has no entry'
  'an option left out of its command|/^\.B \\-\\-vtail$/,+1d|the entry of "new" lacks --vtail'
  'a sub-command without its entry|s/^\.B tx names$/.B tx list/|the sub-command "tx names" has no entry'
  'an option no help knows|s/^Throttle Hold on\.$/Throttle Hold on; see \\fB\\-\\-hold\\-all\\fP./|--hold-all is in no help'
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name script expected <<<"$entry"
  sed -e "$script" "$page" >"$work/page.1"
  if cmp -s "$page" "$work/page.1"; then
    echo "$name: the case changes nothing in the page" >&2
    failures=$((failures + 1))
    continue
  fi
  if message=$("$check" "$cli" "$work/page.1" 2>&1); then
    echo "$name: the check passed a spoilt page" >&2
    failures=$((failures + 1))
  elif ! grep -qF -- "$expected" <<<"$message"; then
    echo "$name: expected \"$expected\", the check said: $message" >&2
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ]
