# emulators.sh — sourced by the fleet tests: printers for them, each
# fplogo-printer on a pseudo-terminal of its own, ended by the test's trap.
#
#   start_printer NAME ARGS...   starts one; its device in printer_device[NAME]
#   stop_printers                ends every printer started (by its own id)
declare -A printer_device=()
printer_pids=()

start_printer() {
  local name=$1
  shift
  local out="$work/printer-$name.out"
  "$printer_program" "$@" >"$out" 2>"$work/printer-$name.err" &
  printer_pids+=($!)
  local waited=0
  until [ -s "$out" ]; do
    sleep 0.05
    waited=$((waited + 1))
    if [ "$waited" -gt 200 ]; then
      echo "fplogo-printer $name printed no device: $(cat "$work/printer-$name.err")" >&2
      return 1
    fi
  done
  printer_device[$name]=$(head -n 1 "$out")
}

stop_printers() {
  local pid
  for pid in "${printer_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${printer_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  printer_pids=()
}
