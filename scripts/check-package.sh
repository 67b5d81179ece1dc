#!/usr/bin/env bash
# Builds the Debian package from a Release build in build/package, checks that it holds every
# expected file and computed run-time dependencies, and prints what lintian still finds.
# Exits non-zero when the package cannot be built or is incomplete; lintian's findings are shown
# but do not fail the check.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build/package"
expected="$here/tests/packaging/expected-files.txt"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -rf "$build/dist"
(cd "$build" && cpack -G DEB -B "$build/dist" >/dev/null)
debs=("$build"/dist/*.deb)
if [ ! -f "${debs[0]}" ] || [ ${#debs[@]} -ne 1 ]; then
  echo "expected one .deb in $build/dist" >&2
  exit 1
fi
deb="${debs[0]}"
echo "package: $deb"

failed=0
contents="$(dpkg-deb -c "$deb" | awk '{ print $NF }')"
while read -r path; do
  [ -n "$path" ] || continue
  if ! grep -qxF "./$path" <<<"$contents"; then
    echo "missing from the package: /$path" >&2
    failed=1
  fi
done <"$expected"
mode="$(dpkg-deb -c "$deb" | awk '$NF == "./usr/bin/kestal-notepad" { print $1 }')"
if [ -n "$mode" ] && [ "$mode" != "-rwxr-xr-x" ]; then
  echo "/usr/bin/kestal-notepad has mode $mode" >&2
  failed=1
fi

depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
names="$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  if ! grep -qxF "$library" <<<"$names"; then
    echo "run-time dependency not computed: $library" >&2
    failed=1
  fi
done

recommends="$(dpkg-deb -f "$deb" Recommends)"
echo "Recommends: $recommends"
for recommended in fonts-dejavu-core fonts-freefont-ttf qt6-translations-l10n; do
  grep -qw "$recommended" <<<"$recommends" || { echo "not recommended: $recommended" >&2; failed=1; }
done

# Each translation is a compiled catalogue, not an empty file, and each help copy is a document.
for language in sv es ru; do
  qm="./usr/share/kestal-notepad/translations/kestal_$language.qm"
  size="$(dpkg-deb -c "$deb" | awk -v path="$qm" '$NF == path { print $3 }')"
  if [ -z "$size" ] || [ "$size" -lt 1000 ]; then
    echo "translation $qm is ${size:-missing} bytes" >&2
    failed=1
  fi
  help="./usr/share/doc/kestal-notepad/kespad_$language.html"
  if ! dpkg-deb --fsys-tarfile "$deb" | tar -xO "$help" 2>/dev/null | grep -q '<h2><a name="encoded">'; then
    echo "help copy $help is not the whole document" >&2
    failed=1
  fi
done

if command -v lintian >/dev/null; then
  findings="$(lintian --tag-display-limit 0 "$deb" 2>/dev/null || true)"
  if [ -n "$findings" ]; then
    mapfile -t lines <<<"$findings"
    echo "lintian findings (${#lines[@]}):"
    printf '  %s\n' "${lines[@]}"
  else
    echo "lintian: no findings"
  fi
else
  echo "lintian not installed: package not linted" >&2
  failed=1
fi

[ "$failed" -eq 0 ] && echo "package check passed" || echo "package check FAILED" >&2
exit "$failed"
