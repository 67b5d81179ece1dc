#!/usr/bin/env bash
# sources_match_format.sh SOURCE_DIR: fails, naming each file, when a C++ source differs from what
# clang-format makes of it with the project's .clang-format. Fix with: clang-format -i FILE...
set -euo pipefail
cd "$1"
format="$(command -v clang-format || command -v clang-format-14)"
mapfile -t sources < <(find core platform shell tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) | sort)
unformatted=()
for f in "${sources[@]}"; do
  "$format" --dry-run -Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${unformatted[@]}" >&2
  exit 1
fi
