#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the suite, the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of each fuzz target.
#
# Each later build compiles while the tests before it run, at the lowest priority: most of a
# suite's time is the end-to-end test waiting for the window, and the builds one after another
# took half the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
jobs=$(nproc)
background=()
# A failure ends the builds still going too (ninja ends its compilers).
stop_behind() {
  local pid
  for pid in "${background[@]}"; do
    pkill -TERM -P "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
  done
}
trap stop_behind EXIT

# build_behind LOG COMMAND...: runs COMMAND at the lowest priority, its output kept in LOG.
build_behind() {
  local log=$1
  shift
  nice -n 19 "$@" >"$log" 2>&1 &
  background+=($!)
}
# finish_behind LOG: waits for the last build_behind; on failure shows its output.
finish_behind() {
  if ! wait "${background[-1]}"; then
    cat "$1"
    exit 1
  fi
}

# other_zones BUILD: the logic tests again where the day of play is not UTC's: in Tokyo, and in
# New York, whose clocks change twice a year.
other_zones() {
  echo "== the logic tests in other time zones"
  (cd "$1/tests" && TZ=Asia/Tokyo ./logic_tests --gtest_brief=1)
  (cd "$1/tests" && TZ=America/New_York ./logic_tests --gtest_brief=1)
}

"$root/tools/build.sh"
# -O1 and line tables only, as the sanitizers' own guides advise: their reports keep file and line,
# and the build takes about a third less time than at -O2 with full debug information.
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DMOJIFURU_SANITIZE=ON >/dev/null
build_behind "$root/build-asan/build.log" cmake --build "$root/build-asan" -j "$jobs"
(cd "$root/build" && ctest --output-on-failure -j "$jobs")
other_zones "$root/build"

echo "== the suite again, with AddressSanitizer and UndefinedBehaviorSanitizer"
finish_behind "$root/build-asan/build.log"
mkdir -p "$root/build-fuzz"
build_behind "$root/build-fuzz/build.log" "$root/tools/fuzz.sh" --build-only
# Any report fails the test that made it.
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
   LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp ctest --output-on-failure -j "$jobs")

echo "== fuzz targets, briefly"
finish_behind "$root/build-fuzz/build.log"
"$root/tools/fuzz.sh" 20
