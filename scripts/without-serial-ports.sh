#!/usr/bin/env bash
# Runs a command with none of this machine's serial ports in its /dev, in a
# mount namespace of its own: every other node of /dev is there, with
# pseudo-terminals of its own, and the command may add a node, which nobody
# outside sees and which goes when it ends. The guide's pictures make
# /dev/ttyUSB0 there, a link to the printer emulator, as a technician's
# machine has it; Wine, which makes a COM port of every /dev/ttyS*,
# /dev/ttyUSB* and /dev/ttyACM* it finds, neither shows nor opens the
# machine's own (/dev/ttyS0 may be the system's console). As root directly,
# else in a user namespace of this user's.
#
#   without-serial-ports.sh COMMAND [ARGS...]
set -euo pipefail
if [ "${1:-}" != --inside ]; then
  as_root=()
  [ "$(id -u)" = 0 ] || as_root=(--map-root-user)
  # The whole /dev stays in sight inside, on a folder of this run.
  whole=$(mktemp -d)
  status=0
  unshare --mount --propagation private "${as_root[@]}" bash "$0" --inside "$whole" "$@" || status=$?
  rmdir "$whole"
  exit "$status"
fi
whole=$2
shift 2
mount --rbind /dev "$whole"
mount -t tmpfs -o mode=755 own-dev /dev
for entry in "$whole"/* "$whole"/.[!.]*; do
  [ -e "$entry" ] || [ -L "$entry" ] || continue
  name=${entry##*/}
  case $name in
    ttyS[0-9]* | ttyUSB[0-9]* | ttyACM[0-9]* | pts | ptmx) ;;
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
# Pseudo-terminals of its own: a ptmx beside its pts folder, which a bound
# node of the machine's would not find here.
mkdir /dev/pts
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 own-pts /dev/pts
ln -s pts/ptmx /dev/ptmx
umount -l "$whole"
exec "$@"
