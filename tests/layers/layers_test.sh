#!/usr/bin/env bash
# The folders of src/ depend in one direction: every #include "FOLDER/..." of a source in
# src/ names its own folder, a folder it stands on, or one below those, as the Layout section
# of README.md lists them ("- `screen/` on `ui/`: ..."), ground floor first. A folder may
# only stand on folders listed before it, so the floors can hold no cycle; every folder of
# src/ must be listed. src/main.cpp stands on them all.
#
# The check is run on the source tree, then on scratch copies that break it (an include
# that reaches up, a folder the README does not list), which it must refuse: a check that
# cannot fail would pass whatever the code does.
#
# usage: layers_test.sh SOURCE_DIR
set -u
source_dir=$(readlink -f "$1")

# check_layers SRC README: prints every include against the floors; exit status 1 if any.
check_layers() {
  local src=$1 readme=$2
  awk -v src="$src" '
    # The Layout section: "- `folder/`" starts a folder, "on `a/`, `b/`" before the first
    # ":" names the folders it stands on.
    /^## / { inLayout = ($0 == "## Layout"); next }
    inLayout && /^- `[a-z_]+\/`/ {
      head = $0
      sub(/:.*/, "", head)
      match(head, /`[a-z_]+\//)
      folder = substr(head, RSTART + 1, RLENGTH - 2)
      if (folder in floor) { print "README.md: " folder "/ is listed twice"; bad = 1 }
      floor[folder] = ++floors
      below[folder] = ""
      rest = substr(head, RSTART + RLENGTH + 1)
      if (rest !~ /^ on /) {
        if (rest != "") { print "README.md: \"" head "\" is not \"- `folder/` on `a/`, ...\""; bad = 1 }
        next
      }
      while (match(rest, /`[a-z_]+\/`/)) {
        under = substr(rest, RSTART + 1, RLENGTH - 3)
        rest = substr(rest, RSTART + RLENGTH)
        if (!(under in floor) || under == folder) {
          print "README.md: " folder "/ stands on " under "/, which is not listed before it"
          bad = 1
          continue
        }
        # What a folder stands on, directly or through the floors below.
        below[folder] = below[folder] " " under " " below[under]
      }
      next
    }
    END {
      if (floors == 0) { print "README.md: the Layout section lists no folder"; exit 1 }
      # Every folder of src/ is listed, and every listed folder exists.
      command = "cd \"" src "\" && find . -mindepth 1 -maxdepth 1 -type d | sed \"s|^\\./||\" | sort"
      while ((command | getline dir) > 0) {
        present[dir] = 1
        if (!(dir in floor)) { print "src/" dir "/ is not in the Layout section of README.md"; bad = 1 }
      }
      close(command)
      for (folder in floor) {
        if (!(folder in present)) { print "README.md: " folder "/ is not a folder of src/"; bad = 1 }
      }
      # Every include of every source below a folder.
      command = "cd \"" src "\" && grep -n \"^[[:space:]]*#[[:space:]]*include[[:space:]]*\\\"[a-z_]*/\" " \
                "$(find . -mindepth 2 -type f \\( -name \"*.h\" -o -name \"*.cpp\" \\) | sort)"
      while ((command | getline line) > 0) {
        file = line
        sub(/:.*/, "", file)
        sub(/^\.\//, "", file)
        from = file
        sub(/\/.*/, "", from)
        number = line
        sub(/^[^:]*:/, "", number)
        sub(/:.*/, "", number)
        target = line
        sub(/^[^"]*"/, "", target)
        to = target
        sub(/\/.*/, "", to)
        sub(/".*/, "", target)
        if (!(to in floor) || to == from) continue
        if (index(below[from] " ", " " to " ") == 0) {
          print "src/" file ":" number ": " from "/ includes " target ", but " from \
                "/ does not stand on " to "/ (README.md, Layout)"
          bad = 1
        }
      }
      close(command)
      exit bad
    }
  ' "$readme"
}

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

if ! check_layers "$source_dir/src" "$source_dir/README.md"; then
  fail "the includes of src/ go against the floors of README.md"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A scratch copy of the tree and the README, broken by the command given.
refused() { # DESCRIPTION COMMAND...
  local description=$1
  shift
  rm -rf "$scratch/copy"
  mkdir -p "$scratch/copy"
  cp -R "$source_dir/src" "$scratch/copy/src"
  cp "$source_dir/README.md" "$scratch/copy/README.md"
  (cd "$scratch/copy" && "$@")
  if check_layers "$scratch/copy/src" "$scratch/copy/README.md" >"$scratch/out" 2>&1; then
    fail "the check passes $description"
  elif ! grep -q . "$scratch/out"; then
    fail "the check refuses $description without saying why"
  fi
}

refused "a model source that includes a header of the shell" \
  sed -i '1a #include "shell/main_loop.h"' src/model/game.cpp
refused "a header of values/ that includes one of editing/" \
  sed -i '1a #include "editing/lists.h"' src/values/value_text.h
refused "the command line including the interface's context" \
  sed -i '1a #include "ui/editor.h"' src/cli/commands.cpp
refused "a folder that the README does not list" mkdir src/extra
refused "a floor that stands on one listed after it" \
  sed -i 's|^- `model/` on `platform/`|- `model/` on `values/`|' README.md

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "layers: the includes of src/ follow the floors of README.md"
