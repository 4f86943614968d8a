#!/usr/bin/env bash
# Builds the MSI of a program folder (program_folder.sh's) with wixl.
#
#   make_msi.sh VERSION FOLDER DEFAULTS ICON OUT.msi
#
# VERSION is the product's (MAJOR.MINOR.PATCH; a higher one replaces this
# one), FOLDER the program folder, DEFAULTS the shipped defaults in Windows
# text, ICON the program's icon. The folder's fplogo.exe and guide\guide.html
# get their Start-menu shortcuts when they are there.
set -euo pipefail
source "$(dirname "$0")/../../scripts/require.sh"
require windows wixl wixl-heat msibuild msiinfo sha1sum

version=$1 folder=$2 defaults=$3 icon=$4 out=$5
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One product code a version: the same MSI built again is the same product,
# which Windows Installer repairs instead of installing beside itself.
hash=$(printf 'fplogo MSI %s' "$version" | sha1sum)
product_code=$(printf '%s-%s-5%s-%x%s-%s' "${hash:0:8}" "${hash:8:4}" "${hash:13:3}" \
  $((0x${hash:16:1} & 3 | 8)) "${hash:17:3}" "${hash:20:12}" | tr a-f A-F)

# Every file of the folder, a component each, keyed by its path: a file
# keeps its component from version to version.
(cd "$folder" && find . -type f | sed 's#^\./##' | LC_ALL=C sort) |
  wixl-heat --prefix '' --component-group CG.files --var var.SourceDir --directory-ref INSTALLDIR --win64 \
    >"$work/files.wxs"

# wixl takes no absolute source path: the sources are named from the work
# folder.
absolute() { case $1 in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
ln -s "$(absolute "$folder")" "$work/folder"
ln -s "$(absolute "$defaults")" "$work/fplogo-defaults.conf"
ln -s "$(absolute "$icon")" "$work/fplogo.ico"
defines=(-D "Version=$version" -D "ProductCode=$product_code" -D SourceDir=folder -D Defaults=fplogo-defaults.conf
         -D Icon=fplogo.ico -D Win64=yes -D Window=no -D Guide=no)
[ -f "$folder/fplogo.exe" ] && defines+=(-D Window=yes)
[ -f "$folder/guide/guide.html" ] && defines+=(-D Guide=yes)
# A launch condition's message in Russian crashes wixl 0.101: it gets a
# stand-in, and its text below.
sed 's/ Message="[^"]*"/ Message="-"/' "$here/fplogo.wxs" >"$work/fplogo.wxs"
(cd "$work" && wixl --arch x64 "${defines[@]}" -o fplogo.msi fplogo.wxs files.wxs) 2> >(grep -v 'unimplemented' >&2)

# wixl 0.101 leaves the database's code page unset and so drops every
# string that is not ASCII. The code page is set, then those strings again,
# from the same source (each a "Table Column Key" of the wxs).
printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
msibuild "$work/fplogo.msi" -i "$work/_ForceCodepage.idt"
text() { sed -n "s/.* $1=\"\\([^\"]*\\)\".*/\\1/p" "$here/fplogo.wxs" | head -n 1; }
set_text() {
  local table=$1 column=$2 key_column=$3 key=$4 value=$5
  [ -n "$value" ] || { echo "make_msi.sh: no text for $table $key in fplogo.wxs" >&2; exit 1; }
  msibuild "$work/fplogo.msi" -q "UPDATE \`$table\` SET \`$column\` = '$value' WHERE \`$key_column\` = '$key'"
}
product_name=$(sed -n 's/.*<Product .*Name="\([^"]*\)".*/\1/p' "$here/fplogo.wxs")
set_text Property Value Property ProductName "$product_name"
set_text LaunchCondition Description Condition 'NOT WIX_DOWNGRADE_DETECTED' "$(text DowngradeErrorMessage)"
set_text LaunchCondition Description Condition 'Installed OR NOT SETUP_EXE_FOLDER' "$(text Message)"
# A shortcut's name: its short name, then the one the menu shows.
shortcut_name() { sed -n "/Id=\"$1\"/s/.*Name=\"\\([^\"]*\\)\".*/\\1/p" "$here/fplogo.wxs"; }
[ -f "$folder/fplogo.exe" ] && set_text Shortcut Name Shortcut ProgramShortcut "fplogo|$(shortcut_name ProgramShortcut)"
[ -f "$folder/guide/guide.html" ] && set_text Shortcut Name Shortcut GuideShortcut "guide|$(shortcut_name GuideShortcut)"

# What Windows Installer will show, read back: nothing lost on the way.
[ "$(msiinfo export "$work/fplogo.msi" Property | sed -n 's/^ProductName\t//p' | tr -d '\r')" = "$product_name" ] ||
  { echo "make_msi.sh: the product's name did not stay in the MSI" >&2; exit 1; }
mv "$work/fplogo.msi" "$out.new"
mv "$out.new" "$out"
