#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# each for SECONDS (default 20) from the committed seeds. Fails on any crash or report.
#   tools/fuzz.sh [SECONDS] [TARGET...]
#   tools/fuzz.sh --build-only            # builds every target, runs none
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_only=false
[ "${1:-}" = --build-only ] && build_only=true && shift
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_resume fuzz_ini fuzz_added_problems fuzz_settings fuzz_review)
build=$root/build-fuzz
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMOJIFURU_FUZZ=ON -DMOJIFURU_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
$build_only && exit 0

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  # The grown corpus stays in the build folder; the committed seeds stay small.
  corpus=$build/corpus/$t
  mkdir -p "$corpus" "$build/crashes"
  log=$build/$t.log
  if "$build/tests/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$build/crashes/$t-" "$corpus" "$root/tests/fuzz/corpus/$t" >"$log" 2>&1; then
    echo "$t: $(grep -Eo '#[0-9]+' "$log" | tail -1 | tr -d '#') runs in ${seconds} s, no finding"
  else
    echo "$t: FAILED, see $log"
    tail -30 "$log"
    status=1
  fi
done
exit $status
