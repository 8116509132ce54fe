#!/bin/sh
# Runs every fuzz target over its seeds, each seed once, then fuzzes each
# for a fixed number of runs from them with a fixed random seed (so that a
# failure can be had again), in a scratch corpus that is thrown away. A
# crash, a failed check or a sanitizer report fails the script; the input
# that did it is kept as FOLDER/fuzz/crash-*.
#
#   fuzz/run_seeds.sh [FOLDER] [RUNS]     (defaults: build-fuzz, 1500)
#
# Build first: see the README (cmake --build FOLDER --target ridudo_fuzzers).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
folder=$(cd "${1:-$here/../build-fuzz}" && pwd)
runs=${2:-1500}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in map catalogue scenario region scenario_check; do
    program=$folder/fuzz/bin/ridudo_fuzz_$target
    seeds=$here/$target/seeds
    echo "== $target: $(ls "$seeds" | wc -l) seeds, then $runs runs"
    mkdir "$scratch/$target"
    # -runs=0: the seeds only, each once.
    "$program" -runs=0 -artifact_prefix="$folder/fuzz/" "$seeds" 2>"$scratch/$target.log" ||
        { cat "$scratch/$target.log"; exit 1; }
    "$program" -seed=1 -runs="$runs" -max_total_time=45 -timeout=20 -rss_limit_mb=3072 \
        -artifact_prefix="$folder/fuzz/" "$scratch/$target" "$seeds" 2>"$scratch/$target.log" ||
        { cat "$scratch/$target.log"; exit 1; }
    grep '^Done' "$scratch/$target.log" || true
done
