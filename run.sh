#!/usr/bin/env bash
# Builds Kestal Notepad (installing what is missing) and starts it with the given files.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh" run
build="$here/build/release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
exec "$build/shell/kestal-notepad" "$@"
