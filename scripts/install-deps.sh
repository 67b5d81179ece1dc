#!/usr/bin/env bash
# Installs the Debian packages a build needs, only those that are missing.
# Usage: scripts/install-deps.sh run|test
set -euo pipefail

run_packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev fonts-dejavu-core fonts-freefont-ttf
  fontconfig qt6-l10n-tools qt6-translations-l10n)
test_packages=(googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth xdotool xclip x11-utils poppler-utils shellcheck clang-tidy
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
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
