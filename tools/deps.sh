#!/bin/sh
# Installs the Debian 12 packages that building, running and testing DorvPlovex need, when any of
# them is missing. Runs as root, or through sudo otherwise.
set -eu

packages="cmake make g++ python3 qt6-base-dev libgtest-dev googletest libbenchmark-dev fonts-dejavu-core
xvfb xauth openbox xdotool xclip x11-utils xinput imagemagick
g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine wine64"

missing=""
for package in $packages; do
  dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing="$missing $package"
done
[ -z "$missing" ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing:$missing"
$sudo apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing >/dev/null
