#!/usr/bin/env bash
# End-to-end smoke test: the real program in a temporary program folder under Xvfb.
#   smoke.sh RUNTIME_DIR ARTIFACT_DIR
# RUNTIME_DIR holds the built tarvik with its data; the screenshot goes to ARTIFACT_DIR.
set -euo pipefail
runtime=$1
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)

if [[ -z "${SMOKE_INSIDE_XVFB:-}" ]]; then
  export SMOKE_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

work=$(mktemp -d)
pid=
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/program" "$work/config" "$work/data" "$artifacts"
cp "$runtime/tarvik" "$work/program/"
cp -r "$runtime/land" "$runtime/Script" "$runtime/yippee.wav" "$runtime/Powerball.dat" "$work/program/"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

title="Velmoras Quintaro for PowerBall Australia"
"$work/program/tarvik" >"$artifacts/smoke-stdout.txt" 2>"$artifacts/smoke-stderr.txt" &
pid=$!

if ! /usr/bin/python3 "$here/x11window.py" wait "$title" 30 >/dev/null; then
  echo "smoke: the main window did not appear"; cat "$artifacts/smoke-stderr.txt"; exit 1
fi
sleep 2 # let the activation sequence finish painting
import -window root "$artifacts/smoke-screenshot.png"
deviation=$(convert "$artifacts/smoke-screenshot.png" -format '%[fx:standard_deviation]' info:)
colours=$(convert "$artifacts/smoke-screenshot.png" -format '%k' info:)
echo "smoke: screenshot $artifacts/smoke-screenshot.png, $colours colours, deviation $deviation"
if [[ "$colours" -lt 8 ]]; then
  echo "smoke: the screenshot is blank"; exit 1
fi

/usr/bin/python3 "$here/x11window.py" close "$title"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "smoke: the program did not end after its window was closed"; exit 1
fi
status=0
wait "$pid" || status=$?
pid=
if [[ "$status" -ne 0 ]]; then
  echo "smoke: the program ended with status $status"; cat "$artifacts/smoke-stderr.txt"; exit 1
fi
echo "smoke: window shown, screenshot taken, closed cleanly"
