#!/usr/bin/env bash
# The installer as a technician runs it, in a fresh Wine prefix of its own:
# silent install, what it put in place, the installed fplogo-cli.exe against
# the Linux printer emulator on a COM port, an administrator's defaults kept
# over a reinstall and an uninstall, an install into a folder the user chose
# and filled, and after each silent uninstall nothing of it left.
#
#   installer_test.sh SETUP.exe PORTABLE.zip VERSION SHIPPED_DEFAULTS FPLOGO_PRINTER
set -Eeuo pipefail
# A step that fails without a word of its own still says which it was.
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND ended with status $?" >&2' ERR
source "$(dirname "$0")/../../scripts/require.sh"
require windows wine wineserver unzip

setup=$1 portable=$2 version=$3 shipped_defaults=$4 printer=$5

source "$(dirname "$0")/installed_fplogo.sh"

drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/fplogo"
defaults=$drive/ProgramData/fplogo/fplogo-defaults.conf
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Программирование логотипа.lnk"
guide_shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Руководство — программирование логотипа.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\fplogo'

# The uninstall entry's values, as `reg export` gives them ("name"=value).
uninstall_entry() {
  rm -f "$work/entry.reg"
  run reg export "$uninstall_key" "$(windows_path "$work/entry.reg")" /y || return 1
  iconv -f UTF-16 -t UTF-8 "$work/entry.reg" | tr -d '\r'
}
entry_value() { uninstall_entry | sed -n "s/^\"$1\"=//p"; }

start=$SECONDS
wineboot -i </dev/null >/dev/null 2>&1 || fail "wineboot -i could not make the prefix (status $?)"
before=$(snapshot) || fail "the fresh prefix could not be listed (status $?)"
echo "fresh prefix: $((SECONDS - start)) s"

# --- a silent install into Program Files ---
run "$setup" /S || fail "the installer ended with $?: $(cat "$work/err")"
[ -f "$folder/uninstall.exe" ] || fail "no uninstall.exe in Program Files\\fplogo"

# The installed folder is the portable zip's folder, and the uninstaller.
installed=$(cd "$folder" && find . -type f | sed 's#^\./##' | sort)
zipped=$( (unzip -Z1 "$portable" | grep -v '/$' | sed 's#^[^/]*/##'; echo uninstall.exe) | sort)
[ "$installed" = "$zipped" ] || fail "installed files differ from the zip's:
$(diff <(echo "$zipped") <(echo "$installed"))"
unzip -Z1 "$portable" | grep -qv "^fplogo-$version/" && fail "the zip has files outside fplogo-$version/"
for file in fplogo-cli.exe LICENSE.txt translations/qtbase_ru.qm guide/guide.html licenses/Qt.txt licenses/GCC-runtime.txt; do
  [ -s "$folder/$file" ] || fail "no $file installed"
done
# Looked up beside the program first, it would hide the administrator's file.
[ -e "$folder/fplogo-defaults.conf" ] && fail "a defaults file beside the program"
cmp -s "$defaults" "$shipped_defaults" || fail "the defaults in ProgramData are not the shipped ones"
# What a Windows user reads there and in the guide: Windows's own names,
# lines Notepad shows (the defaults); no English manual pages beside them.
grep -qF '%APPDATA%\fplogo\fplogo.conf' "$defaults" || fail "the defaults do not name %APPDATA%\fplogo\fplogo.conf: $(cat "$defaults")"
[ "$(grep -c $'\r$' "$defaults")" = "$(wc -l <"$defaults")" ] || fail "the defaults' lines do not end in CRLF"
[ -e "$folder/manual" ] && fail "the English manual pages' text is still shipped"
for text in "$defaults" "$folder/guide/guide.html"; do
  linux=$(grep -nE '/dev/tty|dialout|~/\.config|/etc/fplogo|chmod|sudo' "$text" || true)
  [ -z "$linux" ] || fail "$(basename "$text") tells a Windows user of Linux:
$linux"
done

