#!/usr/bin/env bash
# Two machines on one share: the real program twice, one on each of two
# mounts of the same share, working in one form file. One table of cases,
# run over a Samba share (smbnetfs) or an sshfs share; every case must hold
# on both.
#
#   share_cases.sh <distribution directory> smb|sshfs [case...]
#
# Each run starts its own servers and mounts (shares.sh) and removes them
# at its end, also when it fails or is interrupted. Where FUSE or the
# servers cannot run the run fails and says why, unless QB_NO_SHARE_TESTS=1
# is set: then it is skipped (exit code 77). Cases run in their own
# directory on the share, each on a fresh copy of the sample form file.
set -u

here=$(cd "$(dirname "$0")" && pwd)
DIST=$(cd "${1:?usage: share_cases.sh <dist> smb|sshfs [case...]}" && pwd) || exit 1
KIND=${2:?usage: share_cases.sh <dist> smb|sshfs [case...]}
shift 2
case $KIND in smb | sshfs) ;; *) echo "unknown share kind: $KIND" >&2; exit 2 ;; esac

source "$here/shares.sh"

not_possible() {
    if [ "${QB_NO_SHARE_TESTS:-0}" = 1 ]; then
        echo "share tests skipped (QB_NO_SHARE_TESTS=1): $*"
        exit 77
    fi
    echo "FAIL: the share tests cannot run: $*"
    echo "(they need root, /dev/fuse, tmux and the servers and clients scripts/install-deps.sh test installs;"
    echo " QB_NO_SHARE_TESTS=1 skips them where that cannot be had)"
    exit 1
}

command -v tmux >/dev/null 2>&1 || not_possible "tmux is not installed"
why=$(shares_missing)
[ -z "$why" ] || not_possible "$why"

WORK=$(mktemp -d /tmp/qb-share-cases.XXXXXX)
MACHINES_DIR=$WORK/machines
mkdir -p "$MACHINES_DIR"
source "$here/machines.sh"

