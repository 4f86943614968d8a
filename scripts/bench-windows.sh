#!/usr/bin/env bash
# The logo-run benchmark of the Windows build, under Wine, against the paced
# Linux printer emulator at 19200 and 115200 baud (or the rates given).
#
#   bash scripts/bench-windows.sh [BUILD_DIR] [RATE...]   (after build-windows.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-windows}
shift || true
rates=("$@")
[ ${#rates[@]} -eq 0 ] && rates=(19200 115200)
emulator=$(sed -n 's/^FPLOGO_PRINTER_BIN:FILEPATH=//p' "$build_dir/CMakeCache.txt")
echo "Full logo under Wine: 96 rows, emulator with --pace, without its picture and log"
echo "   baud  measured s    floor s   ratio  excess ms/row  (goal: ratio <= 1.02)"
for rate in "${rates[@]}"; do
  FPLOGO_WINE_PRINTER="$emulator --pace --baud $rate" FPLOGO_WINE_PRINTER_FILES=none \
    bash scripts/wine-run.sh "$build_dir/bin/logo_run_bench_win32.exe" "$rate"
done
echo "Where a row's time goes (40 rows):"
for rate in "${rates[@]}"; do
  FPLOGO_WINE_PRINTER="$emulator --pace --baud $rate" FPLOGO_WINE_PRINTER_FILES=none \
    bash scripts/wine-run.sh "$build_dir/bin/transaction_steps_bench_win32.exe" "$rate" 40
done
