#!/usr/bin/env bash
# Installs from Debian's packages whatever the build, the tests, the window and the Debian package
# need and is not there yet. Quick when everything is installed already.
#
# As root it installs with apt-get; as another user through sudo. Without sudo it names the
# missing packages and the command that installs them, and stops.
set -euo pipefail

packages=(
    # Build, tests, benchmarks
    g++ cmake make pkg-config
    qt6-base-dev libgl-dev
    # The preview's frequency plot (Qt Charts) and its SVG file (Qt SVG's QSvgGenerator)
    # (Debian 12's qt6-charts-dev lacks the dependency on the OpenGL module's CMake files.)
    qt6-charts-dev libqt6opengl6-dev qt6-svg-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev python3-ezdxf
    # The SPICE model's check: ngspice runs its AC analysis on the written subcircuit
    ngspice
    # The German locale the tests run in, the metric-compatible fonts of the window's layout, and
    # the sans-serif the window chooses for the rest (ui/Fonts.cpp; without it fontconfig's
    # default sans-serif on a minimal system is Liberation Mono)
    locales-all fonts-liberation fonts-dejavu-core
    # German standard dialogs (Qt's own translations) and German system reasons in error boxes
    qt6-translations-l10n libc-l10n
    # The window on a machine without a display: xvfb-run -a build/ui/flachwickel
    xvfb xauth
    # Man page, desktop entry and metainfo checks, and the Debian package (cpack -G DEB works
    # out the shared-library dependencies with dpkg-shlibdeps and finds the programs with file)
    help2man desktop-file-utils appstream dpkg-dev file
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

install_command="DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
# Absolute, so that the commands printed below work from whatever folder they are typed in.
script=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null; then
    # sudo resets the environment: the variable has to go through env to reach apt-get.
    as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
else
    cat >&2 <<MESSAGE
These Debian packages are missing: ${missing[*]}
Installing them needs root, and sudo is not installed. Either run this script as root
(su -c $script), or install the packages yourself as root:
    su -c 'apt-get update && ${install_command}'
or install sudo (as root: apt-get install sudo; adduser $(id -un) sudo; then log in again)
and run this script again.
MESSAGE
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
