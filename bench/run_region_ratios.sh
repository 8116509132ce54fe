#!/bin/sh
# Runs the region benchmarks once (median of 5 repetitions) and prints each
# figure against the floor of the same run: one Draw2d of the same map.
#
#   bench/run_region_ratios.sh [path/to/ridudo_bench_regions] [more benchmark options]
#
# Build first, for example:
#   cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DRIDUDO_BUILD_GUI=OFF
#   cmake --build build-release --target ridudo_bench_regions
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build-release/bench/ridudo_bench_regions}
[ $# -gt 0 ] && shift
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$bin" --benchmark_format=json --benchmark_repetitions=${REPETITIONS:-5} \
    --benchmark_report_aggregates_only=true "$@" > "$json"
python3 - "$json" "${RATIO_TIME:-cpu_time}" <<'PY'
import json, sys

data = json.load(open(sys.argv[1]))
key = sys.argv[2]
scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
times = {}
for b in data["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    f = scale[b["time_unit"]]
    times[b["run_name"]] = (b["real_time"] * f, b["cpu_time"] * f)
print("%-24s %14s %14s" % ("median", "real ms", "cpu ms"))
for name, (real, cpu) in times.items():
    print("%-24s %14.3f %14.3f" % (name, real / 1e6, cpu / 1e6))

def t(name):
    return times[name][0 if key == "real_time" else 1]

rows = [("PasteRegion100 + redraw", "PasteRegion100", 3.0),
        ("TurnRegion100 + redraw", "TurnRegion100", 3.0),
        ("Symmetrize + redraw", "Symmetrize", 3.0),
        ("Fairness", "Fairness", 1.0)]
print()
print("ratios against Floor_Draw2d (%s)" % key)
failed = 0
for label, name, target in rows:
    ratio = t(name) / t("Floor_Draw2d")
    ok = ratio <= target
    failed += not ok
    print("%-28s %7.2fx  target <= %3.1fx  %s" % (label, ratio, target, "ok" if ok else "MISSED"))
sys.exit(1 if failed else 0)
PY
