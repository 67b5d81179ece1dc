#!/bin/bash
# with_printer.sh PROGRAM ARG...: runs a test program with a print queue of its own: a private
# CUPS server on a socket in a temporary folder, one queue "Office" that throws its output away
# and keeps its job files, so that a test can read what a job asked the spooler for. The program
# sees the server through CUPS_SERVER and the spool folder through KESTAL_CUPS_SPOOL.
set -euo pipefail
work="$(mktemp -d "${TMPDIR:-/tmp}/kestal-cups.XXXXXX")"
cupsd=""
cleanup() {
  if [ -n "$cupsd" ]; then
    kill "$cupsd" 2>/dev/null || true
    wait "$cupsd" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "with_printer.sh: a step failed at line $LINENO" >&2' ERR
mkdir -p "$work/etc/ppd" "$work/spool/tmp" "$work/cache" "$work/state/certs" "$work/log"
# The server hands jobs to its backends as another user.
chmod -R a+rwx "$work"
cat >"$work/etc/cupsd.conf" <<CONF
Listen $work/cups.sock
LogLevel warn
Browsing No
WebInterface No
PreserveJobFiles Yes
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
cat >"$work/etc/cups-files.conf" <<CONF
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
FileDevice Yes
SystemGroup root
CONF
/usr/sbin/cupsd -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf" &
cupsd=$!
export CUPS_SERVER="$work/cups.sock"
for ((i = 0; i < 100; i++)); do
  lpstat -r >/dev/null 2>&1 && break
  kill -0 "$cupsd" 2>/dev/null || break
  sleep 0.1
done
if ! lpstat -r >/dev/null 2>&1; then
  echo "the print server did not start: $(cat "$work/log/error_log" 2>/dev/null)" >&2
  exit 1
fi
# A queue without a driver passes the job through (lpadmin warns that such queues are old-style).
# A server just started may still refuse a change: asked again, within a bound.
for ((i = 0; i < 50; i++)); do
  lpadmin -p Office -E -v file:///dev/null 2>"$work/lpadmin.log" && lpadmin -d Office 2>>"$work/lpadmin.log" &&
    lpstat -d 2>/dev/null | grep -q Office && break
  sleep 0.2
done
if ! lpstat -d 2>/dev/null | grep -q Office; then
  echo "the print queue was not made: $(cat "$work/lpadmin.log" "$work/log/error_log" 2>/dev/null)" >&2
  exit 1
fi
export KESTAL_CUPS_SPOOL="$work/spool"
"$@"
