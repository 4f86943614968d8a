#!/usr/bin/env bash
# Makes the pictures of the guide again. Run it after any change of the window
# and commit the pictures with the change.
#
#   bash scripts/make-pictures.sh [BUILD_DIR]            (default build)
#       every picture of docs/guide/pictures, from the real window and
#       dialogs on Qt's offscreen platform against the printer emulator, at
#       the window's fixed size and one fixed font, the printer behind
#       /dev/ttyUSB0 of a /dev of the run's own; the before and after
#       pictures of preparation come from the logo module itself
#   bash scripts/make-pictures.sh windows [BUILD_DIR]    (default build-windows)
#       the window's pictures of the Windows guide, docs/guide/pictures/windows,
#       from the Windows build under Wine (scripts/build-windows.sh): Qt's
#       windows platform on a virtual X display, the system's own style and
#       fonts, the printer on COM5 registered as Windows registers a port
#       (the test win_guide_pictures, which hides the machine's serial ports
#       from Wine in a mount namespace); the Windows guide takes the
#       others from docs/guide/pictures
#
# The tests make the same pictures into the build folder on every run
# (guide_pictures, win_guide_pictures), so a picture that can no longer be
# made fails CI.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = windows ]; then
  build=${2:-build-windows}
  [ -f "$build/CMakeCache.txt" ] || bash scripts/build-windows.sh "$build"
  cmake --build "$build" --target win_guide_pictures
  pictures=$PWD/docs/guide/pictures/windows
  mkdir -p "$pictures"
  rm -f "$pictures"/*.png
  FPLOGO_PICTURES_DIR=$pictures ctest --test-dir "$build" -R '^win_guide_pictures$' --output-on-failure
else
  build=${1:-build}
  source scripts/configure.sh
  [ -f "$build/CMakeCache.txt" ] || configure "$build"
  cmake --build "$build" --target guide_pictures
  pictures=$PWD/docs/guide/pictures
  mkdir -p "$pictures"
  # With a /dev of its own, where the printer is behind /dev/ttyUSB0.
  FPLOGO_PICTURES_DIR=$pictures QT_QPA_PLATFORM=offscreen \
    bash scripts/without-serial-ports.sh "$build/tests/guide/guide_pictures"
fi
# The help window carries the pictures inside the program: build it again.
cmake --build "$build"
echo "Pictures made in $pictures:"
ls "$pictures"
