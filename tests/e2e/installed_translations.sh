#!/usr/bin/env bash
# The program as installed reads its translations from the installed share folder, not only from
# its built-in copies: a Spanish catalogue put there in place of the installed one gives the splash
# its title, and the installed Swedish one gives the Swedish title.
# shellcheck source=lib/driver.sh
source "$(dirname "$0")/lib/driver.sh" "$1"

build="$(dirname "$(dirname "$EDITOR_BIN")")"
cmake --install "$build" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
  fail "install failed: $(cat "$WORK/install.log")"
EDITOR_BIN="$WORK/prefix/bin/kestal-notepad"
translations="$WORK/prefix/share/kestal-notepad/translations"
[ -s "$translations/kestal_sv.qm" ] || fail "no installed Swedish translation"

lrelease="$(command -v lrelease || echo /usr/lib/qt6/bin/lrelease)"
cat >"$WORK/kestal_es.ts" <<'TS'
<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AboutBox</name>
    <message>
        <source>About Kestal Notepad (Version 1.1)</source>
        <translation>Catalogo instalado</translation>
    </message>
</context>
</TS>
TS
"$lrelease" -silent "$WORK/kestal_es.ts" -qm "$translations/kestal_es.qm" || fail "lrelease failed"

LANG=es_ES.UTF-8 start_editor
wait_until 10 window_named "Catalogo instalado" || fail "the installed Spanish catalogue was not read"
wait_main_window 20
# That catalogue holds the one title: the menus are the English ones.
keys alt+f x
wait_editor_exit 15

LANG=sv_SE.UTF-8 start_editor
wait_until 10 window_named "Om Kestal Notepad (version 1.1)" || fail "no Swedish splash"
wait_main_window 20
keys alt+a v
wait_editor_exit 15
echo "PASS"
