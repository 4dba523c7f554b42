#!/usr/bin/env bash
# Runs ./test.sh on a fresh, minimal Debian 13 ("trixie"), as a new user of that release
# would: debootstraps the system into a scratch folder, mounts /proc, /sys, /dev,
# /dev/pts and /dev/shm into it, clones the commit there and runs the test command as
# root inside it, packages and all. Every mount is undone and the folder removed on
# every way out. Needs root (debootstrap, mount, chroot) and the network.
#
# usage: debian13-pass.sh [--from DIR] [--keep] [COMMIT]
#   COMMIT      what to test (default: HEAD of this repository)
#   --from DIR  copy the system from DIR, a folder made earlier by
#               `debootstrap --variant=minbase trixie DIR`, instead of debootstrapping
#   --keep      leave the folder in place afterwards (its path is printed)
# The mirror is $DEBIAN_MIRROR (default http://deb.debian.org/debian).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
from=
keep=false
commit=HEAD
arguments=("$@")
while [ $# -gt 0 ]; do
  case $1 in
    --from) from=$(cd "$2" && pwd); shift 2 ;;
    --keep) keep=true; shift ;;
    -h | --help) sed -n '2,/^set /{/^set /d;s/^# \{0,1\}//;p}' "$0"; exit 0 ;;
    -*) echo "debian13-pass: unknown option $1" >&2; exit 2 ;;
    *) commit=$1; shift ;;
  esac
done
# The repository may belong to another user than root.
git() { command git -c safe.directory='*' "$@"; }
commit=$(git -C "$repo" rev-parse --verify "$commit^{commit}")

if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 && exec sudo "$0" "${arguments[@]}"
  echo "debian13-pass: needs root (debootstrap, mount and chroot)" >&2
  exit 1
fi
if [ -z "$from" ] && ! command -v debootstrap >/dev/null 2>&1; then
  echo "debian13-pass: installing debootstrap"
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends debootstrap debian-archive-keyring
fi

root=$(mktemp -d "${TMPDIR:-/var/tmp}/cylindra-trixie.XXXXXX")
chmod 755 "$root"  # the system's root: every user must get through it
mounted=()  # mount points inside $root, in the order they were mounted

# Ends what the tests left running inside the folder, then undoes the mounts, the
# last one first, and removes the folder unless it is to be kept. Nothing is removed
# while anything is still mounted there.
cleanup() {
  local status=$? pid target i
  trap - EXIT INT TERM HUP
  for pid in /proc/[0-9]*; do
    target=$(readlink "$pid/root" 2>/dev/null) || continue
    [ "$target" = "$root" ] && kill -KILL "${pid#/proc/}" 2>/dev/null
  done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount --lazy "${mounted[i]}" ||
      echo "debian13-pass: could not unmount ${mounted[i]}" >&2
  done
  if findmnt -rno TARGET | grep -q "^$root/"; then
    echo "debian13-pass: mounts are left under $root; it is not removed" >&2
  elif $keep; then
    echo "debian13-pass: the system is kept in $root"
  else
    rm -rf --one-file-system "$root"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# mount_into <path inside the folder> <mount arguments...>: private, so that nothing
# mounted beneath it reaches the host's own tree.
mount_into() {
  local target=$root$1
  shift
  mount "$@" "$target"
  mounted+=("$target")
  mount --make-private "$target"
}

started=$SECONDS
if [ -n "$from" ]; then
  echo "== Debian 13: copying the system from $from"
  cp -a "$from/." "$root/"
else
  echo "== Debian 13: debootstrap --variant=minbase trixie ($mirror)"
  debootstrap --variant=minbase trixie "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
    { tail -n 30 "$root.debootstrap.log" >&2; rm -f "$root.debootstrap.log"; exit 1; }
  rm -f "$root.debootstrap.log"
fi

# What an installed system has and debootstrap leaves out: the release's update and
# security archives, a machine id (D-Bus needs one), and the network's name server.
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror trixie main
deb $mirror trixie-updates main
deb ${mirror%/debian}/debian-security trixie-security main
EOF
tr -d '-' </proc/sys/kernel/random/uuid >"$root/etc/machine-id"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

# The folder is a mount of its own, so that the system's root is a mount point inside,
# as on a machine (a test that makes its mounts private needs that).
mount_into "" --bind "$root"
mount_into /proc -t proc proc
mount_into /sys -t sysfs sysfs
mount_into /dev --bind /dev
mount_into /dev/pts --bind /dev/pts
mount_into /dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs

echo "== Debian 13: cloning $commit"
git clone --quiet --no-hardlinks --no-checkout "$repo" "$root/root/cylindra"
git -C "$root/root/cylindra" checkout --quiet --detach "$commit"

echo "== Debian 13: ./test.sh"
# A login shell with a clean environment, as after logging in; the runtime folder is
# the one a session would have. It runs in the background so that a signal reaches
# the trap at once rather than after the tests.
mkdir -p "$root/run/user/0"
chmod 700 "$root/run/user/0"
chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
  TERM="${TERM:-dumb}" LANG=C.UTF-8 XDG_RUNTIME_DIR=/run/user/0 \
  /bin/bash --login -c 'cd /root/cylindra && ./test.sh' </dev/null &
wait $!
echo "== Debian 13: passed in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
