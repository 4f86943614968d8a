#!/usr/bin/env bash
# Fails, naming each file, where the tree does not keep its layout: the C++
# as .clang-format lays it out, and every text file as .editorconfig asks
# (UTF-8 without CR, a final newline, no blanks at a line's end outside
# Markdown, no tabs in C++, scripts and CMake). Test data is left as it is.
#
#   bash scripts/check-format.sh          check
#   bash scripts/check-format.sh --fix    lay the C++ out in place
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/require.sh
require format clang-format git
export LC_ALL=C.UTF-8

mapfile -d '' sources < <(git ls-files -z '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${sources[@]}"
  exit 0
fi

problems=$(mktemp)
trap 'rm -f "$problems"' EXIT
# One clang-format for the whole tree; it names each place it would change.
clang-format --dry-run "${sources[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1 is not laid out as .clang-format says (bash scripts\/check-format.sh --fix)/p' |
  sort -u >>"$problems"

mapfile -d '' texts < <(git ls-files -z | grep -zvE '^tests/(data|fuzz/(corpus|seeds))/|\.(png|bmp|ico)$')
mapfile -d '' code < <(printf '%s\0' "${texts[@]}" | grep -zE '\.(cpp|h|sh|cmake|in|nsi)$|(^|/)CMakeLists\.txt$|^\.ci/run$')
mapfile -d '' prose < <(printf '%s\0' "${texts[@]}" | grep -zvE '\.md$')
says() { sed "s/\$/ $1/" >>"$problems"; }
grep -laxv '.*' "${texts[@]}" | says "is not UTF-8" || true
grep -l $'\r' "${texts[@]}" | says "has CR line ends" || true
grep -lE '[[:blank:]]$' "${prose[@]}" | says "has blanks at a line's end" || true
grep -l $'\t' "${code[@]}" | says "has tabs" || true
for file in "${texts[@]}"; do
  [ -s "$file" ] && [ -n "$(tail -c1 "$file")" ] && echo "$file does not end in a newline" >>"$problems"
done

if [ -s "$problems" ]; then
  sed 's/^/check-format: /' "$problems"
  exit 1
fi
echo "check-format: ${#sources[@]} C++ files and ${#texts[@]} text files keep the layout"
