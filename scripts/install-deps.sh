#!/usr/bin/env bash
# Installs the Debian packages a build needs, only those that are missing.
# Usage: scripts/install-deps.sh run|test
set -euo pipefail

run_packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libxcb1-dev fonts-dejavu-core fonts-freefont-ttf
  fontconfig qt6-l10n-tools qt6-translations-l10n)
test_packages=(googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth xdotool xclip x11-utils poppler-utils shellcheck clang-tidy clang-format
  desktop-file-utils appstream lintian dpkg-dev file groff-base python3 acl attr
  cups-daemon cups-client dbus-daemon at-spi2-core python3-dbus)

case "${1:-run}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

# Another package job (an install, an upgrade, the daily list update) holds Debian's package locks
# while it runs: it is waited for, up to ten minutes, instead of failing at once.
lock_wait=600
deadline=$((SECONDS + lock_wait))
package_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
  /var/cache/apt/archives/lock)

# Whether a process holds one of the locks: /proc/locks names each lock by device and inode.
package_lock_held() {
  local lock dev key
  for lock in "${package_locks[@]}"; do
    [ -f "$lock" ] || continue
    dev="$(stat -c %d "$lock")"
    printf -v key '%02x:%02x:%s' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xfff00))) \
      "$(stat -c %i "$lock")"
    grep -q " $key " /proc/locks 2>/dev/null && return 0
  done
  return 1
}

wait_for_package_jobs() {
  package_lock_held || return 0
  echo "Another package job holds the package lock: waiting for it to finish (up to $((lock_wait / 60)) minutes)"
  while package_lock_held && [ "$SECONDS" -lt "$deadline" ]; do sleep 2; done
}

# apt-get waits for the dpkg lock itself; for the lists' lock of update it does not, so an update
# that found that lock taken is run again once the job holding it is done.
errors="$(mktemp)"
trap 'rm -f "$errors"' EXIT
while true; do
  wait_for_package_jobs
  status=0
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout="$lock_wait" update -qq 2>"$errors" || status=$?
  cat "$errors" >&2
  [ "$status" -ne 0 ] || break
  grep -q "Could not get lock" "$errors" && [ "$SECONDS" -lt "$deadline" ] || exit "$status"
done
wait_for_package_jobs
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout="$lock_wait" install -y -qq --no-install-recommends \
  "${missing[@]}" </dev/null
