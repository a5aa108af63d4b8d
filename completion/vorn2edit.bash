# bash completion for vorn2edit                                  -*- shell-script -*-
#
# Completes the options, file names for the game files and other files, and field paths
# after --get and --set (Section/Item/Field) and the scope after --list (Section/Item). The
# options come from "vorn2edit --help" and the names from "vorn2edit --list FILE ...", so
# they are always those of the program that is run and of the game file named on the line.
#
# Installed by "cmake --install" as share/bash-completion/completions/vorn2edit; from a
# source tree: source completion/vorn2edit.bash

# Splits the command line up to the cursor into shell words without their quotes:
# _vorn2edit_words gets the words (the last one is the word being completed, possibly
# empty), _vorn2edit_quote the quote left open at the cursor (' or " or empty) and
# _vorn2edit_typed_before the start of the last word, without quotes, that readline keeps
# when it puts a completion in: the text before an open quote, or before the last character
# of COMP_WORDBREAKS outside quotes (":" and "=" by default).
_vorn2edit_split_line() {
  local line=${COMP_LINE:0:COMP_POINT} word="" quote="" kept="" open_at="" in_word=0 c i
  _vorn2edit_words=()
  for ((i = 0; i < ${#line}; i++)); do
    c=${line:i:1}
    if [[ $quote == "'" ]]; then
      if [[ $c == "'" ]]; then quote=""; else word+=$c; fi
    elif [[ $quote == '"' ]]; then
      if [[ $c == '"' ]]; then
        quote=""
      elif [[ $c == '\' && ${line:i+1:1} == [\$\`\"\\] ]]; then
        ((i++))
        word+=${line:i:1}
      else
        word+=$c
      fi
    elif [[ $c == [[:blank:]] ]]; then
      ((in_word)) && _vorn2edit_words+=("$word")
      word="" kept="" in_word=0
    else
      in_word=1
      if [[ $c == '\' ]]; then
        ((i++))
        word+=${line:i:1}
      elif [[ $c == "'" || $c == '"' ]]; then
        quote=$c
        open_at=$word
      else
        word+=$c
        [[ $COMP_WORDBREAKS == *"$c"* ]] && kept=$word
      fi
    fi
  done
  _vorn2edit_words+=("$word")
  _vorn2edit_quote=$quote
  _vorn2edit_typed_before=$kept
  [[ -n $quote ]] && _vorn2edit_typed_before=$open_at
  return 0
}

# Quotes text for where the cursor is: inside '...', inside "...", or outside quotes.
_vorn2edit_quote_text() {
  local text=$1
  case $_vorn2edit_quote in
    "'") printf '%s' "${text//\'/\'\\\'\'}" ;;
    '"') printf '%s' "$text" | sed 's/[$`"\\]/\\&/g' ;;
    *) printf '%s' "$text" | sed 's/[^A-Za-z0-9_./#,+%@:=-]/\\&/g' ;;
  esac
}

# Offers each full word (unquoted) as a completion: the part readline replaces, quoted.
_vorn2edit_reply() {
  local full
  COMPREPLY=()
  for full in "$@"; do
    COMPREPLY+=("$(_vorn2edit_quote_text "${full:${#_vorn2edit_typed_before}}")")
  done
}

# A word as the shell passes it on: a leading ~/ stands for the home directory.
_vorn2edit_expand() {
  local word=$1
  [[ $word == "~/"* ]] && word=$HOME/${word:2}
  printf '%s' "$word"
}

# The program as the command line names it.
_vorn2edit_program() {
  _vorn2edit_expand "${_vorn2edit_words[0]}"
}

# The names "vorn2edit --list FILE [SCOPE]" prints that start with partial, in any case;
# names of the form #N for every entry when partial starts with "#".
_vorn2edit_names() {
  local file=$1 scope=$2 partial=$3 name n
  local -a names=()
  mapfile -t names < <("$(_vorn2edit_program)" --list "$(_vorn2edit_expand "$file")" \
    ${scope:+"$scope"} 2>/dev/null)
  if [[ $partial == "#"* ]]; then
    for ((n = 0; n < ${#names[@]}; n++)); do names[n]="#$n"; done
  fi
  local old_nocasematch
  old_nocasematch=$(shopt -p nocasematch)
  shopt -s nocasematch
  for name in "${names[@]}"; do
    if [[ $name == "$partial"* ]]; then printf '%s\n' "$name"; fi
  done
  $old_nocasematch
}

# Field paths of file: Section/, then Section/Item/, then Section/Item/Field followed by
# suffix. With levels=2 (the scope of --list) it stops at Section/Item. What the user typed
# is kept; only the rest of each name is added.
_vorn2edit_complete_path() {
  local file=$1 levels=$2 suffix=$3 cur=${_vorn2edit_words[-1]} name
  local -a full=()
  local section=${cur%%/*}
  if [[ $cur != */* ]]; then
    local end=/
    ((levels == 2)) && end=""
    while IFS= read -r name; do
      full+=("$cur${name:${#cur}}$end")
    done < <(_vorn2edit_names "$file" "" "$cur")
  else
    local rest=${cur#*/}
    if [[ $rest != */* ]] || ((levels == 2)); then
      local end=/
      ((levels == 2)) && end=""
      while IFS= read -r name; do
        full+=("$cur${name:${#rest}}$end")
      done < <(_vorn2edit_names "$file" "$section" "$rest")
    else
      local item=${rest%%/*} field=${rest#*/}
      # "*" stands for every item, and every item of a section has the same fields.
      [[ $item == "*" ]] && item="#0"
      while IFS= read -r name; do
        full+=("$cur${name:${#field}}$suffix")
      done < <(_vorn2edit_names "$file" "$section/$item" "$field")
    fi
  fi
  _vorn2edit_reply "${full[@]}"
  # A path that goes on, or an assignment waiting for its value, takes no blank after it.
  if [[ ${#full[@]} -gt 0 && ${full[0]} == *[/=] ]]; then compopt -o nospace 2>/dev/null; fi
}

# The options of the program, from its --help: every "--name" it mentions; those that take a
# value are those its usage lines (up to the first empty line) show followed by a
# placeholder other than FILE (--output PATH).
_vorn2edit_options() {
  local program
  program=$(_vorn2edit_program)
  if [[ $program != "${_vorn2edit_options_of-}" ]]; then
    local help
    help=$("$program" --help 2>/dev/null)
    _vorn2edit_option_list=$(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
    _vorn2edit_value_options=$(sed '/^$/q' <<<"$help" | grep -oE -- '--[a-z][a-z-]* [A-Z][A-Z_]*' |
      grep -vE ' FILE' | cut -d' ' -f1 | sort -u)
    _vorn2edit_options_of=$program
  fi
}

_vorn2edit() {
  _vorn2edit_split_line
  _vorn2edit_options
  local cur=${_vorn2edit_words[-1]} command="" ended=0 skip=0 word i
  local -a operands=()
  local count=$((${#_vorn2edit_words[@]} - 1))
  for ((i = 1; i < count; i++)); do
    word=${_vorn2edit_words[i]}
    if ((skip)); then
      skip=0
    elif ((ended)) || [[ $word != -?* ]]; then
      operands+=("$word")
    elif [[ $word == -- ]]; then
      ended=1
    elif grep -qxF -- "$word" <<<"$_vorn2edit_value_options"; then
      skip=1
    elif [[ $word == --get || $word == --set || $word == --list ]]; then
      command=$word
    fi
  done

  COMPREPLY=()
  if ((skip)); then
    : # the value of an option: a file name
  elif ((!ended)) && [[ $cur == -* ]]; then
    local option
    local -a options=()
    while IFS= read -r option; do
      [[ $option == "$cur"* ]] && options+=("$option")
    done <<<"$_vorn2edit_option_list"
    _vorn2edit_reply "${options[@]}"
    return 0
  elif ((${#operands[@]} > 0)) && [[ $command == --get || $command == --set ]]; then
    [[ $command == --set && $cur == *=* ]] && return 0
    local suffix=""
    [[ $command == --set ]] && suffix="="
    _vorn2edit_complete_path "${operands[0]}" 3 "$suffix"
    return 0
  elif ((${#operands[@]} > 0)) && [[ $command == --list ]]; then
    ((${#operands[@]} == 1)) && _vorn2edit_complete_path "${operands[0]}" 2 ""
    return 0
  fi
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  return 0
}

complete -F _vorn2edit vorn2edit
