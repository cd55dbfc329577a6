#!/usr/bin/env bash
# Installs what building and running needs, builds the program and starts it on the sample history.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --run "$root/build" -DTARVIK_WERROR=ON
exec "$root/build/bin/tarvik" "$@"
