#!/usr/bin/env bash
# --load-rules of an edited full rules dump against --dump of the same file, on the largest
# release (1.07-EU, 676 files), run by hand:
#   bench/load_rules_vs_dump.sh [BUILD_DIR] [RUNS]
# The edited dump is the sample's own dump with every small whole-number value (0..99)
# raised by one (some 7,000 lines); each --load-rules run starts from a fresh copy of
# the game file (the copy is not timed). Prints the median wall time of RUNS runs (15 by
# default) of each command and their ratio (goal: at most 3).
set -u
build=$(readlink -f "${1:-build}")
runs=${2:-15}
editor=$build/vorn2edit
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
"$build/make_sample" --release 1.07-EU VORN2.EXE || exit 1
"$editor" --dump VORN2.EXE --output rules.ini || exit 1
awk 'BEGIN { RS = "\r\n"; ORS = "\r\n" }
     /^\[/ { inItem = 1 }
     inItem && match($0, / = [0-9]+$/) {
       value = substr($0, RSTART + 3) + 0
       if (value <= 99) { $0 = substr($0, 1, RSTART + 2) (value + 1); ++edited }
     }
     { print }
     END { print edited > "/dev/stderr" }' rules.ini >edited.ini 2>edited.count || exit 1
cp VORN2.EXE loaded.exe
"$editor" --load-rules loaded.exe --rules edited.ini || { echo "the edited dump does not load"; exit 1; }
changed=$("$editor" --diff VORN2.EXE loaded.exe | wc -l)
echo "rules dump: $(wc -l <rules.ini) lines; $(cat edited.count) values edited; $changed fields changed"

milliseconds() { # command... : wall milliseconds of one run
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null || return 1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.2f", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) / 1000 }'; }

dumps=()
loads=()
for ((i = 0; i < runs; ++i)); do
  dumps+=("$(milliseconds "$editor" --dump VORN2.EXE --output dumped.ini)") || exit 1
  cp VORN2.EXE loaded.exe
  loads+=("$(milliseconds "$editor" --load-rules loaded.exe --rules edited.ini)") || exit 1
done
dump=$(printf '%s\n' "${dumps[@]}" | median)
load=$(printf '%s\n' "${loads[@]}" | median)
awk -v d="$dump" -v l="$load" -v n="$runs" 'BEGIN {
  printf "median of %d runs: --dump %.2f ms; --load-rules of the edited dump %.2f ms; ratio %.2f (goal <= 3)\n",
         n, d, l, l / d }'
