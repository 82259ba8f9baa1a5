#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the suite, the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of each fuzz target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
jobs=$(nproc)

"$root/tools/build.sh"
(cd "$root/build" && ctest --output-on-failure -j "$jobs")

echo "== the suite again, with AddressSanitizer and UndefinedBehaviorSanitizer"
# -O1 and line tables only, as the sanitizers' own guides advise: their reports keep file and line,
# and the build takes about a third less time than at -O2 with full debug information.
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DMOJIFURU_SANITIZE=ON >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
# Any report fails the test that made it.
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
   LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp ctest --output-on-failure -j "$jobs")

echo "== fuzz targets, briefly"
"$root/tools/fuzz.sh" 20
