#!/bin/bash
# End-to-end test of a form file in a real terminal (tmux at 80x25): Ctrl+F3
# creates a form file, the empty file starts a new form, a name typed into
# it is saved with F2, and the file then holds one record of 2167 bytes with
# the name at offset 0 behind its length byte.
#
# The program runs from a copy in a directory of its own, because new form
# files are created in the program's directory.
#
# Usage: forms_tmux.sh <distribution directory>
# Exit code 77 (skipped) when tmux is not installed.
set -u

source "$(dirname "$0")/tmux_helpers.sh"

DIST=$(cd "$1" && pwd) || exit 1
PROGRAM_DIR="$WORK/program"
mkdir -p "$PROGRAM_DIR" && cp "$DIST/quillbox" "$PROGRAM_DIR/" || fail "cannot copy the program"

CASE="new form file"
start_shell xterm-256color
keys "'$PROGRAM_DIR/quillbox'; echo EXIT=\$? > $WORK/exit" Enter
wait_for "Datei  Formular  Hilfe" || fail "no menu bar"

keys C-F3
wait_for "Neue Datei" || fail "no new-file dialog on Ctrl+F3"
keys -l "KUNDEN"
keys Enter
wait_for "Datei [KUNDEN.DAT] mit 1 Formularen" || fail "no new form in the new file"
wait_for "aktuelle Formularnummer: 1" || fail "no form number"

keys -l "Meyer GmbH"
wait_for "Meyer GmbH" || fail "the name does not show"
keys F2
FILE="$PROGRAM_DIR/KUNDEN.DAT"
wait_for_file "$FILE" || fail "nothing was written to KUNDEN.DAT"
[[ $(stat -c %s "$FILE") -eq 2167 ]] || fail "KUNDEN.DAT holds $(stat -c %s "$FILE") bytes, not 2167"
# Length byte 10, then the ten characters of the name.
[[ $(head -c 11 "$FILE" | od -An -tx1 | tr -d ' \n') == 0a4d6579657220476d6248 ]] ||
    fail "record starts with $(head -c 11 "$FILE" | od -An -tx1)"

keys M-x
wait_for_file "$WORK/exit" || fail "the program did not end on Alt+X"
[[ $(cat "$WORK/exit") == EXIT=0 ]] || fail "exit code: $(cat "$WORK/exit")"
echo "ok: $CASE"
