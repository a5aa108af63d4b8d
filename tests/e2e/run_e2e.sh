#!/usr/bin/env bash
# End-to-end tests of the real program in a tmux window of exactly 80x25: the screen it
# draws, a few colours, the information screens, the keys of several terminal types, the
# exit paths and what is left on the terminal afterwards.
#
# usage: run_e2e.sh VORN2EDIT MAKE_SAMPLE
# Exit status 0 when every check passed, 1 when one failed, 77 (skipped) without tmux.
set -u

editor=$(readlink -f "$1")
make_sample=$(readlink -f "$2")

if ! command -v tmux >/dev/null 2>&1; then
  echo "e2e: tmux is not installed, the end-to-end tests are SKIPPED"
  exit 77
fi

work=$(mktemp -d)
socket="vorn2e2e-$$"
trap 'tmux -L "$socket" kill-server >/dev/null 2>&1; rm -rf "$work"' EXIT
"$make_sample" "$work/VORN2.EXE" || exit 1
cp "$work/VORN2.EXE" "$work/pristine.exe"

passed=0
failed=0

tm() { tmux -L "$socket" "$@"; }
runs=0

screen() { tm capture-pane -p -t e2e 2>/dev/null; }
screen_colours() { tm capture-pane -p -e -t e2e 2>/dev/null; }

# Starts the editor with TERM=$1 and the rest as its arguments; the shell prints the exit
# status afterwards and keeps the pane open. Optional settings for one run, given as
# assignments in front of the call (name=value start ...):
#   locale=C       the locale of the editor (C.UTF-8 otherwise)
#   tty_report=1   after the exit status the shell prints "TTY=" and the icanon and echo
#                  flags of the terminal as stty gives them ("TTY=icanon echo" when sane)
#   gate=FILE      the editor starts only once FILE exists, so that its output can be
#                  recorded from the first byte (see record_output)
#   size=WxH       the window's size (80x25 otherwise)
#   vars="N=V ..." environment for the editor (ESCDELAY is unset otherwise)
start() {
  local term=$1
  shift
  local lang=${locale:-C.UTF-8}
  local command="ulimit -c 0; cd '$work' && "
  if [ -n "${gate:-}" ]; then command+="until [ -e '$gate' ]; do sleep 0.02; done && "; fi
  command+="env -u ESCDELAY ${vars:-} TERM=$term LANG=$lang LC_ALL=$lang '$editor'"
  for arg in "$@"; do command+=" '$arg'"; done
  command+="; echo EXIT=\$?"
  if [ -n "${tty_report:-}" ]; then
    command+="; echo TTY=\$(stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo)' | paste -sd' ')"
  fi
  command+="; sleep 600"
  open_window "$command"
}

# Runs the shell command in a window of ${size:-80x25} on a fresh tmux server, so that one
# still shutting down cannot take the next.
open_window() {
  local geometry=${size:-80x25}
  tm kill-server >/dev/null 2>&1
  runs=$((runs + 1))
  socket="vorn2e2e-$$-$runs"
  tm -f /dev/null new-session -d -s e2e -x "${geometry%x*}" -y "${geometry#*x}" "$1"
  tm set-option -g escape-time 0 >/dev/null
  tm set-option -g status off >/dev/null
}

report() {
  local ok=$1 what=$2
  if [ "$ok" = 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
    echo "----- screen -----"
    screen
    echo "------------------"
  fi
}

# Waits (up to 5 seconds) until the screen contains the text.
wait_for() {
  local text=$1 deadline=$((SECONDS + 5))
  while [ $SECONDS -lt $deadline ]; do
    if screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  return 1
}

# Waits until the screen no longer contains the text.
wait_gone() {
  local text=$1 deadline=$((SECONDS + 5))
  while [ $SECONDS -lt $deadline ]; do
    if ! screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  return 1
}

expect() { wait_for "$1"; report $? "$2: expected '$1' on the screen"; }
expect_gone() { wait_gone "$1"; report $? "$2: expected '$1' to disappear"; }
expect_line() {
  local number=$1 text=$2 what=$3 deadline=$((SECONDS + 5)) ok=1
  while [ $SECONDS -lt $deadline ]; do
    if [ "$(screen | sed -n "${number}p")" = "$text" ]; then ok=0; break; fi
    sleep 0.05
  done
  report $ok "$what: line $number should read '$text'"
}

hex_of() { printf '%s' "$1" | od -An -tx1 | tr -s ' \n' ' '; }
send_hex() {
  tm send-keys -t e2e -H $1
  sleep 0.05
}
send_text() { tm send-keys -t e2e -l "$1"; }
send_seq() { send_hex "$(hex_of "$1")"; }
# Keys typed one by one, as a person types: keys that arrive faster than the editor
# handles them count only once.
type_slowly() {
  local key
  for key in "$@"; do
    send_hex "$key"
    sleep 0.1
  done
}

# ---------------------------------------------------------------------------------------
# The main screen, its colours, the information screens and Escape, under tmux's own TERM.

start tmux-256color VORN2.EXE
expect "File: [VORN2.EXE]" "main screen"
expect_line 1 "══ Vorn II Editor 1.0 ═══════════════════════════════════════════ by Brannick ══" "title bar"
expect_line 2 " File: [VORN2.EXE]$(printf '%40s' '')Vorn Version: 1.07-US" "header line"
expect_line 4 "║  Units                  ║│  Short name ID            │  100                  │" "first section row"
expect_line 25 " F1=help F2/F3/F4/F5=bin/hex/[d/D]ec F7/F8=save/load ini  F10=ini dump F12=info" "key legend"
expect_line 9 "│  Carryall               ││  Is factory            *  │  No                   │" "first item row"
# The cursor row of the focused pane is yellow on red; the white "V" of the header.
row4=$(screen_colours | sed -n 4p)
case "$row4" in
  *"[93;41m"* | *"[93m"*"[41m"* | *"[38;5;11;41m"* | *"41;93m"*) report 0 "" ;;
  *) report 1 "cursor row colours: got $(printf '%q' "$row4")" ;;
