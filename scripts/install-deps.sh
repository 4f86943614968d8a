#!/usr/bin/env bash
# Installs the Debian 12 packages that fplogo needs for the purposes named,
# and only those that are missing. Safe to run again.
#
#   bash scripts/install-deps.sh [run] [test] [fuzz] [package] [icons] [windows] [format]
#   bash scripts/install-deps.sh --list PURPOSE...   the packages, one a line;
#                                                   nothing is installed
#
#   run      build and run the tool and the printer emulator
#   test     build and run the test suite (and everything run needs)
#   fuzz     build and run the fuzz harnesses
#   package  build, check and install the Debian package (and everything run needs)
#   icons    render the icon's PNGs again (packaging/make_icons.sh)
#   windows  cross-build the Windows programs and run their tests under Wine
#            (scripts/build-windows.sh; the Linux printer emulator included)
#   format   check the sources' layout (scripts/check-format.sh)
# Without a purpose: all of them.
set -euo pipefail

# Qt 6's CMake files look some of Qt's own dependencies up with pkg-config.
# The font gives the window text to show on a bare machine; Qt's Russian
# translations make its own dialogs speak the window's language.
run=(cmake ninja-build g++ pkg-config qt6-base-dev fonts-dejavu-core qt6-translations-l10n)
# ImageMagick decodes the BMP suite independently of the tool; groff checks
# that the manual pages render without a warning; the settings and port
# survey tests use GoogleTest's matchers (gmock).
# ccache keeps compiled objects between builds, across clones too. The
# guide's recipe for a bench of printers, which a test runs, reads JSON with
# jq. The fleet tests make the Debian package (CPack calls file and
# dpkg-shlibdeps, from dpkg-dev) and run the Ansible example with
# ansible-core, whose apt module needs python3-apt. xvfb-run (xvfb, xauth)
# gives the window's tests on X a display; xprop (x11-utils) reads how the
# window is typed there, ImageMagick's import photographs it. ser2net stands in
# front of the emulator in the network port's tests and benchmark. The
# guide's pictures are made with a /dev of their own (util-linux's unshare).
test=("${run[@]}" libgtest-dev libgmock-dev imagemagick groff-base ccache jq file dpkg-dev ansible-core python3-apt
      xvfb xauth x11-utils ser2net util-linux)
# The fuzz harnesses live in the test tree, which needs GoogleTest to configure;
# the picture harness decodes with Qt.
fuzz=(cmake ninja-build clang libclang-rt-14-dev libgtest-dev libgmock-dev pkg-config qt6-base-dev ccache)
# CPack's DEB generator finds the programs with file and their dependencies
# with dpkg-shlibdeps (dpkg-dev).
package=("${run[@]}" file dpkg-dev lintian desktop-file-utils)
icons=(librsvg2-bin imagemagick)
# The Windows build: mingw-w64 with POSIX threads (std::thread), GoogleTest's
# sources to build for Windows, Qt's host tools of the same version as the
# Windows Qt tree (moc), Wine to run the programs and tests, and the Linux
# build for the printer emulator the tests talk to; NSIS and zip make the
# installer and the portable zip, unzip reads the zip back in the installer's
# test; wixl (wixl, wixl-heat) builds the MSI and msitools (msibuild, msiinfo)
# sets its Russian texts and reads them back; ser2net stands in front of the
# emulator in the network tests under Wine, python3 picks their free port.
# The commands wine, wineboot and wineserver are the package wine's (wine64
# holds only the loader, and wine is no more than its recommendation);
# xvfb-run (xvfb, and xauth, which it calls) gives the real windows' tests
# a display; fonts-wine holds Wine's own fonts of a Windows (Tahoma, MS Sans
# Serif), which the guide's Windows pictures are made in; util-linux's
# unshare makes them with none of the machine's serial ports in sight.
windows=("${run[@]}" g++-mingw-w64-x86-64-posix googletest qt6-base-dev-tools wine wine64 ccache xz-utils
         nsis zip unzip xvfb xauth fonts-wine util-linux wixl msitools ser2net python3)
# The layout check: clang-format lays the C++ out, git lists the files.
format=(clang-format git)

list_only=0
[ "${1:-}" = --list ] && { list_only=1; shift; }
purposes=("$@")
[ ${#purposes[@]} -eq 0 ] && purposes=(run test fuzz package icons format)

packages=()
for purpose in "${purposes[@]}"; do
  case "$purpose" in
    run) packages+=("${run[@]}") ;;
    test) packages+=("${test[@]}") ;;
    fuzz) packages+=("${fuzz[@]}") ;;
    package) packages+=("${package[@]}") ;;
    icons) packages+=("${icons[@]}") ;;
    windows) packages+=("${windows[@]}") ;;
    format) packages+=("${format[@]}") ;;
    *) echo "install-deps.sh: unknown purpose '$purpose' (run, test, fuzz, package, icons, windows, format)" >&2; exit 2 ;;
  esac
done

if [ "$list_only" = 1 ]; then
  printf '%s\n' "${packages[@]}" | sort -u
  exit 0
fi

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps.sh: installing needs root, and sudo is not installed: run it as root" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
