#!/bin/sh
# exports_only.sh PROGRAM SYMBOL...: PROGRAM's dynamic symbol table defines
# the SYMBOLs (mangled names) and nothing else but the linker's own section
# bounds.
binary=$1
shift
symbols=$(nm -D --defined-only "$binary" | awk '{ print $3 }') || exit 1
extra=$(echo "$symbols" | grep -v -x -e __bss_start -e _edata -e _end $(printf -- ' -e %s' "$@"))
[ -z "$extra" ] || {
  echo "$binary exports more than $*:" >&2
  echo "$extra" >&2
  exit 1
}
