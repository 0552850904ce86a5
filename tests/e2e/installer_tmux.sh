#!/bin/bash
# End-to-end test of the installer in a real terminal (tmux at 80x25): it
# installs the distribution directory into a new directory, the files arrive
# byte for byte, the program keeps its execute permission, and the installed
# program starts and ends with exit code 0.
#
# The copy's wait for Esc must not slow it down: the whole installation has
# the helpers' ordinary deadline of a few seconds.
#
# Usage: installer_tmux.sh <distribution directory>
# Exit code 77 (skipped) when tmux is not installed.
set -u

source "$(dirname "$0")/tmux_helpers.sh"

DIST=$(cd "$1" && pwd) || exit 1
TARGET="$WORK/ziel"

CASE="installation"
start_shell xterm-256color
keys "cd '$DIST' && ./installer; echo EXIT=\$? > $WORK/exit" Enter
wait_for "Installations-Verzeichnis" || fail "no installation dialog"
keys C-y
keys -l "$TARGET"
keys M-o
wait_for "existiert nicht." || fail "no question to create the directory"
keys j
wait_for "Das Programm ist jetzt installiert" || fail "the installation did not finish in time"

for f in quillbox QUILB.HLP README; do
    cmp -s "$DIST/$f" "$TARGET/$f" || fail "$f was not copied byte for byte"
done
# The samples as built, never the files the program beside works on.
for f in QUILB.DAT QUILB.NOT 2009.VGB 2030.VGB; do
    cmp -s "$DIST/samples/$f" "$TARGET/$f" || fail "the sample $f was not copied byte for byte"
done
[[ -x $TARGET/quillbox ]] || fail "the installed program cannot be started"
[[ -x $TARGET/README ]] && fail "README became executable"
ls "$TARGET" | grep -qF '$$$' && fail "a temporary file was left behind"

keys M-e
wait_for_file "$WORK/exit" || fail "the installer did not end"
[[ $(cat "$WORK/exit") == EXIT=0 ]] || fail "installer exit code: $(cat "$WORK/exit")"

CASE="installed program"
rm -f "$WORK/exit"
keys "cd '$TARGET' && ./quillbox; echo EXIT=\$? > $WORK/exit" Enter
wait_for "Datei  Formular  Hilfe" || fail "the installed program shows no menu bar"
keys M-x
wait_for_file "$WORK/exit" || fail "the installed program did not end on Alt+X"
[[ $(cat "$WORK/exit") == EXIT=0 ]] || fail "exit code: $(cat "$WORK/exit")"
echo "ok: $CASE"
