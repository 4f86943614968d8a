#!/usr/bin/env bash
# Runs a program with a /dev of its own, as a technician's machine with a USB
# adapter has it: every node of this machine's /dev is there but its serial
# ports, and the program may add a node (the guide's pictures link
# /dev/ttyUSB0 to the printer emulator), which nobody outside sees and which
# goes when the program ends. A private mount namespace: as root directly,
# else in a user namespace of this user's.
#
#   with_own_dev.sh PROGRAM [ARGS...]
set -euo pipefail

if [ -z "${FPLOGO_OWN_DEV:-}" ]; then
  as_root=()
  [ "$(id -u)" = 0 ] || as_root=(--map-root-user)
  exec env FPLOGO_OWN_DEV=1 unshare --mount "${as_root[@]}" bash "$0" "$@"
fi

mount --make-rprivate /
machine=$(mktemp -d)
mount --rbind /dev "$machine"
mount -t tmpfs -o mode=755 own-dev /dev
for entry in "$machine"/* "$machine"/.[!.]*; do
  [ -e "$entry" ] || [ -L "$entry" ] || continue
  name=${entry##*/}
  case $name in ttyS[0-9]* | ttyUSB[0-9]* | ttyACM[0-9]* | pts | ptmx) continue ;; esac
  if [ -L "$entry" ]; then
    cp -P "$entry" "/dev/$name"
  elif [ -d "$entry" ]; then
    mkdir "/dev/$name" && mount --rbind "$entry" "/dev/$name"
  else
    touch "/dev/$name" && mount --bind "$entry" "/dev/$name"
  fi
done
# Terminals of its own: a ptmx found by its pts folder, which a bound node
# would not find here.
mkdir /dev/pts
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 own-pts /dev/pts
ln -s pts/ptmx /dev/ptmx
umount -l "$machine"
rmdir "$machine"

unset FPLOGO_OWN_DEV
exec "$@"
