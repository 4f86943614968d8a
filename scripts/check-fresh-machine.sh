#!/usr/bin/env bash
# Proves install-deps.sh's lists on fresh Debian 12 machines. For each
# purpose, a clean minbase root is unpacked, the checkout bind-mounted into it
# read-only at its own path (with the builds of the earlier CI stages), and
# `install-deps.sh PURPOSE` run inside; then every program the scripts
# `require` for that purpose must be found, and the programs already built
# must start there: the Linux ones with no missing library, the Windows
# fplogo-cli.exe under wine.
#
#   bash scripts/check-fresh-machine.sh [PURPOSE...]    (default: every purpose)
#   bash scripts/check-fresh-machine.sh --root-only      only make (or check) the root
#
# The roots need root (chroot, mounts). The root is made once by mmdebstrap from this
# machine's Debian sources and kept as ~/.cache/fplogo/debian12-minbase.tar;
# the packages are kept in ~/.cache/fplogo/apt-archives (seeded from this
# machine's own apt cache), so each is downloaded once. Where no root can be
# made (not root, no mmdebstrap, no mirror; or FPLOGO_FRESH_ROOT=none), each
# required program's package, as this machine has it, is looked
# for in the Depends closure of the purpose's list instead, as a fresh
# machine would install it (Recommends do not count: install-deps.sh leaves
# them out).
set -euo pipefail
cd "$(dirname "$0")/.."

