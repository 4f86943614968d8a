#!/usr/bin/env bash
# Builds fplogo when needed and starts the logo programming tool.
#
#   bash scripts/run.sh --demo   no printer needed: a printer emulator is
#                                started on a pseudo-terminal and COM1 points
#                                at it for this run only; when the tool closes,
#                                the path of a PNG of what the printer
#                                received is printed
#   bash scripts/run.sh          the tool alone, for a real printer (COMn is
#                                mapped as the README explains)
set -euo pipefail
cd "$(dirname "$0")/.."

demo=0
case "${1:-}" in
  --demo) demo=1 ;;
  "") ;;
  -h|--help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
  *) echo "usage: bash scripts/run.sh [--demo]" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh run
source scripts/require.sh
require run cmake ninja g++
source scripts/configure.sh
configure build >/dev/null
cmake --build build --target fplogo fplogo-printer

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "fplogo is a desktop program and needs a display (DISPLAY or WAYLAND_DISPLAY is not set)." >&2
  exit 1
fi

if [ "$demo" = 0 ]; then
  exec build/app/fplogo
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/fplogo-demo.XXXXXX")
png="$work/logo.png"
source scripts/printer.sh
trap 'stop_printer || true' EXIT
start_printer "$work" build/emulator/fplogo-printer --png "$png" --log "$work/requests.jsonl" || exit 1
line=$printer_line

cat <<INFO
Demo: a printer emulator is answering on $line.
COM1 points at it for this run only (FPLOGO_COM1=$line): choose COM1 and
press "Подключить", then "Открыть" a BMP (try samples/logo.bmp) and
"Программировать".
INFO

status=0
FPLOGO_COM1="$line" build/app/fplogo || status=$?

if [ -f "$png" ]; then
  echo "What the printer received: $png"
else
  echo "The printer received no logo row and no print option (no picture at $png)."
fi
exit "$status"
