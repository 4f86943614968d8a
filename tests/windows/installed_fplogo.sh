# What the installer tests share, sourced by installer_test.sh and
# msi_test.sh: a fresh Wine prefix in a temporary folder ($work) that goes
# with the test, its programs run with their output in files, the prefix
# listed, and the installed fplogo-cli.exe programming a small logo on COM3
# against the Linux printer emulator.
#
# The sourcing script sets $printer (the emulator's path) first; $folder is
# the program folder the installer under test filled.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/printer.sh"

work=$(mktemp -d)
wine_environment "$work/prefix"
finish() {
  stop_printer || true
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap finish EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Wine's services keep the standard output of the program that started them:
# every program writes to files, never to the test's (ctest's) pipes.
run() {
  local status=0
  "$wine" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
  return $status
}
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# What the prefix holds, once Wine has ended and written its registry: every
# file and folder (bar the users' temporary folders, where an uninstaller
# runs a copy of itself) and every registry key (bar the list of network
# cards, which Wine itself writes anew as it likes).
snapshot() {
  wineserver -w
  (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp' -prune -o -print | sort)
  for hive in system.reg user.reg userdef.reg; do
    sed -n 's/^\(\[.*\]\).*/\1/p' "$WINEPREFIX/$hive" | grep -v '\\NetworkCards' | sort | sed "s/^/$hive /"
  done
}

# A 432 x 8 one-bit BMP, bottom-up; row r (from the top) has dots in its
# first r+1 bytes.
eight_row_bmp() {
  local row byte
  le() { local i; for i in 0 8 16 24; do printf "\\x$(printf %02x $(($1 >> i & 255)))"; done; }
  {
    printf 'BM'; le 510; le 0; le 62
    le 40; le 432; le 8; printf '\x01\x00\x01\x00'; le 0; le 448; le 2835; le 2835; le 2; le 2
    printf '\x00\x00\x00\x00\xff\xff\xff\x00'
    for row in 7 6 5 4 3 2 1 0; do
      for byte in $(seq 0 55); do
        if [ "$byte" -le "$row" ]; then printf '\x00'; else printf '\xff'; fi
      done
    done
  } >"$1"
}

# Programs $work/logo.bmp (eight_row_bmp) with the installed fplogo-cli.exe
# on COM3, the emulator (with the options given) on the other end; the
# password is the one the program finds in its defaults. True when the
# program said so and the printer stored all 8 rows; else says why.
program_logo() {
  rm -f "$work/requests.jsonl" "$WINEPREFIX/dosdevices/com3"
  start_printer "$work" "$printer" --link "$WINEPREFIX/dosdevices/com3" --log "$work/requests.jsonl" "$@" || return 1
  local status=0
  run "$folder/fplogo-cli.exe" program "$(windows_path "$work/logo.bmp")" --port COM3 --json --quiet || status=$?
  stop_printer || true
  [ "$status" = 0 ] || { echo "program ended with $status: $(cat "$work/out" "$work/err")"; return 1; }
  grep -q '"ok":true' "$work/out" && grep -q '"rows_confirmed":8' "$work/out" ||
    { echo "program said: $(cat "$work/out")"; return 1; }
  [ "$(grep -c '"cmd":115.*"verdict":"ok"' "$work/requests.jsonl")" = 8 ] || { echo "the printer did not store 8 rows"; return 1; }
}
