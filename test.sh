#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh" test
jobs="$(nproc)"

build="$here/build/test"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTAL_TESTS=ON -DKESTAL_BENCH=ON -DKESTAL_SANITIZE=ON -DKESTAL_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600

"$here/scripts/check-package.sh"

if command -v clang++ >/dev/null; then
  fuzz="$here/build/fuzz"
  CXX=clang++ cmake -S "$here" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKESTAL_FUZZ=ON -DKESTAL_QT=OFF >/dev/null
  cmake --build "$fuzz" -j "$jobs"
  ctest --test-dir "$fuzz" --output-on-failure -j "$jobs" --timeout 600
else
  echo "clang++ not found: fuzz targets skipped"
fi