esac
row2=$(screen_colours | sed -n 2p)
case "$row2" in
  *"[97m"*"V"* | *"[1m"*"V"* | *"38;5;15m"*"V"* | *"[97;44m"*"V"*) report 0 "" ;;
  *) report 1 "white V in the header: got $(printf '%q' "$row2")" ;;
esac

send_seq "$(tput -T tmux-256color kf1)"
expect "Left/Right  : Navigate between sections" "key legend popup"
send_text x
expect_gone "Left/Right" "closing the key legend"
send_seq "$(tput -T tmux-256color kcuf1)"
send_seq "$(tput -T tmux-256color kcuf1)"
send_text h
expect "[HELP]" "field help"
expect "The NAME ID is a value that refers to an index" "field help text"
send_text q
expect_gone "[HELP]" "closing the field help"
send_text v
expect "[GAME VERSION INFO]" "version screen"
expect "The updated version of the English-only US" "version description"
send_seq "$(tput -T tmux-256color kf5)"
expect_gone "[GAME VERSION INFO]" "an extended key closes the version screen"
send_hex 1b
expect "Program exited. Have fun!" "Escape acts at once and says farewell"
expect "EXIT=0" "exit status after Escape"
expect_line 1 "══ Vorn II Editor 1.0 ═══════════════════════════════════════════ by Brannick ══" "title line left on the terminal"
cmp -s "$work/VORN2.EXE" "$work/pristine.exe"
report $? "browsing changed the game file"

# ---------------------------------------------------------------------------------------
# The overview's edit: Units, the third unit, "Hit points", Enter, 300, Enter.

start xterm-256color VORN2.EXE
expect "File: [VORN2.EXE]" "editing: main screen"
send_seq "$(tput -T xterm-256color kcuf1)"
send_seq "$(tput -T xterm-256color kcud1)"
send_seq "$(tput -T xterm-256color kcud1)"
send_seq "$(tput -T xterm-256color kcuf1)"
send_seq "$(tput -T xterm-256color knp)"
send_seq "$(tput -T xterm-256color kcud1)"
send_seq "$(tput -T xterm-256color kcud1)"
expect "║↓ $(printf '%-23s' 'Hit points')  ║  150" "editing: the field"
send_hex 0d
expect "[EDIT]" "editing: the edit popup"
expect "Option    : Hit points" "editing: the option row"
type_slowly 7f 7f 7f 33 30 30 0d
expect_gone "[EDIT]" "editing: the popup closes"
expect "$(printf '%-23s' 'Hit points')  ║  300" "editing: the new value is shown"
got=$(od -An -tx1 -j $((0x2FCB0 + 2 * 90 + 16)) -N 2 "$work/VORN2.EXE" | tr -d ' ')
[ "$got" = "2c01" ]
report $? "editing: bytes 2C 01 written at 0x2FCB0 + 2 x 90 + 16 (got $got)"
send_hex 1b
expect "EXIT=0" "editing: exit"
cp "$work/pristine.exe" "$work/VORN2.EXE"

# ---------------------------------------------------------------------------------------
# Keys of every installed terminal type: the sequences its terminfo entry says it sends.

key_effects() {
  local term=$1
  local -A seq
  for cap in kf1 kf2 kf3 kf4 kf5 kf7 kf8 kf9 kf10 kf11 kf12 kcuu1 kcud1 kcub1 kcuf1 khome kend kpp knp; do
    seq[$cap]=$(tput -T "$term" "$cap" 2>/dev/null)
  done
  start "$term" VORN2.EXE
  expect "File: [VORN2.EXE]" "$term: main screen"
  send_seq "${seq[kcud1]}"
  expect "Concrete Slab" "$term: Down selects Structures"
  send_seq "${seq[kcuu1]}"
  expect "Carryall" "$term: Up selects Units"
  send_seq "${seq[kend]}"
  expect "VOC.PAK" "$term: End selects Files"
  send_seq "${seq[khome]}"
  expect "Carryall" "$term: Home selects Units"
  send_seq "${seq[knp]}"
  expect "Harkonnen" "$term: Page Down selects Houses"
  send_seq "${seq[kpp]}"
  expect "Carryall" "$term: Page Up selects Units"
  send_seq "${seq[kcuf1]}"
  send_seq "${seq[kcud1]}"
  expect "$(printf '%-23s' 'Name string reference')  │  'Thopter" "$term: Right then Down selects the second unit"
  send_seq "${seq[kcub1]}"
  send_seq "${seq[kcud1]}"
  expect "Concrete Slab" "$term: Left returns to the sections"
  send_seq "${seq[kcuu1]}"
  send_seq "${seq[kcuf1]}"
  local -A popup=([kf2]="[BIN EDIT]" [kf3]="[HEX EDIT]" [kf4]="[DEC EDIT SIGNED]" [kf5]="[DEC EDIT UNSIGNED]")
  for cap in kf2 kf3 kf4 kf5; do
    send_seq "${seq[$cap]}"
    expect "${popup[$cap]}" "$term: $cap opens ${popup[$cap]}"
    send_hex 1b
    expect_gone "${popup[$cap]}" "$term: Escape closes ${popup[$cap]}"
  done
  local -A info=([kf1]="[HELP]" [kf9]="[GAME VERSION INFO]" [kf12]="[INFO]" [kf10]="[GAME INFO DUMP]"
                 [kf7]="[GAME INFO DUMP]" [kf8]="[GAME INFO LOAD]")
  for cap in kf1 kf9 kf12 kf10 kf7 kf8; do
    send_seq "${seq[$cap]}"
    expect "${info[$cap]}" "$term: $cap opens ${info[$cap]}"
    send_text " "
    expect_gone "${info[$cap]}" "$term: a key closes ${info[$cap]}"
  done
  send_seq "${seq[kf11]}"
  expect "Carryall     0064" "$term: F11 switches research mode on"
  send_seq "${seq[kf11]}"
  expect_gone "Carryall     0064" "$term: F11 switches research mode off"
  # Alt+x arrives as Escape immediately followed by x: it must do nothing at all.
  local before
  before=$(screen)
  tm send-keys -t e2e M-x
  sleep 0.3
  [ "$(screen)" = "$before" ]
  report $? "$term: Alt+x does nothing"
  send_hex 1b
  expect "EXIT=0" "$term: Escape ends the editor"
  rm -f "$work"/rules-*.ini
}

