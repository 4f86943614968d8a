#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine, checks that the
# installed programs start from /usr/bin, validates the menu entry and the
# package, then purges it and checks that nothing of it is left.
#
# Needs root (or sudo) for apt-get. The package is purged again even when a
# check fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh package
source scripts/require.sh
source scripts/printer.sh
require package cmake ninja g++ dpkg-deb dpkg-shlibdeps file lintian desktop-file-validate
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

echo "== building the package =="
rm -f build/fplogo_*.deb
source scripts/configure.sh
configure build >/dev/null
cmake --build build --target package
debs=(build/fplogo_*_amd64.deb)
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
dpkg-deb -c "$deb"
# Qt's own dialogs speak Russian only with Debian's translations of Qt.
dpkg-deb -f "$deb" Depends | grep -qw qt6-translations-l10n ||
  { echo "check-package: the package does not depend on qt6-translations-l10n" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/fplogo-package.XXXXXX")
installed=0
finish() {
  local status=$?
  stop_printer || true
  if [ "$installed" = 1 ]; then
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get purge -y -q fplogo >/dev/null || true
  fi
  rm -rf "$work"
  exit "$status"
}
trap finish EXIT

fail() {
  echo "check-package: $*" >&2
  exit 1
}

echo "== installing $deb =="
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "./$deb"
installed=1
dpkg-query -L fplogo >"$work/files"

echo "== the programs start from /usr/bin =="
programs=(fplogo fplogo-cli fplogo-printer)
for program in "${programs[@]}"; do
  answer=$("/usr/bin/$program" --version) || fail "$program --version failed"
  [ "$answer" = "$program $version" ] || fail "$program --version said '$answer', expected '$program $version'"
  echo "$answer"
done

# The emulator prints the line it serves, then answers control lines.
start_printer "$work" /usr/bin/fplogo-printer || fail "fplogo-printer printed no line"
line=$printer_line
[[ $line == /dev/pts/* ]] || fail "fplogo-printer's first line is '$line', not a pseudo-terminal"
echo state >&8
answer=$(printer_says 2) || fail "fplogo-printer did not answer 'state'"
[ "$answer" = "ok option=? rows=0" ] || fail "fplogo-printer answered 'state' with '$answer'"
stop_printer || fail "fplogo-printer ended with status $? on SIGTERM"
echo "fplogo-printer served $line and answered: $answer"

# The tool's window comes up on the offscreen platform and stays until it
# is told to end. It does not catch SIGTERM: ending by that signal, at once,
# is ending cleanly; a crash or a hang is not.
QT_QPA_PLATFORM=offscreen /usr/bin/fplogo >"$work/fplogo.log" 2>&1 &
fplogo_pid=$!
sleep 3
kill -0 "$fplogo_pid" 2>/dev/null || { cat "$work/fplogo.log" >&2; fail "fplogo ended on its own"; }
kill -TERM "$fplogo_pid"
for _ in $(seq 50); do
  kill -0 "$fplogo_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$fplogo_pid" 2>/dev/null; then
  kill -KILL "$fplogo_pid"
  fail "fplogo did not end within 5 s of SIGTERM"
fi
status=0
wait "$fplogo_pid" || status=$?
[ "$status" = $((128 + 15)) ] || { cat "$work/fplogo.log" >&2; fail "fplogo ended with status $status on SIGTERM"; }
echo "fplogo started on the offscreen platform and ended on SIGTERM"

# fplogo-cli --help names the guide where the package put it.
guide_line=$(/usr/bin/fplogo-cli --help | tail -n 1)
[[ $guide_line == "Руководство: /usr/share/doc/fplogo/guide/guide.html;"* ]] ||
  fail "fplogo-cli --help ends with '$guide_line'"
[ -f /usr/share/doc/fplogo/guide/pictures/window.png ] || fail "the guide's pictures are not installed"
for page in fplogo fplogo-cli fplogo-printer; do
  [ -f "/usr/share/man/ru/man1/$page.1.gz" ] || fail "no Russian manual page $page"
done
echo "$guide_line"

echo "== the menu entry and the package =="
desktop-file-validate /usr/share/applications/fplogo.desktop
for size in 32x32 48x48 64x64 128x128 256x256; do
  [ -f "/usr/share/icons/hicolor/$size/apps/fplogo.png" ] || fail "no $size icon"
done
[ -f /usr/share/icons/hicolor/scalable/apps/fplogo.svg ] || fail "no scalable icon"
lintian --fail-on error,warning --display-info "$deb"

echo "== purging the package =="
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get purge -y -q fplogo
installed=0
left=$(grep fplogo "$work/files" | while read -r path; do [ -e "$path" ] && echo "$path"; done || true)
[ -z "$left" ] || fail "left after purge: $left"
echo "Nothing of fplogo $version is left on the machine."
