#!/usr/bin/env bash
# The Windows stage: what the Windows build needs, the cross build (with the
# installer, its MSI and the portable zip), and its tests under Wine (each in
# its own process, against the Linux printer emulator on a COM port of the
# build's own Wine prefix; the installers' each in a fresh prefix of its own).
#
#   bash scripts/test-windows.sh [BUILD_DIR]      (default build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-windows}
bash scripts/install-deps.sh windows
source scripts/require.sh
# The tests run under Wine, the real windows on a virtual X display (the
# guide's pictures with the machine's serial ports hidden by unshare), and the
# installer's test reads the portable zip back.
require windows ctest wine wineboot wineserver wineconsole xvfb-run xauth unshare unzip
bash scripts/build-windows.sh "$build_dir"
# Four at a time: the tests wait on Wine and the emulator far more than they
# compute (about half a core in all), and the windows run one after another
# anyway (they share the prefix's settings file).
ctest --test-dir "$build_dir" --output-on-failure -j4
