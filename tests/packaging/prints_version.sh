#!/bin/sh
# prints_version.sh PROGRAM EXPECTED: PROGRAM --version exits 0 and prints
# exactly EXPECTED, with no display to connect to.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$1" --version) || {
  echo "$1 --version failed" >&2
  exit 1
}
[ "$out" = "$2" ] || {
  echo "$1 --version printed '$out', expected '$2'" >&2
  exit 1
}
