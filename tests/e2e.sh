#!/bin/bash
# The real executable as a person would use it, on the display that tests/with_display.sh gives it (a
# virtual X display under openbox): it looks where the window stands, clicks check boxes, types a
# password, moves with Tab and ticks with Space, picks a hidden mode, reads the password field
# through the clipboard, pastes and clicks at once, sends a burst of clicks, and closes the window
# through the window manager. A Windows executable (*.exe) runs under Wine through tools/wine-run.sh;
# given CLOSE_HELPER (send_close.exe), it is then started once more and closed by another program,
# and given CLIPBOARD_HELPER (clipboard_wait.exe), every text put on the clipboard is waited for until
# Windows programs see it.
#
# Usage: with_display.sh e2e.sh EXECUTABLE OUTPUT_DIR [CLOSE_HELPER [CLIPBOARD_HELPER]]
# Leaves screenshots of the screen in OUTPUT_DIR: e2e-start.png as the program starts, e2e.png after
# the hidden-mode pick, e2e-burst.png after the burst of clicks, and e2e-failure.png when a step fails.
# Exits 0 when every step passed, non-zero with a message on the first failure.
set -u

exe=${1:?usage: e2e.sh EXECUTABLE OUTPUT_DIR}
out=${2:?usage: e2e.sh EXECUTABLE OUTPUT_DIR}
close_helper=${3:-}
clipboard_helper=${4:-}
repo=$(cd "$(dirname "$0")/.." && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/plovex-e2e.XXXXXX") || { echo "e2e: FAIL: no temporary directory" >&2; exit 1; }
app_pid=
raw_pid=

stop() {  # stop PID: ends a process that this script started, and reaps it
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null
  for _ in $(seq 30); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null
  return 0
}
cleanup() {
  stop "$app_pid"
  stop "$clip_pid"
  stop "$raw_pid"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'fail "interrupted"' INT TERM HUP

step() { echo "e2e: $*"; }
fail() {
  echo "e2e: FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    timeout 10 import -window root "$out/e2e-failure.png" 2>/dev/null &&
      echo "e2e: the screen at the failure is in $out/e2e-failure.png" >&2
  fi
  if [ -s "$work/stderr" ]; then
    echo "e2e: the program's stderr:" >&2
    cat "$work/stderr" >&2
  fi
  exit 1
}

# wait_for SECONDS WHAT COMMAND...: runs COMMAND every 0.1 s until it succeeds. What another process
# does (the window manager, Wine, the clipboard) comes in its own time, later on a busy machine: the
# seconds are a bound against a hang, not a measure.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out after ${seconds}s waiting for $what"
    sleep 0.1
  done
}

now_us() { echo "${EPOCHREALTIME/./}"; }  # microseconds
seconds_from() {  # seconds_from START_US [END_US]: the time between, in seconds with three decimals
  local us=$((${2:-$(now_us)} - $1))
  printf '%d.%03d' $((us / 1000000)) $((us / 1000 % 1000))
}
app_running() { [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; }

for tool in xdotool xclip xwininfo xprop xinput import timeout; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -n "${DISPLAY:-}" ] || fail "no display: run it through tests/with_display.sh"
[ -x "$exe" ] || [ -f "$exe" ] || fail "no executable at $exe"
mkdir -p "$out" || fail "cannot create $out"
rm -f "$out"/e2e*.png

# ---- The X server's input --------------------------------------------------------------------------

# xdotool moves the pointer with a warp, which the X server makes at once, and clicks with XTEST
# input, which the server queues and hands out later: on a busy machine a click still queued when the
# next warp comes is handed out at the next point, and its press and release land on two boxes (a
# bare window of the same toolkit loses clicks so as well). So a click is not followed by the next
# move until the server has taken it in, which it reports to those who watch its raw input.
stdbuf -oL xinput test-xi2 --root >"$work/raw" 2>&1 &
raw_pid=$!
releases() { grep -c RawButtonRelease "$work/raw"; }
watching() { timeout 5 xdotool key shift && grep -q RawKeyRelease "$work/raw"; }
wait_for 30 "the X server's raw input to be watched" watching

# ---- The program -----------------------------------------------------------------------------------

# The Linux build starts without XDG_RUNTIME_DIR, so that the toolkit's notice about it comes up and
# has to be kept off stderr; the toolkit falls back to a directory under TMPDIR, here the work directory.
case $exe in
  *.exe) run=("$repo/tools/wine-run.sh" "$exe") ;;
  *) run=(env -u XDG_RUNTIME_DIR TMPDIR="$work" QT_QPA_PLATFORM=xcb "$exe") ;;
