#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) in
# build-fuzz/ and runs each for a while on its seed corpus.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
# A crash input is kept in fuzz/regressions/TARGET/ (the ordinary tests run it from then on) and
# the script fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=$root/build-fuzz
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  CXX=clang++ cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j 2
failed=0
for target in csv_reader draw_file_reader language_file_reader text_codec click_script ticket_line \
    game_history_reader game_file_reader result_file_reader settings_file_reader ledger_reader http_answer; do
  work=$(mktemp -d)
  mkdir -p "$root/fuzz/regressions/$target"
  echo "== fuzz $target (${seconds}s)"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$build/fuzz_$target" "$work" "$root/fuzz/corpus/$target" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -max_len=65536 -print_final_stats=0 \
      -artifact_prefix="$root/fuzz/regressions/$target/" >"$work.log" 2>&1; then
    tail -40 "$work.log"
    echo "fuzz: $target failed; its input is kept in fuzz/regressions/$target/"
    failed=1
  else
    grep -E "^#[0-9]+ +DONE|Done [0-9]+ runs" "$work.log" | tail -1 || true
  fi
  rm -rf "$work" "$work.log"
done
exit $failed
