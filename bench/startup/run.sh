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
# usage: bench/startup/run.sh [build directory, default build] [runs per round, default 10]
#        [rounds, default 10]
# Builds nothing: build first with CYLINDRA_BENCH=ON (the default).
set -euo pipefail

build=${1:-build}
runs=${2:-10}
rounds=${3:-10}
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

# The program again, alone in a scratch directory with a one-word Full.Dic: the same
# start-up work without the cost of reading the real dictionary.
mkdir "$scratch/one-word"
cp "$program" "$scratch/one-word/"
printf '\x80a\r\n' >"$scratch/one-word/Full.Dic"
one_word=$scratch/one-word/$(basename "$program")

# hyperfine runs each command's runs back to back, so a change in the machine's load
# would fall on one program only; several short rounds, each timing all four, spread
# it over all of them. Each round gives medians; the figures are the medians of those.
names=("(a) bare" "(b) floor" "program" "program (one-word Full.Dic)")
echo "== start-up time ($rounds rounds of $runs runs each, offscreen; per-round medians in ms)"
printf '  %-30s' "round"; for r in $(seq "$rounds"); do printf '%8s' "$r"; done; echo
for r in $(seq "$rounds"); do
  hyperfine --shell=none --warmup 2 --runs "$runs" --style none \
    --export-csv "$scratch/round$r.csv" \
    --command-name "${names[0]}" "$bare" \
    --command-name "${names[1]}" "$floor" \
    --command-name "${names[2]}" "$program" \
    --command-name "${names[3]}" "$one_word" >/dev/null 2>&1
done
# median_ms <name> [round]: that round's median, or the median over the rounds
median_ms() {
  local files=("$scratch"/round*.csv)
  [ -n "${2:-}" ] && files=("$scratch/round$2.csv")
  awk -F, -v name="$1" '$1 == name { print $4 * 1000 }' "${files[@]}" | sort -g |
    awk '{ v[NR] = $1 } END { printf "%.1f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
for name in "${names[@]}"; do
  printf '  %-30s' "$name"
  for r in $(seq "$rounds"); do printf '%8s' "$(median_ms "$name" "$r")"; done
  echo
done
# median over the rounds of one command's round median divided by another's: each
# ratio pairs runs made close together, so drift in the machine's load cancels
median_ratio() {
  local r
  for r in $(seq "$rounds"); do
    awk -v x="$(median_ms "$1" "$r")" -v y="$(median_ms "$2" "$r")" 'BEGIN { print x / y }'
  done | sort -g | awk '{ v[NR] = $1 } END { printf "%.2f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
program_per_floor=$(median_ratio "${names[2]}" "${names[1]}")
program_per_bare=$(median_ratio "${names[2]}" "${names[0]}")
floor_per_bare=$(median_ratio "${names[1]}" "${names[0]}")
bare_ms=$(median_ms "${names[0]}")
floor_ms=$(median_ms "${names[1]}")
program_ms=$(median_ms "${names[2]}")
one_word_ms=$(median_ms "${names[3]}")

echo
echo "== start-up time (median of the rounds' medians)"
awk -v a="$bare_ms" -v b="$floor_ms" -v p="$program_ms" -v w="$one_word_ms" 'BEGIN {
  printf "  (a) bare                      %6.1f ms\n", a
  printf "  (b) floor                     %6.1f ms   %.2f x (a)\n", b, b / a
  printf "  program                       %6.1f ms   %.2f x (a)   %.2f x (b)\n", p, p / a, p / b
  printf "  program (one-word Full.Dic)   %6.1f ms   %.2f x (b)\n", w, w / b
  printf "  where the time goes:\n"
  printf "    Qt, process start and the bare window         %6.1f ms\n", a
  printf "    the controls and their fonts                  %6.1f ms   (b) - (a)\n", b - a
  printf "    the units\x27 start-up and closing work          %6.1f ms   one-word - (b)\n", w - b
  printf "    reading Full.Dic (load and index)             %6.1f ms   program - one-word\n", p - w
}'
echo "  paired ratios (median of the rounds' ratios): (b) / (a) $floor_per_bare," \
  "program / (a) $program_per_bare, program / (b) $program_per_floor"
awk -v r="$program_per_floor" 'BEGIN {
  printf "  target: program within 1.25 x (b): %s (program / (b) = %.2f)\n", (r <= 1.25) ? "met" : "NOT met", r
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
