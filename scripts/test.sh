#!/usr/bin/env bash
# Sets everything up and runs all tests: the whole suite (with the end-to-end smoke test under
# Xvfb), the layering check, the domain and model tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets for about a minute each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

"$root/scripts/setup.sh" "$root/build" -DTARVIK_WERROR=ON

echo "== a German locale, so that the tests of locale-free numbers run for real"
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  if ! dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q "install ok installed"; then
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq locales >/dev/null
  fi
  "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

echo "== layering: the domain and the model include no Qt header"
if grep -rlnE '#\s*include\s*[<"]Q[A-Za-z]' src/draws src/stats src/generation src/evaluation src/output \
     src/submission src/i18n src/engine src/games src/app; then
  echo "layering: the files above include Qt headers"; exit 1
fi
echo "== layering: the draw history, the lowest layer, includes nothing from a higher one"
if grep -rlnE '#\s*include\s*"(stats|generation|evaluation|output|submission|i18n|engine|app|platform|ui|cli)/' src/draws; then
  echo "layering: the files above include headers of a higher layer"; exit 1
fi
echo "== layering: the platform adapters and the command line include no widget header"
if grep -rlnE '#\s*include\s*[<"](QtWidgets|QtGui|QWidget|QApplication|QMainWindow|QDialog)' src/platform src/cli; then
  echo "layering: the files above include widget headers"; exit 1
fi

echo "== layering: the command line includes no header of the window model"
if grep -rlnE '#\s*include\s*"app/(TForm[0-9]*|TVKSForm|Controls|[A-Za-z]*Controls|[A-Za-z]*State|LongCommand|HeadlessPorts|MemorySettings)\.h"' src/cli; then
  echo "layering: the files above include the window model"; exit 1
fi

echo "== format: every C and C++ file as .clang-format lays it out"
git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format --dry-run --Werror

echo "== function length: no function outside the declaration tables is longer than 80 lines"
python3 "$root/tools/check_function_length.py" "$root/src"

echo "== tests"
ctest --test-dir "$root/build" -j 2 --output-on-failure

echo "== screenshots of every page and dialog in every language (build/artifacts/screens-*)"
"$root/scripts/screenshots.sh" "$root/build"

echo "== Debian package"
"$root/scripts/package-test.sh" "$root/build"

echo "== domain, model and command-line tests under AddressSanitizer and UndefinedBehaviorSanitizer"
"$root/scripts/setup.sh" "$root/build-asan" -DTARVIK_WERROR=ON -DTARVIK_SANITIZE=ON \
  -DTARVIK_BUILD_UI=OFF -DTARVIK_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" -j 2 --output-on-failure

echo "== fuzz targets (libFuzzer, clang, address and undefined-behaviour sanitizers)"
"$root/scripts/fuzz.sh" 60