for term in xterm-256color screen-256color tmux-256color linux rxvt-unicode; do
  if infocmp "$term" >/dev/null 2>&1; then
    key_effects "$term"
  else
    echo "e2e: no terminfo entry for $term, its key tests are skipped"
  fi
done

# ---------------------------------------------------------------------------------------
# Start-up failures: the error screen, a key ends the program with status 1.

start xterm-256color missing.exe
expect "Error opening \"$work/missing.exe\"." "missing file: error line"
expect_line 5 "Press any key to continue. . ." "missing file: prompt on row 5"
send_text " "
expect "EXIT=1" "missing file: exit status 1"

head -c 5000 /dev/urandom >"$work/random.exe"
start xterm-256color random.exe
expect 'ERROR: Cannot identify the Vorn 2 version of the file "RANDOM.EXE".' "unknown file: error line"
send_text " "
expect "EXIT=1" "unknown file: exit status 1"

# ---------------------------------------------------------------------------------------
# Faults from outside the editor: the game file cut short, removed or replaced while it is
# open, signals, and a name whose bytes are control codes.

editor_pid() { pgrep -P "$(tm display -p -t e2e '#{pane_pid}')" -x vorn2edit; }
# The screen with wrapped rows joined: an error line that names a long path is one line.
screen_joined() { tm capture-pane -p -J -t e2e 2>/dev/null; }
expect_joined() {
  local text=$1 what=$2 deadline=$((SECONDS + 5)) ok=1
  while [ $SECONDS -lt $deadline ]; do
    if screen_joined | grep -qxF -- "$text"; then ok=0; break; fi
    sleep 0.05
  done
  report $ok "$what: expected the line '$text'"
}
# Once the editor has given the terminal back: bracketed paste is off, so a paste reaches
# the shell as plain text (the terminal echoes it), without the marks ESC [200~ and [201~.
expect_paste_off() {
  local what=$1
  tm set-buffer -b probe "PASTEPROBE"
  tm paste-buffer -p -b probe -t e2e
  expect "PASTEPROBE" "$what: a paste reaches the shell"
  ! screen | grep -qE -- '\[20[01]~'
  report $? "$what: bracketed paste is off"
}
# After a run started with tty_report=1 has ended: the normal screen is back, the terminal
# reads lines and echoes again, and it no longer brackets pastes.
expect_restored() {
  local what=$1
  expect "TTY=icanon echo" "$what: the terminal's line mode and echo are back"
  [ "$(tm display -p -t e2e '#{alternate_on}')" = 0 ]
  report $? "$what: the alternate screen is off after the exit"
  expect_paste_off "$what"
}
file_size() { stat -c %s "$work/VORN2.EXE"; }

# The overview's edit up to the open popup, on xterm-256color keys.
open_hit_points() {
  local what=$1 cap
  expect "File: [VORN2.EXE]" "$what: main screen"
  for cap in kcuf1 kcud1 kcud1 kcuf1 knp kcud1 kcud1; do
    send_seq "$(tput -T xterm-256color "$cap")"
  done
  expect "║↓ $(printf '%-23s' 'Hit points')  ║  150" "$what: the field"
  send_hex 0d
  expect "[EDIT]" "$what: the edit popup"
}
# ... with 300 typed.
type_300_into_hit_points() {
  open_hit_points "$1"
  type_slowly 7f 7f 7f 33 30 30
}

hit_points_at=$((0x2FCB0 + 2 * 90 + 16))
cut_report="vorn2edit: \"$work/VORN2.EXE\": the game file was cut short to 4096 bytes"
gone_report="vorn2edit: \"$work/VORN2.EXE\": the game file was removed"

