#!/usr/bin/env bash
# Runs a command with none of this machine's serial ports in its /dev, in a
# mount namespace of its own (root only): Wine makes a COM port of every
# /dev/ttyS*, /dev/ttyUSB* and /dev/ttyACM* it finds, and a Windows test that
# shows the ports a user has, or searches them, must neither show nor open
# the machine's own (here /dev/ttyS0 may be the system's console). Every other
# device, /dev/pts with its pseudo-terminals among them, stays as it is.
#
#   without-serial-ports.sh COMMAND [ARGS...]
set -euo pipefail
source "$(dirname "$0")/require.sh"
require windows unshare
if [ "${1:-}" != --inside ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "without-serial-ports.sh: a mount namespace needs root (it hides the machine's serial ports from Wine)" >&2
    exit 1
  fi
  # The whole /dev stays in sight inside, on a folder of this run.
  whole=$(mktemp -d)
  status=0
  unshare --mount --propagation private "$0" --inside "$whole" "$@" || status=$?
  rmdir "$whole"
  exit "$status"
fi
whole=$2
shift 2
mount --rbind /dev "$whole"
mount -t tmpfs -o mode=755 tmpfs /dev
for entry in "$whole"/*; do
  name=${entry##*/}
  case $name in
    ttyS[0-9]* | ttyUSB[0-9]* | ttyACM[0-9]*) ;;
    # New pseudo-terminals come from the devpts of /dev/pts.
    ptmx) ln -s pts/ptmx /dev/ptmx ;;
    *)
      if [ -L "$entry" ]; then
        cp -P "$entry" /dev/
      elif [ -d "$entry" ]; then
        mkdir "/dev/$name" && mount --rbind "$entry" "/dev/$name"
      else
        touch "/dev/$name" && mount --bind "$entry" "/dev/$name"
      fi
      ;;
  esac
done
exec "$@"
