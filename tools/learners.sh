#!/usr/bin/env bash
# Builds the simulated learners into build-bench/ (Release) and prints their table: 60 to 90 days of
# the game's rules with 苦手な熟語を多めに出す off and on, four kinds of learner (see BENCHMARKS.md).
#
#   tools/learners.sh [-n LEARNERS] [-s a|b|c|d|e|abcde...] [--kind fsrs|steep|halflife|kanji|all] [-- WHAT-IF...]
#
#   -n      learners per schedule and kind (default 50)
#   -s      schedules: a (a whole game a day), b (a round every other day, 500 added problems),
#           c (a whole game a day over すべての熟語), d (60 days of the 170 with the setting on,
#           then 30 whole games a day over すべての熟語: the backlog), e (a whole game a day for 30
#           days, then a round every other day for 30); default all
#   --kind  the learners' true memory: fsrs (FSRS-6 around the defaults), steep (FSRS-6 with w20
#           around 0.5), halflife (R = 2^(−t/h)), kanji (FSRS-6 slowed by the kanji's school
#           level), all (default); -k for short
#   after --, the bench's what-ifs, e.g. --due-below 0.7 or --due-share 1 (never the game's own dealing; see
#   BENCHMARKS.md)
#
# The build runs at a lower priority on the machine's cores; the figures do not depend on the load.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() { sed -n '2,19p' "$0"; exit 2; }
args=(--learners 50 --kind all)
while (($#)); do
  case $1 in
    -n) (($# >= 2)) || usage; args[1]=$2; shift 2 ;;
    -k | --kind) (($# >= 2)) || usage; args[3]=$2; shift 2 ;;
    -s) (($# >= 2)) || usage; args+=(--schedule "$2"); shift 2 ;;
    --) shift; break ;;
    *) usage ;;
  esac
done
build=$root/build-bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOJIFURU_BENCHMARKS=ON >/dev/null
nice -n 10 cmake --build "$build" --target bench_learners -j "$(nproc)" >/dev/null
"$build/bench/bench_learners" "${args[@]}" "$@"