# Another program changes the file while the main screen is shown (a key follows) or while
# 300 waits in the edit popup (Enter writes it). Every case ends with the report on the
# restored terminal, exit status 1, and nothing written where the file was.
#   case name       | moment | what the other program does
fault_cases=(
  "cut short|key|truncate -s 4096 VORN2.EXE"
  "removed|key|rm VORN2.EXE"
  "replaced|key|cp pristine.exe other.exe && mv other.exe VORN2.EXE"
  "cut short before a write|write|truncate -s 4096 VORN2.EXE"
  "removed before a write|write|rm VORN2.EXE"
)
for fault in "${fault_cases[@]}"; do
  IFS='|' read -r name moment action <<<"$fault"
  cp "$work/pristine.exe" "$work/VORN2.EXE"
  tty_report=1 start xterm-256color VORN2.EXE
  if [ "$moment" = key ]; then
    expect "File: [VORN2.EXE]" "$name: main screen"
  else
    type_300_into_hit_points "$name"
  fi
  (cd "$work" && eval "$action")
  if [ "$moment" = key ]; then
    send_seq "$(tput -T xterm-256color kcud1)"
  else
    send_hex 0d
  fi
  # The report is checked once the editor has ended: it must stand on the normal screen.
  expect "EXIT=1" "$name: exit status 1"
  case $name in
    cut*) expect_joined "$cut_report" "$name: the report" ;;
    *) expect_joined "$gone_report" "$name: the report" ;;
  esac
  expect_restored "$name"
  case $name in
    cut*)
      [ "$(file_size)" = 4096 ]
      report $? "$name: the file keeps its 4096 bytes (now $(file_size))"
      ;;
    removed*)
      [ ! -e "$work/VORN2.EXE" ]
      report $? "$name: nothing was created in the removed file's place"
      ;;
    replaced*)
      cmp -s "$work/VORN2.EXE" "$work/pristine.exe"
      report $? "$name: the replacing file is untouched"
      ;;
  esac
done
cp "$work/pristine.exe" "$work/VORN2.EXE"

# A signal while the edit popup holds a half-typed value, after one confirmed change: the
# terminal is given back, the editor dies of the signal, and the file holds exactly the
# confirmed change (150 = 96 00 became 300 = 2C 01; cmp -l gives 1-based offsets in octal).
confirmed_change="$((hit_points_at + 1)) 226 54
$((hit_points_at + 2)) 0 1"
for signal in TERM HUP INT; do
  cp "$work/pristine.exe" "$work/VORN2.EXE"
  tty_report=1 start xterm-256color VORN2.EXE
  type_300_into_hit_points "SIG$signal"
  send_hex 0d
  expect_gone "[EDIT]" "SIG$signal: the first edit is confirmed"
  send_hex 0d
  expect "[EDIT]" "SIG$signal: the popup opens again"
  type_slowly 37
  expect "3007" "SIG$signal: the half-typed value"
  pid=$(editor_pid)
  [ -n "$pid" ] && kill -s "$signal" "$pid"
  report $? "SIG$signal: the editor's process was found and signalled"
  expect "EXIT=$((128 + $(kill -l "$signal")))" "SIG$signal: the exit status is that of the signal"
  expect_restored "SIG$signal"
  changes=$(cmp -l "$work/pristine.exe" "$work/VORN2.EXE" | awk '{print $1, $2, $3}')
  [ "$changes" = "$confirmed_change" ]
  report $? "SIG$signal: only the confirmed change is in the file (got: $changes)"
done
cp "$work/pristine.exe" "$work/VORN2.EXE"

# Every other signal whose default action ends the program gives the terminal back too
# (Ctrl-\ sends SIGQUIT); the editor dies of it, and the file is untouched.
for signal in QUIT USR1 USR2 PIPE ALRM VTALRM PROF XCPU XFSZ IO PWR RTMIN RTMAX; do
  tty_report=1 start xterm-256color VORN2.EXE
  expect "File: [VORN2.EXE]" "SIG$signal: main screen"
  pid=$(editor_pid)
  if [ "$signal" = QUIT ] && [ -n "$pid" ]; then
    send_hex 1c
  else
    [ -n "$pid" ] && kill -s "$signal" "$pid"
  fi
  report $? "SIG$signal: the editor's process was found and signalled"
  expect "EXIT=$((128 + $(kill -l "$signal")))" "SIG$signal: the exit status is that of the signal"
  expect_restored "SIG$signal"
  cmp -s "$work/pristine.exe" "$work/VORN2.EXE"
  report $? "SIG$signal: the game file is untouched"
done

# A name made of ESC, CR, BEL, BS and the bytes 0x80, 0xB0, 0xDB and 0xFF, in place of
# "Carryall" (the zero after it stays). It shows as code page 437 glyphs in the item pane
# (row 9) and in the field pane (row 5), and none of its bytes reaches the terminal as a
# control code. The output is recorded from the first byte.
record_output() {
  local file=$1
  rm -f "$work/go" "$file"
  tm pipe-pane -o -t e2e "cat >> '$file'"
  touch "$work/go"
}
# Exit status 0 when the output holds no BEL, and no escape sequence other than the control
# sequences, character set choices and keypad modes that the terminal library sends.
output_is_clean() {
  perl -0777 -ne 's/\e\[[0-?]*[ -\/]*[@-~]//g; s/\e[()*+][0-~]//g; s/\e[=>78DEMc]//g;
                  exit(/[\e\a]/ ? 1 : 0)' "$1"
}
# Waits until the editor has ended and its last bytes, those that leave the alternate
# screen, are in the recording.
wait_for_exit_and_output() {
  local file=$1 deadline=$((SECONDS + 5))
  while [ $SECONDS -lt $deadline ]; do
    if screen | grep -qF "EXIT=0" && grep -qaF $'\e[?1049l' "$file" 2>/dev/null; then return 0; fi
    sleep 0.05
  done
  return 1
}
# The main screen once it is drawn completely: two captures in a row are the same and the
# key legend, the last line, is there.
settled_screen() {
  local previous="" current deadline=$((SECONDS + 5))
  while [ $SECONDS -lt $deadline ]; do
    current=$(screen)
    if [ "$current" = "$previous" ] && grep -qF "F12=info" <<<"$current"; then break; fi
    previous=$current
    sleep 0.05
  done
  printf '%s\n' "$current"
}
# The screen of the untouched file without UTF-8, to compare with below.
locale=C start xterm-256color VORN2.EXE
reference=$(settled_screen)
send_hex 1b
expect "EXIT=0" "C locale: the untouched file's run ends"
name_at=$(grep -obUa "Carryall" "$work/pristine.exe" | head -1 | cut -d: -f1)
printf '\x1b\x0d\x07\x08\x80\xb0\xdb\xff' |
  dd of="$work/VORN2.EXE" bs=1 seek="$name_at" conv=notrunc status=none
