#!/usr/bin/env bash
# bench_recipe.sh DEB GUIDE: the guide's recipe for a bench of printers, run
# exactly as the guide writes it, with the programs of the package DEB
# (unpacked into a root of the test's own) on PATH, against five printers:
# four that take the logo, at three rates, and one whose password differs.
# Every printer that answers gets the logo dot for dot, results.jsonl holds
# one result per printer, and the recipe's last command names the one that
# failed.
set -euo pipefail
deb=$1
guide=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/fplogo-bench-recipe.XXXXXX")
fail() {
  echo "bench_recipe: $*" >&2
  exit 1
}
source "$(dirname "$0")/emulators.sh"
trap 'stop_printers; rm -rf "$work"' EXIT

dpkg-deb -x "$deb" "$work/root"
export PATH="$work/root/usr/bin:$PATH"
printer_program=$work/root/usr/bin/fplogo-printer
export HOME=$work/home
mkdir -p "$HOME" "$work/bench"
unset XDG_CONFIG_HOME FPLOGO_PASSWORD

declare -A rate=([a]=19200 [b]=9600 [c]=57600 [d]=19200 [refusing]=115200)
for name in a b c d; do start_printer "$name" --baud "${rate[$name]}" --png "$work/stored-$name.png"; done
start_printer refusing --baud "${rate[refusing]}" --password 0000
port=1
for name in a b c d refusing; do
  export "FPLOGO_COM$port=${printer_device[$name]}"
  port=$((port + 1))
done
for port in 6 7 8; do export "FPLOGO_COM$port=/dev/fplogo-none"; done

# The recipe: the first block of commands after the section's heading.
recipe=$(awk '/\{#cli-bench\}/ { section = 1 } section && /^```/ { if (inside) exit; inside = 1; next } inside' "$guide")
case "$recipe" in
  *"find --all --json"*xargs\ -P*) ;;
  *) fail "no recipe found in the guide's section {#cli-bench}: '$recipe'" ;;
esac

cd "$work/bench"
fplogo-cli preview --text "Кофейня\nУтро" --bold -o logo.png
said=$(bash -c "$recipe" 2>"$work/recipe.err") || true

[ -f results.jsonl ] || fail "the recipe wrote no results.jsonl: $(cat "$work/recipe.err")"
lines=$(wc -l <results.jsonl)
[ "$lines" = 5 ] || fail "results.jsonl has $lines lines, expected one per printer (5): $(cat results.jsonl)"
jq -e . results.jsonl >/dev/null || fail "results.jsonl is not one JSON object a line: $(cat results.jsonl)"
for name in a b c d; do
  device=${printer_device[$name]}
  result=$(jq -c --arg d "$device" 'select(.device == $d)' results.jsonl)
  [ -n "$result" ] || fail "no result for printer $name ($device): $(cat results.jsonl)"
  jq -e --argjson baud "${rate[$name]}" \
    '.ok == true and .rows_confirmed == 96 and .baud == $baud and .port == null and (.host | length > 0)' \
    <<<"$result" >/dev/null || fail "printer $name: $result"
  differing=$(compare -metric AE logo.png "$work/stored-$name.png" null: 2>&1) ||
    fail "printer $name stored another logo: $differing pixels differ"
done
refused=$(jq -c --arg d "${printer_device[refusing]}" 'select(.device == $d)' results.jsonl)
jq -e '.ok == false and .exit_code == 1 and .rows_confirmed == 0' <<<"$refused" >/dev/null ||
  fail "the printer with another password: $refused"
[ "$(printf '%s\n' "$said" | grep -c .)" = 1 ] || fail "the recipe's report is not one line for one failure: '$said'"
case "$said" in
  "${printer_device[refusing]}: "?*) ;;
  *) fail "the recipe's report does not name the printer that failed: '$said'" ;;
esac
echo "bench_recipe: 4 printers took the logo, 1 refused; the report said: $said"
