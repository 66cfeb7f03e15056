#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) The Trimwell authors
#
# Holds the manual page of trimwell-cli to the program's own help, both ways:
#  - every command of `--help` has an entry of its own in COMMANDS, and every sub-command a
#    command's help lists (such as "tx read") has one too;
#  - every option a command's usage or option list names is in that command's entry;
#  - every option any help mentions is somewhere in the page, "--" included;
#  - every option the page names is one some help knows, so a dropped option leaves no trace.
# Usage: check_cli_page.sh TRIMWELL-CLI PAGE
set -u

cli=$1
page=$2
failures=0

fail() {
  echo "$page: $*" >&2
  failures=$((failures + 1))
}

# The page's source with roff's escapes for dashes, fonts and quotes undone.
plain_page=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\(dq/"/g' -e 's/\\&//g' "$page") ||
  exit 1

# Options in a text: a dash or two and a letter, not inside a word ("V-Tail", "5-7").
options_in() {
  grep -oE '(^|[^A-Za-z0-9_.-])--?[A-Za-z][A-Za-z0-9-]*' | sed -E 's/^[^-]*//' | sort -u
}

# Whether a text holds "--" on its own, the end of options.
has_end_of_options() {
  grep -qE '(^|[^A-Za-z0-9_-])--([^A-Za-z0-9-]|$)'
}

tool_help=$("$cli" --help) || { echo "$cli --help failed" >&2; exit 1; }
commands=$(printf '%s\n' "$tool_help" | sed -n '/^Commands:/,$p' | sed -nE 's/^  ([a-z][a-z0-9-]*) .*/\1/p')
[ -n "$commands" ] || { echo "$cli --help lists no commands" >&2; exit 1; }

# Each line of the COMMANDS section, prefixed with the command whose entry it belongs to: an entry
# starts at a tag line (after .TP) whose first word is a command.
command_list=$(printf '%s\n' $commands | paste -sd' ')
entries=$(printf '%s\n' "$plain_page" | awk -v names="$command_list" '
  BEGIN { n = split(names, list, " "); for (i = 1; i <= n; ++i) known[list[i]] = 1 }
  /^\.SH/ { inside = ($0 ~ /^\.SH COMMANDS/); current = ""; next }
  !inside { next }
  previous == ".TP" && /^\.B[IR]? / {
    word = $2; gsub(/"/, "", word)
    if (word in known) current = word
  }
  { previous = $0; if (current != "") print current "\t" $0 }')

all_help="$tool_help"
for command in $commands; do
  help=$("$cli" "$command" --help) || { fail "$cli $command --help failed"; continue; }
  all_help+=$'\n'"$help"
  entry=$(printf '%s\n' "$entries" | sed -n "s/^$command\t//p")
  if [ -z "$entry" ]; then
    fail "the command \"$command\" has no entry"
    continue
  fi
  # The lines that define options: the usage with its continuation lines, the option list and
  # the sub-command lines; prose that merely mentions another command's option is left out.
  defining=$(printf '%s\n' "$help" | awk -v command="$command" '
    /^Usage:/ { usage = 1; print; next }
    usage && /^ +\[/ { print; next }
    { usage = 0 }
    /^ +--?[A-Za-z]/ { print $1; next }
    index($0, "  " command " ") == 1 { print }')
  for option in $(printf '%s\n' "$defining" | options_in); do
    [ "$option" = --help ] && continue
    printf '%s\n' "$entry" | grep -qE -- "(^|[^A-Za-z0-9_-])$option([^A-Za-z0-9-]|$)" ||
      fail "the entry of \"$command\" lacks $option"
  done
  for sub in $(printf '%s\n' "$help" | sed -nE "s/^  $command ([a-z][a-z0-9-]*)( .*)?$/\1/p" | sort -u); do
    printf '%s\n' "$entry" | grep -qE "^\.B[IR]? \"?$command $sub( |\"|$)" ||
      fail "the sub-command \"$command $sub\" has no entry"
  done
done

page_options=$(printf '%s\n' "$plain_page" | options_in)
for option in $(printf '%s\n' "$all_help" | options_in); do
  printf '%s\n' "$page_options" | grep -qxF -- "$option" || fail "$option is missing"
done
if printf '%s\n' "$all_help" | has_end_of_options &&
    ! printf '%s\n' "$plain_page" | has_end_of_options; then
  fail "\"--\", the end of options, is missing"
fi
help_options=$(printf '%s\n' "$all_help" | options_in)
for option in $page_options; do
  printf '%s\n' "$help_options" | grep -qxF -- "$option" || fail "$option is in no help of $cli"
done

[ "$failures" -eq 0 ]
