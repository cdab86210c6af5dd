#!/bin/bash
# Runs a command on a virtual X display of its own (Xvfb, 1600x900) managed by openbox with its stock
# configuration, then ends both. Exits with the command's exit code.
#
# Usage: with_display.sh COMMAND [ARGUMENT...]
set -u
[ $# -gt 0 ] || { echo "usage: with_display.sh COMMAND [ARGUMENT...]" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/plovex-display.XXXXXX") || exit 1
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null
    wait "${pids[i]}" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Xvfb picks a free display number itself and writes it to the given descriptor.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  [ -s "$work/display" ] || ! kill -0 "${pids[0]}" 2>/dev/null && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "with_display: Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY

mkdir -p "$work/config"
XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  timeout 2 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
timeout 2 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  { echo "with_display: openbox did not start: $(cat "$work/openbox.log")" >&2; exit 1; }

"$@"