raw="$work/output.raw"

gate="$work/go" start xterm-256color VORN2.EXE
record_output "$raw"
glyphs="←♪•◘Ç░█ "
expect_line 9 "│  $glyphs$(printf '%15s' '')││  Is factory            *  │  No                   │" "control name: item row"
expect_line 5 "║  Structures             ║│  Name string reference    │  $glyphs$(printf '%13s' '')│" "control name: field row"
expect_line 1 "══ Vorn II Editor 1.0 ═══════════════════════════════════════════ by Brannick ══" "control name: title bar"
expect_line 3 "╔═════════════════════════╗┌───────────────────────────┬───────────────────────┐" "control name: top frame"
expect_line 8 "┌─────────────────────────┐│  Generate shadow          │  No                   │" "control name: item frame"
expect_line 24 "└─────────────────────────┘└───────────────────────────┴───────────────────────┘" "control name: bottom frame"
expect_line 25 " F1=help F2/F3/F4/F5=bin/hex/[d/D]ec F7/F8=save/load ini  F10=ini dump F12=info" "control name: key legend"
send_hex 1b
wait_for_exit_and_output "$raw"
report $? "control name: the editor ends and its output was recorded"
output_is_clean "$raw"
report $? "control name: no BEL and no foreign escape sequence in the output"
iconv -f UTF-8 -t UTF-8 "$raw" >/dev/null 2>&1
report $? "control name: the output is valid UTF-8 (no raw byte of the name)"

# Without UTF-8 the glyphs are ASCII look-alikes or line-drawing characters. The screen is
# that of the untouched file apart from the eight cells of each name.
locale=C gate="$work/go" start xterm-256color VORN2.EXE
record_output "$raw"
shown=$(settled_screen)
row9=$(sed -n 9p <<<"$shown")
row5=$(sed -n 5p <<<"$shown")
[ "$(printf '%s\n' "${row9:3:8}" "${row5:58:8}" | LC_ALL=C grep -cxE '[ -~]{8}')" = 2 ]
report $? "C locale: the name shows as printable ASCII ('${row9:3:8}', '${row5:58:8}')"
patched_back=$(sed -e "9s/^\(...\).\{8\}/\1Carryall/" -e "5s/^\(.\{58\}\).\{8\}/\1Carryall/" <<<"$shown")
[ "$patched_back" = "$reference" ]
report $? "C locale: the rest of the screen is that of the untouched file"
send_hex 1b
wait_for_exit_and_output "$raw"
report $? "C locale: the editor ends and its output was recorded"
output_is_clean "$raw"
report $? "C locale: no BEL and no foreign escape sequence in the output"
! LC_ALL=C grep -qaP '[\x80-\xff]' "$raw"
report $? "C locale: no byte above 0x7F in the output"
cp "$work/pristine.exe" "$work/VORN2.EXE"

# A game file name that holds a window-title sequence (ESC ] 0 ; T BEL): the error screen
# shows it as glyphs, and the error line printed on the restored terminal escapes it.
gate="$work/go" start xterm-256color "$(printf 'x\033]0;T\007')"
record_output "$raw"
expect "Error opening \"$work/x←]0;T•\"." "control name of the file: the error screen"
send_text " "
expect "EXIT=1" "control name of the file: exit status 1"
expect_joined "Error opening \"$work/x\\x1B]0;T\\x07\"." "control name of the file: the error line"
output_is_clean "$raw"
report $? "control name of the file: no BEL and no foreign escape sequence in the output"

# A FIFO that nobody writes, or a link to /dev/zero, as the profile: --load-profile and F8
# answer at once (timeout ends a run that hangs) and change nothing.
rm -f "$work/profile.ini" && mkfifo "$work/profile.ini"
ln -s /dev/zero "$work/zero.ini"
for profile in profile.ini zero.ini; do
  message=$(cd "$work" && timeout 10 "$editor" --load-profile VORN2.EXE --profile "$profile" 2>&1)
  status=$?
  [ "$status" = 1 ] && [ "$message" = "vorn2edit: profile \"$profile\" is not a regular file" ]
  report $? "--load-profile from $profile: exit status 1 and the refusal (got $status: $message)"
done
tm kill-server >/dev/null 2>&1
start xterm-256color VORN2.EXE
expect "File: [VORN2.EXE]" "F8 on a FIFO: main screen"
send_seq "$(tput -T xterm-256color kf8)"
expect 'Failed: file "profile.ini" not found.' "F8 on a FIFO: no profile, no wait"
send_text " "
expect_gone "[GAME INFO LOAD]" "F8 on a FIFO: a key closes the popup"
send_hex 1b
expect "EXIT=0" "F8 on a FIFO: the editor ends normally"
cmp -s "$work/pristine.exe" "$work/VORN2.EXE"
report $? "profile from a FIFO or a device: the game file is untouched"
rm -f "$work/profile.ini" "$work/zero.ini"

# ---------------------------------------------------------------------------------------
# Typing and pasting as people do today, the wait after Escape, Ctrl-L, the enlarge request,
# Ctrl-Z, and terminals the editor cannot drive.

