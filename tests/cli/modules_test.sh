#!/usr/bin/env bash
# tarvik-cli loads no part of the toolkit for a command that only reads: its GUI part only for PDF
# pages and its network part only for the update; without a module, the command that needs it
# fails with the module's name and the others still work.
#   modules_test.sh RUNTIME_DIR
set -euo pipefail
runtime=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program"
cp -r "$runtime/land" "$runtime/Powerball.dat" "$work/program/"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen
fail() { echo "modules_test: $*"; exit 1; }
# The shared objects a run of the program opened, one name a line.
opened() { LD_DEBUG=files "$@" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\) \[0\];  needed by.*/\1/p; s/.*file=\([^ ]*\) \[0\];  dynamically loaded by.*/\1/p' | sort -u; }

cli=("$runtime/tarvik-cli" --dir "$work/program" --defaults --end 2013-02-28)
for command in "check 3,5,14,24,44,5" "stats distribution" "odds 1,2,3,4,5,6" "compute --seed 7" "export-csv"; do
  # shellcheck disable=SC2086
  libraries=$(opened "${cli[@]}" $command)
  grep -q 'libc\.so' <<<"$libraries" || fail "$command: the library list was not read: $libraries"
  if grep -E 'libQt6|libicu|libX11|libEGL|libfontconfig|tarvik-(pdf|http)' <<<"$libraries"; then
    fail "$command loaded the libraries above"
  fi
done
libraries=$(opened "${cli[@]}" sheet --pdf "$work/sheet.pdf" 3,12,19,27,33,7)
grep -q 'libtarvik-pdf.so' <<<"$libraries" || fail "sheet --pdf did not load the PDF module"
[[ -s "$work/sheet.pdf" ]] || fail "sheet --pdf wrote nothing"
libraries=$(opened "${cli[@]}" update --server http://127.0.0.1:9/ || true)
grep -q 'libtarvik-http.so' <<<"$libraries" || fail "update did not load the network module"

# A program without its modules beside it or in ../lib/tarvik/modules.
mkdir -p "$work/bare/bin"
cp "$runtime/tarvik-cli" "$work/bare/bin/"
bare=("$work/bare/bin/tarvik-cli" --dir "$work/program" --defaults --end 2013-02-28)
"${bare[@]}" check 3,5,14,24,44,5 >/dev/null || fail "check needs a module"
set +e
error=$("${bare[@]}" sheet --pdf "$work/bare.pdf" 3,12,19,27,33,7 2>&1 >/dev/null)
status=$?
set -e
[[ $status == 1 ]] || fail "sheet --pdf without its module exited $status"
grep -qF 'tarvik-cli: module libtarvik-pdf.so: not found' <<<"$error" || fail "unclear message: $error"
[[ ! -e "$work/bare.pdf" ]] || fail "a PDF was written without the module"
set +e
error=$("${bare[@]}" update --server http://127.0.0.1:9/ 2>&1 >/dev/null)
status=$?
set -e
[[ $status == 1 ]] || fail "update without its module exited $status"
grep -qF 'module libtarvik-http.so: not found' <<<"$error" || fail "unclear message: $error"

# Installed as the package lays it out: the modules in ../lib/tarvik/modules.
mkdir -p "$work/usr/bin" "$work/usr/lib/tarvik/modules"
cp "$runtime/tarvik-cli" "$work/usr/bin/"
cp "$runtime/libtarvik-pdf.so" "$runtime/libtarvik-http.so" "$work/usr/lib/tarvik/modules/"
"$work/usr/bin/tarvik-cli" --dir "$work/program" --defaults sheet --pdf "$work/installed.pdf" 3,12,19,27,33,7 >/dev/null ||
  fail "the installed layout does not find its PDF module"
[[ -s "$work/installed.pdf" ]] || fail "the installed layout wrote no PDF"
echo "modules_test: passed"
