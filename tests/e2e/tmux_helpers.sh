# Helpers of the end-to-end tests: a tmux server of the test's own at 80x25,
# reading its screen and waiting for texts and files. Sourced by the test
# scripts; exits with 77 (skipped) when tmux is not installed.
#
# Sets WORK (a temporary directory removed at exit) and TMUX_CMD. The
# scripts set CASE, which fail() names.

command -v tmux >/dev/null 2>&1 || { echo "tmux not installed: skipped"; exit 77; }

WORK=$(mktemp -d)
# A server of our own, so the test never touches a user's tmux sessions.
TMUX_CMD=(tmux -S "$WORK/tmux.sock" -f /dev/null)
CASE=${CASE:-}
cleanup() { "${TMUX_CMD[@]}" kill-server >/dev/null 2>&1; rm -rf "$WORK"; }
trap cleanup EXIT

screen() { "${TMUX_CMD[@]}" capture-pane -p -t qb 2>/dev/null; }

fail() {
    echo "FAIL ($CASE): $*"
    echo "--- screen:"
    screen
    exit 1
}

# Polls the pane until it shows (or no longer shows, with "!") a text.
wait_for() {
    local want=$1 deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        if [[ $want == !* ]]; then
            screen | grep -qF -- "${want:1}" || return 0
        else
            screen | grep -qF -- "$want" && return 0
        fi
        sleep 0.05
    done
    return 1
}

wait_for_file() {
    local file=$1 deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        [[ -s $file ]] && return 0
        sleep 0.05
    done
    return 1
}

keys() { "${TMUX_CMD[@]}" send-keys -t qb "$@"; }

# Starts a plain shell in a fresh 80x25 session with the given TERM.
# Killing the last session ends the server, which may still be going away
# when the next session is asked for: that is tried again.
start_shell() {
    "${TMUX_CMD[@]}" kill-session -t qb >/dev/null 2>&1
    local tries
    for tries in 1 2 3 4 5 6 7 8 9 10; do
        "${TMUX_CMD[@]}" new-session -d -s qb -x 80 -y 25 "env LC_ALL=C.UTF-8 TERM=$1 PS1='$ ' sh" 2>/dev/null && break
        [ "$tries" = 10 ] && fail "tmux would not start"
        sleep 0.1
    done
    wait_for '$' || fail "no shell prompt"
}
