#!/bin/sh
# Runs a Windows executable under Wine (Debian: wine, wine64), in a Wine prefix of its own: WINEPREFIX
# when it is set, else a folder for this user under the temporary directory, made on first use.
#
#   tools/wine-run.sh PROGRAM.exe [ARGUMENTS...]
#   tools/wine-run.sh                  only makes the prefix, so that programs started at once share it
set -eu
: "${WINEPREFIX:=${TMPDIR:-/tmp}/dorvplovex-wine-$(id -u)}"
export WINEPREFIX
# Wine's own diagnostics off, and no offer to install its .NET or HTML engines.
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if command -v wine64 >/dev/null 2>&1; then
  wine=wine64
elif [ -x /usr/lib/wine/wine64 ]; then
  wine=/usr/lib/wine/wine64
else
  wine=wine
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot --init >/dev/null 2>&1 || true
  # Finish every write to the new prefix before the program starts.
  wineserver -w 2>/dev/null || true
fi
[ $# -gt 0 ] || exit 0
exec "$wine" "$@"
