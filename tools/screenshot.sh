#!/usr/bin/env bash
# Runs the program on a virtual X display and saves a PNG of its window, frame included.
#
#   tools/screenshot.sh [executable] [output.png]
#
# The executable defaults to build/window/DorvPlovex, the picture to build/screenshot.png (both
# relative to the repository). Needs Xvfb, xdotool and ImageMagick's import; uses openbox for the
# window frame when it is installed (set SCREENSHOT_NO_WM=1 to go without). SCREENSHOT_ROOT=1 saves
# the whole screen instead of the window.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$repo/build/window/DorvPlovex}
out=${2:-$repo/build/screenshot.png}
title="Password Generator"

[[ -x $exe ]] || { echo "screenshot: no executable at $exe" >&2; exit 1; }
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshot: $tool is not installed" >&2; exit 1; }
done
mkdir -p "$(dirname "$out")"

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
[[ -s $work/display ]] || { echo "screenshot: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY

if [[ -z ${SCREENSHOT_NO_WM:-} ]] && command -v openbox >/dev/null; then
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  # The window manager is ready once it has announced itself on the root window.
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi

QT_QPA_PLATFORM=xcb "$exe" >"$work/program.log" 2>&1 &
pids+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -n1) || {
  echo "screenshot: the window did not appear" >&2
  cat "$work/program.log" >&2
  exit 1
}
# Let the first activation write the status bar and the window paint.
sleep 1.5

if [[ -n ${SCREENSHOT_ROOT:-} ]]; then
  import -window root "$out"
else
  import -window "$window" -frame "$out"
fi
echo "screenshot: $out (window $window on $DISPLAY)"
