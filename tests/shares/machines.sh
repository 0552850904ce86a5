# shellcheck shell=bash
# Two machines, each running the real program in a terminal of its own
# (tmux at 80x25): sourced by the share tests. A machine is a tmux session
# whose program runs in a UTS and PID namespace of its own, with a host
# name of its own (pc-a, pc-b) and its own copy of the program on local
# disk, as each PC of an office has it installed; only the share is common.
#
# Needs MACHINES_DIR (a directory of the caller's, removed by it) and
# DIST (the distribution directory). machines_stop ends every session.

MACHINES_TMUX=(tmux -S "$MACHINES_DIR/tmux.sock" -f /dev/null)
# How long a machine is given to show what a step should show.
MACHINES_WAIT=${MACHINES_WAIT:-15}

# Own namespaces make the two programs two machines (two host names, process
# ids that may be the same on both); without them both run as this host.
machines_namespaces() { unshare --uts --pid --fork --mount-proc true 2>/dev/null; }

machines_install() {
    local m
    for m in a b; do
        mkdir -p "$MACHINES_DIR/pc-$m" || return 1
        cp "$DIST/quillbox" "$DIST/QUILB.HLP" "$MACHINES_DIR/pc-$m/" || return 1
    done
}

# machine_start a|b [NAME=VALUE...]: the program on that machine, its
# desktop shown; the settings given are in its environment.
machine_start() {
    local m=$1 dir=$MACHINES_DIR/pc-$1 setting settings=
    shift
    for setting in "$@"; do settings+=" '$setting'"; done
    rm -f "$dir/exit" "$dir/stderr"
    {
        echo "cd '$dir' || exit 1"
        machines_namespaces && echo "hostname pc-$m"
        # Its error output (a sanitizer's report) to a file the test reads.
        echo "env$settings ./quillbox 2>>'$dir/stderr'"
        echo "echo EXIT=\$? > '$dir/exit'"
    } >"$dir/run.sh"
    local run=(sh "$dir/run.sh")
    machines_namespaces && run=(unshare --uts --pid --fork --kill-child --mount-proc sh "$dir/run.sh")
    "${MACHINES_TMUX[@]}" kill-session -t "$m" >/dev/null 2>&1
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        "${MACHINES_TMUX[@]}" new-session -d -s "$m" -x 80 -y 25 \
            env LC_ALL=C.UTF-8 TERM=xterm-256color "${run[@]}" 2>/dev/null && break
        sleep 0.1
    done
    wait_on "$m" "Datei  Formular  Hilfe"
}

# machine_cli a|b ARG...: the program's command line run on that machine
# (its host name), its output and status the caller's; its messages in
# pc-M/cli.err (and with the program's error output, for the sanitizer).
machine_cli() {
    local m=$1 dir=$MACHINES_DIR/pc-$1 status
    shift
    local run=(sh -c 'cd "$0" && exec env LC_ALL=C.UTF-8 ./quillbox "$@"' "$dir" "$@")
    if machines_namespaces; then
        unshare --uts --pid --fork --kill-child --mount-proc \
            sh -c 'hostname "$0" && exec "$@"' "pc-$m" "${run[@]}" 2>"$dir/cli.err"
    else
        "${run[@]}" 2>"$dir/cli.err"
    fi
    status=$?
    cat "$dir/cli.err" >>"$dir/stderr"
    return $status
}

# What a sanitizer reported on the machine's program, if anything.
machine_sanitizer_report() { grep -h -A3 -E "ERROR: [A-Za-z]+Sanitizer|runtime error:" "$MACHINES_DIR/pc-$1/stderr" 2>/dev/null | head -8; }

machine_stop() { "${MACHINES_TMUX[@]}" kill-session -t "$1" >/dev/null 2>&1; }
machines_stop() { "${MACHINES_TMUX[@]}" kill-server >/dev/null 2>&1; }

screen_of() { "${MACHINES_TMUX[@]}" capture-pane -p -t "$1" 2>/dev/null; }
keys_to() {
    local m=$1
    shift
    "${MACHINES_TMUX[@]}" send-keys -t "$m" "$@"
}
type_on() { "${MACHINES_TMUX[@]}" send-keys -t "$1" -l "$2"; }

# wait_on M TEXT [SECONDS]: the machine's screen shows TEXT ("!TEXT": no
# longer shows it).
wait_on() {
    local m=$1 want=$2 deadline=$((SECONDS + ${3:-$MACHINES_WAIT}))
    while :; do
        if [[ $want == !* ]]; then
            screen_of "$m" | grep -qF -- "${want:1}" || return 0
        else
            screen_of "$m" | grep -qF -- "$want" && return 0
        fi
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# wait_on_any M SECONDS TEXT...: the first of the texts the screen shows,
# printed; nothing and status 1 when none shows in time.
wait_on_any() {
    local m=$1 deadline=$((SECONDS + $2)) shown text
    shift 2
    while :; do
        shown=$(screen_of "$m")
        for text in "$@"; do
            if grep -qF -- "$text" <<<"$shown"; then
                echo "$text"
                return 0
            fi
        done
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# open_on M PATH: F3, the path typed into the file dialog, Enter. What
# follows (the load dialog, a notice, an error) is the caller's to read.
open_on() {
    keys_to "$1" F3
    wait_on "$1" "Datei laden" || return 1
    type_on "$1" "$2"
    keys_to "$1" Enter
}

# load_on M N: in the load dialog, form N loaded into the form window.
load_on() {
    wait_on "$1" "Formular laden/drucken" || return 1
    type_on "$1" "$2"
    keys_to "$1" Enter
    wait_on "$1" "aktuelle Formularnummer: $2"
}

# delete_on M N: Formular > Löschen..., form N, "Ja". Returns once asked;
# the deletion then runs.
delete_on() {
    keys_to "$1" F10
    wait_on "$1" "Datei  Formular  Hilfe" || return 1
    keys_to "$1" Right
    wait_on "$1" "Löschen..." || return 1
    keys_to "$1" e
    wait_on "$1" "Formular löschen" || return 1
    type_on "$1" "$2"
    keys_to "$1" Enter
    wait_on "$1" "Das Formular kann über" || return 1
    keys_to "$1" j
}
