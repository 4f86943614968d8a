# Sourced by the build scripts: compile through ccache when it is installed.
# Paths are taken relative to the clone, and the build folder is left out of
# the hash, so a fresh clone in another folder finds the objects of an
# earlier one (its debug information then names the earlier folder).
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
