#!/usr/bin/env bash
# --set of every field that can be written against --get of the same paths, side by side on
# the largest release (1.07-EU), run by hand:
#   bench/set_vs_get.sh [BUILD_DIR] [RUNS]
# The paths are every field's own path, one a line, as --get prints them for "Section/*/*";
# the assignments are what --get --raw prints for them ("PATH=VALUE"), the read-only
# animation scripts left out, so that --set writes every value back and changes no byte.
# Each command runs RUNS times (default 11), alternating; the median wall time of each and
# their ratio are printed (goal: --set at most 3 times --get).
set -u
build=$(readlink -f "${1:-build}")
runs=${2:-11}
editor=$build/vorn2edit
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
"$build/make_sample" --release 1.07-EU VORN2.EXE || exit 1

"$editor" --list VORN2.EXE | sed 's|$|/*/*|' >sections.txt
"$editor" --get VORN2.EXE --raw --from sections.txt >raw.txt || exit 1
grep -v '/Anim: ' raw.txt | sed 's/ = /=/' >assignments.txt
sed 's/=.*//' assignments.txt >paths.txt
echo "1.07-EU sample: $(wc -l <raw.txt) fields, $(wc -l <assignments.txt) assignments"

cp VORN2.EXE SET.EXE
"$editor" --set SET.EXE --from assignments.txt 2>/dev/null || exit 1
cmp -s VORN2.EXE SET.EXE || { echo "--set of the raw values changed the file"; exit 1; }

microseconds() { # command... : wall microseconds of one run
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || return 1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
median() { # of the microseconds on standard input, in milliseconds
  sort -n | awk '{ v[NR] = $1 } END { printf "%.2f", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) / 1000 }'
}
: >get.times
: >set.times
for ((i = 0; i < runs; ++i)); do
  microseconds "$editor" --get VORN2.EXE --from paths.txt >>get.times || exit 1
  microseconds "$editor" --set SET.EXE --from assignments.txt >>set.times || exit 1
done
get=$(median <get.times)
set=$(median <set.times)
awk -v g="$get" -v s="$set" -v n="$runs" 'BEGIN {
  printf "--get of the paths: %.2f ms; --set of the assignments: %.2f ms (medians of %d runs); ratio %.2f (goal <= 3)\n",
         g, s, n, s / g }'