entry=$(uninstall_entry) || fail "no uninstall entry $uninstall_key"
expect_value() {
  local value; value=$(entry_value "$1")
  [ "$value" = "$2" ] || fail "uninstall entry: $1 is $value, not $2
$entry"
}
expect_value DisplayName '"Программирование логотипа (fplogo)"'
expect_value DisplayVersion "\"$version\""
expect_value Publisher '"the fplogo developers"'
expect_value InstallLocation '"C:\\Program Files\\fplogo"'
expect_value UninstallString '"\"C:\\Program Files\\fplogo\\uninstall.exe\""'
expect_value QuietUninstallString '"\"C:\\Program Files\\fplogo\\uninstall.exe\" /S"'
size_kb=$(( $(du -sk --apparent-size "$folder" | cut -f1) ))
estimated=$((16#$(entry_value EstimatedSize | sed 's/^dword://')))
[ "$estimated" -gt $((size_kb * 9 / 10)) ] && [ "$estimated" -le "$size_kb" ] ||
  fail "EstimatedSize $estimated KB for a folder of $size_kb KB"
if [ -f "$folder/fplogo.exe" ]; then
  expect_value DisplayIcon '"C:\\Program Files\\fplogo\\fplogo.exe,0"'
  [ -f "$shortcut" ] || fail "no Start-menu shortcut"
  # The link's target path is kept in the system's code page.
  grep -aqF 'C:\Program Files\fplogo\fplogo.exe' "$shortcut" || fail "the shortcut does not start fplogo.exe"
  # The guide beside the programs, and its own entry in the Start menu.
  [ -f "$folder/guide/guide.html" ] && [ -f "$folder/guide/pictures/window.png" ] || fail "no guide in the program folder"
  [ -f "$guide_shortcut" ] || fail "no Start-menu entry for the guide"
  grep -aqF 'C:\Program Files\fplogo\guide\guide.html' "$guide_shortcut" || fail "the guide's entry does not open guide.html"
else
  expect_value DisplayIcon '"C:\\Program Files\\fplogo\\uninstall.exe,0"'
  [ -e "$shortcut" ] && fail "a Start-menu shortcut without the window"
fi

# --- the installed programs run from their folder ---
cd "$work"
run "$folder/fplogo-cli.exe" --version || fail "fplogo-cli.exe --version ended with $?: $(cat "$work/err")"
[ "$(tr -d '\r' <"$work/out")" = "fplogo-cli $version" ] || fail "--version said: $(cat "$work/out")"
if [ -f "$folder/fplogo.exe" ]; then
  run "$folder/fplogo.exe" --version || fail "fplogo.exe --version ended with $?"
fi
# The GIF reader and the offscreen platform are plugins no import names.
printf 'GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;' >"$work/dot.gif"
run "$folder/fplogo-cli.exe" preview "$(windows_path "$work/dot.gif")" -o "$(windows_path "$work/gif.png")" ||
  fail "a GIF was not read ($?): $(cat "$work/err")"
run "$folder/fplogo-cli.exe" preview --text 'fplogo' -o "$(windows_path "$work/text.png")" ||
  fail "--text was not drawn ($?): $(cat "$work/err")"

eight_row_bmp "$work/logo.bmp"
program_logo || fail "programming with the installed program failed"

# --- the administrator's defaults survive a reinstall and an uninstall ---
printf 'password=4321\r\n' >"$defaults"
run "$setup" /S || fail "the reinstall ended with $?"
[ "$(cat "$defaults")" = $'password=4321\r' ] || fail "the reinstall changed the administrator's defaults"
reinstalled=$(cd "$folder" && find . -type f | sed 's#^\./##' | sort)
[ "$reinstalled" = "$installed" ] || fail "the reinstall left other files: $(diff <(echo "$installed") <(echo "$reinstalled"))"
# The installed program reads them: the printer takes only that password.
program_logo --password 4321 || fail "program with the administrator's password failed"

run "C:\\Program Files\\fplogo\\uninstall.exe" /S || fail "the uninstaller ended with $?"
after=$(snapshot)
[ "$(cat "$defaults")" = $'password=4321\r' ] || fail "the uninstall removed the administrator's defaults"
expected=$( (echo "$before"; echo ./ProgramData/fplogo; echo ./ProgramData/fplogo/fplogo-defaults.conf) | sort)
[ "$after" = "$expected" ] || fail "the uninstall left or removed more than the administrator's defaults:
$(diff <(echo "$expected") <(echo "$after"))"

# --- a folder of the user's choice, which holds the user's own file ---
rm -r "$drive/ProgramData/fplogo"
mkdir -p "$drive/Магазин/Кассы"
echo 'the shop' >"$drive/Магазин/Кассы/notes.txt"
before=$(snapshot)
run "$setup" /S '/D=C:\Магазин\Кассы' || fail "the install into C:\\Магазин\\Кассы ended with $?"
chosen="$drive/Магазин/Кассы"
[ -f "$chosen/fplogo-cli.exe" ] && [ ! -e "$folder" ] || fail "not installed into the folder chosen"
expect_value InstallLocation '"C:\\Магазин\\Кассы"'
run "$chosen/fplogo-cli.exe" --version || fail "fplogo-cli.exe --version from the chosen folder ended with $?"
# The uninstall a control panel runs: the entry's own command.
quiet=$(entry_value QuietUninstallString | sed 's/^"//; s/"$//; s/\\\\/\\/g; s/\\"/"/g')
[ "$quiet" = '"C:\Магазин\Кассы\uninstall.exe" /S' ] || fail "QuietUninstallString is $quiet"
run "C:\\Магазин\\Кассы\\uninstall.exe" /S || fail "the uninstaller ended with $?"
after=$(snapshot)
[ "$after" = "$before" ] || fail "the uninstall did not leave the prefix as it was:
$(diff <(echo "$before") <(echo "$after"))"
[ "$(cat "$chosen/notes.txt")" = 'the shop' ] || fail "the user's file changed"

echo "installer test: $((SECONDS - start)) s"
