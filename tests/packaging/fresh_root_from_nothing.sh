#!/usr/bin/env bash
# The fresh-root stage's Debian 12 root, made from nothing as a new machine
# makes it: with an empty cache folder, then again over what a broken earlier
# run leaves at the tarball's place (a folder, a file cut off). Each time the
# result must be a tarball that tar reads, holding a Debian 12 root. Needs
# root and the Debian mirror, as the stage itself does; CI runs it.
set -euo pipefail
cd "$(dirname "$0")/../.."

cache_home=$(mktemp -d "${TMPDIR:-/tmp}/fplogo-empty-cache.XXXXXX")
trap 'rm -rf --one-file-system "$cache_home"' EXIT
tarball=$cache_home/fplogo/debian12-minbase.tar

fail() { echo "fresh_root_from_nothing: $*" >&2; exit 1; }

make_root() {
  XDG_CACHE_HOME=$cache_home bash scripts/check-fresh-machine.sh --root-only || fail "$1: making the root failed"
  [ -f "$tarball" ] || fail "$1: $tarball is not a file"
  tar -xOf "$tarball" ./etc/debian_version | grep -q '^12\.' || fail "$1: $tarball holds no Debian 12 root"
  echo "fresh_root_from_nothing: $1: a Debian 12 root tarball"
}

make_root "an empty cache"

rm -f "$tarball"
mkdir -p "$tarball/etc"
make_root "a folder at the tarball's place"

head -c 4096 "$tarball" >"$tarball.cut" && mv "$tarball.cut" "$tarball"
make_root "a tarball cut off"
