#!/usr/bin/env bash
# Runs clang-tidy's bugprone and performance checks (.clang-tidy) over all production code (core/,
# platform/, shell/), with the compile commands of a configured build tree (default build/test).
# Prints every finding and exits non-zero when there is one.
# Usage: scripts/tidy.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$here/build/test}")"
[ -f "$build/compile_commands.json" ] ||
  { echo "no $build/compile_commands.json: configure that build first" >&2; exit 2; }
tidy="$(command -v run-clang-tidy || command -v run-clang-tidy-14 || true)"
[ -n "$tidy" ] || { echo "run-clang-tidy not found (Debian package clang-tidy)" >&2; exit 2; }

mapfile -t sources < <(find "$here/core" "$here/platform" "$here/shell" -name '*.cpp' | sort)
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
"$tidy" -quiet -p "$build" -j "$(nproc)" -header-filter="^$here/(core|platform|shell)/" \
  "${sources[@]}" >"$log" 2>&1 || true
findings="$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' |
  sort -u || true)"
if [ -n "$findings" ]; then
  echo "$findings"
  echo "clang-tidy: $(wc -l <<<"$findings") findings" >&2
  exit 1
fi
echo "clang-tidy: no findings in core/, platform/ and shell/"
