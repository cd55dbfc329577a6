#!/usr/bin/env bash
# Sets everything up and starts the program on the sample history.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" "$root/build" -DTARVIK_WERROR=ON
exec "$root/build/bin/tarvik" "$@"
