#!/usr/bin/env bash
# Every text the program passes through tr() is translated: lupdate gathers the texts of the
# sources into a copy of each .ts file kept in the repository, and the copy must hold no
# unfinished, empty or vanished entry (a text added, changed or removed in the code without
# its translation being written shows up as one of these).
#   check-translations.sh LUPDATE TS_FILE SOURCE_DIR...
set -euo pipefail
lupdate=$1
ts=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy="$work/$(basename "$ts")"
cp "$ts" "$copy"
"$lupdate" -silent "$@" -ts "$copy" >"$work/lupdate.log" 2>&1 || { cat "$work/lupdate.log"; exit 1; }
fail=0
messages=$(grep -c '<message' "$copy" || true)
[ "$messages" -gt 0 ] || { echo "FAIL: no text found in $*"; exit 1; }
if grep -n -B3 'type="unfinished"\|type="vanished"\|type="obsolete"' "$copy"; then
  echo "FAIL: $(basename "$ts") lacks the translations above (run lupdate and translate them)"
  fail=1
fi
if grep -n -B3 '<translation></translation>\|<translation/>' "$copy"; then
  echo "FAIL: empty translations in $(basename "$ts")"
  fail=1
fi
# The copy gathered from the code is the file in the repository: nothing to add or drop.
if ! diff -u <(grep -o '<source>.*' "$ts" | sort) <(grep -o '<source>.*' "$copy" | sort); then
  echo "FAIL: $(basename "$ts") is not up to date with the code (run lupdate)"
  fail=1
fi
[ $fail -eq 0 ] && echo "$(basename "$ts"): all $messages texts translated"
exit $fail
