#!/usr/bin/env bash
# Cross-builds fplogo's Windows programs and their tests on this Linux machine.
#
#   bash scripts/build-windows.sh [BUILD_DIR]      (default build-windows)
#
# Then `ctest --test-dir BUILD_DIR` runs the tests under Wine. Needs
# `bash scripts/install-deps.sh windows`. The build also makes the installer
# BUILD_DIR/fplogo-<version>-setup.exe, its MSI BUILD_DIR/fplogo-<version>.msi
# and the portable BUILD_DIR/fplogo-<version>-windows.zip (packaging/windows).
#
# - Qt for Windows is unpacked once from $FPLOGO_QT_ARCHIVE (default
#   ../shared/toolchains/qt6-mingw-6.4.2.tar.xz beside the checkout) into
#   ${XDG_CACHE_HOME:-~/.cache}/fplogo/, outside the repository.
# - The tests talk to the Linux printer emulator: $FPLOGO_LINUX_BUILD/emulator/
#   fplogo-printer (default build/, the README's Linux build), built there when
#   it is missing; the guide's HTML is made by fplogo-guide of the same build.
# - Compiles go through ccache when it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/require.sh
# The installer, the MSI and the portable zip are made by every build.
require windows cmake ninja g++ x86_64-w64-mingw32-g++-posix xz makensis zip wixl wixl-heat msibuild msiinfo

build_dir=${1:-build-windows}
linux_build=${FPLOGO_LINUX_BUILD:-build}
# The shared folder beside the checkout holds the toolchains.
archive=${FPLOGO_QT_ARCHIVE:-$PWD/../shared/toolchains/qt6-mingw-6.4.2.tar.xz}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/fplogo
qt=$cache/qt6-mingw

if [ ! -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  [ -f "$archive" ] || { echo "build-windows.sh: no Qt for Windows at $archive (set FPLOGO_QT_ARCHIVE)" >&2; exit 1; }
  echo "Unpacking Qt for Windows into $cache"
  mkdir -p "$cache"
  rm -rf "$qt.partial" && mkdir "$qt.partial"
  tar -xJf "$archive" -C "$qt.partial"
  rm -rf "$qt" && mv "$qt.partial/qt6-mingw" "$qt" && rmdir "$qt.partial"
fi

source scripts/configure.sh

emulator=$linux_build/emulator/fplogo-printer
if [ ! -x "$emulator" ] || [ ! -f "$linux_build/build.ninja" ]; then
  [ -f "$linux_build/CMakeCache.txt" ] || configure "$linux_build"
fi
cmake --build "$linux_build" --target fplogo-printer fplogo-guide

configure "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr \
  -DFPLOGO_PRINTER_BIN="$PWD/$emulator" -DFPLOGO_GUIDE_TOOL="$PWD/$linux_build/tools/guide/fplogo-guide"
cmake --build "$build_dir"
