#!/usr/bin/env bash
# Builds the editor and its tests in BUILD_DIR (default build), warnings counting as
# errors, and runs them all: the unit tests, the end-to-end tests in a real terminal under
# tmux, the bash completion, the manual page and the README's examples. Extra arguments go
# to cmake (-DVORN_WERROR=OFF, for instance, for a compiler that warns where ours do not).
set -euo pipefail
cd "$(dirname "$0")"
build="${BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
