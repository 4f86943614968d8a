#!/usr/bin/env bash
# Runs one Windows program under Wine for ctest (the cross build's emulator).
#
#   wine-run.sh PROGRAM.exe [ARGS...]
#
# The Wine prefix is the build's own, made on first use: $FPLOGO_WINE_PREFIX,
# else wine-prefix in the folder the program was built in (one level above a
# bin/ folder). A wineserver is kept for the whole run: it stays 30 s after its
# last program ends, so a test per process starts in hundredths of a second
# instead of 0.4 s; ctest starts one for its whole run (wine-server.sh).
#
# With FPLOGO_WINE_PRINTER set (to the Linux fplogo-printer's path, then any
# options of it), the program gets a printer: the emulator on a pty, linked as a free COM port
# (COM20 up) of the prefix. The program learns it from FPLOGO_TEST_COM (its
# number), FPLOGO_TEST_PNG and FPLOGO_TEST_LOG (the emulator's logo picture and
# request log, as Windows paths), FPLOGO_TEST_CONTROL and FPLOGO_TEST_SERVED
# (the FIFO of its control lines, the file of its answers). Listing a test program's tests needs none.
# FPLOGO_WINE_PRINTER_FILES=none starts the emulator without the picture and
# the log, as the Linux logo-run benchmark does: it writes them after every
# row, milliseconds that would count as the link's.
# FPLOGO_WINE_PRINTER_COM=N makes the printer COM<N>, registered as Windows
# registers a USB adapter's port: its device and a value in the device map
# (HKLM\HARDWARE\DEVICEMAP\SERIALCOMM), where a search of the window finds it.
# For a prefix of the test's own (FPLOGO_WINE_PREFIX), which then has a
# wineserver of this run alone: the registration lives in it, as a port's
# lives in a Windows session, and ends with it.
# FPLOGO_WINE_DESKTOP=WIDTHxHEIGHT shows the program's windows as on a Windows
# desktop: Wine's own desktop of that size on the run's X display (xvfb-run),
# where Wine activates and places windows as Windows does, and the fonts
# every Windows has (Wine's own, from fonts-wine: Tahoma, the system's, and
# MS Sans Serif, the window's) in the prefix's Fonts folder, from which
# Wine's Windows programs take them; with FPLOGO_WINE_PRINTER_COM, in the
# prefix of the test's own.
set -euo pipefail
source "$(dirname "$0")/require.sh"
source "$(dirname "$0")/wine-env.sh"
source "$(dirname "$0")/printer.sh"
require windows wine wineboot wineserver ser2net python3

program=$1
shift

here=$(cd "$(dirname "$program")" && pwd)
[ "$(basename "$here")" = bin ] && here=$(dirname "$here")
wine_environment "${FPLOGO_WINE_PREFIX:-$here/wine-prefix}"

listing=0
for arg in "$@"; do [ "$arg" = --gtest_list_tests ] && listing=1; done

wine_prefix_made
registered=${FPLOGO_WINE_PRINTER_COM:-}
[ -n "${FPLOGO_WINE_PRINTER:-}" ] && [ "$listing" = 0 ] || registered=
if [ -n "$registered" ]; then
  # A server kept from an earlier run holds that run's ports and display.
  wineserver -k </dev/null >/dev/null 2>&1 || true
  wineserver -p60 </dev/null >/dev/null 2>&1
  if [ -n "${FPLOGO_WINE_DESKTOP:-}" ]; then
    "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f </dev/null >/dev/null 2>&1
    "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d "$FPLOGO_WINE_DESKTOP" /f \
      </dev/null >/dev/null 2>&1
    [ -f /usr/share/wine/fonts/tahoma.ttf ] ||
      { echo "wine-run.sh: no Wine fonts in /usr/share/wine/fonts (bash scripts/install-deps.sh windows)" >&2; exit 1; }
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp -u /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
  # Wine's services, its own serial ports among them, before the printer's.
  wineboot </dev/null >/dev/null 2>&1
else
  # Its output must not be ctest's: ctest waits for every holder of the pipe.
  # Under ctest the server is already there (wine-server.sh), and this is a no-op.
  wineserver -p30 </dev/null >/dev/null 2>&1 || true
fi

ser2net_pid=
ser2net_watcher=
port_lock=
work=
finish() {
  if [ -n "$ser2net_watcher" ]; then
    kill "$ser2net_watcher" 2>/dev/null || true
    wait "$ser2net_watcher" 2>/dev/null || true
  fi
  if [ -n "$ser2net_pid" ]; then
    kill "$ser2net_pid" 2>/dev/null || true
    wait "$ser2net_pid" 2>/dev/null || true
  fi
  stop_printer || true
  [ -n "$registered" ] && { wineserver -k </dev/null >/dev/null 2>&1 || true; }
  [ -n "$port_lock" ] && rm -rf "$port_lock"
  [ -n "$work" ] && rm -rf "$work"
  return 0
}
trap finish EXIT