hit_points_bytes() { od -An -tx1 -j "$hit_points_at" -N 2 "$work/VORN2.EXE" | tr -d ' '; }
paste_text() {
  tm set-buffer -b text "$1"
  tm paste-buffer -p -b text -t e2e
}
# Waits a moment and reports whether the screen is still the one given.
expect_unchanged() {
  local before=$1 what=$2
  sleep 0.3
  [ "$(screen)" = "$before" ]
  report $? "$what: the screen is unchanged"
}

# Keys that arrive together all count in an entry line (tmux sends each send-keys as one
# write); a paste types its printable characters there, never confirms, and does nothing on
# the main screen.
cp "$work/pristine.exe" "$work/VORN2.EXE"
start xterm-256color VORN2.EXE
expect "File: [VORN2.EXE]" "bursts: main screen"
before=$(settled_screen)
paste_text "$(printf 'vh x\nsn')"
expect_unchanged "$before" "a paste on the main screen"
open_hit_points "bursts"
tm send-keys -t e2e -H 7f 7f 7f
tm send-keys -t e2e -l 300
expect "║   300_______" "bursts: Backspaces and 300 sent together"
send_hex 0d
expect "$(printf '%-23s' 'Hit points')  ║  300" "bursts: 300 confirmed"
[ "$(hit_points_bytes)" = 2c01 ]
report $? "bursts: 300 written (got $(hit_points_bytes))"
send_hex 0d
expect "[EDIT]" "paste: the popup opens again"
tm send-keys -t e2e -H 7f 7f 7f
paste_text "$(printf '4\n2x')"
expect "║   42________" "paste: digits typed, line end and letter dropped"
expect "[EDIT]" "paste: the popup is still open"
send_hex 0d
expect "$(printf '%-23s' 'Hit points')  ║  42 " "paste: confirmed by Enter"
[ "$(hit_points_bytes)" = 2a00 ]
report $? "paste: 42 written (got $(hit_points_bytes))"
send_hex 1b
expect "EXIT=0" "paste: the editor ends"
expect_paste_off "paste: after the end"
cp "$work/pristine.exe" "$work/VORN2.EXE"

# Down whose bytes arrive 100 ms apart (ESC, then [B): with ESCDELAY=300 it is Down, by
# default (25 ms) it is Escape and ends the editor.
split_down() {
  tm send-keys -t e2e -H 1b
  sleep 0.1
  tm send-keys -t e2e -l '[B'
}
vars="ESCDELAY=300" start tmux-256color VORN2.EXE
expect "File: [VORN2.EXE]" "ESCDELAY=300: main screen"
split_down
expect "Concrete Slab" "ESCDELAY=300: the split Down moves to Structures"
! screen | grep -qF "EXIT="
report $? "ESCDELAY=300: the editor still runs"
send_hex 1b
expect "EXIT=0" "ESCDELAY=300: Escape ends it"
start tmux-256color VORN2.EXE
expect "File: [VORN2.EXE]" "default Escape wait: main screen"
split_down
expect "EXIT=0" "default Escape wait: the split Down is Escape"

# Ctrl-L after another program wrote over the screen: on the main screen and in a list.
start xterm-256color VORN2.EXE
expect "File: [VORN2.EXE]" "Ctrl-L: main screen"
for place in "main screen" "list"; do
  if [ "$place" = list ]; then
    for cap in kcuf1 kcuf1 kcud1 kcud1 kcud1 kcud1; do
      send_seq "$(tput -T xterm-256color "$cap")"
    done
    send_hex 0d
    expect "[EDIT]" "Ctrl-L: the list of Generate shadow"
  fi
  before=$(settled_screen)
  printf '\033[2J\033[3;3HGARBAGE' >"$(tm display -p -t e2e '#{pane_tty}')"
  expect "GARBAGE" "Ctrl-L, $place: the other program's output"
  tm send-keys -t e2e C-l
  expect_gone "GARBAGE" "Ctrl-L, $place: repaint"
  [ "$(screen)" = "$before" ]
  report $? "Ctrl-L, $place: the screen is whole again"
done
send_hex 1b
send_hex 1b
expect "EXIT=0" "Ctrl-L: the editor ends"

# The enlarge request says how to end the editor, and Escape there ends it, here with a
# half-typed value in the edit popup that is not written.
start xterm-256color VORN2.EXE
open_hit_points "enlarge request"
type_slowly 37
tm resize-window -t e2e -x 60 -y 20
expect "Please enlarge the terminal to at least 80x25" "enlarge request: shown"
expect "or press Escape to end the editor." "enlarge request: how to end"
send_hex 1b
expect "Program exited. Have fun!" "enlarge request: Escape says farewell"
expect "EXIT=0" "enlarge request: exit status 0"
cmp -s "$work/pristine.exe" "$work/VORN2.EXE"
report $? "enlarge request: nothing was written"

# Ctrl-Z: while the editor is stopped the shell gets plain pastes; after fg the editor
# brackets them again (a paste of v does not open the version screen).
cat >"$work/suspend.sh" <<EOF
set -m
cd '$work'
env -u ESCDELAY TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 '$editor' VORN2.EXE
echo STOPPED=\$?
sleep 3
fg >/dev/null
echo EXIT=\$?
sleep 600
EOF
open_window "bash '$work/suspend.sh'"
expect "File: [VORN2.EXE]" "Ctrl-Z: main screen"
tm send-keys -t e2e C-z
expect "STOPPED=148" "Ctrl-Z: the editor stops"
expect_paste_off "Ctrl-Z: while stopped"
expect "File: [VORN2.EXE]" "Ctrl-Z: fg brings the editor back"
before=$(settled_screen)
paste_text v
expect_unchanged "$before" "Ctrl-Z: a paste after fg"
send_hex 1b
expect "EXIT=0" "Ctrl-Z: the editor ends"

