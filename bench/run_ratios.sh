#!/bin/sh
# Runs the map document benchmarks once (with repetitions) and prints every
# figure and the ratios against their targets, all from that one run.
#
#   bench/run_ratios.sh [path/to/ridudo_bench_map] [more benchmark options]
#
# Build first, for example:
#   cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DRIDUDO_BUILD_GUI=OFF
#   cmake --build build-release --target ridudo_bench_map
# RATIO_TIME=real_time compares wall-clock times instead of CPU times.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/bench/ridudo_bench_map}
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
    name = b["run_name"].replace("/real_time", "")
    f = scale[b["time_unit"]]
    times[name] = (b["real_time"] * f, b["cpu_time"] * f)

small, large = "blocks4x4_2500", "cells1x1_40000"
print("%-32s %16s %16s" % ("median of %d" % data["benchmarks"][0].get("repetitions", 1),
                            "real ns/op", "cpu ns/op"))
for name, (real, cpu) in times.items():
    print("%-32s %16.0f %16.0f" % (name, real, cpu))

def t(name):
    return times[name][0 if key == "real_time" else 1]

rows = []
for m in (small, large):
    rows.append(("ReadFile/%s vs Floor_ReadLines" % m, t("ReadFile/" + m) / t("Floor_ReadLines/" + m), 3.0))
for m in (small, large):
    rows.append(("Draw2d/%s vs Floor_PictureCopy" % m, t("Draw2d/" + m) / t("Floor_PictureCopy/" + m), 4.0))
for op in ("ZapBlocks", "ChangeSize"):
    rows.append(("%s 40,000 vs 2,500 blocks" % op, t("%s/%s" % (op, large)) / t("%s/%s" % (op, small)), 25.0))
for op in ("RunCheck_Outside", "RunCheck_Overlaps"):
    few, many = ("5000", "20000") if op == "RunCheck_Outside" else ("50000", "200000")
    rows.append(("%s %s vs %s" % (op, many, few), t("%s/%s" % (op, many)) / t("%s/%s" % (op, few)), 5.0))
# Families a hostile file can make large: four times the input, at most five
# times the time (linear, with room for the caches).
for op, few, many in (("Fairness_StartPoints", "20000", "80000"),
                      ("TransformMap_Pile", "20000", "80000"),
                      ("PasteText_Lines", "500000", "2000000")):
    rows.append(("%s %s vs %s" % (op, many, few), t("%s/%s" % (op, many)) / t("%s/%s" % (op, few)), 5.0))
print()
print("ratios (%s)" % key)
failed = 0
for label, ratio, target in rows:
    ok = ratio <= target
    failed += not ok
    print("%-48s %7.2fx  target <= %4.1fx  %s" % (label, ratio, target, "ok" if ok else "MISSED"))
sys.exit(1 if failed else 0)
PY
