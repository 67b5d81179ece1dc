#!/usr/bin/env bash
# SIGTERM at spread moments of a long paste: the next start brings the text back.
# shellcheck source=lib/driver.sh
source "$(dirname "$0")/lib/driver.sh" "$1"
# shellcheck source=lib/term_during_work.sh
source "$(dirname "$0")/lib/term_during_work.sh"
term_during_work paste
echo "PASS"