# Find: "/" opens the find line on the bottom row (in a popup list, under the list), Enter
# moves the cursor to the next entry that holds the text, in any case, Ctrl-N to the one
# after, wrapping around; Escape and "Not found" give the key legend back and move nothing;
# Enter on the find line never chooses a list entry, and finding writes nothing.
cp "$work/pristine.exe" "$work/VORN2.EXE"
start xterm-256color VORN2.EXE
expect "File: [VORN2.EXE]" "find: main screen"
legend=$(screen | sed -n 25p)
find_text() {
  send_text /
  send_text "$1"
  send_hex 0d
}
# Enter on the item pane opens its first field: the popup names the selected item.
expect_selected_item() {
  send_hex 0d
  expect "Section   : $1 " "find: $2 selects $1"
  send_hex 1b
  expect_gone "[EDIT]" "find: $2, the popup closes"
}
send_text /
expect_line 25 " Find: ________________________________" "find: the line on the bottom row"
send_text ter
send_hex 0d
expect "║↓ Terrain " "find: a section by its label"
expect "Sand Edge" "find: the items of Terrain"
expect_line 25 "$legend" "find: the key legend is back"
find_text UNITS
expect "Carryall" "find: wrapping around to Units"
send_seq "$(tput -T xterm-256color kcuf1)"
find_text trike
expect_selected_item "Trike" "an item by its name"
tm send-keys -t e2e C-n
expect_selected_item "Raider Trike" "Ctrl-N"
tm send-keys -t e2e C-n
expect_selected_item "Trike" "Ctrl-N wrapping around"
before=$(settled_screen)
find_text zzz
expect "Find: zzz_____________________________ Not found" "find: no match"
send_hex 20
expect_line 25 "$legend" "find: the key legend after no match"
[ "$(settled_screen)" = "$before" ]
report $? "find: no match moves nothing"
send_text /
send_text tank
send_hex 1b
expect_line 25 "$legend" "find: Escape cancels"
[ "$(settled_screen)" = "$before" ]
report $? "find: Escape moves nothing"
send_seq "$(tput -T xterm-256color kcub1)"
find_text terrain
send_seq "$(tput -T xterm-256color kcuf1)"
send_seq "$(tput -T xterm-256color kcuf1)"
find_text CRATER
send_hex 0d
expect "Option    : Crater type" "find: a field by its label"
send_text /
send_text rock
expect "║ Find: rock____________________________           ║" "find: the line under the list"
send_hex 0d
expect_gone "Find: rock" "find: the list's find line is gone"
expect "[EDIT]" "find: Enter on the find line leaves the list open"
cmp -s "$work/pristine.exe" "$work/VORN2.EXE"
report $? "find: nothing is written while finding"
send_hex 20
expect "$(printf '%-23s' 'Crater type')  ║  Rock crater" "find: Space chooses the entry found"
send_hex 1b
expect "EXIT=0" "find: the editor ends"
[ "$("$editor" --get "$work/VORN2.EXE" 'Terrain/Sand/Crater type')" = \
  "Terrain/Sand/Crater type = Rock crater" ]
report $? "find: the list cursor was on Rock crater"
cp "$work/pristine.exe" "$work/VORN2.EXE"

# F8 with skipped lines: "Done." and, under it, how many and the first one's number and
# reason; the good lines are loaded all the same.
printf '[Construct]\r\nTrike=77\r\nTrkie=1\r\nQuad=x\r\n' >"$work/profile.ini"
start xterm-256color VORN2.EXE
expect "File: [VORN2.EXE]" "F8 with skipped lines: main screen"
send_seq "$(tput -T xterm-256color kf8)"
expect "║ Done. " "F8 with skipped lines: Done."
expect "║ 2 lines skipped; the first is line 3: " "F8 with skipped lines: the count"
expect "║ No unit or structure has that name. " "F8 with skipped lines: the reason"
send_hex 20
expect_gone "lines skipped" "F8 with skipped lines: a key closes the popup"
send_hex 1b
expect "EXIT=0" "F8 with skipped lines: the editor ends"
[ "$("$editor" --get "$work/VORN2.EXE" 'Units/Trike/Cost')" = "Units/Trike/Cost = 77" ]
report $? "F8 with skipped lines: the good line is loaded"
rm -f "$work/profile.ini"
cp "$work/pristine.exe" "$work/VORN2.EXE"

# Terminals the editor cannot drive are refused before anything is written to the terminal
# or to the directory: the message is the first line of the window and the only output.
listing() {
  (cd "$work" && ls -lA --time-style=full-iso --ignore=go --ignore=output.raw && cksum VORN2.EXE)
}
refusals=(
  "dumb|80x25|vorn2edit: the terminal \"dumb\" cannot move the cursor"
  "xterm-256color|60x20|vorn2edit: the terminal is 60x20; the editor needs 80x25"
  "xterm-256color|80x24|vorn2edit: the terminal is 80x24; the editor needs 80x25"
)
for refusal in "${refusals[@]}"; do
  IFS='|' read -r term geometry message <<<"$refusal"
  files_before=$(listing)
  rm -f "$work/go"
  size=$geometry gate="$work/go" start "$term" VORN2.EXE
  record_output "$raw"
  expect_line 1 "$message" "$term in $geometry: the refusal"
  expect_line 2 "EXIT=2" "$term in $geometry: exit status 2"
  # F7 and F10, had the editor read them, would write files.
  send_seq "$(tput -T xterm-256color kf7)"
  send_seq "$(tput -T xterm-256color kf10)"
  sleep 0.3
  [ "$(listing)" = "$files_before" ]
  report $? "$term in $geometry: the directory and the game file are unchanged"
  grep -qaF -- "$message" "$raw" && ! grep -qaF $'\e' "$raw"
  report $? "$term in $geometry: the output holds the refusal and no escape sequence"
