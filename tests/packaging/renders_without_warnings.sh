#!/bin/sh
# renders_without_warnings.sh PAGE: groff formats the manual page for a UTF-8
# terminal, as man does, without a single warning.
. "${0%/*}/../../scripts/require.sh"
require test groff
warnings=$(groff -k -Tutf8 -ww -man -z "$1" 2>&1) || exit 1
[ -z "$warnings" ] || {
  echo "$warnings" >&2
  exit 1
}
