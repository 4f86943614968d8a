#!/usr/bin/env bash
# The Windows tests' Wine server: started once before the tests that run in
# the build's Wine prefix and ended after the last of them (ctest's fixture
# wine_server, tests/windows/CMakeLists.txt), so that none of them makes the
# prefix or starts the server and Wine's services.
#
#   wine-server.sh start PREFIX   makes the prefix when needed, starts its
#                                 server; should the run be cut short, the
#                                 server ends 10 minutes after its last program
#   wine-server.sh stop PREFIX    ends the server, and Wine's services with it
set -euo pipefail
source "$(dirname "$0")/require.sh"
source "$(dirname "$0")/wine-env.sh"
require windows wineboot wineserver

wine_environment "$2"
case "$1" in
  start)
    wine_prefix_made
    # One a run: a server kept from an earlier program would end 30 s after
    # its last one, perhaps between two tests. Nothing of this run is in the
    # prefix yet.
    wineserver -k </dev/null >/dev/null 2>&1 || true
    # The killed one must be gone, or the new one finds the prefix taken.
    wineserver -w </dev/null >/dev/null 2>&1 || true
    # Its output must not be ctest's: ctest waits for every holder of the pipe.
    wineserver -p600 </dev/null >/dev/null 2>&1
    ;;
  stop) wineserver -k </dev/null >/dev/null 2>&1 || true ;;
  *) echo "usage: wine-server.sh start|stop PREFIX" >&2; exit 2 ;;
esac