done

# ---------------------------------------------------------------------------------------
# Undo and redo of an entry, a switch toggle, a list choice and a profile load, made in one
# run; after each u the file is byte for byte the one before that change, after each U the
# one after it.

cp "$work/pristine.exe" "$work/VORN2.EXE"
rm -f "$work/profile.ini"
snapshot() { cp "$work/VORN2.EXE" "$work/state$1.exe"; }
expect_state() {
  local n=$1 what=$2 deadline=$((SECONDS + 5)) ok=1
  while [ $SECONDS -lt $deadline ]; do
    if cmp -s "$work/VORN2.EXE" "$work/state$n.exe"; then ok=0; break; fi
    sleep 0.05
  done
  report $ok "$what: the game file is byte for byte state $n"
}
keys() {
  local cap
  for cap in "$@"; do send_seq "$(tput -T xterm-256color "$cap")"; done
}
snapshot 0
start xterm-256color VORN2.EXE
type_300_into_hit_points "undo"
send_hex 0d
expect "$(printf '%-23s' 'Hit points')  ║  300" "undo: 300 entered"
snapshot 1
keys kcud1 kcud1 kcud1 kcud1 kcud1 kcud1
send_hex 0d
expect "Press space" "undo: the prerequisites' switch set"
send_text " "
send_hex 1b
expect_gone "[EDIT]" "undo: the switch set closes"
cmp -s "$work/VORN2.EXE" "$work/state1.exe"
[ $? = 1 ]
report $? "undo: the toggle was written"
snapshot 2
keys khome kcud1 kcud1 kcud1 kcud1
send_hex 0d
expect "[EDIT]" "undo: the list of Generate shadow"
keys kcud1
send_hex 0d
expect "$(printf '%-23s' 'Generate shadow')  ║  Yes" "undo: Yes chosen"
snapshot 3
printf '[Construct]\r\nCarryall=77,41\r\n' >"$work/profile.ini"
keys kf8
expect "Done." "undo: the profile is loaded"
send_text " "
expect_gone "[GAME INFO LOAD]" "undo: the profile popup closes"
snapshot 4
cmp -s "$work/state3.exe" "$work/state4.exe"
[ $? = 1 ]
report $? "undo: the profile changed the file"

keys khome
expect_gone "Hit points" "undo: the cursor away from Hit points"
for n in 3 2 1 0; do
  send_text u
  expect_state $n "undo to state $n"
done
expect "$(printf '%-23s' 'Hit points')  ║  150" "undo: back on Hit points, 150 again"
send_text u
expect "Nothing to undo." "undo: nothing more to undo"
send_text " "
expect_gone "[UNDO]" "undo: a key closes the message"
expect_state 0 "nothing to undo"
for n in 1 2 3 4; do
  send_text U
  expect_state $n "redo to state $n"
done
send_text U
expect "Nothing to redo." "redo: nothing more to redo"
send_text " "
send_hex 1b
expect "EXIT=0" "undo: the editor ends"
expect_state 4 "after the end"
rm -f "$work/profile.ini" "$work"/state*.exe

# ---------------------------------------------------------------------------------------
# A write-protected game file: refused with a hint on standard error, and opened for viewing
# with --read-only, where every key that would write it says so and writes nothing.

mkdir -p "$work/protected"
cp "$work/pristine.exe" "$work/protected/VORN2.EXE"
chmod a-w "$work/protected/VORN2.EXE"
printf '[Construct]\r\nCarryall=77,41\r\n' >"$work/protected/profile.ini"
start xterm-256color protected/VORN2.EXE
expect "Error opening \"$work/protected/VORN2.EXE\"." "write-protected: the error screen"
send_text " "
expect "vorn2edit: the game file is write-protected; --read-only opens it for viewing" \
  "write-protected: the hint on standard error"
expect "EXIT=1" "write-protected: exit status 1"

readonly_message="Read-only: the game file is not changed."
start xterm-256color --read-only protected/VORN2.EXE
open_hit_points "read-only"
expect "$readonly_message" "read-only: the entry is refused"
send_text " "
expect_gone "[EDIT]" "read-only: a key ends the entry"
keys kcud1 kcud1 kcud1 kcud1 kcud1 kcud1
send_hex 0d
expect "Press space" "read-only: the switch set opens"
send_text " "
expect "$readonly_message" "read-only: the toggle is refused"
send_hex 1b
keys khome kcud1 kcud1 kcud1 kcud1
send_hex 0d
keys kcud1
send_hex 0d
expect "$readonly_message" "read-only: the list choice is refused"
send_hex 1b
expect_gone "[EDIT]" "read-only: Escape closes the list"
for key in l u U; do
  send_text $key
  expect "$readonly_message" "read-only: $key is refused"
  send_text " "
  expect_gone "$readonly_message" "read-only: a key closes the message of $key"
done
send_hex 1b
expect "EXIT=0" "read-only: the editor ends"
cmp -s "$work/pristine.exe" "$work/protected/VORN2.EXE"
report $? "read-only: the game file is unchanged"
chmod u+w "$work/protected/VORN2.EXE"

echo "e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
