#!/usr/bin/env bash
# tarvik-cli's PDF pages hold real text: pdftotext gets the title, the numbers and the reports
# back, in the chosen language (Latin, Cyrillic, Chinese and Devanagari script).
#   pdf_test.sh RUNTIME_DIR
set -euo pipefail
runtime=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program"
cp -r "$runtime/land" "$runtime/Powerball.dat" "$work/program/"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
cli=("$runtime/tarvik-cli" --dir "$work/program" --defaults --end 2013-02-28)
fail() { echo "pdf_test: $*"; exit 1; }
# Text with every run of blanks made one blank.
squeeze() { tr -s ' \t' '  ' | sed 's/^ //; s/ $//'; }
# The PDF's text as pdftotext reads it, in Unicode compatibility form: the CJK fonts give some
# ideographs the glyph of their Kangxi radical, which pdftotext then reports (U+2F47 for U+65E5).
nfkc() { python3 -c 'import sys, unicodedata; sys.stdout.write(unicodedata.normalize("NFKC", sys.stdin.read()))'; }
pdf_text() { pdftotext -layout "$1" - | nfkc | squeeze; }
# A message of a language's message file (entry N, counted from 0), without trailing blanks.
message() { sed -n "$(($2 + 1))p" "$work/program/land/Power_$1.txt.meld" | tr -d '\r' | sed '1s/^\xEF\xBB\xBF//; s/ *$//' | nfkc; }

# The sheet: title with the date it is for (the Thursday after the draw of 28.02.2013), one line per row.
"${cli[@]}" --language de sheet --pdf "$work/sheet.pdf" 3,12,19,27,33,7, 2,9,17,30,41,7, >/dev/null
text=$(pdf_text "$work/sheet.pdf")
grep -qF "Velmoras Lotto-Tipp für 07.03.2013" <<<"$text" || fail "sheet title missing: $text"
grep -qE '^1\. 3 12 19 27 33 7$' <<<"$text" || fail "row 1 missing: $text"
grep -qE '^2\. 2 9 17 30 41 7$' <<<"$text" || fail "row 2 missing: $text"
"${cli[@]}" sheet --pdf "$work/bad.pdf" 3,12,,27,33,7, >/dev/null 2>&1 && fail "a row with an empty field was printed"
[[ ! -e "$work/bad.pdf" ]] || fail "a rejected sheet left a file"

# "-" is the standard output, for the original game and another alike: no file of that name.
(cd "$work" && "${cli[@]}" sheet --pdf - 3,12,19,27,33,7, >"$work/stdout.pdf")
(cd "$work" && "${cli[@]}" --game us-powerball sheet --pdf - 3,12,19,27,33,7 >"$work/stdout-us.pdf")
[[ ! -e "$work/-" ]] || fail "sheet --pdf - wrote a file named -"
grep -qE '^1\. 3 12 19 27 33 7$' <<<"$(pdf_text "$work/stdout.pdf")" || fail "no sheet on the standard output"
[[ $(head -c 5 "$work/stdout-us.pdf") == "%PDF-" ]] || fail "no US Powerball sheet on the standard output"

# The same sheet in the other scripts.
for language in ru cn in; do
  "${cli[@]}" --language "$language" sheet --pdf "$work/sheet-$language.pdf" 3,12,19,27,33,7, >/dev/null
  text=$(pdf_text "$work/sheet-$language.pdf")
  title=$(message "$language" 28)
  if [[ "$language" == in ]]; then
    # Devanagari is shaped into glyph clusters (vowel signs drawn before their consonant), which
    # pdftotext cannot always map back letter by letter: the script is there, not every sign.
    grep -qP '\p{Devanagari}{3}' <<<"$text" || fail "in: no Devanagari text: $text"
  else
    grep -qF "$title" <<<"$text" || fail "$language: title \"$title\" missing: $text"
  fi
  grep -qE '3 12 19 27 33 7$' <<<"$text" || fail "$language: row missing: $text"
done

# The reports: every line the command prints is in its PDF.
check_report() { # check_report PDF REPORT
  local text line
  text=$(pdf_text "$1")
  while IFS= read -r line; do
    line=$(nfkc <<<"$line" | squeeze)
    [[ -z "$line" ]] && continue
    grep -qF -- "$line" <<<"$text" || fail "$1: \"$line\" missing: $text"
  done <<<"$2"
}
report=$("${cli[@]}" --language en backtest --from 2013-01-31 --seed 4711 --pdf "$work/backtest.pdf")
check_report "$work/backtest.pdf" "$report"
report=$("${cli[@]}" --language cn similarity --from 2013-01-31 --pdf "$work/similarity.pdf")
check_report "$work/similarity.pdf" "$report"
"${cli[@]}" backtest --from 2013-01-31 --seed 1 --pdf "$work/missing/backtest.pdf" >/dev/null 2>&1 &&
  fail "a PDF into a missing folder was reported as written"
echo "pdf_test: sheets and reports as PDF hold their text"
