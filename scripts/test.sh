#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine when needed, builds fplogo and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test
source scripts/require.sh
# The tests themselves call ImageMagick, groff and binutils.
require test cmake ninja g++ ctest convert identify groff nm
source scripts/ccache.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
cmake --build build
# Most tests wait on the emulator's silences and on pseudo-terminals rather
# than compute: eight at a time keep two cores busy.
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --no-tests=error -j8 "$@"
