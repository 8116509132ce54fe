#!/bin/sh
# Runs the map diff benchmarks once (median of 5 repetitions) and prints, for
# each pair of maps, the diff's time against reading both files in the same
# run: at most 2x. The diff with its printed lines is shown beside it.
#
#   bench/run_diff_ratios.sh [path/to/ridudo_bench_diff] [more benchmark options]
#
# Build first, for example:
#   cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DRIDUDO_BUILD_GUI=OFF
#   cmake --build build-release --target ridudo_bench_diff
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build-release/bench/ridudo_bench_diff}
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
    name, case = b["run_name"].split("/")
    times[(name, b.get("label", case))] = (b["real_time"] * f, b["cpu_time"] * f)
print("%-28s %12s %12s" % ("median", "real ms", "cpu ms"))
for (name, case), (real, cpu) in times.items():
    print("%-28s %12.3f %12.3f" % (name + " " + case, real / 1e6, cpu / 1e6))
pick = 0 if key == "real_time" else 1
print()
print("diff against reading both files (%s)" % key)
failed = 0
for (name, case), value in times.items():
    if name != "BM_Diff":
        continue
    ratio = value[pick] / times[("BM_ReadBoth", case)][pick]
    ok = ratio <= 2.0
    failed += not ok
    print("%-16s %7.2fx  target <= 2.0x  %s" % (case, ratio, "ok" if ok else "MISSED"))
print()
print("with the printed lines, for information")
for (name, case), value in times.items():
    if name == "BM_DiffLines":
        print("%-16s %7.2fx" % (case, value[pick] / times[("BM_ReadBoth", case)][pick]))
sys.exit(1 if failed else 0)
PY