root_only=0
[ "${1:-}" = --root-only ] && { root_only=1; shift; }
purposes=("$@")
[ ${#purposes[@]} -eq 0 ] && purposes=(run windows test package fuzz icons format)
for purpose in "${purposes[@]}"; do bash scripts/install-deps.sh --list "$purpose" >/dev/null; done

cache=${XDG_CACHE_HOME:-$HOME/.cache}/fplogo
tarball=$cache/debian12-minbase.tar
archives=$cache/apt-archives
checkout=$PWD
work=$(mktemp -d "${TMPDIR:-/tmp}/fplogo-fresh.XXXXXX")
# The mounts live in namespaces of their own and are gone with them: nothing
# of the host is below the roots when they are removed.
trap 'rm -rf --one-file-system "$work"' EXIT

# The programs the scripts require for PURPOSE, one a line: their `require`
# lines, each at the start of a line of its own.
required_programs() {
  grep -rhE "^[[:space:]]*require $1 " scripts packaging tests .ci --include='*.sh' --include=run |
    sed -E "s/^[[:space:]]*require $1 //" | tr ' ' '\n' | sed '/^$/d' | sort -u
}

# The Debian 12 minbase root, made once. A tarball is only taken when tar
# can read it; anything else at its place (a folder, a file cut off by an
# earlier run) is removed and the root made again.
root_tarball_readable() {
  [ -f "$tarball" ] && tar -tf "$tarball" ./etc/debian_version >/dev/null 2>&1
}
make_root_tarball() {
  root_tarball_readable && return 0
  rm -rf --one-file-system "$tarball" "$tarball.partial.tar"
  if ! command -v mmdebstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends mmdebstrap >/dev/null 2>&1 || return 1
  fi
  local sources=/etc/apt/sources.list.d/debian.sources
  [ -f "$sources" ] || sources=http://deb.debian.org/debian
  mkdir -p "$cache"
  echo "Making a Debian 12 minbase root into $tarball (once)"
  local began=$SECONDS
  # mmdebstrap picks its output's format by the name's extension, and makes
  # a folder for a name it does not know: the format is said outright, and
  # the partial name ends in .tar as well. The package lists stay in the
  # root: install-deps.sh's `apt-get update` then only asks whether they
  # changed.
  mmdebstrap --variant=minbase --format=tar --skip=cleanup/apt/lists --quiet bookworm "$tarball.partial.tar" \
    "$sources" || { rm -rf --one-file-system "$tarball.partial.tar"; return 1; }
  mv "$tarball.partial.tar" "$tarball"
  root_tarball_readable || { echo "check-fresh-machine: $tarball, just made, is no tarball tar can read" >&2; return 1; }
  echo "Made the root in $((SECONDS - began)) s"
}

# What runs in the root after install-deps.sh: PURPOSE, then the programs.
cat >"$work/inside.sh" <<'INSIDE'
purpose=$1
shift
fail=0
for program in "$@"; do
  command -v "$program" >/dev/null ||
    { echo "check-fresh-machine: $purpose: $program is not installed by install-deps.sh $purpose"; fail=1; }
done
# The command must succeed and the first line of its output match PATTERN.
start() {
  local pattern=$1 out status=0
  shift
  out=$("$@" 2>/tmp/check.err) || status=$?
  if [ "$status" -ne 0 ] || [[ ${out%%$'\n'*} != $pattern ]]; then
    echo "check-fresh-machine: $purpose: '$*' failed (status $status): $out $(cat /tmp/check.err)"
    fail=1
  else
    echo "$purpose: $* -> ${out%%$'\n'*}"
  fi
}
case " run test package windows " in
  *" $purpose "*)
    start 'fplogo-cli *' build/cli/fplogo-cli --version
    start 'Использование: fplogo *' env QT_QPA_PLATFORM=offscreen build/app/fplogo --help
    start 'usage: fplogo-printer *' build/emulator/fplogo-printer --help ;;
esac
if [ "$purpose" = windows ]; then
  source scripts/wine-env.sh
  wine_environment /tmp/wine-prefix
  start 'fplogo-cli *' "$wine" build-windows/bin/fplogo-cli.exe --version
fi
exit "$fail"
INSIDE

# The minbase root, unpacked once; each purpose's root is an overlay on it,
# so unpacking costs nothing per purpose. dpkg skips its fsyncs there: these
# roots are thrown away.
unpack_base() {
  mkdir -p "$work/base"
  tar -xf "$tarball" -C "$work/base"
  echo force-unsafe-io >"$work/base/etc/dpkg/dpkg.cfg.d/fresh-machine-unsafe-io"
  cp /etc/resolv.conf "$work/base/etc/resolv.conf"
  cp "$work/inside.sh" "$work/base/root/check.sh"
}

# A purpose whose list holds the whole of run's starts from run's finished
# root: the packages it then adds are what a fresh machine would get from
# its list in one go, and run's hundreds of packages are unpacked only once.
builds_on_run() {
  waits_for_run "$1" && [ "$(cut -d' ' -f1 "$work/run.status")" = 0 ]
}

# True when PURPOSE is to start from run's root, once that is done.
waits_for_run() {
  [ "$1" != run ] && printf '%s\n' "${purposes[@]}" | grep -qx run &&
    [ -z "$(comm -23 <(bash scripts/install-deps.sh --list run) <(bash scripts/install-deps.sh --list "$1"))" ]
}

# One purpose in a root of its own; its output goes to $work/PURPOSE.log.
check_in_root() {
  local purpose=$1 layers=$work/base
  local upper=$work/$purpose/upper programs
  mapfile -t programs < <(required_programs "$purpose")
  builds_on_run "$purpose" && layers=$work/run/upper:$layers
  mkdir -p "$upper/var/cache/apt/archives" "$work/$purpose/work" "$work/$purpose/root"
  # Hard links: the root's apt finds every package already downloaded.
  find "$archives" -name '*.deb' -exec cp -ln -t "$upper/var/cache/apt/archives/" {} + 2>/dev/null ||
    find "$archives" -name '*.deb' -exec cp -n -t "$upper/var/cache/apt/archives/" {} +
  local status=0
  unshare --mount --propagation private bash -c '
    set -e
    root=$1 layers=$2 upper=$3 work=$4 checkout=$5
    shift 5
    mount -t overlay overlay -o "lowerdir=$layers,upperdir=$upper,workdir=$work" "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/tmp"
    mkdir -p "$root$checkout"
    mount --bind "$checkout" "$root$checkout"
    mount -o remount,bind,ro "$root$checkout"
    exec chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      HOME=/root LANG=C.UTF-8 bash -c '"'"'cd "$1" && bash scripts/install-deps.sh "$2" && bash /root/check.sh "${@:2}"'"'"' \
      check "$checkout" "$@"' check "$work/$purpose/root" "$layers" "$upper" "$work/$purpose/work" "$checkout" \
    "$purpose" "${programs[@]}" >"$work/$purpose.log" 2>&1 || status=$?
  # What this root downloaded, for the next runs.
  find "$upper/var/cache/apt/archives" -maxdepth 1 -name '*.deb' -exec cp -ln -t "$archives/" {} + 2>/dev/null || true
  return "$status"
}

# Without a root: each required program's package (as this machine has it)
# must be part of Debian's base or of the closure of the purpose's list.
check_closure() {
  local purpose=$1 program path owner closure status=0
  closure=$(bash scripts/install-deps.sh --list "$purpose" |
    xargs apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
      --no-replaces --no-enhances | sed -n 's/^\([a-z0-9][^ :]*\).*/\1/p' | sort -u)
  while read -r program; do
    # The packaged program, past a local one and the alternatives' links.
    owner=
    for path in "$(command -v "$program" || true)" {/usr,}/{bin,sbin}/"$program"; do
      [ -n "$path" ] && [ -e "$path" ] || continue
      owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null || dpkg -S "$path" 2>/dev/null || true)
      owner=${owner%%:*}
      [ -n "$owner" ] && break
    done
    [ -n "$owner" ] || { echo "check-fresh-machine: $purpose: no package here holds $program"; status=1; continue; }
    [ "$(dpkg-query -W -f='${Priority}' "$owner")" = required ] && continue
    grep -qx "$owner" <<<"$closure" ||
      { echo "check-fresh-machine: $purpose: $program is not installed by install-deps.sh $purpose (package $owner)"; status=1; }
  done < <(required_programs "$purpose")
  return "$status"
}

