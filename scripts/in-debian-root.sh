#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs a command of this project inside a root of another Debian release, so that one
# machine tests both supported releases:
#
#   scripts/in-debian-root.sh RELEASE COMMAND [ARGUMENT...]
#   scripts/in-debian-root.sh trixie scripts/test.sh
#
# RELEASE is a code name (bookworm, trixie). The root is made once with debootstrap from
# the package registry this machine's apt uses and kept in /var/cache/tessaly, together
# with the packages the project installs there; later runs reuse it. The command runs in
# a fresh clone of this repository's committed state (HEAD) inside the root. Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || {
  echo "usage: $0 RELEASE COMMAND [ARGUMENT...]" >&2
  exit 2
}
[ "$(id -u)" -eq 0 ] || {
  echo "in-debian-root: needs root (debootstrap, chroot, mounts)" >&2
  exit 2
}
release=$1
shift
root=/var/cache/tessaly/debian-$release
source_in_root=/src/tessaly

# The registry this machine's apt uses: the first URI of its Debian sources.
registry() {
  local uri
  uri=$(grep -hs -m1 '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}' | head -n1)
  [ -n "$uri" ] || uri=$(grep -hs -m1 '^deb ' /etc/apt/sources.list | awk '{print $2}')
  echo "${uri:-http://deb.debian.org/debian}"
}

# A root is complete once its marker exists; a half-made one (an interrupted debootstrap)
# is made again. Nothing is ever mounted below the unfinished folder.
make_root() {
  [ -e "$root/.tessaly-root" ] && return
  command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap >/dev/null
  local unfinished=$root.unfinished
  rm -rf --one-file-system "$unfinished"
  mkdir -p "$(dirname "$root")"
  echo "== debootstrap $release into $root (once; kept for later runs)"
  debootstrap --variant=minbase "$release" "$unfinished" "$(registry)" >"$unfinished.log" 2>&1 || {
    tail -n 20 "$unfinished.log" >&2
    exit 1
  }
  rm -f "$unfinished.log"
  touch "$unfinished/.tessaly-root"
  mv "$unfinished" "$root"
}

unmount_all() {
  umount -R "$root/proc" "$root/sys" "$root/dev" 2>/dev/null || true
}

mount_system() {
  unmount_all
  for folder in proc sys dev; do
    mount --rbind "/$folder" "$root/$folder"
    mount --make-rslave "$root/$folder"
  done
  trap unmount_all EXIT
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}

clone_source() {
  rm -rf --one-file-system "$root$source_in_root"
  mkdir -p "$(dirname "$root$source_in_root")"
  git clone -q --no-hardlinks "$PWD" "$root$source_in_root"
}

make_root
mount_system
clone_source
echo "== $release: $*"
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 CI="${CI:-}" \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  /bin/bash -c 'cd "$0" && exec "$@"' "$source_in_root" "$@"
