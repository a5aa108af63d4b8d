#!/usr/bin/env bash
# Builds the editor and starts it on GAMEFILE, or, when none is given, on a synthetic
# sample game file (release 1.07-US, invented values) written to build/sample/VORN2.EXE.
# The build shows its progress; when it fails, its errors are shown and nothing starts.
set -euo pipefail
cd "$(dirname "$0")"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
echo "run.sh: building vorn2edit in build/ (the first build takes a minute or two) ..." >&2
if ! cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$log" 2>&1; then
  cat "$log" >&2
  echo "run.sh: cmake could not configure the build (see above)" >&2
  exit 1
fi
status=0
cmake --build build -j"$(nproc)" --target vorn2edit make_sample >&2 || status=$?
if [ "$status" -ne 0 ]; then
  echo "run.sh: the build failed (see the errors above)" >&2
  exit "$status"
fi

if [ "$#" -eq 0 ]; then
  [ -f build/sample/VORN2.EXE ] || ./build/make_sample build/sample/VORN2.EXE
  set -- build/sample/VORN2.EXE
fi
echo "run.sh: ready, starting build/vorn2edit $*" >&2
exec ./build/vorn2edit "$@"
