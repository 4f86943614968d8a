#!/usr/bin/env bash
# The MSI as a fleet's administrator deploys it, with Wine's real msiexec in a
# fresh Wine prefix of its own: a silent install per machine, what it put in
# place, the installed programs against the Linux printer emulator on a COM
# port, the defaults (shipped in the program folder, the administrator's in
# ProgramData winning), an upgrade to a newer MSI built here from the same
# folder, a refused downgrade, a silent removal by the "Programs and
# Features" entry's own command, and an install into a folder of the
# administrator's choice, upgraded there; after each removal nothing of it
# left but the administrator's own file. The MSI and setup.exe each refuse
# to install over the other.
#
#   msi_test.sh MSI PORTABLE.zip VERSION SHIPPED_DEFAULTS FPLOGO_PRINTER MAKE_MSI PROGRAM_FOLDER ICON SETUP.exe
#
# MAKE_MSI (make_msi.sh) builds the newer MSI of PROGRAM_FOLDER, as the build
# built MSI, with only the version raised.
set -Eeuo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND ended with status $?" >&2' ERR
source "$(dirname "$0")/../../scripts/require.sh"
require windows wine wineserver unzip wixl msibuild msiinfo

msi=$1 portable=$2 version=$3 shipped_defaults=$4 printer=$5 make_msi=$6 program_folder=$7 icon=$8 setup=$9

source "$(dirname "$0")/installed_fplogo.sh"

# msiexec with its verbose log, which says what it resolved.
msiexec() { rm -f "$work/msi.log"; run msiexec "$@" /l*v "$(windows_path "$work/msi.log")"; }
logged_property() { tr -d '\r' <"$work/msi.log" | sed -n "s/^Property(S): $1 = //p" | tail -n 1; }

drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/fplogo"
shipped="$folder/defaults/fplogo-defaults.conf"
admin_defaults=$drive/ProgramData/fplogo/fplogo-defaults.conf
product_name='Программирование логотипа (fplogo)'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# The prefix without what Windows Installer keeps for itself, from its first
# install on: its cache folder and the keys its lists of products hang from,
# each of them bare (whatever is under them stays in the listing).
without_installers_own() {
  grep -vxF -e './windows/Installer' \
    -e 'system.reg [Software\\Classes\\Installer\\Features]' \
    -e 'system.reg [Software\\Classes\\Installer\\Products]' \
    -e 'system.reg [Software\\Classes\\Installer\\UpgradeCodes]' \
    -e 'system.reg [Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\UpgradeCodes]' \
    -e 'system.reg [Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Components]' \
    -e 'system.reg [Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Products]'
}

