#!/usr/bin/env bash
# includes_point_one_way.sh SOURCE_DIR: fails, naming each line, when an include points against
# the layers: core/ includes no Qt, platform/ nor shell/ header; platform/ includes no shell/ one.
set -euo pipefail
cd "$1"
qt='#include <Q[A-Za-z]'
wrong="$(
  grep -rnE "$qt|#include \"(platform|shell)/" core --include='*.h' --include='*.cpp' || true
  grep -rnE '#include "shell/' platform --include='*.h' --include='*.cpp' || true
)"
if [ -n "$wrong" ]; then
  echo "includes against the layers:" >&2
  echo "$wrong" >&2
  exit 1
fi
