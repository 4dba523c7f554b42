#!/usr/bin/env bash
# Start-up time and peak memory of Cylindra, side by side in one run:
#   (a) bare     a bare Qt program showing one empty 760 x 545 window
#   (b) floor    the main window with its controls, without the units' start-up work
#                and without the dictionary load
#       program  the real program with the bundled Full.Dic
# Each program runs as a whole process under the offscreen platform and quits at the
# end of its first activation. Time: hyperfine. Memory: peak resident set (/usr/bin/time).
# Targets: program time within 1.25 x (b); program memory within (b) + 3 x Full.Dic.
# Then the single start-up steps, timed inside one process (bench_startup_steps).
#
# usage: bench/startup/run.sh [build directory, default build] [hyperfine runs, default 30]
# Builds nothing: build first with CYLINDRA_BENCH=ON (the default).
set -euo pipefail

build=${1:-build}
runs=${2:-30}
bin=$(cd "$build/bin" 2>/dev/null && pwd) || { echo "run.sh: no $build/bin; build first" >&2; exit 2; }
bare=$bin/bench_startup_bare
floor=$bin/bench_startup_floor
program=$bin/bench_startup_program
steps=$bin/bench_startup_steps
dictionary=$bin/Full.Dic
for file in "$bare" "$floor" "$program" "$dictionary"; do
  [ -e "$file" ] || { echo "run.sh: $file is missing; build with -DCYLINDRA_BENCH=ON" >&2; exit 2; }
done
for tool in hyperfine /usr/bin/time awk; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/cylindra-startup.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/runtime"

# Each program must end by itself at its first activation, or hyperfine would wait forever.
for file in "$bare" "$floor" "$program"; do
  timeout 60 "$file" >/dev/null 2>&1 ||
    { echo "run.sh: $(basename "$file") did not quit cleanly after its first activation" >&2; exit 1; }
done

echo "== start-up time ($runs runs each, offscreen)"
hyperfine --shell=none --warmup 3 --runs "$runs" --style basic \
  --export-csv "$scratch/times.csv" \
  --command-name "(a) bare" "$bare" \
  --command-name "(b) floor" "$floor" \
  --command-name "program" "$program"

# mean and stddev (seconds) of a command from hyperfine's CSV
mean_of() { awk -F, -v name="$1" '$1 == name { print $2 }' "$scratch/times.csv"; }
stddev_of() { awk -F, -v name="$1" '$1 == name { print $3 }' "$scratch/times.csv"; }
bare_s=$(mean_of "(a) bare")
floor_s=$(mean_of "(b) floor")
program_s=$(mean_of "program")

echo
echo "== start-up time, means"
awk -v a="$bare_s" -v b="$floor_s" -v p="$program_s" \
  -v sa="$(stddev_of "(a) bare")" -v sb="$(stddev_of "(b) floor")" -v sp="$(stddev_of "program")" 'BEGIN {
  printf "  (a) bare     %7.1f ms +- %.1f\n", a * 1000, sa * 1000
  printf "  (b) floor    %7.1f ms +- %.1f   %.2f x (a)\n", b * 1000, sb * 1000, b / a
  printf "  program      %7.1f ms +- %.1f   %.2f x (a)   %.2f x (b)\n", p * 1000, sp * 1000, p / a, p / b
  printf "  target: program within 1.25 x (b): %s\n", (p <= 1.25 * b) ? "met" : "NOT met"
}'

# Peak resident set in KiB: the median of several runs.
peak_kib() {
  local file=$1 i
  for i in 1 2 3 4 5 6 7; do
    /usr/bin/time -f %M -o "$scratch/peak" "$file" >/dev/null 2>&1
    cat "$scratch/peak"
  done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
bare_kib=$(peak_kib "$bare")
floor_kib=$(peak_kib "$floor")
program_kib=$(peak_kib "$program")
dictionary_bytes=$(stat -c %s "$dictionary")

echo
echo "== peak resident memory (median of 7 runs)"
awk -v a="$bare_kib" -v b="$floor_kib" -v p="$program_kib" -v d="$dictionary_bytes" 'BEGIN {
  dk = d / 1024
  target = b + 3 * dk
  printf "  (a) bare     %8.0f KiB\n", a
  printf "  (b) floor    %8.0f KiB   %.2f x (a)\n", b, b / a
  printf "  program      %8.0f KiB   %.2f x (b)   (b) + %.2f x Full.Dic\n", p, p / b, (p - b) / dk
  printf "  Full.Dic     %8.0f KiB\n", dk
  printf "  target: program within (b) + 3 x Full.Dic = %.0f KiB (program / target %.2f): %s\n",
         target, p / target, (p <= target) ? "met" : "NOT met"
}'

if [ -x "$steps" ]; then
  echo
  echo "== start-up steps inside one process (bench_startup_steps)"
  "$steps" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_filter='.*' 2>/dev/null | grep -E '_median|^Benchmark|^-' || true
fi
