#!/usr/bin/env bash
# Lays out fplogo's Windows program folder, as the installer installs it and
# the portable zip holds it, and the installer's list of those files.
#
#   program_folder.sh OUT_DIR
#
# Everything else comes from the environment (set by CMakeLists.txt here):
#   FPLOGO_PROGRAMS      the programs (.exe), space-separated
#   FPLOGO_DLL_DIR       the folder the programs run from in the build, with
#                        every Qt and compiler runtime DLL beside them
#   FPLOGO_QT_PLUGINS    the Qt tree's plugins folder
#   FPLOGO_PLUGINS       the plugins Qt loads at run time (platforms/x.dll ...)
#   FPLOGO_TRANSLATIONS  .qm files, for translations/
#   FPLOGO_LICENCE       the licence, as LICENSE.txt
#   FPLOGO_GUIDE         the guide's HTML folder (guide.html, pictures/), as
#                        guide\ (none when empty)
#   FPLOGO_NOTICES       NAME=FILE pairs, space-separated: the notices of the
#                        libraries shipped, as licenses/NAME
#   FPLOGO_OBJDUMP, FPLOGO_STRIP   the target's binutils
#
# Makes OUT_DIR/fplogo (the folder), OUT_DIR/installed_files.nsh (what to
# install and, by name, what to remove) and OUT_DIR/size_kb.
set -euo pipefail

out=$1
folder=$out/fplogo
rm -rf "$folder"
mkdir -p "$folder"

# A DLL is ours to ship when the build folder has it; every other import is
# the system's (KERNEL32, USER32, api-ms-win-*, ...). Names are case-blind on
# Windows, so imports are matched without case.
shipped_dll() {
  local file
  for file in "$FPLOGO_DLL_DIR"/*.dll; do
    [ "$(basename "${file,,}")" = "${1,,}" ] && { echo "$file"; return; }
  done
  return 0
}

imports() { "$FPLOGO_OBJDUMP" -p "$1" | sed -n 's/^\tDLL Name: //p'; }

# The closure of the imports of the programs and the plugins, breadth first.
declare -A needed=()
queue=()
for program in $FPLOGO_PROGRAMS; do
  "$FPLOGO_STRIP" --strip-unneeded -o "$folder/${program##*/}" "$program"
  queue+=("$program")
done
for plugin in $FPLOGO_PLUGINS; do
  mkdir -p "$folder/$(dirname "$plugin")"
  cp "$FPLOGO_QT_PLUGINS/$plugin" "$folder/$plugin"
  queue+=("$FPLOGO_QT_PLUGINS/$plugin")
done
while [ ${#queue[@]} -gt 0 ]; do
  binary=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r name; do
    dll=$(shipped_dll "$name")
    [ -n "$dll" ] || continue
    [ -n "${needed[${dll##*/}]:-}" ] && continue
    needed[${dll##*/}]=1
    cp "$dll" "$folder/"
    queue+=("$dll")
  done < <(imports "$binary")
done

mkdir -p "$folder/translations"
for qm in $FPLOGO_TRANSLATIONS; do cp "$qm" "$folder/translations/"; done

# Text for Notepad: UTF-8 with a byte-order mark, CRLF line ends.
windows_text() { printf '\xEF\xBB\xBF'; sed 's/$/\r/'; }
windows_text <"$FPLOGO_LICENCE" >"$folder/LICENSE.txt"
if [ -n "${FPLOGO_GUIDE:-}" ]; then
  mkdir -p "$folder/guide"
  cp -R "$FPLOGO_GUIDE/." "$folder/guide/"
fi
mkdir -p "$folder/licenses"
for notice in $FPLOGO_NOTICES; do
  windows_text <"${notice#*=}" >"$folder/licenses/${notice%%=*}"
done

# The installer's lists: folders first to last for installing, files then
# folders deepest first for removing. Removing goes by name, never by a
# folder's whole contents: the folder may be one the user had before.
nsh=$out/installed_files.nsh
{
  echo "; Made by program_folder.sh: the files of the program folder."
  echo "!macro FPLOGO_INSTALL_FILES"
  (cd "$folder" && find . -type d | sort) | while read -r dir; do
    windows_dir=${dir#.}; windows_dir=${windows_dir//\//\\}
    echo "  SetOutPath \"\$INSTDIR$windows_dir\""
    (cd "$folder/$dir" && find . -maxdepth 1 -type f | sort) | while read -r file; do
      echo "  File \"$folder/${dir#./}/${file#./}\""
    done
  done
  echo "!macroend"
  echo "!macro FPLOGO_REMOVE_FILES"
  (cd "$folder" && find . -type f | sort) | while read -r file; do
    windows_file=${file#.}; windows_file=${windows_file//\//\\}
    echo "  Delete \"\$INSTDIR$windows_file\""
  done
  (cd "$folder" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
    windows_dir=${dir#.}; windows_dir=${windows_dir//\//\\}
    echo "  RMDir \"\$INSTDIR$windows_dir\""
  done
  echo "!macroend"
} >"$nsh"
sed -i 's#/\./#/#g' "$nsh"

du -sk --apparent-size "$folder" | cut -f1 >"$out/size_kb"
