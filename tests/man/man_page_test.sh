#!/usr/bin/env bash
# The manual page: groff formats it without a warning, it has the sections a user looks
# for, and its KEYS give every function key with the letter that --help gives it.
#
# usage: man_page_test.sh MAN_PAGE VORN2EDIT
# Exit status 0 when it passes, 1 when not, 77 (skipped) without groff.
set -u
page=$1
vorn2edit=$2

if ! command -v groff >/dev/null 2>&1; then
  echo "man page: groff is not installed, SKIPPED"
  exit 77
fi
failed=0

warnings=$(groff -man -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "FAIL: groff warns:"
  echo "$warnings"
  failed=1
fi

for section in NAME SYNOPSIS DESCRIPTION COMMANDS KEYS "EXIT STATUS" ENVIRONMENT FILES EXAMPLES; do
  if ! grep -qE "^\.SH \"?$section\"?$" "$page"; then
    echo "FAIL: no section $section"
    failed=1
  fi
done

# "F1/h" in --help is ".BR F1 \", \" h" in KEYS.
keys=$("$vorn2edit" --help | grep -oE 'F[0-9]+/[A-Za-z]\b' | sort -u)
[ -n "$keys" ] || { echo "FAIL: --help names no function key with a letter"; failed=1; }
for pair in $keys; do
  if ! grep -qxF ".BR ${pair%/*} \", \" ${pair#*/}" "$page"; then
    echo "FAIL: KEYS does not give $pair"
    failed=1
  fi
done

[ "$failed" -eq 0 ] && echo "man page: formats cleanly; $(wc -w <<<"$keys") keys with their letters"
exit "$failed"
