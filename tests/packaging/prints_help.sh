#!/bin/sh
# prints_help.sh PROGRAM [LINE]: PROGRAM --help prints its usage on stdout and
# exits 0 at once, with no display to connect to (a window would fail without
# one, or hang the test with one); with LINE, one line of the usage is LINE.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$1" --help) || {
  echo "$1 --help failed" >&2
  exit 1
}
case "$out" in
  *Использование:*--version*) ;;
  *) echo "$1 --help printed '$out', expected its usage" >&2; exit 1 ;;
esac
if [ -n "$2" ] && ! printf '%s\n' "$out" | grep -qxF -- "$2"; then
  echo "$1 --help printed '$out', without the line '$2'" >&2
  exit 1
fi
