#!/usr/bin/env bash
# The bash completion of vorn2edit, called as bash calls it: COMP_LINE, COMP_POINT,
# COMP_WORDS and COMP_CWORD set for a command line, the completion function run, COMPREPLY
# and the options it asked for (compopt) compared with what the line should offer.
#
# usage: completion_test.sh COMPLETION_SCRIPT VORN2EDIT MAKE_SAMPLE
set -u

completion=$(readlink -f "$1")
vorn2edit=$(readlink -f "$2")
make_sample=$(readlink -f "$3")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$vorn2edit" "$work/bin/vorn2edit"
export PATH="$work/bin:$PATH"
export HOME="$work"
cd "$work" || exit 1

# The sample, with unit #5 renamed to a name no other file has: a string appended to the
# file and the unit's name reference pointed at it, through the program itself.
"$make_sample" VORN2.EXE || exit 1
offset=$(stat -c %s VORN2.EXE)
printf 'Sand Crawler Mk 2\0' >>VORN2.EXE
vorn2edit --set VORN2.EXE "Units/#5/Name string reference=$offset" || exit 1
touch 'notes on mods.txt'

# shellcheck source=/dev/null
source "$completion"

# Records what the function asks of readline, as bash's compopt would apply it.
compopt() { requested_options+="$* "; }

failed=0
checks=0

# check LINE EXPECTED... : the replies for LINE with the cursor at its end, in order; an
# expected "+nospace" or "+filenames" as the first word requires that option as well.
check() {
  local line=$1
  shift
  local want_option=""
  if [[ ${1-} == +* ]]; then
    want_option=${1#+}
    shift
  fi
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMP_WORDBREAKS=$' \t\n"\'><=;|&(:'
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  requested_options=""
  _vorn2edit vorn2edit "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  checks=$((checks + 1))
  local got expected
  got=$(printf '%s\n' "${COMPREPLY[@]}")
  expected=$(printf '%s\n' "$@")
  if [[ $got != "$expected" ]]; then
    failed=$((failed + 1))
    echo "FAIL: [$line]"
    echo "  expected: $(printf '<%s> ' "$@")"
    echo "  got:      $(printf '<%s> ' "${COMPREPLY[@]}")"
  elif [[ -n $want_option && $requested_options != *"-o $want_option"* ]]; then
    failed=$((failed + 1))
    echo "FAIL: [$line] did not ask for -o $want_option (asked: $requested_options)"
  fi
}

# Options, from the program's --help.
check 'vorn2edit --s' --save-profile --script --set
check 'vorn2edit --li' --list
check 'vorn2edit --get VORN2.EXE --r' --raw --read-only --rules
check 'vorn2edit --rea' --read-only
check 'vorn2edit --diff A B --sc' --script
check 'vorn2edit --get VORN2.EXE --j' --json
check 'vorn2edit --load-rules VORN2.EXE --pa' --partial
check 'vorn2edit --set VORN2.EXE --dr' --dry-run
check 'vorn2edit -- -' # after "--" nothing is an option

# File names: the game file, the values of --output and --profile, every operand that
# is not a field path.
check 'vorn2edit VO' +filenames VORN2.EXE
check 'vorn2edit --get VO' +filenames VORN2.EXE
check 'vorn2edit --dump VORN2.EXE --output no' +filenames 'notes on mods.txt'
check 'vorn2edit --load-profile VORN2.EXE --profile no' +filenames 'notes on mods.txt'
check 'vorn2edit --load-rules VORN2.EXE --rules no' +filenames 'notes on mods.txt'
check 'vorn2edit --diff VORN2.EXE VO' +filenames VORN2.EXE
check 'vorn2edit -- --get VORN2.EXE VO' +filenames VORN2.EXE
check 'vorn2edit -R VO' +filenames VORN2.EXE
check 'vorn2edit --read-only VO' +filenames VORN2.EXE

# Sections, from the game file named on the line.
check 'vorn2edit --get VORN2.EXE ' +nospace Movement/ Units/ Structures/ Houses/ Terrain/ \
  Actions/ Voices/ Music/ Files/
check 'vorn2edit --get VORN2.EXE U' +nospace Units/
check 'vorn2edit VORN2.EXE --get te' +nospace terrain/
check 'vorn2edit --get ~/VORN2.EXE U' +nospace Units/
check 'vorn2edit --get missing.exe U'

# Items, names with blanks quoted for where the cursor is.
check 'vorn2edit --get VORN2.EXE Units/Sie' +nospace 'Units/Siege\ Tank/'
check 'vorn2edit --get VORN2.EXE Units/Sand' +nospace 'Units/Sand\ Crawler\ Mk\ 2/' \
  Units/Sandworm/
check 'vorn2edit --get VORN2.EXE Units/sand\ c' +nospace 'Units/sand\ crawler\ Mk\ 2/'
check "vorn2edit --get VORN2.EXE 'Units/Sand " +nospace 'Units/Sand Crawler Mk 2/'
check 'vorn2edit --get VORN2.EXE "Units/Sand ' +nospace 'Units/Sand Crawler Mk 2/'
check "vorn2edit --get VORN2.EXE Units/'Sand C" +nospace 'Sand Crawler Mk 2/'
check "vorn2edit --get VORN2.EXE Units/\\'" +nospace "Units/\\'Thopter/"
check 'vorn2edit --get VORN2.EXE Units/#2' +nospace Units/#2/ Units/#20/ Units/#21/ \
  Units/#22/ Units/#23/ Units/#24/ Units/#25/ Units/#26/
check 'vorn2edit --get VORN2.EXE Units/Nobody'

# Fields: --get ends the word, --set goes on with "=".
check 'vorn2edit --get VORN2.EXE Units/Siege\ Tank/Hi' 'Units/Siege\ Tank/Hit\ points' \
  'Units/Siege\ Tank/Hint\ string\ ID'
check 'vorn2edit --get --raw VORN2.EXE Units/Sand\ Crawler\ Mk\ 2/Cos' \
  'Units/Sand\ Crawler\ Mk\ 2/Cost'
check 'vorn2edit --get --json VORN2.EXE Units/Sand\ Crawler\ Mk\ 2/Cos' \
  'Units/Sand\ Crawler\ Mk\ 2/Cost'
check "vorn2edit --set VORN2.EXE 'Units/Sand Crawler Mk 2/Build T" +nospace \
  'Units/Sand Crawler Mk 2/Build Time='
check 'vorn2edit --set VORN2.EXE Units/#5/Is\ fac' +nospace 'Units/#5/Is\ factory\*='
check 'vorn2edit --set VORN2.EXE Units/Trike/Cost=5'
# After "*" as the item, the fields that every item has.
check 'vorn2edit --get VORN2.EXE Units/*/Hi' 'Units/\*/Hit\ points' 'Units/\*/Hint\ string\ ID'
check "vorn2edit --set VORN2.EXE 'Units/*/Co" +nospace 'Units/*/Cost='
# Readline puts in only what follows the last ":" of the word.
check 'vorn2edit --get VORN2.EXE Terrain/Vorn/Moving\ speed:\ Wh' '\ Wheeled'

# The scope of --list: a section, or a section and an item.
check 'vorn2edit --list VORN2.EXE Ho' Houses
check 'vorn2edit --list --json VORN2.EXE Ho' Houses
check 'vorn2edit --list VORN2.EXE Units/Tr' Units/Troopers Units/Trike
check 'vorn2edit --list VORN2.EXE Units/Trike '

echo "completion: $checks checks, $failed failed"
[ "$failed" -eq 0 ]
