#!/usr/bin/env bash
# What scripts read from tarvik-cli (check, compute, stats, odds, coverage) is the same under
# a German locale and whatever language the window was left in; --language still chooses one.
#   locale_test.sh RUNTIME_DIR   (exits 77, a skip, without a German locale)
set -euo pipefail
runtime=$1
locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' || { echo "locale_test: no de_DE.UTF-8 locale"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program" "$work/config/Velmora"
cp -r "$runtime/land" "$runtime/Powerball.dat" "$work/program/"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
fail() { echo "locale_test: $*"; exit 1; }
outputs() {
  local cli=("$runtime/tarvik-cli" --dir "$work/program" --end 2013-02-28 "$@")
  "${cli[@]}" check 3,5,14,24,44,5 1,2,3,4,5,6
  "${cli[@]}" compute --seed 11
  "${cli[@]}" stats crosssum --csv
  "${cli[@]}" stats distribution
  "${cli[@]}" odds 1,2,3,4,5,6 7,8,9,10,11,12
  "${cli[@]}" coverage
}
LC_ALL=C outputs >"$work/plain.txt"
LC_ALL=de_DE.UTF-8 outputs >"$work/german-locale.txt"
cmp -s "$work/plain.txt" "$work/german-locale.txt" || fail "a German locale changed the output: $(diff "$work/plain.txt" "$work/german-locale.txt" | head)"
printf '[General]\nSprache=1\n' >"$work/config/Velmora/Tarvik.conf" # the window left in German
LC_ALL=de_DE.UTF-8 outputs >"$work/german-window.txt"
cmp -s "$work/plain.txt" "$work/german-window.txt" || fail "the window's language changed the output: $(diff "$work/plain.txt" "$work/german-window.txt" | head)"
LC_ALL=C outputs --language de >"$work/asked.txt"
grep -q '^Quersumme: ' "$work/asked.txt" || fail "--language de was not followed"
echo "locale_test: passed"
