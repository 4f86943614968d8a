#!/bin/sh
# icon_is_32x32_in_16_colours.sh PNG: a 32 x 32 indexed picture of at most
# 16 colours.
. "${0%/*}/../../scripts/require.sh"
require test identify
facts=$(identify -format '%w %h %k %[png:IHDR.color-type-orig]' "$1") || exit 1
set -- $facts
[ "$1" = 32 ] && [ "$2" = 32 ] && [ "$3" -le 16 ] && [ "$4" = 3 ] || {
  echo "width $1, height $2, $3 colours, PNG colour type $4; expected 32 x 32, at most 16 colours, indexed (3)" >&2
  exit 1
}