cleanup() {
    machines_stop
    shares_down "$WORK/shares"
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

shares_up "$WORK/shares" || not_possible "$SHARES_ERROR"
eval "$(shares_paths "$WORK/shares")"
if [ "$KIND" = smb ]; then
    SHARE_A=$SMB_A SHARE_B=$SMB_B SHARE_SERVER=$SMB_SERVER_DIR
else
    SHARE_A=$SSH_A SHARE_B=$SSH_B SHARE_SERVER=$SSH_SERVER_DIR
fi
machines_install || not_possible "cannot copy the program from $DIST"
machines_namespaces || echo "note: no namespaces here; both machines run under this host's name"

SAMPLE=$DIST/QUILB.DAT
RECORD=2167

# --- the form file as the server holds it --------------------------------

form_count() { echo $(($(stat -c %s "$1") / RECORD)); }

# The name (the record's first field) of form N of FILE.
form_name() {
    local file=$1 offset=$((($2 - 1) * RECORD)) length
    length=$(od -An -tu1 -j "$offset" -N 1 "$file" | tr -d ' ')
    [ -n "$length" ] || return 1
    # (A record read while another machine writes it may hold zero bytes.)
    dd if="$file" bs=1 skip=$((offset + 1)) count="$length" 2>/dev/null | tr -d '\0'
}

# All names of FILE, one a line.
form_names() {
    local file=$1 n count
    count=$(form_count "$file")
    for ((n = 1; n <= count; n++)); do
        form_name "$file" "$n"
        echo
    done
}

# Polls for up to SECONDS until the command after it succeeds.
within() {
    local deadline=$((SECONDS + $1))
    shift
    while :; do
        "$@" && return 0
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

name_is() { [ "$(form_name "$1" "$2" 2>/dev/null)" = "$3" ]; }
count_is() { [ "$(form_count "$1")" = "$2" ]; }
temp_files() { find "$1" -maxdepth 1 -name 'qb??????.$$$' -printf '%f ' 2>/dev/null; }
has_temp_file() { [ -n "$(temp_files "$1")" ]; }

# --- case helpers ---------------------------------------------------------

PROBLEM=
problem() {
    PROBLEM=${PROBLEM:+$PROBLEM; }$*
    return 1
}

# Texts the program shows for what the cases look for.
RELOAD_OFFER="neu geladen werden"
OPEN_ELSEWHERE="anderen Programm geöffnet"
NOTE_CONFLICT="Die Notiz zu Formular"
SERIALS_ELSEWHERE="Seriennummern stehen schon"
CHANGE_NOTICE="Die Formulare werden so gezeigt"
ERROR_MARK="Fehler:"
DAMAGED="beschädigt"

# open_file M PATH: the file open on machine M with its load dialog on the
# screen; an open-elsewhere notice on the way is noted in NOTICE_<M> and
# closed. In two steps: start_open (the path typed into the file dialog)
# and finish_open (Enter, and what follows).
open_file() { start_open "$1" "$2" && finish_open "$1"; }

start_open() {
    keys_to "$1" F3
    wait_on "$1" "Datei laden" || { problem "machine $1: no file dialog"; return 1; }
    type_on "$1" "$2"
}

finish_open() {
    local m=$1 got
    eval "NOTICE_$m="
    keys_to "$m" Enter
    got=$(wait_on_any "$m" "$MACHINES_WAIT" "Formular laden/drucken" "$OPEN_ELSEWHERE" "$ERROR_MARK" "Keine Quillbox-Datei") ||
        { problem "machine $m: nothing follows opening the file"; return 1; }
    if [ "$got" = "$OPEN_ELSEWHERE" ]; then
        eval "NOTICE_$m=1"
        keys_to "$m" Enter
        got=$(wait_on_any "$m" "$MACHINES_WAIT" "Formular laden/drucken" "$ERROR_MARK") ||
            { problem "machine $m: nothing follows the open-elsewhere notice"; return 1; }
    fi
    [ "$got" = "Formular laden/drucken" ] || { problem "machine $m cannot open the file: $(box_line "$m")"; return 1; }
}

# The lines of the screen that hold the given text, squeezed (for messages).
box_line() {
    screen_of "$1" | grep -F -e "$ERROR_MARK" -e "verweigert" -e "$DAMAGED" -e "nicht" | sed 's/[░║│▓▒]/ /g' | tr -s ' ' | head -3 | tr '\n' ' '
}

no_error_on() {
    local m
    for m in "$@"; do
        screen_of "$m" | grep -qF -e "$ERROR_MARK" -e "$DAMAGED" && { problem "machine $m shows: $(box_line "$m")"; return 1; }
    done
    return 0
}

# The form file must still be on the share, whatever failed.
file_still_there() {
    [ -e "$S" ] || problem "QUILB.DAT is gone from the share; its directory holds: $(ls "$SDIR" | tr '\n' ' ')"
}

# load_form M N: form N loaded on machine M.
load_form() { load_on "$1" "$2" || problem "machine $1 cannot load form $2: $(box_line "$1")"; }

# Each case gets a directory of its own on the share with a fresh sample
# file (and nothing else, also when it runs again); A, B are the form file's path on the two machines, S on the server.
prepare_case() {
    rm -rf "${SHARE_SERVER:?}/$1"
    mkdir -p "$SHARE_SERVER/$1" && cp "$SAMPLE" "$SHARE_SERVER/$1/QUILB.DAT" || return 1
    A=$SHARE_A/$1/QUILB.DAT
    B=$SHARE_B/$1/QUILB.DAT
    S=$SHARE_SERVER/$1/QUILB.DAT
    SDIR=$SHARE_SERVER/$1
    machine_start a || { problem "the program does not start on machine a"; return 1; }
    machine_start b || { problem "the program does not start on machine b"; return 1; }
}

# --- the cases --------------------------------------------------------------

# The file opens on the share, and opening leaves nothing behind.
case_open() {
    prepare_case open || return 1
    open_file a "$A"
    [ -z "$(temp_files "$SDIR")" ] || problem "opening left $(temp_files "$SDIR")behind"
}

# A and B change form 1; A saves, B saves just after: B is refused with the
# offer to reload, A's form stays.
case_save_conflict() {
    prepare_case save-conflict || return 1
    open_file a "$A" && load_form a 1 || return 1
    open_file b "$B" && load_form b 1 || return 1
    type_on a "Alpha"
    type_on b "Beta"
    keys_to a F2
    within 20 name_is "$S" 1 Alpha || { problem "A's save of form 1 did not reach the server"; return 1; }
    keys_to b F2
    b_done() { screen_of b | grep -qF "$RELOAD_OFFER" || ! name_is "$S" 1 Alpha; }
    within "$MACHINES_WAIT" b_done
    name_is "$S" 1 Alpha || { problem "B overwrote A's form 1 (it now holds \"$(form_name "$S" 1)\")"; return 1; }
    screen_of b | grep -qF "$RELOAD_OFFER" || { problem "B's save was neither refused nor written: no reload offer"; return 1; }
    count_is "$S" 10 || problem "the file holds $(form_count "$S") forms, not 10"
    no_error_on a b
}

# A deletes form 2 while B has form 5 open and changed; B's save lands in
# that form (now form 4) or is refused with the offer to reload.
case_delete_then_save() {
    prepare_case delete-save || return 1
    local before after expected
    before=$(form_names "$S")
    open_file a "$A" || return 1
    keys_to a Escape
    wait_on a "!Formular laden/drucken" || { problem "A's load dialog does not close"; return 1; }
    open_file b "$B" && load_form b 5 || return 1
    type_on b "Beta5"
    delete_on a 2 || { problem "A cannot start deleting form 2"; return 1; }
    if ! within 30 count_is "$S" 9; then
        problem "A's deletion of form 2 did not finish: $(box_line a)"
        file_still_there
        return 1
    fi
    no_error_on a || return 1
    keys_to b F2
    b_done() { screen_of b | grep -qF -e "$RELOAD_OFFER" -e "$SERIALS_ELSEWHERE" || grep -qF "Beta5" "$S"; }
    within "$MACHINES_WAIT" b_done
    if screen_of b | grep -qF "$SERIALS_ELSEWHERE"; then
        problem "B's save warns that its serial numbers stand in another form: in its own, renumbered by the deletion"
        return 1
    fi
    after=$(form_names "$S")
    expected=$(sed 2d <<<"$before")
    if screen_of b | grep -qF "$RELOAD_OFFER"; then
        [ "$after" = "$expected" ] || problem "B was refused, but the file changed: $(tr '\n' '|' <<<"$after")"
    elif grep -qF "Beta5" "$S"; then
        [ "$after" = "$(sed '4s/.*/Beta5/' <<<"$expected")" ] ||
            problem "B's form 5 landed in the wrong form: $(tr '\n' '|' <<<"$after")"
    else
        problem "B's change of form 5 landed in no form, and B was told nothing"
    fi
    count_is "$S" 9 || problem "the file holds $(form_count "$S") forms, not 9"
    no_error_on b
}

# A and B each append a new form: both are in the file afterwards.
case_both_append() {
    prepare_case append || return 1
    local m
    for m in a b; do
        open_file "$m" "$([ $m = a ] && echo "$A" || echo "$B")" || return 1
        keys_to "$m" Escape
        wait_on "$m" "!Formular laden/drucken" || { problem "machine $m: the load dialog does not close"; return 1; }
        keys_to "$m" F5
        wait_on "$m" "aktuelle Formularnummer: 11" || { problem "machine $m: no new form 11"; return 1; }
    done
    type_on a "NeuA"
    type_on b "NeuB"
    keys_to a F2
    within 20 count_is "$S" 11 || { problem "A's new form did not reach the server"; return 1; }
    keys_to b F2
    b_done() { count_is "$S" 12 || screen_of b | grep -qF -e "$RELOAD_OFFER" -e "$ERROR_MARK" || ! name_is "$S" 11 NeuA; }
    within "$MACHINES_WAIT" b_done
    name_is "$S" 11 NeuA || { problem "A's new form 11 was overwritten (it holds \"$(form_name "$S" 11)\")"; return 1; }
    count_is "$S" 12 || { problem "B's new form was not appended ($(form_count "$S") forms): $(box_line b)"; return 1; }
    name_is "$S" 12 NeuB || problem "form 12 holds \"$(form_name "$S" 12)\", not B's new form"
    no_error_on a b
}

# Notes of one form from both: they live beside the form file, and B's save
# after A's is a conflict, never a damaged notes file.
case_notes() {
    prepare_case notes || return 1
    local m
    for m in a b; do
        open_file "$m" "$([ $m = a ] && echo "$A" || echo "$B")" && load_form "$m" 1 || return 1
        keys_to "$m" F9
        wait_on "$m" "Speichern" || { problem "machine $m: no note window on F9"; return 1; }
    done
    type_on a "NotizA"
    keys_to a M-s
    notes_has() { grep -lqs "$1" "$SDIR"/*.[nN][oO][tT]; }
    if ! within 20 notes_has NotizA; then
        local where
        where=$(grep -ls NotizA "$MACHINES_DIR"/pc-a/* 2>/dev/null | head -1)
        problem "A's note is not beside the form file on the share${where:+ (it went to ${where#$MACHINES_DIR/})} $(box_line a)"
        return 1
    fi
    type_on b "NotizB"
    keys_to b M-s
    b_done() { screen_of b | grep -qF -e "$NOTE_CONFLICT" -e "$DAMAGED" -e "$ERROR_MARK" || notes_has NotizB; }
    within "$MACHINES_WAIT" b_done
    screen_of b | grep -qF "$DAMAGED" && { problem "B reports a damaged notes file"; return 1; }
    notes_has NotizA || { problem "A's note was replaced by B's"; return 1; }
    screen_of b | grep -qF "$NOTE_CONFLICT" || problem "B's save of the note was not taken for a conflict: $(box_line b)"
    find "$SDIR" -iname '*.n0?' | grep -q . && problem "a copy of a damaged notes file was made: $(find "$SDIR" -iname '*.n0?')"
    no_error_on a
}

# B opens the file while A deletes a form of a large file: A's deletion
# ends well, B's open removed nothing of it.
case_open_during_delete() {
    prepare_case big-delete || return 1
    local forms=32767 seed=$SDIR/seed
    cp "$SAMPLE" "$seed"
    while (($(stat -c %s "$seed") < forms * RECORD)); do cat "$seed" "$seed" >"$seed.2" && mv "$seed.2" "$seed"; done
    head -c $((forms * RECORD)) "$seed" >"$S" && rm -f "$seed"
    open_file a "$A" || return 1
    keys_to a Escape
    wait_on a "!Formular laden/drucken" || { problem "A's load dialog does not close"; return 1; }
    # B's file dialog waits with the path typed, so B opens at once while
    # the deletion runs.
    start_open b "$B" || return 1
    delete_on a 1 || { problem "A cannot start deleting form 1"; return 1; }
    within 30 has_temp_file "$SDIR" || { problem "A's deletion wrote no temporary file"; return 1; }
    finish_open b || return 1
    if ! has_temp_file "$SDIR" && count_is "$S" $((forms - 1)); then
        problem "not reached: A's deletion ended before B had opened the file"
        return 1
    fi
    deleted() { count_is "$S" $((forms - 1)) || screen_of a | grep -qF "$ERROR_MARK"; }
    within 120 deleted
    if screen_of a | grep -qF "$ERROR_MARK"; then
        problem "A's deletion failed while B opened the file: $(box_line a)"
        file_still_there
        return 1
    fi
    count_is "$S" $((forms - 1)) || { problem "A's deletion did not finish"; return 1; }
    [ -z "$(temp_files "$SDIR")" ] || problem "left behind: $(temp_files "$SDIR")"
    no_error_on a b
}

# After A deleted form 2, B's next look at the forms (F4) notices the
# change first, says so, and shows the file as it is now: 9 forms, B's form
# under its new number 4.
case_change_noticed() {
    prepare_case change-noticed || return 1
    local shown
    shown=$(form_name "$S" 5)
    open_file a "$A" || return 1
    keys_to a Escape
    wait_on a "!Formular laden/drucken" || { problem "A's load dialog does not close"; return 1; }
    open_file b "$B" && load_form b 5 || return 1
    delete_on a 2 || { problem "A cannot start deleting form 2"; return 1; }
    within 30 count_is "$S" 9 || { problem "A's deletion of form 2 did not finish: $(box_line a)"; return 1; }
    keys_to b F4
    local got
    got=$(wait_on_any b "$MACHINES_WAIT" "$CHANGE_NOTICE" "Formular laden/drucken") ||
        { problem "B shows nothing on F4"; return 1; }
    if [ "$got" = "$CHANGE_NOTICE" ]; then
        keys_to b Enter
        wait_on b "Formular laden/drucken" || { problem "B's load dialog does not follow the notice"; return 1; }
    else
        problem "B was not told that the file changed"
    fi
    wait_on b "Anzahl Formulare: [9]" 2 || problem "B's load dialog does not show the 9 forms the file holds now"
    wait_on b "Formularnummer  ◄▼ 4 " 2 || problem "B's load dialog does not propose B's form under its new number 4"
    wait_on b "${shown:0:30}" 2 || problem "B's load dialog does not preview B's form (\"$shown\")"
    no_error_on a b
}

# The second machine to open a file the first has open is told so.
case_open_elsewhere() {
    prepare_case open-elsewhere || return 1
    open_file a "$A" && load_form a 1 || return 1
    open_file b "$B" || return 1
    [ -n "$NOTICE_b" ] || problem "B was not told that A has the file open"
}

# --- the history beside the form file ---------------------------------------

TAB=$'\t'
HISTORY_REFUSED="wurde seitdem geändert"

# history_on M PATH: `quillbox --history PATH` on machine M, into HISTORY.
history_on() {
    HISTORY=$(machine_cli "$1" --history "$2") ||
        { problem "--history on machine $1 failed: $(cat "$MACHINES_DIR/pc-$1/cli.err")"; return 1; }
}

# The lines of HISTORY of KIND (its German word) and form N.
history_lines() { grep -F "$TAB$1$TAB$2$TAB" <<<"$HISTORY"; }

# The machine in a history line is M (where the machines have names).
made_on() {
    machines_namespaces || return 0
    [ "$(cut -f3 <<<"$2")" = "pc-$1/$(id -un)" ] || problem "the entry \"$2\" does not name pc-$1/$(id -un)"
}

# open_history M: Formular > Verlauf... on machine M, its window shown (a
# notice that the file changed on the way is closed).
open_history() {
    keys_to "$1" F10
    wait_on "$1" "Datei  Formular  Hilfe" || return 1
    keys_to "$1" Right
    wait_on "$1" "Verlauf..." || return 1
    keys_to "$1" f
    local got
    got=$(wait_on_any "$1" "$MACHINES_WAIT" "Wiederherstellen" "$CHANGE_NOTICE") || return 1
    if [ "$got" = "$CHANGE_NOTICE" ]; then
        keys_to "$1" Enter
        wait_on "$1" "Wiederherstellen" || return 1
    fi
}

# save_as M N TEXT: machine M types TEXT into its loaded form N (into the
# name, after what it has typed there before) and saves it (F2); returns
# once the server's form N has a name ending in TEXT.
name_ends() { [[ "$(form_name "$1" "$2" 2>/dev/null)" == *"$3" ]]; }
save_as() {
    type_on "$1" "$3"
    keys_to "$1" F2
    within 20 name_ends "$S" "$2" "$3" || problem "machine $1's save of form $2 did not reach the server: $(box_line "$1")"
}

# The history on machine M's mount has N entries (polled: the other
# machine's completion of its entry may still be on its way).
history_has() { history_on "$1" "$2" && [ "$(grep -c . <<<"$HISTORY")" = "$3" ]; }

# Escape closes machine M's load dialog.
close_load() {
    keys_to "$1" Escape
    wait_on "$1" "!Formular laden/drucken" || { problem "machine $1's load dialog does not close"; return 1; }
}

# A deletes form 2; B finds the deletion with --history on its own mount
# and restores it in its window "Verlauf": the form is back at the end
# with its note, and A's open program shows it with the note.
case_history_restore_delete() {
    prepare_case hist-delete || return 1
    cp "$DIST/QUILB.NOT" "$SDIR/QUILB.NOT" || return 1
    local name line
    name=$(form_name "$S" 2 | iconv -f CP437 -t UTF-8)
    open_file a "$A" && close_load a || return 1
    delete_on a 2 || { problem "A cannot start deleting form 2"; return 1; }
    within 30 count_is "$S" 9 || { problem "A's deletion of form 2 did not finish: $(box_line a)"; return 1; }
    no_error_on a || return 1
    within 20 history_has b "$B" 1
    line=$(history_lines gelöscht 2)
    [ -n "$line" ] || { problem "B's --history lists no deletion of form 2: $(tr '\n' '|' <<<"$HISTORY")"; return 1; }
    made_on a "$line"
    [ "$(cut -f6 <<<"$line")" = "$name" ] || problem "the deletion names \"$(cut -f6 <<<"$line")\", not \"$name\""

    open_file b "$B" && close_load b || return 1
    open_history b || { problem "B's window Verlauf does not open"; return 1; }
    wait_on b "gelöscht" 2 || { problem "B's window Verlauf shows no deletion"; return 1; }
    keys_to b M-w
    wait_on b "Fortfahren?" || { problem "B is not asked before the restore: $(box_line b)"; return 1; }
    keys_to b j
    wait_on b "wiederhergestellt." || { problem "B's restore did not succeed: $(box_line b)"; return 1; }
    keys_to b Enter
    within 20 count_is "$S" 10 || { problem "the restored form is not in the file ($(form_count "$S") forms)"; return 1; }
    [ "$(form_name "$S" 10 | iconv -f CP437 -t UTF-8)" = "$name" ] || problem "form 10 holds \"$(form_name "$S" 10)\", not the deleted \"$name\""
    grep -qF "Zwei Arbeitspl" "$SDIR/QUILB.NOT" || problem "the deleted form's note is not in the notes file"

    # A's program notices the change, and shows the form back with its note.
    keys_to a F4
    local got
    got=$(wait_on_any a "$MACHINES_WAIT" "$CHANGE_NOTICE" "Formular laden/drucken") ||
        { problem "A shows nothing on F4"; return 1; }
    if [ "$got" = "$CHANGE_NOTICE" ]; then
        keys_to a Enter
    else
        problem "A was not told that the file changed"
    fi
    wait_on a "Anzahl Formulare: [10]" || problem "A's load dialog does not show the 10 forms the file holds now"
    load_form a 10 || return 1
    wait_on a "${name:0:20}" 2 || problem "A's form 10 is not \"$name\""
    keys_to a F9
    wait_on a "Zwei Arbeitspl" || problem "A's note window of form 10 does not show its note"
    no_error_on a b
}

# A and B each save changes of a form of their own, one after the other:
# an entry each, with ids of their own, each naming its machine, the same
# on either mount.
case_history_two_machines() {
    prepare_case hist-two || return 1
    open_file a "$A" && load_form a 1 || return 1
    open_file b "$B" && load_form b 2 || return 1
    # B's mount has looked at the history (its size) just before A appends
    # to it, and B appends right after.
    save_as b 2 Beta || return 1
    within 20 history_has b "$B" 1
    save_as a 1 Alpha || return 1
    save_as b 2 Gamma || return 1
    no_error_on a b || return 1
    local seen_a
    within 20 history_has a "$A" 3
    seen_a=$HISTORY
    history_on b "$B" || return 1
    grep -qF "$DAMAGED" "$MACHINES_DIR/pc-b/cli.err" && problem "the history is damaged: $(cat "$MACHINES_DIR/pc-b/cli.err")"
    [ "$seen_a" = "$HISTORY" ] || problem "the two mounts show different histories: $(tr '\n' '|' <<<"$seen_a") against $(tr '\n' '|' <<<"$HISTORY")"
    # Newest first, each with an id of its own and its machine.
    [ "$(cut -f1,4,5 <<<"$HISTORY" | tr '\n\t' '| ')" = "3 geändert 2|2 geändert 1|1 geändert 2|" ] ||
        { problem "the history does not hold the three changes: $(tr '\n' '|' <<<"$HISTORY")"; return 1; }
    made_on b "$(sed -n 1p <<<"$HISTORY")"
    made_on a "$(sed -n 2p <<<"$HISTORY")"
    made_on b "$(sed -n 3p <<<"$HISTORY")"
}

# A changes form 1 twice; B, open since before, restores the state before
# A's first change in its window "Verlauf": refused as a conflicting save
# is, A's form stays.
case_history_restore_conflict() {
    prepare_case hist-conflict || return 1
    open_file a "$A" && load_form a 1 || return 1
    open_file b "$B" && load_form b 1 || return 1
    save_as a 1 Alpha || return 1
    history_on b "$B" || return 1
    local first
    first=$(history_lines geändert 1 | cut -f1)
    save_as a 1 Gamma || return 1
    # (A's mount sees A's writes at once; B's must not lag behind.)
    within 20 history_has a "$A" 2 || { problem "the history lacks A's second change: $(tr '\n' '|' <<<"$HISTORY")"; return 1; }
    local latest
    latest=$(form_name "$S" 1)
    open_history b || { problem "B's window Verlauf does not open"; return 1; }
    wait_on b "AlphaGamma" 2 || problem "B's window Verlauf does not list A's second change"
    # The newest entry first: the older one is A's first change.
    keys_to b Down
    keys_to b M-w
    wait_on b "bekommt seinen Stand" || { problem "B is not asked before the restore: $(box_line b)"; return 1; }
    keys_to b j
    local got
    got=$(wait_on_any b "$MACHINES_WAIT" "$HISTORY_REFUSED" "wiederhergestellt.") ||
        { problem "B's restore shows nothing: $(box_line b)"; return 1; }
    [ "$got" = "$HISTORY_REFUSED" ] || problem "B's restore of entry $first was not refused after A's later change"
    name_is "$S" 1 "$latest" || problem "A's form 1 was overwritten (it holds \"$(form_name "$S" 1)\")"
    machine_cli b --restore="$first" "$B" >/dev/null
    [ $? = 2 ] || problem "--restore=$first on B did not end with 2"
    grep -qF "seitdem geändert oder gelöscht" "$MACHINES_DIR/pc-b/cli.err" || problem "--restore=$first on B: $(cat "$MACHINES_DIR/pc-b/cli.err")"
    name_is "$S" 1 "$latest" || problem "--restore overwrote A's form 1 (it holds \"$(form_name "$S" 1)\")"
    no_error_on a
}

# With a history of at most 3 entries A's fourth save prunes it, while B
# has the form file open: the newest 3 stay, nothing is left behind, and
# B's next save gets its entry.
case_history_prune() {
    prepare_case hist-prune || return 1
    machine_start a QUILLBOX_HISTORY_ENTRIES=3 || { problem "the program does not start on machine a"; return 1; }
    open_file b "$B" && load_form b 1 || return 1
    open_file a "$A" && load_form a 2 || return 1
    local n
    for n in 1 2 3 4; do
        save_as a 2 "P$n" || return 1
        no_error_on a || return 1
    done
    # The prune follows A's fourth save at once.
    within 20 history_has b "$B" 3
    [ "$(cut -f1 <<<"$HISTORY" | tr '\n' ' ')" = "4 3 2 " ] ||
        problem "the pruned history does not hold the newest 3 entries: $(tr '\n' '|' <<<"$HISTORY")"
    [ -z "$(temp_files "$SDIR")" ] || problem "the prune left $(temp_files "$SDIR")behind"
    find "$SDIR" -iname '*.h0?' | grep -q . && problem "the history was kept aside as damaged: $(find "$SDIR" -iname '*.h0?')"
    save_as b 1 Beta || return 1
    within 20 history_has a "$A" 4
    [ "$(head -1 <<<"$HISTORY" | cut -f1,5)" = "5${TAB}1" ] || problem "B's save has no entry after the prune: $(tr '\n' '|' <<<"$HISTORY")"
    no_error_on a b
}

# The history removed on the server (by hand, to start it anew) while B's
# mount still knows its name: B's next save starts a new one.
case_history_removed() {
    prepare_case hist-removed || return 1
    open_file b "$B" && load_form b 2 || return 1
    save_as b 2 Beta || return 1
    within 20 history_has b "$B" 1
    rm -f "$SDIR"/*.hst
    save_as b 2 Gamma || return 1
    no_error_on b || return 1
    within 20 history_has b "$B" 1 ||
        { problem "the new history does not hold B's save: $(tr '\n' '|' <<<"$HISTORY")"; return 1; }
    [ "$(cut -f1,6 <<<"$HISTORY")" = "1${TAB}BetaGamma" ] || problem "the new history holds \"$HISTORY\""
}

# --- the table --------------------------------------------------------------

CASES=(open save_conflict delete_then_save both_append notes open_during_delete open_elsewhere change_noticed
    history_restore_delete history_two_machines history_restore_conflict history_prune history_removed)
[ $# -gt 0 ] && CASES=("$@")

failed=0
results=()
for c in "${CASES[@]}"; do
    declare -F "case_$c" >/dev/null || { echo "no such case: $c"; exit 2; }
    PROBLEM=
    started=$SECONDS
    "case_$c"
    status=$?
    for m in a b; do
        report=$(machine_sanitizer_report "$m")
        [ -z "$report" ] || problem "the program on machine $m: $report"
    done
    if [ $status -eq 0 ] && [ -z "$PROBLEM" ]; then
        results+=("ok    $c ($((SECONDS - started)) s)")
    else
        failed=1
        results+=("FAIL  $c: ${PROBLEM:-failed}")
        echo "--- $KIND/$c failed: ${PROBLEM:-failed}"
        for m in a b; do
            echo "--- screen of machine $m:"
            screen_of "$m"
        done
    fi
    machines_stop
done

echo "=== two machines on $KIND"
printf '%s\n' "${results[@]}"
exit $failed
