#!/usr/bin/env bash
# ansible_fleet_bench.sh [BUILD]: how the Ansible example scales. The playbook
# (examples/ansible/fplogo.yml) runs against 50 tills on this machine
# (ansible_connection=local), each with a printer of its own (fplogo-printer,
# paced as a line at 19200 baud) and a root of its own the package is
# unpacked into: once against one till, then against all 50 with forks 10
# (five waves of ten) and with forks 50. Prints the times, the 50 at forks
# 10 against five single runs (goal: at most 1.2 x), and what a thousand
# tills would take at Ansible's default forks (5) and at 50, from these
# figures. Every till must succeed; never fails on the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tills=50

work=$(mktemp -d "${TMPDIR:-/tmp}/fplogo-ansible-bench.XXXXXX")
fail() {
  echo "ansible_fleet_bench: $*" >&2
  exit 1
}
printer_program=$build/emulator/fplogo-printer
source tests/fleet/emulators.sh
trap 'stop_printers; rm -rf "$work"' EXIT
export ANSIBLE_NOCOLOR=1 ANSIBLE_LOCALHOST_WARNING=false

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
  fail "the package was not made: $(cat "$work/cpack.log")"
debs=("$work"/package/fplogo_*_amd64.deb)
"$build/cli/fplogo-cli" preview --text "Кофейня" -o "$work/logo.png"

{
  echo "[tills]"
  for i in $(seq -w 1 "$tills"); do
    start_printer "$i" --pace --link "$work/till-$i" >&2
    echo "till-$i fplogo_device=$work/till-$i fplogo_install_root=$work/root-$i"
  done
  echo "[tills:vars]"
  echo "ansible_connection=local"
  echo "ansible_python_interpreter=/usr/bin/python3"
  echo "fplogo_picture=$work/logo.png"
  echo "fplogo_package=${debs[0]}"
} >"$work/inventory.ini"

# Runs the playbook with ARGS against TILLS tills; prints its seconds. Every
# till must succeed.
play() {
  local expected=$1
  shift
  local log=$work/play.log
  local start=$EPOCHREALTIME
  ansible-playbook -i "$work/inventory.ini" examples/ansible/fplogo.yml "$@" >"$log" 2>&1 ||
    fail "ansible-playbook $* failed: $(tail -n 30 "$log")"
  local end=$EPOCHREALTIME
  local succeeded
  succeeded=$(grep -cE '^till-[0-9]+ +: .* failed=0 ' "$log" || true)
  [ "$succeeded" = "$expected" ] || fail "ansible-playbook $*: $succeeded of $expected tills succeeded"
  awk -v start="$start" -v end="$end" 'BEGIN { print end - start }'
}

one=$(play 1 --limit till-01)
ten=$(play "$tills" --forks 10)
fifty=$(play "$tills" --forks 50)
awk -v one="$one" -v ten="$ten" -v fifty="$fifty" -v tills="$tills" 'BEGIN {
  printf "one till: %.1f s\n", one
  printf "%d tills, forks 10: %.1f s = %.2f x five single runs (goal: at most 1.2 x)\n", tills, ten, ten / (5 * one)
  printf "%d tills, forks 50: %.1f s = %.2f x one single run\n", tills, fifty, fifty / one
  wave = ten / 5
  printf "1000 tills, forks 5 (the default): about %.0f min (200 waves of %.1f s)\n", 200 * wave / 60, wave
  printf "1000 tills, forks 50: about %.0f min (20 waves of %.1f s)\n", 20 * fifty / 60, fifty
}'