esac
window_active() { [ "$(timeout 2 xdotool getactivewindow 2>/dev/null)" = "$wid" ]; }
# Starts the program with the pointer away from where its window comes, and waits for its window and
# for the window manager to have framed, placed and activated it: sets app_pid and wid.
start_app() {
  timeout 5 xdotool mousemove 5 5 || fail "could not move the pointer away"
  step "starting ${run[*]} on display $DISPLAY"
  "${run[@]}" >"$work/stdout" 2>"$work/stderr" &
  app_pid=$!
  wid=$(timeout 60 xdotool search --sync --onlyvisible --name "Password Generator" | head -n 1)
  [ -n "$wid" ] || fail "no visible window named \"Password Generator\" within 60s"
  app_running || fail "the program ended on its own"
  wait_for 30 "the window to be the active one" window_active
}
start_app
title=$(timeout 5 xdotool getwindowname "$wid")
[ "$title" = "Grellwick 2: Vantorrow - Password Generator" ] || fail "window title is \"$title\""
step "window $wid: \"$title\""

# ---- Where the window stands ---------------------------------------------------------------------

# The program's own top-level X window is the client area followed by the status bar; openbox
# reparents it into a frame of its own. xwininfo gives its absolute upper-left corner in root
# coordinates, which does not depend on the frame (xdotool getwindowgeometry adds the frame's
# offsets under a reparenting window manager, so it is printed but not checked).
read_geometry() {  # sets ax, ay, width and height from the window's place on the screen
  local info
  info=$(timeout 5 xwininfo -id "$wid") || fail "xwininfo failed"
  field_of_info() { awk -F: -v key="$1" '$1 ~ key { gsub(/ /, "", $2); print $2 }' <<<"$info"; }
  ax=$(field_of_info "Absolute upper-left X")
  ay=$(field_of_info "Absolute upper-left Y")
  width=$(field_of_info "^ *Width")
  height=$(field_of_info "^ *Height")
}
# The window manager places the window in its own time: its place is taken once it stands where the
# program asked, or after 30 s.
placed() { read_geometry && [ "$ax,$ay" = "610,186" ]; }
deadline=$((SECONDS + 30))
until placed || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.1; done
extents=$(timeout 5 xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //')
step "client window at $ax,$ay, ${width}x$height; frame extents (left, right, top, bottom) $extents;" \
  "xdotool reports: $(timeout 5 xdotool getwindowgeometry "$wid" | tr '\n' ' ')"
[ "$ax,$ay" = "610,186" ] || fail "the client area's top-left corner is at $ax,$ay, expected 610,186"
[ "$width" = 529 ] || fail "the client area is $width wide, expected 529"
# 321 for the client area, plus a status bar of a few text lines at most.
{ [ "$height" -gt 321 ] && [ "$height" -le 361 ]; } ||
  fail "the window is $height high, expected 321 plus a status bar"
IFS=', ' read -r frame_left _ frame_top _ <<<"$extents"
[ "${frame_top:-0}" -gt 0 ] || fail "openbox gave the window no title bar (frame extents: $extents)"
step "frame's outer top-left corner at $((ax - frame_left)),$((ay - frame_top))"

# ---- Using it --------------------------------------------------------------------------------------

# Screen points, from the window's client area and the layout of its controls. A group's children
# start 4 pixels right of and 16 below the group's corner; a check box is clicked 8 pixels in and
# at half its height of 23, on its box.
box_x() { echo $((ax + $1 + 4 + $2 + 8)); }  # box_x GROUP_X BOX_X
box_y() { echo $((ay + $1 + 16 + $2 + 11)); }  # box_y GROUP_Y BOX_Y

# Every check box, by the group's corner and the box's place in the group ("Jumps" lies inside
# "Items": its corner is counted from the window's client area here).
boxes=(
  "148 63 7 5" "148 63 7 34" "148 63 7 63" "148 63 7 93" "148 63 122 5" "148 63 122 34" "148 63 122 63" "148 63 122 93"
  "14 63 9 1" "14 63 9 22" "14 63 9 43" "14 63 9 64" "14 63 9 85" "14 63 9 104" "22 204 6 0" "22 204 59 0"
  "148 205 7 2" "148 205 60 2" "148 205 109 2" "148 205 158 2" "148 205 207 2" "148 205 256 2" "148 205 309 2"
  "395 63 7 14" "395 63 7 47" "395 63 7 81"
  "454 63 8 5" "454 63 8 27" "454 63 8 49" "454 63 8 71" "454 63 8 93"
)
box_point() {  # box_point N: the screen point of box N of the table
  local gx gy bx by
  read -r gx gy bx by <<<"${boxes[$1]}"
  echo "$(box_x "$gx" "$bx") $(box_y "$gy" "$by")"
}
read -r -a boss1 <<<"$(box_point 0)"
read -r -a map <<<"$(box_point 13)"
read -r -a key1 <<<"$(box_point 23)"
field=($((ax + 81 + 57)) $((ay + 34 + 10)))
special=($((ax + 78 + 215)) $((ay + 292 + 11)))

click() {  # click X Y: a click at that point, returning once the X server has taken it in
  app_running || fail "the program ended on its own"
  local before deadline=$((SECONDS + 30))
  before=$(releases)
  timeout 5 xdotool mousemove "$1" "$2" click --delay 0 1 || fail "could not click at $1,$2"
  until [ "$(releases)" -gt "$before" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the X server did not take in the click at $1,$2 within 30 s"
    sleep 0.002
  done
}
keys() { timeout 10 xdotool key --delay 40 "$@" || fail "could not press $*"; }

# The clipboard, held by an xclip of ours until the program copies (xclip ends when another program
# takes the clipboard over). to_clipboard FILE puts the file's text on it, and returns once programs
# see it there. Under Wine the clipboard manager takes the new text in only when it gets round to
# it, and a paste or copy before then works on the old contents, in a bare edit control as much as
# in the program: so with CLIPBOARD_HELPER the text is there once Windows programs see it. Nothing
# else may ask xclip for the text meanwhile: while xclip hands a megabyte to one reader it answers no
# one else, and Wine's manager, given no answer within half a second, takes the clipboard as empty.
clip_pid=
to_clipboard() {
  xclip -quiet -selection clipboard -i "$1" >/dev/null 2>&1 &
  clip_pid=$!
  if [ -n "$clipboard_helper" ]; then
    timeout 40 "$repo/tools/wine-run.sh" "$clipboard_helper" "Z:${1//\//\\}" ||
      fail "Windows programs do not see $1 on the clipboard within 30 s"
    return
  fi
  local deadline=$((SECONDS + 30))
  until timeout 3 xclip -o -selection clipboard 2>/dev/null | cmp -s - "$1"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "could not put $1 on the clipboard"
    sleep 0.05
  done
}

# What the field shows, read as a user would: click into it, select all, copy, and paste
# elsewhere (here: the clipboard's contents on stdout). The program answers the copy after every
# action before it; once it has copied, our xclip has lost the clipboard and ended. Nothing is sent
# again: a copy that has not come within 30 s (a hang; the slowest build answers a megabyte paste in
# seconds) fails the step.
read_field() {
  if ! kill -0 "$clip_pid" 2>/dev/null; then
    echo "nothing copied yet" >"$work/nothing"
    to_clipboard "$work/nothing"
  fi
  click "${field[@]}"
  keys ctrl+a ctrl+c
  local deadline=$((SECONDS + 30))
  while kill -0 "$clip_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the program did not copy the field within 30 s of ctrl+c"
    sleep 0.05
  done
  timeout 3 xclip -o -selection clipboard 2>/dev/null
}

screenshot() {  # screenshot FILE [GEOMETRY]: the screen, or that part of it, with the pointer away
  timeout 5 xdotool mousemove 100 100 || fail "could not move the pointer away"
  timeout 10 import -window root ${2:+-crop "$2"} "$1" || fail "could not take the screenshot $1"
}

# The status bar has text on it: it is painted (mostly light) and some of its pixels are as dark as
# a text's. Start-up writes none; the first activation writes the version line.
status_bar="${width}x$((height - 321))+$ax+$((ay + 321))"
status_shows_text() {
  local light dark
  read -r light dark < <(timeout 10 import -window root -crop "$status_bar" png:- 2>/dev/null |
    convert png:- -colorspace gray -format '%[fx:mean > 0.6] ' -write info: \
      -threshold 25% -format '%[fx:round((1 - mean) * w * h)]' info: 2>/dev/null)
  [ "${light:-0}" = 1 ] && [ "${dark:-0}" -ge 20 ]
}

# settled_screenshot FILE GEOMETRY: that part of the screen once it shows the program's latest answer.
# The toolkit puts a window's paint on the screen in its own time (Wine when the program next waits
# for input), so a grab right after an answer may show what was there before: the grab is taken
# when it agrees with the one before it, across a read of the field that the program answers, or
# after 30 s.
settled_screenshot() {
  local deadline=$((SECONDS + 30))
  screenshot "$1" "$2"
  while :; do
    read_field >/dev/null || exit 1
    screenshot "$work/next.png" "$2"
    [ "$(compare -metric AE "$1" "$work/next.png" null: 2>&1)" = 0 ] && return
    [ "$SECONDS" -lt "$deadline" ] || fail "the screen at $2 did not settle within 30 s"
    mv "$work/next.png" "$1"
  done
}

expect_field() {  # expect_field TEXT WHAT: the field shows TEXT after the user's action WHAT
  local text
  text=$(read_field) || exit 1
  [ "$text" = "$1" ] || fail "the field shows \"$text\" $2, expected \"$1\""
  step "the field shows $1 $2"
}

# The start as the user first sees it: the window active, and its first activation handled, which
# writes the version line, the status bar's first text.
wait_for 30 "the version line in the status bar" status_shows_text
timeout 10 import -window root "$out/e2e-start.png" || fail "could not take the screenshot at start"
expect_field DWJ03ANWBY "at start"
click "${boss1[@]}"
expect_field DW203ANWBY "after ticking Boss 1"
click "${key1[@]}"
expect_field DWM03ANWBY "after ticking key 1"
click "${boss1[@]}"
expect_field 'DW?03ANWBY' "after clearing Boss 1 again"

# Typing Boss 1 and Map's password in lower case: the decoder upper-cases it, ticks Boss 1 and Map
# and clears key 1, so clearing Map leaves Boss 1 alone.
click "${field[@]}"
keys ctrl+a
timeout 10 xdotool type --delay 40 dw203anwbh || fail "could not type"
expect_field DW203ANWBH "after typing dw203anwbh"
click "${map[@]}"
expect_field DW203ANWBY "after clearing Map, which the typed password had ticked"
# The keyboard: the click leaves the focus on Map; Tab moves it to the next box made, shard 1, and
# Space ticks that.
click "${map[@]}"
keys Tab space
expect_field D1203ANWBH "after ticking Map again, then Tab and Space"

# The hidden-mode list: open it with a click, move down to entry 4 and choose it.
popup_open() { [ "$(timeout 2 xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l)" -ge 2 ]; }
click "${special[@]}"
wait_for 30 "the hidden-mode list to open" popup_open
keys Down Down Down Down Return
expect_field MERIDAVLUN "after picking the fourth hidden mode"

screenshot "$out/e2e.png"
step "screenshot in $out/e2e.png"

# ---- Pasting scripts that the toolkit warns about -----------------------------------------------

# Devanagari and Khmer make the toolkit print font diagnostics on some systems; the program keeps
# them off its stdout and stderr, which the closing checks. The decoder upper-cases the text: too
# short, then ten units that are no password.
paste() {  # paste TEXT: puts TEXT on the clipboard and pastes it over the whole field
  printf '%s' "$1" >"$work/pasted"
  to_clipboard "$work/pasted"
  click "${field[@]}"
  keys ctrl+a ctrl+v
}
paste "नमस्ते"
expect_field "नमस्ते" "after pasting Devanagari, too short"
paste "សួស្តីabcd"
expect_field "សួស្តីABCD" "after pasting Khmer and Latin, no password"

# ---- Actions in quick succession -----------------------------------------------------------------

# A megabyte pasted, then eight boxes clicked at once, each as soon as the X server has taken in the
# one before, while Boss 2 is ticked: the program answers the paste first (no password: every box
# cleared, Boss 2 too), then each click, on the box that was under the pointer, so the field ends
# with the password of exactly these eight boxes. Answered in another order, with a click sent to the
# wrong place, or with the paste lost, the field would show another password.
eight=(0 9 18 24 28 6 15 13)  # Boss 1, Feather, shard 3, key 2, portal C, Boss 7, the 3x jump, Map
eight_password='B?A03ANQBH'  # the encoder's password for these eight, Normal, room 01
read -r -a boss2 <<<"$(box_point 1)"
click "${boss2[@]}"
expect_field DWJ03A4WBY "after ticking Boss 2"
head -c 1048576 /dev/zero | tr '\0' q >"$work/megabyte"
to_clipboard "$work/megabyte"
click "${field[@]}"
keys ctrl+a
timeout 10 xdotool key ctrl+v || fail "could not paste"
started=$(now_us)
for n in "${eight[@]}"; do
  read -r x y <<<"$(box_point "$n")"
  click "$x" "$y"
done
step "the eight clicks took $(seconds_from "$started") s to send"
expect_field "$eight_password" "after pasting a megabyte and clicking eight boxes at once"

# 500 clicks over boxes picked at random (the same ones every run), sent as fast as xdotool can, with
# no gap between one click and the next. The toolkit and the system below it lose many of them: a
# bare window of the same toolkit, with plain check boxes at these points, answers fewer than half of
# this burst, and all or nearly all of it sent 10 ms apart. What the program must do is answer every
# click that reaches a box, in order, so that the field ends with the password of the boxes that are
# ticked. Decoding that password must then leave every box as it is: the groups look the same, to
# the pixel, before and after the password is typed into the field.
RANDOM=2012
burst=()
for _ in $(seq 500); do
  read -r x y <<<"$(box_point $((RANDOM % ${#boxes[@]})))"
  burst+=(mousemove "$x" "$y" click --delay 0 1)
done
groups="498x193+$((ax + 14))+$((ay + 63))"  # the six groups, as a crop geometry of the screen
paste QQQQQQQQQQ
expect_field QQQQQQQQQQ "after pasting no password, which clears every box"
started=$(now_us)
timeout 60 xdotool "${burst[@]}" || fail "could not send the burst of clicks"
sent=$(now_us)
# Reading the field is itself a click and keys behind the burst: the program answers them after it.
burst_password=$(read_field) || exit 1
step "the burst took $(seconds_from "$started" "$sent") s to send; the field showed $burst_password" \
  "$(seconds_from "$sent") s after its last click"
[[ $burst_password =~ ^[0-9A-Z?#!]{10}$ && $burst_password != QQQQQQQQQQ ]] ||
  fail "the field shows \"$burst_password\" after the burst, which is no password"
settled_screenshot "$work/burst.png" "$groups"
click "${field[@]}"
keys ctrl+a
timeout 10 xdotool type --delay 40 "$burst_password" || fail "could not type"
expect_field "$burst_password" "after typing the burst's password"
settled_screenshot "$work/decoded.png" "$groups"
changed=$(compare -metric AE "$work/burst.png" "$work/decoded.png" null: 2>&1)
[ "$changed" = 0 ] || {
  cp "$work/burst.png" "$out/e2e-burst-groups.png"
  cp "$work/decoded.png" "$out/e2e-decoded-groups.png"
  fail "decoding the burst's password changed $changed pixels of the groups (see e2e-burst-groups.png," \
    "e2e-decoded-groups.png): the field did not show the password of the ticked boxes"
}
step "decoding the burst's password leaves every box as the burst left it"
screenshot "$out/e2e-burst.png"
step "screenshot in $out/e2e-burst.png"

# ---- Closing ---------------------------------------------------------------------------------------

app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
expect_clean_end() {  # expect_clean_end HOW: the program ends with exit code 0 and has printed nothing
  wait_for 30 "the program to end after $1" app_ended
  wait "$app_pid"
  local code=$?
  app_pid=
  [ "$code" -eq 0 ] || fail "the program ended with exit code $code after $1, expected 0"
  [ -s "$work/stderr" ] && fail "the program wrote to stderr"
  [ -s "$work/stdout" ] && fail "the program wrote to stdout: $(cat "$work/stdout")"
  step "closed after $1: exit code 0, nothing on stdout or stderr"
}

wait_for 30 "the window to be the active one" window_active
# Alt+F4 is the stock openbox binding that sends the active window a close request.
keys alt+F4
expect_clean_end "alt+F4 through the window manager"

# Another program's close request, sent while nothing else happens: the program has handled its
# first activation (the version line is on the screen), the first box has the focus that activation
# gave it, and the pointer is away from the window, so no input wakes the program.
if [ -n "$close_helper" ]; then
  start_app
  wait_for 30 "the version line in the status bar" status_shows_text
  "$repo/tools/wine-run.sh" "$close_helper" "$title" || fail "$close_helper could not send the close request"
  sent=$(now_us)
  expect_clean_end "another program's WM_CLOSE"
  step "it ended $(seconds_from "$sent") s after the close request was taken"
fi
echo "e2e: all steps passed"
