#!/usr/bin/env bash
# Collects every translatable text of the sources into the Qt Linguist sources
# resources/translations/kestal_*.ts: new texts come in unfinished, texts no longer in the sources
# are dropped. Translate the new entries (Qt Linguist, or by hand), then build.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate="$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)"
for language in sv es ru; do
  "$lupdate" -silent -I . -locations none -no-obsolete -target-language "$language" \
    resources/forms/*.inc shell/*.h shell/*.cpp platform/*.h platform/*.cpp platform/text/*.h \
    platform/text/*.cpp \
    -ts "resources/translations/kestal_$language.ts"
done
