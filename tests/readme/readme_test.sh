#!/usr/bin/env bash
# Runs the code blocks of README.md as a reader would, in their order, in one shell: in a
# checkout whose build/ is the build under test, with a fresh HOME and a PATH that holds no
# vorn2edit until the README's own steps put one there. Every command must succeed (a
# --diff may answer 1, "the files differ", as the README says it does).
#
# A block preceded by an HTML comment is not run as it stands:
#   <!-- output ... -->    what the block before it prints; compared line by line, a line
#                          "..." standing for any number of lines
#   <!-- synopsis ... -->  every line, without its "# ..." comment, must be a usage line
#                          of vorn2edit --help
#   <!-- not run ... -->   skipped (needs a terminal, root, or is this test's own caller)
#
# usage: readme_test.sh SOURCE_DIR BUILD_DIR
set -u

source_dir=$(readlink -f "$1")
build_dir=$(readlink -f "$2")
readme="$source_dir/README.md"

work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT

failures=0
fail() {
  failures=$((failures + 1))
  echo "FAIL: $*"
}

# --- The blocks: kind (run, output, synopsis, skip) and text, in the README's order.
# Indented blocks (four blanks, after an empty line) and fenced ones (```) are read.
kinds=()
texts=()
marker=""
previous_blank=1
in_fence=0
block=""
in_block=0
flush_block() {
  if ((in_block)); then
    local kind=run
    case "$marker" in
      output*) kind=output ;;
      synopsis*) kind=synopsis ;;
      ?*) kind=skip ;;
    esac
    kinds+=("$kind")
    texts+=("$block")
    marker=""
  fi
  block=""
  in_block=0
}
while IFS= read -r line || [ -n "$line" ]; do
  if ((in_fence)); then
    if [[ $line == '```'* ]]; then
      in_fence=0
      flush_block
    else
      block+="$line"$'\n'
    fi
    continue
  fi
  if [[ $line == '```'* ]]; then
    flush_block
    in_fence=1
    in_block=1
  elif [[ $line == "    "* ]] && ((in_block || previous_blank)); then
    in_block=1
    block+="${line:4}"$'\n'
  elif [[ -z ${line//[[:blank:]]/} ]]; then
    ((in_block)) && block+=$'\n'
  else
    flush_block
    if [[ $line =~ ^\<!--[[:blank:]]*(.*)--\>[[:blank:]]*$ ]]; then
      marker=${BASH_REMATCH[1]}
    else
      marker=""
    fi
  fi
  if [[ -z ${line//[[:blank:]]/} ]]; then previous_blank=1; else previous_blank=0; fi
done <"$readme"
flush_block
[ "${#kinds[@]}" -gt 0 ] || fail "no code blocks found in $readme"

# --- A checkout as the README's reader has it: the sources, and build/ made by the build.
checkout="$work/checkout"
mkdir -p "$checkout" "$work/home"
for entry in "$source_dir"/*; do
  case "$(basename "$entry")" in build*) continue ;; esac
  ln -s "$entry" "$checkout/$(basename "$entry")"
done
ln -s "$build_dir" "$checkout/build"

# A PATH without any vorn2edit on it.
clean_path=""
IFS=: read -ra path_dirs <<<"$PATH"
for dir in "${path_dirs[@]}"; do
  [ -n "$dir" ] && [ ! -e "$dir/vorn2edit" ] && clean_path+="${clean_path:+:}$dir"
done

# --- The script that runs the blocks: each block's standard output kept apart, every
# failing command recorded with its status.
script="$work/run-readme.sh"
{
  echo 'set -o pipefail'
  echo 'readme_failed() {'
  echo '  local status=$1 command=$2'
  echo '  [[ $status -eq 1 && $command == *"vorn2edit --diff"* ]] && return 0'
  echo '  echo "README command failed with status $status: $command" >>"$README_FAILURES"'
  echo '}'
  echo "trap 'readme_failed \$? \"\$BASH_COMMAND\"' ERR"
  for i in "${!kinds[@]}"; do
    [ "${kinds[i]}" = run ] || continue
    echo "{"
    printf '%s' "${texts[i]}"
    echo "} >\"\$README_OUT/$i\""
  done
  echo 'trap - ERR'
  echo 'command -v vorn2edit >"$README_OUT/which"'
} >"$script"

mkdir "$work/out"
: >"$work/failures"
(
  cd "$checkout" &&
    env -i HOME="$work/home" PATH="$clean_path" LANG=C.UTF-8 TERM=dumb \
      README_OUT="$work/out" README_FAILURES="$work/failures" bash "$script"
) >"$work/stdout" 2>"$work/stderr"
while IFS= read -r line; do fail "$line"; done <"$work/failures"

# --- Outputs: the block before an output block printed what it shows.
matches_output() { # expected-file actual-file
  local -a want have
  mapfile -t want <"$1"
  mapfile -t have <"$2"
  while [ "${#want[@]}" -gt 0 ] && [ -z "${want[-1]}" ]; do unset 'want[-1]'; done
  local i=0 j=0
  while [ "$i" -lt "${#want[@]}" ]; do
    if [ "${want[i]}" = "..." ]; then
      i=$((i + 1))
      [ "$i" -eq "${#want[@]}" ] && return 0
      while [ "$j" -lt "${#have[@]}" ] && [ "${have[j]}" != "${want[i]}" ]; do j=$((j + 1)); done
    fi
    [ "$j" -lt "${#have[@]}" ] && [ "${have[j]}" = "${want[i]}" ] || return 1
    i=$((i + 1))
    j=$((j + 1))
  done
  [ "$j" -eq "${#have[@]}" ]
}
last_run=""
for i in "${!kinds[@]}"; do
  case "${kinds[i]}" in
    run) last_run=$i ;;
    output)
      printf '%s' "${texts[i]}" >"$work/expected"
      if [ -z "$last_run" ] || ! matches_output "$work/expected" "$work/out/$last_run"; then
        fail "the output shown in the README is not what its example prints:"
        sed 's/^/    shown:   /' "$work/expected"
        [ -n "$last_run" ] && sed 's/^/    printed: /' "$work/out/$last_run"
      fi
      ;;
  esac
done

# --- Synopsis lines: the usage lines of the program that the README installed.
installed=$(cat "$work/out/which" 2>/dev/null)
case "$installed" in
  "$work/home/"*) ;;
  *) fail "after the README's steps vorn2edit is not the one they installed (${installed:-none})" ;;
esac
if [ -x "$installed" ]; then
  usage=$("$installed" --help | sed '/^$/q' | sed -E 's/^(usage:)? *//; s/ +/ /g')
  for i in "${!kinds[@]}"; do
    [ "${kinds[i]}" = synopsis ] || continue
    while IFS= read -r line; do
      line=$(sed -E 's/ +#.*$//; s/ +/ /g; s/ $//' <<<"$line")
      [ -z "$line" ] && continue
      grep -qxF -- "$line" <<<"$usage" || fail "README synopsis \"$line\" is not in vorn2edit --help"
    done <<<"${texts[i]}"
  done
  # What the installation holds beside the program: the manual page and the completion.
  prefix=$(dirname "$(dirname "$installed")")
  for file in share/man/man1/vorn2edit.1 share/bash-completion/completions/vorn2edit; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
  done
  if command -v man >/dev/null 2>&1; then
    found=$(env -i HOME="$work/home" PATH="$(dirname "$installed"):$clean_path" man -w vorn2edit 2>&1)
    [ "$found" = "$prefix/share/man/man1/vorn2edit.1" ] ||
      fail "man -w vorn2edit gives \"$found\", not the installed page"
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "--- standard output and error of the README's blocks:"
  cat "$work/stdout" "$work/stderr"
  echo "readme: ${#kinds[@]} blocks, $failures failures"
  exit 1
fi
counts=$(printf '%s\n' "${kinds[@]}" | sort | uniq -c | awk '{printf "%s%s %s", sep, $1, $2; sep=", "}')
echo "readme: ${#kinds[@]} blocks ($counts), all as the README says"
