# Sourced by the build scripts: `configure BUILD_DIR [CMAKE_ARGS...]` sets up
# BUILD_DIR as every script builds: Ninja, RelWithDebInfo, compiles through
# ccache when it is installed (ccache.sh). Run from the clone's top folder.
source "$(dirname "${BASH_SOURCE[0]}")/ccache.sh"

configure() {
  local build=$1
  shift
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@"
}