# The "Programs and Features" entries of fplogo: each key's values, as
# `reg export` gives them, a blank line between.
fplogo_entries() {
  rm -f "$work/entries.reg"
  run reg export "$uninstall_key" "$(windows_path "$work/entries.reg")" /y || return 1
  iconv -f UTF-16 -t UTF-8 "$work/entries.reg" | tr -d '\r' |
    awk -v name="\"DisplayName\"=\"$product_name\"" '
      /^\[/ { if (entry != "" && ours) printf "%s\n", entry; entry = $0 "\n"; ours = 0; next }
      { entry = entry $0 "\n"; if ($0 == name) ours = 1 }
      END { if (entry != "" && ours) printf "%s\n", entry }'
}
# The one entry there must be; its value NAME.
the_entry() {
  local entries count
  entries=$(fplogo_entries) || fail "the uninstall entries could not be read"
  count=$(grep -c '^\[' <<<"$entries" || true)
  [ "$count" = 1 ] || fail "$count entries named $product_name in Programs and Features:
$entries"
  echo "$entries"
}
value_of() { sed -n "s/^\"$1\"=//p" <<<"$2"; }

start=$SECONDS
wineboot -i </dev/null >/dev/null 2>&1 || fail "wineboot -i could not make the prefix (status $?)"
before=$(snapshot) || fail "the fresh prefix could not be listed (status $?)"
echo "fresh prefix: $((SECONDS - start)) s"

# --- a silent install, per machine, into Program Files ---
msiexec /i "$(windows_path "$msi")" /qn || fail "msiexec /i ended with $?: $(cat "$work/err")"
[ "$(logged_property ALLUSERS)" = 1 ] || fail "not installed per machine: ALLUSERS is $(logged_property ALLUSERS)"

# The installed folder is the portable zip's folder, and the shipped defaults.
installed=$(cd "$folder" && find . -type f | sed 's#^\./##' | sort)
zipped=$( (unzip -Z1 "$portable" | grep -v '/$' | sed 's#^[^/]*/##'; echo defaults/fplogo-defaults.conf) | sort)
[ "$installed" = "$zipped" ] || fail "installed files differ from the zip's:
$(diff <(echo "$zipped") <(echo "$installed"))"
cmp -s "$shipped" "$shipped_defaults" || fail "defaults\\fplogo-defaults.conf is not the shipped file"
# Beside the program it would hide the administrator's file.
[ -e "$folder/fplogo-defaults.conf" ] && fail "a defaults file beside the program"
# The administrator's place is never the MSI's.
[ -e "$drive/ProgramData/fplogo" ] && fail "the MSI wrote into ProgramData\\fplogo: $(ls -R "$drive/ProgramData/fplogo")"

entry=$(the_entry)
expect_value() {
  [ "$(value_of "$1" "$entry")" = "$2" ] || fail "uninstall entry: $1 is $(value_of "$1" "$entry"), not $2
$entry"
}
expect_value DisplayVersion "\"$version\""
expect_value Publisher '"the fplogo developers"'
expect_value InstallLocation '"C:\\Program Files\\fplogo\\"'
expect_value NoModify 'dword:00000001'
product_code=$(sed -n 's/^\[.*\\\({[0-9A-F-]*}\)\]$/\1/p' <<<"$entry")
[ -n "$product_code" ] || fail "the entry is not the MSI's product code: $entry"

# The Start menu the installer resolved for the machine (Windows gives the
# all-users menu for ALLUSERS=1; Wine 8 gives the user's), with both
# shortcuts starting what the program folder holds.
menu=$(logged_property ProgramMenuFolder)
[ -n "$menu" ] || fail "the log names no ProgramMenuFolder"
menu=$drive/$(sed 's/^C:\\//; s/\\/\//g' <<<"$menu")
shortcut="$menu/Программирование логотипа.lnk"
guide_shortcut="$menu/Руководство — программирование логотипа.lnk"
[ -f "$shortcut" ] || fail "no Start-menu shortcut in $menu: $(ls "$menu")"
grep -aqF 'C:\Program Files\fplogo\fplogo.exe' "$shortcut" || fail "the shortcut does not start fplogo.exe"
[ -f "$guide_shortcut" ] || fail "no Start-menu entry for the guide in $menu"
grep -aqF 'C:\Program Files\fplogo\guide\guide.html' "$guide_shortcut" || fail "the guide's entry does not open guide.html"
[ -f "$folder/guide/guide.html" ] || fail "no guide in the program folder"

# --- the installed programs run from their folder ---
cd "$work"
run "$folder/fplogo-cli.exe" --version || fail "fplogo-cli.exe --version ended with $?: $(cat "$work/err")"
[ "$(tr -d '\r' <"$work/out")" = "fplogo-cli $version" ] || fail "--version said: $(cat "$work/out")"
run "$folder/fplogo.exe" --version || fail "fplogo.exe --version ended with $?"
eight_row_bmp "$work/logo.bmp"
program_logo || fail "programming with the shipped defaults failed"
# The programs read the shipped file: what it says is the password taken.
printf 'password=7777\r\n' >"$shipped"
program_logo --password 7777 || fail "the shipped defaults in the program folder were not read"
# The administrator's file wins over the shipped one.
mkdir -p "$(dirname "$admin_defaults")"
printf 'password=4321\r\n' >"$admin_defaults"
program_logo --password 4321 || fail "the administrator's defaults were not read over the shipped ones"

# --- a newer MSI replaces this one ---
IFS=. read -r major minor patch <<<"$version"
newer=$major.$minor.$((patch + 1))
bash "$make_msi" "$newer" "$program_folder" "$shipped_defaults" "$icon" "$work/fplogo-$newer.msi" ||
  fail "the MSI of $newer could not be built"
msiexec /i "$(windows_path "$work/fplogo-$newer.msi")" /qn || fail "the upgrade to $newer ended with $?"
entry=$(the_entry)
expect_value DisplayVersion "\"$newer\""
[ "$(sed -n 's/^\[.*\\\({[0-9A-F-]*}\)\]$/\1/p' <<<"$entry")" != "$product_code" ] || fail "the upgrade kept the old product"
upgraded=$(cd "$folder" && find . -type f | sed 's#^\./##' | sort)
[ "$upgraded" = "$installed" ] || fail "the upgrade left other files: $(diff <(echo "$installed") <(echo "$upgraded"))"
cmp -s "$shipped" "$shipped_defaults" || fail "the upgrade did not put the shipped defaults back"
[ "$(cat "$admin_defaults")" = $'password=4321\r' ] || fail "the upgrade changed the administrator's defaults"
program_logo --password 4321 || fail "after the upgrade the administrator's defaults were not read"

# --- an older MSI does not replace a newer one ---
status=0
msiexec /i "$(windows_path "$msi")" /qn || status=$?
[ "$status" != 0 ] || fail "the older MSI installed over the newer one"
[ "$(value_of DisplayVersion "$(the_entry)")" = "\"$newer\"" ] || fail "the refused downgrade changed the entry"
[ -f "$folder/fplogo-cli.exe" ] || fail "the refused downgrade removed the programs"

# --- setup.exe does not install over the MSI ---
status=0
run "$setup" /S || status=$?
[ "$status" != 0 ] || fail "setup.exe installed over the MSI"
[ ! -e "$folder/uninstall.exe" ] || fail "setup.exe put its uninstaller beside the MSI's files"
[ "$(value_of DisplayVersion "$(the_entry)")" = "\"$newer\"" ] || fail "setup.exe changed the MSI's entry"

# --- a silent removal with the entry's own command ---
key=$(sed -n 's/^\[HKEY_LOCAL_MACHINE\\\(.*\)\]$/HKLM\\\1/p' <<<"$(the_entry)")
run reg query "$key" /v UninstallString || fail "reg query $key ended with $?"
uninstall=$(tr -d '\r' <"$work/out" | sed -n 's/^ *UninstallString *REG_[A-Z_]*SZ *//p')
grep -qiE '^msiexec(\.exe)? /x\{[0-9A-F-]+\}$' <<<"$uninstall" || fail "UninstallString is $uninstall"
# What a deployment tool runs: the entry's command, made silent.
run cmd /c "$uninstall /qn" || fail "$uninstall /qn ended with $?"
after=$(snapshot | without_installers_own)
[ "$(cat "$admin_defaults")" = $'password=4321\r' ] || fail "the removal changed the administrator's defaults"
expected=$( (echo "$before"; echo ./ProgramData/fplogo; echo ./ProgramData/fplogo/fplogo-defaults.conf) | sort)
[ "$after" = "$expected" ] || fail "the removal left or removed more than the administrator's defaults:
$(diff <(echo "$expected") <(echo "$after"))"
[ -z "$(fplogo_entries)" ] || fail "an entry is left after the removal"

# --- a folder of the administrator's choice, with a file of the shop's ---
rm -r "$drive/ProgramData/fplogo"
chosen="$drive/Магазин/Кассы"
mkdir -p "$chosen"
echo 'the shop' >"$chosen/notes.txt"
before=$(snapshot | without_installers_own)
msiexec /i "$(windows_path "$msi")" /qn 'INSTALLDIR=C:\Магазин\Кассы' || fail "the install into C:\\Магазин\\Кассы ended with $?"
[ -f "$chosen/fplogo-cli.exe" ] && [ ! -e "$folder" ] || fail "not installed into the folder chosen"
[ "$(value_of InstallLocation "$(the_entry)")" = '"C:\\Магазин\\Кассы\\"' ] ||
  fail "InstallLocation is $(value_of InstallLocation "$(the_entry)")"
run "$chosen/fplogo-cli.exe" --version || fail "fplogo-cli.exe --version from the chosen folder ended with $?"
# A newer version, deployed without a folder, goes where the first went.
msiexec /i "$(windows_path "$work/fplogo-$newer.msi")" /qn || fail "the upgrade in the chosen folder ended with $?"
[ -f "$chosen/fplogo-cli.exe" ] && [ ! -e "$folder" ] || fail "the upgrade did not stay in the folder chosen"
[ "$(value_of DisplayVersion "$(the_entry)")" = "\"$newer\"" ] || fail "the upgrade in the chosen folder left $(the_entry)"
msiexec /x "$(windows_path "$work/fplogo-$newer.msi")" /qn || fail "msiexec /x of the MSI file ended with $?"
after=$(snapshot | without_installers_own)
[ "$after" = "$before" ] || fail "the removal did not leave the prefix as it was:
$(diff <(echo "$before") <(echo "$after"))"
[ "$(cat "$chosen/notes.txt")" = 'the shop' ] || fail "the shop's file changed"

# --- nor the MSI over setup.exe ---
run "$setup" /S || fail "setup.exe ended with $?"
before=$(snapshot | without_installers_own)
status=0
msiexec /i "$(windows_path "$msi")" /qn || status=$?
[ "$status" != 0 ] || fail "the MSI installed over setup.exe's installation"
after=$(snapshot | without_installers_own)
[ "$after" = "$before" ] || fail "the refused MSI changed the prefix:
$(diff <(echo "$before") <(echo "$after"))"

echo "MSI test: $((SECONDS - start)) s"
