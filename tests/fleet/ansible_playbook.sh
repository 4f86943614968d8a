#!/usr/bin/env bash
# ansible_playbook.sh DEB SOURCE PRINTER CLI: the Ansible example run as its
# README runs it, by the real ansible-playbook, against its two tills on this
# machine, each with a printer of its own, the second one silent. till-1
# succeeds and its printer stores the logo dot for dot, till-2 fails, and
# the report says which. The package is unpacked into a root of the test's
# own (the example's inventory asks for that); the real installation step is
# then run in Ansible's check mode, which installs nothing.
set -euo pipefail
deb=$1
source_dir=$2
printer_program=$3
cli=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/fplogo-ansible.XXXXXX")
fail() {
  echo "ansible_playbook: $*" >&2
  exit 1
}
source "$(dirname "$0")/emulators.sh"
trap 'stop_printers; rm -rf "$work"' EXIT
export HOME=$work/home ANSIBLE_NOCOLOR=1 ANSIBLE_LOCALHOST_WARNING=false
mkdir -p "$HOME"
installed_before=$(dpkg-query -W -f='${Status}' fplogo 2>/dev/null || true)

# The README's setup, in the test's own folder instead of /tmp/fplogo-ansible.
cp "$deb" "$work/fplogo.deb"
"$cli" preview --text "Кофейня" -o "$work/logo.png"
start_printer till-1 --link "$work/till-1" --png "$work/stored-1.png"
start_printer till-2 --link "$work/till-2" --fault silent
sed "s#/tmp/fplogo-ansible#$work#g" "$source_dir/examples/ansible/inventory.ini" >"$work/inventory.ini"
grep -q "fplogo_install_root=$work/root" "$work/inventory.ini" || fail "the inventory does not unpack into its folder"

line=$(grep -m 1 '^ansible-playbook -i ' "$source_dir/examples/ansible/README.md") ||
  fail "examples/ansible/README.md has no line beginning 'ansible-playbook -i '"
run=${line//examples\/ansible\/inventory.ini/$work/inventory.ini}
[ "$run" != "$line" ] || fail "the README's line names no examples/ansible/inventory.ini: $line"
status=0
(cd "$source_dir" && bash -c "$run") >"$work/run.log" 2>&1 || status=$?
cat "$work/run.log"

[ "$status" = 2 ] || fail "ansible-playbook exited with $status, expected 2 (a host failed)"
grep -Eq '^till-1 +: ok=[0-9]+ +changed=[0-9]+ +unreachable=0 +failed=0 ' "$work/run.log" ||
  fail "the recap does not show till-1 succeeding"
grep -Eq '^till-2 +: ok=[0-9]+ +changed=[0-9]+ +unreachable=0 +failed=1 ' "$work/run.log" ||
  fail "the recap does not show till-2 failing"
# The last task's lines, one a till.
grep -Fq "\"msg\": \"till-1: $work/till-1: логотип записан, подтверждено строк 96 из 96\"" "$work/run.log" ||
  fail "the report has no success line for till-1"
# till-2's, on one line: the printer's message, then fplogo-cli's hint.
grep -Fq "\"msg\": \"till-2: $work/till-2: логотип НЕ записан (код 1), подтверждено строк 0 из 96; Таймаут; \
Принтер не принял строку 1 из 96; ни одна строка не записана Принтер не отвечает: проверьте, что он включён" \
  "$work/run.log" || fail "the report has no failure line for till-2 with its hint"
[ -x "$work/root/usr/bin/fplogo-cli" ] || fail "the package was not unpacked into $work/root"
differing=$(compare -metric AE "$work/logo.png" "$work/stored-1.png" null: 2>&1) ||
  fail "till-1's printer stored another logo: $differing pixels differ"

# The real installation step, on both tills, in check mode.
status=0
(cd "$source_dir" && ansible-playbook -i "$work/inventory.ini" examples/ansible/fplogo.yml --forks 1 --check \
  --tags install -e '{"fplogo_install_root": "/"}') >"$work/check.log" 2>&1 || status=$?
cat "$work/check.log"
installed_after=$(dpkg-query -W -f='${Status}' fplogo 2>/dev/null || true)
if [ "$installed_after" != "$installed_before" ]; then
  [ -z "$installed_before" ] && DEBIAN_FRONTEND=noninteractive apt-get purge -y -q fplogo >/dev/null 2>&1
  fail "check mode changed the package's state: '$installed_before' became '$installed_after'"
fi
[ "$status" = 0 ] || fail "the installation step in check mode failed ($status)"
[ "$(grep -cE '^(changed|ok): \[till-[12]\]' <(sed -n '/TASK \[Установка пакета fplogo\]/,/^TASK/p' "$work/check.log"))" = 2 ] ||
  fail "the installation step did not run on both tills in check mode"
echo "ansible_playbook: till-1 succeeded, till-2 failed, the report said which"
