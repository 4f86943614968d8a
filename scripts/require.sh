# Sourced by the scripts: `require PURPOSE PROGRAM...` stops the script at
# once, with one line, when a program it calls is not installed, and names
# the purpose of scripts/install-deps.sh that brings it; better than a
# "command not found" at the end of a long build. Each script's calls stand
# alone on a line of their own, at its top: CI reads them to check that
# each purpose's packages bring every program (scripts/check-fresh-machine.sh).
require() {
  local purpose=$1 program
  shift
  for program in "$@"; do
    command -v "$program" >/dev/null 2>&1 && continue
    echo "${0##*/}: $program is not installed; bash scripts/install-deps.sh $purpose installs it" >&2
    exit 127
  done
}
