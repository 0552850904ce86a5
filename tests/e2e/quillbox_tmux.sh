#!/bin/bash
# End-to-end test of the built program in a real terminal: tmux at 80x25,
# once with TERM=xterm-256color and once with TERM=screen. The program must
# show its menu bar and status line, open the "Datei" menu with F10, end with
# Alt+X and exit code 0, and leave the terminal as it found it. An unknown
# terminal type must give a one-line message and exit code 2.
# Inside GNU screen Esc must work; the mouse wheel must scroll the help.
#
# Usage: quillbox_tmux.sh <distribution directory>
# Exit code 77 (skipped) when tmux is not installed.
set -u

source "$(dirname "$0")/tmux_helpers.sh"

DIST=$(cd "$1" && pwd) || exit 1

run_case() {
    CASE="TERM=$1"
    rm -f "$WORK"/exit "$WORK"/before "$WORK"/after
    start_shell "$1"
    keys "stty -g > $WORK/before; cd '$DIST' && ./quillbox; echo EXIT=\$? > $WORK/exit; stty -g > $WORK/after; echo READY" Enter

    wait_for "Datei  Formular  Hilfe" || fail "no menu bar"
    for item in "F3 Datei laden" "F4 Form laden" "F5 Form neu" "F7 Suchen" "F10 Menü" "Alt+X Ende"; do
        wait_for "$item" || fail "status item '$item' missing"
    done

    # F10 opens the "Datei" menu.
    keys F10
    for item in "Laden..." "Strg+F3" "Neu..." "Ende" "ALT+X"; do
        wait_for "$item" || fail "menu item '$item' missing"
    done
    # Once the menu has gone the program has taken the Esc as a key of its
    # own, so the Esc that starts Alt+X cannot be read together with it.
    keys Escape
    wait_for '!Strg+F3' || fail "the menu did not close"

    keys M-x
    wait_for_file "$WORK/exit" || fail "the program did not end on Alt+X"
    [[ $(cat "$WORK/exit") == EXIT=0 ]] || fail "exit code: $(cat "$WORK/exit")"
    wait_for_file "$WORK/after" || fail "stty did not run after the program"
    cmp -s "$WORK/before" "$WORK/after" || fail "terminal settings changed: $(cat "$WORK/before") -> $(cat "$WORK/after")"
    wait_for READY || fail "the shell's output did not appear after the program"
    # The program's screen is gone: the alternate screen is left, or (linux)
    # the screen cleared.
    wait_for '!Datei  Formular  Hilfe' || fail "the program's screen stayed after its end"
    echo "ok: $CASE"
}

run_case xterm-256color
run_case screen
run_case linux

CASE="unknown terminal"
rm -f "$WORK"/exit "$WORK"/err
start_shell xterm-256color
keys "TERM=no-such-terminal '$DIST/quillbox' 2> $WORK/err; echo EXIT=\$? > $WORK/exit" Enter
wait_for_file "$WORK/exit" || fail "the program did not end"
[[ $(cat "$WORK/exit") == EXIT=2 ]] || fail "$(cat "$WORK/exit") on an unknown terminal, not 2"
[[ $(wc -l < "$WORK/err") -eq 1 ]] || fail "expected one line on stderr, got: $(cat "$WORK/err")"
echo "ok: $CASE ($(cat "$WORK/err"))"

# Inside GNU screen Esc closes a menu at once (screen would hold a lone Esc
# while mouse reports are on). Skipped without screen.
# (type -P: the helpers define a function of that name.)
if type -P screen >/dev/null; then
    CASE="GNU screen"
    start_shell xterm-256color
    # Without autodetach screen would keep the program running after tmux.
    echo 'autodetach off' > "$WORK/screenrc"
    keys "cd '$DIST' && env -u STY screen -c '$WORK/screenrc' -q -T screen-256color ./quillbox; echo SCREEN-ENDED" Enter
    wait_for "Datei  Formular  Hilfe" || fail "no menu bar"
    keys F10
    wait_for "Strg+F3" || fail "F10 opened no menu"
    keys Escape
    wait_for '!Strg+F3' || fail "Esc did not close the menu"
    keys M-x
    wait_for SCREEN-ENDED || fail "the program did not end on Alt+X"
    echo "ok: $CASE"
fi

# The mouse wheel scrolls the help window (its index, which is longer than
# the window): a notch down moves the text three lines.
CASE="wheel"
start_shell xterm-256color
keys "cd '$DIST' && ./quillbox; echo WHEEL-ENDED" Enter
wait_for "Datei  Formular  Hilfe" || fail "no menu bar"
keys F1
wait_for "Allgemeines" || fail "no help window"
keys S-F1
wait_for "Benutzung der Hilfe" || fail "no index"
first_line() { screen | sed -n 5p; }
[[ $(first_line) == *"║ Index "* ]] || fail "the index does not start at its top"
# SGR report of a wheel notch down at column 40, row 12.
"${TMUX_CMD[@]}" send-keys -t qb -H 1b 5b 3c 36 35 3b 34 30 3b 31 32 4d
for _ in $(seq 100); do [[ $(first_line) == *"Benutzung der Hilfe"* ]] && break; sleep 0.05; done
[[ $(first_line) == *"Benutzung der Hilfe"* ]] || fail "the wheel did not scroll the help three lines"
keys Escape
wait_for '!Benutzung der Hilfe' || fail "Esc did not close the help"
keys M-x
wait_for WHEEL-ENDED || fail "the program did not end"
echo "ok: $CASE"
