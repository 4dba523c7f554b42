#!/usr/bin/env bash
# Start-up time and peak memory of Cylindra, side by side in one run:
#   (a) bare     a bare Qt program showing one empty 760 x 545 window
#   (p) plain    the main window's controls, texts and fonts in Qt's own widgets alone
#   (b) floor    the main window with its controls, without the units' start-up work
#                and without the dictionary load
#       program  the real program with the bundled Full.Dic
# Each program runs as a whole process under the offscreen platform and quits at the
# end of its first activation, when the board's letters are in the grid. Time:
# hyperfine, in alternating rounds. Memory: peak resident set (/usr/bin/time).
# Targets: program time within 1.07 x (b) and (b) within 1.05 x (p), each the median
# of the per-round ratios; program memory within (b) + 3 x Full.Dic.
# Then the single start-up steps, timed inside one process (bench_startup_steps).
#
# usage: bench/startup/run.sh [build directory, default build] [runs per round, default 3]
#        [rounds, default 60]
# Builds nothing: build first with CYLINDRA_BENCH=ON (the default).
set -euo pipefail

build=${1:-build}
runs=${2:-3}
rounds=${3:-60}
bin=$(cd "$build/bin" 2>/dev/null && pwd) || { echo "run.sh: no $build/bin; build first" >&2; exit 2; }
bare=$bin/bench_startup_bare
plain=$bin/bench_startup_plain
floor=$bin/bench_startup_floor
program=$bin/bench_startup_program
steps=$bin/bench_startup_steps
dictionary=$bin/Full.Dic
for file in "$bare" "$plain" "$floor" "$program" "$dictionary"; do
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
for file in "$bare" "$plain" "$floor" "$program"; do
  timeout 60 "$file" >/dev/null 2>&1 ||
    { echo "run.sh: $(basename "$file") did not quit cleanly after its first activation" >&2; exit 1; }
done

# The program again, alone in a scratch directory with a one-word Full.Dic: the same
# start-up work without the cost of reading the real dictionary.
mkdir "$scratch/one-word"
cp "$program" "$scratch/one-word/"
printf '\x80a\r\n' >"$scratch/one-word/Full.Dic"
one_word=$scratch/one-word/$(basename "$program")

# Alternating rounds: each round times every program (its runs back to back), in an
# order rotated by one from round to round, so that no program always follows the same
# one and a change in the machine's load falls on all of them. Each round gives every
# program the median of its runs; each ratio is taken within a round, and the figures
# are the medians of those per-round ratios, with their quartiles.
names=("(a) bare" "(p) plain" "(b) floor" "program" "program (one-word Full.Dic)")
commands=("$bare" "$plain" "$floor" "$program" "$one_word")
count=${#names[@]}
echo "== start-up time ($rounds alternating rounds of $runs runs each, offscreen)"
for r in $(seq "$rounds"); do
  arguments=()
  for k in $(seq 0 $((count - 1))); do
    i=$(((k + r) % count))
    arguments+=(--command-name "${names[$i]}" "${commands[$i]}")
  done
  hyperfine --shell=none --warmup 1 --runs "$runs" --style none \
    --export-csv "$scratch/round$r.csv" "${arguments[@]}" >/dev/null 2>&1
done
# round_ms <name> <round>: that round's median in ms
round_ms() { awk -F, -v name="$1" '$1 == name { print $4 * 1000 }' "$scratch/round$2.csv"; }
# quartiles: reads numbers, prints "q1 median q3"
quartiles() {
  sort -g | awk '{ v[NR] = $1 } END {
    printf "%.3f %.3f %.3f", v[int(0.25 * (NR - 1)) + 1], (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2,
      v[int(0.75 * (NR - 1) + 0.999) + 1] }'
}
# per_round <numerator name> <denominator name>: one ratio per round
per_round() {
  local r
  for r in $(seq "$rounds"); do
    awk -v x="$(round_ms "$1" "$r")" -v y="$(round_ms "$2" "$r")" 'BEGIN { print x / y }'
  done
}
# per_round_ms <name>: one median per round
per_round_ms() {
  local r
  for r in $(seq "$rounds"); do round_ms "$1" "$r"; done
}
echo "  medians of the per-round medians, ms (q1 median q3):"
for name in "${names[@]}"; do
  printf '    %-30s %s\n' "$name" "$(per_round_ms "$name" | quartiles)"
done
echo "  medians of the per-round ratios (q1 median q3):"
report_ratio() {  # <label> <numerator> <denominator> [target]
  local q
  q=$(per_round "$2" "$3" | quartiles)
  if [ -n "${4:-}" ]; then
    awk -v label="$1" -v q="$q" -v t="$4" 'BEGIN { split(q, v, " ")
      printf "    %-34s %s   target <= %.2f: %s\n", label, q, t, (v[2] <= t) ? "met" : "NOT met" }'
  else
    printf '    %-34s %s\n' "$1" "$q"
  fi
}
report_ratio "program / (b) floor" "${names[3]}" "${names[2]}" 1.07
report_ratio "(b) floor / (p) plain" "${names[2]}" "${names[1]}" 1.05
report_ratio "(p) plain / (a) bare" "${names[1]}" "${names[0]}"
report_ratio "(b) floor / (a) bare" "${names[2]}" "${names[0]}"
report_ratio "program / (a) bare" "${names[3]}" "${names[0]}"
report_ratio "one-word / (b) floor" "${names[4]}" "${names[2]}"
echo "  where the time goes (medians of the per-round differences, ms):"
difference() {  # <label> <minuend> <subtrahend>
  local r
  for r in $(seq "$rounds"); do
    awk -v x="$(round_ms "$2" "$r")" -v y="$(round_ms "$3" "$r")" 'BEGIN { print x - y }'
  done | quartiles | awk -v label="$1" '{ printf "    %-46s %6.1f\n", label, $2 }'
}
difference "the controls and their fonts: (p) - (a)" "${names[1]}" "${names[0]}"
difference "the program's own window layers: (b) - (p)" "${names[2]}" "${names[1]}"
difference "the units' start-up work: one-word - (b)" "${names[4]}" "${names[2]}"
difference "reading Full.Dic: program - one-word" "${names[3]}" "${names[4]}"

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
