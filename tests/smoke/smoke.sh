#!/usr/bin/env bash
# End-to-end smoke test: the real program in a temporary program folder under Xvfb.
#   smoke.sh RUNTIME_DIR ARTIFACT_DIR [--installed]
# RUNTIME_DIR holds the built tarvik with its data; screenshots go to ARTIFACT_DIR. With --installed,
# RUNTIME_DIR is the bin folder of an installed program, which runs where it is and seeds its
# per-user folder from the shipped data.
#  1. A first start on an empty settings store: the window appears (in English), the screenshot is
#     not blank, closing the window ends the program cleanly and saves the settings.
#  2. Settings survive a restart: values put into the store come back out of the program unchanged.
#  3. The nine languages, one start each, with a screenshot of each.
set -euo pipefail
runtime=$1
artifacts=$2
installed=${3:-}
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
if [[ "$installed" == --installed ]]; then
  program="$runtime/tarvik"
else
  program="$work/program/tarvik"
  cp "$runtime/tarvik" "$work/program/"
  cp -r "$runtime/land" "$runtime/Script" "$runtime/yippee.wav" "$runtime/Powerball.dat" "$work/program/"
fi
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
# A first start follows the desktop's language; these starts are in English whatever the machine's.
export LANG=C.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES=
store="$work/config/Velmora/Tarvik.conf"
# The window's caption and, as the desktop shows it, the program's display name.
title="Velmoras Quintaro for PowerBall Australia — Velmoras Davidazir AU"

# Starts the program, takes a screenshot once its window is up, closes the window and checks that
# the program ended cleanly.
run_once() {
  local shot=$1
  "$program" >"$artifacts/smoke-stdout.txt" 2>"$artifacts/smoke-stderr.txt" &
  pid=$!
  if ! /usr/bin/python3 "$here/x11window.py" wait "$title" 30 >/dev/null; then
    echo "smoke: the main window did not appear"; cat "$artifacts/smoke-stderr.txt"; exit 1
  fi
  sleep 1.5 # let the activation sequence finish painting
  import -window root "$shot"
  local colours
  colours=$(convert "$shot" -format '%k' info:)
  if [[ "$colours" -lt 8 ]]; then
    echo "smoke: the screenshot $shot is blank"; exit 1
  fi
  /usr/bin/python3 "$here/x11window.py" close "$title"
  # Up to 30 s: a busy machine is slow to end a program. A close that arrives while the start-up
  # sequence still runs can go unanswered, so it is asked again every 3 s.
  for i in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    if ((i % 30 == 0)); then
      /usr/bin/python3 "$here/x11window.py" close "$title" >/dev/null 2>&1 || true
    fi
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "smoke: the program did not end after its window was closed"; cat "$artifacts/smoke-stderr.txt"; exit 1
  fi
  local status=0
  wait "$pid" || status=$?
  pid=
  if [[ "$status" -ne 0 ]]; then
    echo "smoke: the program ended with status $status"; cat "$artifacts/smoke-stderr.txt"; exit 1
  fi
}

value() { # value NAME: a value of the settings store
  sed -n "s/^$1=//p" "$store"
}

run_once "$artifacts/smoke-screenshot.png"
[[ "$(value Sprache)" == "2" ]] || { echo "smoke: a first start did not choose English"; exit 1; }
echo "smoke: window shown, screenshot taken, closed cleanly, settings saved"

# Settings survive a restart: what is stored comes back out unchanged.
sed -i -e 's/^Chekcbox2=.*/Chekcbox2=1/' -e 's/^UpDown12=.*/UpDown12=55/' -e 's/^Edit1=.*/Edit1=7/' \
  -e 's/^ProxyHostEdit=.*/ProxyHostEdit=proxy.example/' -e 's/^ProxyPortEdit=.*/ProxyPortEdit=3128/' "$store"
run_once "$artifacts/smoke-restart.png"
for expected in Chekcbox2=1 UpDown12=55 Edit1=7 ProxyHostEdit=proxy.example ProxyPortEdit=3128 Sprache=2; do
  grep -qx "$expected" "$store" || { echo "smoke: $expected did not survive a restart"; grep -v '^Edit' "$store"; exit 1; }
done
echo "smoke: settings survived a restart"

# Every language, one start each.
for language in 1:de 2:en 3:fr 4:es 5:it 6:ru 7:pt 8:cn 9:in; do
  sed -i "s/^Sprache=.*/Sprache=${language%%:*}/" "$store"
  run_once "$artifacts/smoke-language-${language##*:}.png"
  [[ "$(value Sprache)" == "${language%%:*}" ]] || { echo "smoke: language ${language##*:} was not kept"; exit 1; }
done
echo "smoke: nine languages shown"
if [[ "$installed" == --installed ]]; then
  [[ -s "$work/data/Velmora/Tarvik/Powerball.dat" && -d "$work/data/Velmora/Tarvik/land" ]] ||
    { echo "smoke: the installed program did not seed its per-user folder"; exit 1; }
  echo "smoke: the installed program seeded its per-user folder"
fi
