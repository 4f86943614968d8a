#!/usr/bin/env bash
# Makes every picture of the guide (docs/guide/pictures) again, from the real
# window and dialogs on Qt's offscreen platform against the printer emulator,
# at the window's fixed size and one fixed font; the before and after
# pictures of preparation come from the logo module itself. Run it after any
# change of the window and commit the pictures with the change.
#
#   bash scripts/make-pictures.sh [BUILD_DIR]      (default build)
#
# The tests make the same pictures into the build folder on every run
# (guide_pictures), so a picture that can no longer be made fails CI.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
source scripts/configure.sh
[ -f "$build/CMakeCache.txt" ] || configure "$build"
cmake --build "$build" --target guide_pictures

pictures=$PWD/docs/guide/pictures
mkdir -p "$pictures"
# With a /dev of its own, where the printer is behind /dev/ttyUSB0.
FPLOGO_PICTURES_DIR=$pictures QT_QPA_PLATFORM=offscreen \
  bash tests/guide/with_own_dev.sh "$build/tests/guide/guide_pictures"
# The help window carries the pictures inside the program: build it again.
cmake --build "$build"
echo "Pictures made in $pictures:"
ls "$pictures"