if [ "$root_only" = 1 ]; then
  [ "$(id -u)" -eq 0 ] || { echo "check-fresh-machine: making the root needs root" >&2; exit 1; }
  make_root_tarball || { echo "check-fresh-machine: no root made into $tarball" >&2; exit 1; }
  exit 0
fi

start=$SECONDS
failed=()
# FPLOGO_FRESH_ROOT=none asks for the closure check alone.
if [ "$(id -u)" -eq 0 ] && [ "${FPLOGO_FRESH_ROOT:-}" != none ] && make_root_tarball; then
  mkdir -p "$archives"
  find /var/cache/apt/archives -maxdepth 1 -name '*.deb' -exec cp -ln -t "$archives/" {} + 2>/dev/null || true
  unpack_base
  # Two roots at a time (installing is mostly unpacking, a core each): run
  # first, as the purposes that build on it wait for it.
  pending=()
  for purpose in "${purposes[@]}"; do [ "$purpose" = run ] && pending=(run "${pending[@]}") || pending+=("$purpose"); done
  running=0
  while [ ${#pending[@]} -gt 0 ]; do
    next=
    for purpose in "${pending[@]}"; do
      waits_for_run "$purpose" && [ ! -f "$work/run.status" ] && continue
      next=$purpose
      break
    done
    if [ -z "$next" ] || [ "$running" -ge 2 ]; then
      wait -n || true
      running=$((running - 1))
      continue
    fi
    remaining=()
    for purpose in "${pending[@]}"; do [ "$purpose" = "$next" ] || remaining+=("$purpose"); done
    pending=("${remaining[@]}")
    (
      began=$SECONDS status=0
      check_in_root "$next" || status=$?
      echo "$status $((SECONDS - began))" >"$work/$next.status"
    ) &
    running=$((running + 1))
  done
  wait
  for purpose in "${purposes[@]}"; do
    read -r status seconds <"$work/$purpose.status"
    if [ "$status" = 0 ]; then
      grep "^$purpose: " "$work/$purpose.log" || true
      echo "== $purpose: every required program found, the built ones start ($seconds s)"
    else
      # What install-deps.sh or the checks said, not apt's progress.
      grep -E '^(check-fresh-machine|install-deps.sh|E: )' "$work/$purpose.log" || tail -n 20 "$work/$purpose.log"
      echo "== $purpose: FAILED ($seconds s)"
      failed+=("$purpose")
    fi
  done
else
  echo "check-fresh-machine: no Debian 12 root made (not root, FPLOGO_FRESH_ROOT=none, or no mmdebstrap or" \
    "mirror): checking each program's package against the Depends closure of the lists instead"
  for purpose in "${purposes[@]}"; do
    check_closure "$purpose" || failed+=("$purpose")
  done
fi
echo "check-fresh-machine: ${#purposes[@]} purposes in $((SECONDS - start)) s"
[ ${#failed[@]} -eq 0 ] || { echo "check-fresh-machine: failed: ${failed[*]}" >&2; exit 1; }