windows_path() { printf 'Z:%s' "${1//\//\\}"; }


if [ -n "${FPLOGO_WINE_PRINTER:-}" ] && [ "$listing" = 0 ]; then
  read -r -a printer <<<"$FPLOGO_WINE_PRINTER"
  mkdir -p "$WINEPREFIX/port-locks"
  if [ -n "$registered" ]; then
    # The prefix is this run's alone: what a run cut short left goes.
    rm -rf "$WINEPREFIX/port-locks/com$registered" "$WINEPREFIX/dosdevices/com$registered"
  fi
  for n in ${registered:-$(seq 20 250)}; do
    if mkdir "$WINEPREFIX/port-locks/com$n" 2>/dev/null; then port_lock=$WINEPREFIX/port-locks/com$n; break; fi
  done
  [ -n "$port_lock" ] || { echo "wine-run.sh: no free COM port in the prefix" >&2; exit 1; }
  n=${port_lock##*com}
  work=$(mktemp -d)
  files=(--png "$work/logo.png" --log "$work/requests.jsonl")
  [ "${FPLOGO_WINE_PRINTER_FILES:-}" = none ] && files=()
  start_printer "$work" "${printer[0]}" --link "$WINEPREFIX/dosdevices/com$n" "${files[@]}" "${printer[@]:1}" || exit 1
  if [ -n "$registered" ]; then
    "$wine" reg add 'HKLM\HARDWARE\DEVICEMAP\SERIALCOMM' /v '\Device\VCP0' /t REG_SZ /d "COM$n" /f \
      </dev/null >/dev/null 2>&1 || { echo "wine-run.sh: COM$n not registered" >&2; exit 1; }
  fi
  export FPLOGO_TEST_COM=$n
  export FPLOGO_TEST_PNG; FPLOGO_TEST_PNG=$(windows_path "$work/logo.png")
  export FPLOGO_TEST_LOG; FPLOGO_TEST_LOG=$(windows_path "$work/requests.jsonl")
  # Its control lines in, their answers out (after the line path it prints).
  export FPLOGO_TEST_CONTROL; FPLOGO_TEST_CONTROL=$(windows_path "$work/control")
  export FPLOGO_TEST_SERVED; FPLOGO_TEST_SERVED=$(windows_path "$work/served")
  # With FPLOGO_WINE_SER2NET=rfc2217 (or raw), ser2net stands in front of the
  # emulator's pty on a free port of 127.0.0.1, its line at 9600 baud; the
  # program learns the address from FPLOGO_TEST_SER2NET (127.0.0.1:PORT).
  # A line it writes to the file FPLOGO_TEST_SER2NET_CONTROL names stops
  # ser2net there and then, as a till switched off in the middle of a run.
  if [ -n "${FPLOGO_WINE_SER2NET:-}" ]; then
    pty=$(readlink "$WINEPREFIX/dosdevices/com$n")
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    accepter="tcp,127.0.0.1,$port"
    [ "$FPLOGO_WINE_SER2NET" = rfc2217 ] && accepter="telnet(rfc2217),$accepter"
    printf 'connection: &printer\n  accepter: %s\n  connector: serialdev,%s,9600n81,local\n  options:\n    kickolduser: false\n' \
      "$accepter" "$pty" >"$work/ser2net.yaml"
    ser2net -n -d -c "$work/ser2net.yaml" </dev/null >"$work/ser2net.log" 2>&1 &
    ser2net_pid=$!
    for _ in $(seq 100); do
      grep -q "$(printf '0100007F:%04X .* 0A' "$port")" /proc/net/tcp && break
      sleep 0.05
    done
    export FPLOGO_TEST_SER2NET=127.0.0.1:$port
    (
      while [ ! -s "$work/ser2net-control" ]; do sleep 0.02; done
      kill "$ser2net_pid" 2>/dev/null || true
    ) </dev/null >/dev/null 2>&1 &
    ser2net_watcher=$!
    export FPLOGO_TEST_SER2NET_CONTROL; FPLOGO_TEST_SER2NET_CONTROL=$(windows_path "$work/ser2net-control")
  fi
fi

# Wine starts its services (device drivers, the plug-and-play manager) from
# the first program that needs them, and they keep that program's standard
# output and error as long as the wineserver runs. ctest waits for everybody
# who holds its pipes, so the program writes to files here instead, which
# are passed on after it ends.
[ -n "$work" ] || work=$(mktemp -d)
status=0
"$wine" "$program" "$@" </dev/stdin >"$work/stdout" 2>"$work/stderr" || status=$?
cat "$work/stdout"
cat "$work/stderr" >&2
exit "$status"
