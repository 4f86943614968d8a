#!/bin/sh
# exports_only.sh PROGRAM SYMBOL...: PROGRAM's dynamic symbol table defines
# the SYMBOLs (mangled names) and nothing else of the program. Not the
# program's: the linker's own section bounds, and what the linker must export
# because a shared library the program uses defines the same name (an inline
# Qt member that a debug build keeps out of line), copies of the C++ library's
# templates (namespace std), type information that must stay one object
# across the program and its libraries (a sanitizer build emits Qt's), and
# the sanitizer runtime's variables.
. "${0%/*}/../../scripts/require.sh"
require test nm
binary=$1
shift
symbols=$(nm -D --defined-only "$binary" | awk '{ print $3 }') || exit 1
candidates=$(echo "$symbols" |
  grep -v -x -e __bss_start -e _edata -e _end $(printf -- ' -e %s' "$@") |
  grep -v -E '^(_ZNSt|_ZNKSt|_ZSt|_ZTI|_ZTS|__asan_|__ubsan_|__sanitizer_)')
[ -z "$candidates" ] && exit 0
# Reading the libraries' tables takes seconds: only for names left over.
libraries=$(ldd "$binary" | awk '$2 == "=>" && $3 ~ /^\// { print $3 }')
shared=$(for library in $libraries; do nm -D --defined-only "$library" 2>/dev/null; done |
  awk '{ sub(/@.*/, "", $3); print $3 }' | sort -u)
extra=$(echo "$candidates" |
  while read -r symbol; do
    echo "$shared" | grep -q -x -F -e "$symbol" || echo "$symbol"
  done)
[ -z "$extra" ] || {
  echo "$binary exports more than $*:" >&2
  echo "$extra" >&2
  exit 1
}
