#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine when needed, builds fplogo and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test
source scripts/require.sh
# The tests themselves call ImageMagick, groff and binutils.
require test cmake ninja g++ ctest convert identify groff nm ser2net unshare
source scripts/configure.sh
configure build
cmake --build build
# Every test removes what it made, also when it fails: the run gets a
# temporary folder of its own, and anything left in it fails the run.
# Qt makes its runtime folder there when the session names none: that one is
# Qt's, and gets a place of its own.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/fplogo-tests.XXXXXX")
runtime=$(mktemp -d "${TMPDIR:-/tmp}/fplogo-tests-runtime.XXXXXX")
# Open to every user as /tmp is: some tests run a step as another user, who
# must reach (and clean up) what the test made there.
chmod 1777 "$scratch"
trap 'rm -rf "$scratch" "$runtime"' EXIT
status=0
# Most tests wait on the emulator's silences and on pseudo-terminals rather
# than compute: sixteen at a time keep about four cores busy.
TMPDIR=$scratch XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$runtime} QT_QPA_PLATFORM=offscreen \
  ctest --test-dir build --output-on-failure --no-tests=error -j16 "$@" || status=$?
left=$(cd "$scratch" && find . -mindepth 1 -maxdepth 1 -printf '%P ')
if [ -n "$left" ]; then
  echo "test.sh: the tests left behind in the temporary folder: $left" >&2
  exit 1
fi
exit "$status"
