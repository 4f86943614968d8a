# Sourced by the scripts that start the printer emulator beside a program:
#
#   start_printer WORK PROGRAM [OPTIONS...]
#       starts PROGRAM (a fplogo-printer) in the background and waits up to
#       10 s for the first line it prints, the line it serves, which it
#       prints once the line (and a --link to it) is there. Sets
#       printer_pid and printer_line; fails, saying why, when none came.
#       Its control lines go to fd 8 (`echo state >&8`), its answers to
#       WORK/served after the line, its messages to WORK/emulator.log.
#   printer_says N      the Nth line it printed (1: the line), waited for up
#                       to 10 s; fails when none came
#   stop_printer        ends it (SIGTERM) and waits for it; its status
printer_pid=
printer_line=

start_printer() {
  local work=$1
  shift
  rm -f "$work/control" "$work/served"
  mkfifo "$work/control"
  # The emulator reads control lines from its stdin: kept open, on fd 8.
  "$@" <"$work/control" >"$work/served" 2>"$work/emulator.log" &
  printer_pid=$!
  exec 8>"$work/control"
  printer_served=$work/served
  printer_line=$(printer_says 1) && return 0
  echo "the printer emulator did not start: $(cat "$work/emulator.log")" >&2
  return 1
}

printer_says() {
  local said
  for _ in $(seq 200); do
    said=$(sed -n "$1p" "$printer_served" 2>/dev/null)
    [ -n "$said" ] && { printf '%s\n' "$said"; return 0; }
    kill -0 "$printer_pid" 2>/dev/null || break
    sleep 0.05
  done
  # It may have said it as it ended.
  said=$(sed -n "$1p" "$printer_served" 2>/dev/null)
  [ -n "$said" ] && { printf '%s\n' "$said"; return 0; }
  return 1
}

stop_printer() {
  [ -n "$printer_pid" ] || return 0
  local status=0
  kill -TERM "$printer_pid" 2>/dev/null || true
  wait "$printer_pid" 2>/dev/null || status=$?
  exec 8>&-
  printer_pid=
  return "$status"
}
