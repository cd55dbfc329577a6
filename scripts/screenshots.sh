#!/usr/bin/env bash
# Pictures of every page of the window and of every dialog, the other games' pages among them, in
# every language, at 100 % and 150 % scaling on a 1280 x 900 screen: build/artifacts/screens-100/
# and screens-150/. The layout test draws them (off screen); what it finds at a scaling is listed
# in that folder's faults.txt, and the script fails when either list is not empty.
#   scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
screen=$(mktemp)
trap 'rm -f "$screen"' EXIT
cat >"$screen" <<'JSON'
{"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1280, "height": 900,
              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}
JSON
faults=0
for scale in 100 150; do
  out="$build/artifacts/screens-$scale"
  rm -rf "$out"
  mkdir -p "$out"
  factor=$([[ $scale == 100 ]] && echo 1 || echo 1.5)
  QT_QPA_PLATFORM="offscreen:configfile=$screen" QT_SCALE_FACTOR=$factor TARVIK_SCREENSHOTS="$out" \
    "$build/bin/ui_tests" --gtest_filter='Program.*:GamesProgram.*' >"$out/test.log" 2>&1 || true
  grep -E '^(Deutsch|Englich|Franz|Spanisch|Italenisch|Russisch|Portogiesisch|N2|Hindi)' "$out/test.log" \
    >"$out/faults.txt" || true
  echo "screenshots: $(ls "$out"/*.png | wc -l) pictures at $scale % in $out, $(wc -l <"$out/faults.txt") faults"
  if [[ -s "$out/faults.txt" ]]; then
    cat "$out/faults.txt"
    faults=1
  fi
done
exit "$faults"
