#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds with both cores.
#   scripts/setup.sh [--run] [BUILD_DIR [CMAKE_ARGS...]]
# With --run only what building and running the program needs is installed and built (no tests,
# benchmarks, sanitizer runtime, package checkers, proxy or CJK fonts); without it, everything the
# tests need too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
run_only=0
if [[ ${1:-} == --run ]]; then
  run_only=1
  shift
fi
build=${1:-$root/build}
shift || true

packages=(
  # building and running the program
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-translations-l10n libgl-dev libasound2 zlib1g-dev
)
if ((!run_only)); then
  packages+=(
    # the tests, the benchmarks, the fuzz targets and the package checks
    libgtest-dev libgmock-dev libbenchmark-dev
    clang clang-format libclang-rt-14-dev
    xvfb xauth x11-utils imagemagick python3 python3-xlib tinyproxy
    fonts-liberation fonts-noto-core fonts-noto-cjk
    dpkg-dev file lintian desktop-file-utils appstream man-db poppler-utils
  )
fi
# One query for all of them: the installed ones are listed as "ii NAME".
declare -A installed=()
while read -r status name; do
  [[ $status == ii ]] && installed[${name%%:*}]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for package in "${packages[@]}"; do
  [[ -n ${installed[$package]:-} ]] || missing+=("$package")
done
if ((${#missing[@]} > 0)); then
  sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  echo "setup: installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

if ((run_only)); then
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVIK_BUILD_TESTS=OFF \
      -DTARVIK_BUILD_BENCH=OFF "$@" >/dev/null
  fi
  # The program, the command line its data are made with, and the data beside them.
  cmake --build "$build" -j 2 --target tarvik tarvik-cli tarvik_data
  exit 0
fi
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
elif grep -q '^TARVIK_BUILD_TESTS:BOOL=OFF' "$build/CMakeCache.txt"; then
  # A folder set up by scripts/run.sh: now with the tests and benchmarks.
  cmake -S "$root" -B "$build" -DTARVIK_BUILD_TESTS=ON -DTARVIK_BUILD_BENCH=ON "$@" >/dev/null
fi
cmake --build "$build" -j 2
