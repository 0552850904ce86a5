#!/bin/bash
# The built program started for its full screen where there is none: no
# TERM, a terminal type that cannot show masks, input and output that are
# files. Each must end with exit code 2 (the code of a wrong call;
# 1 means "nothing found" to the command line's users), a German line on
# standard error, nothing on standard output, and no file written.
#
# Usage: no_terminal.sh <distribution directory>
set -u

DIST=$(cd "$1" && pwd) || exit 1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp "$DIST/quillbox" "$WORK/" || { echo "FAIL: no program in $DIST"; exit 1; }
cd "$WORK" || exit 1
failed=0

# name | environment | how standard input and output are connected
check() {
    local name=$1 envs=$2 redirect=$3
    rm -f out err
    eval "env -i PATH=/usr/bin:/bin LANG=C.UTF-8 $envs ./quillbox $redirect > out 2> err"
    local status=$?
    local problems=""
    [[ $status -eq 2 ]] || problems+=" exit code $status, not 2;"
    [[ ! -s out ]] || problems+=" standard output not empty;"
    [[ $(wc -l < err) -eq 1 ]] || problems+=" not one line on standard error: $(cat err);"
    grep -q -E 'Terminal|TERM' err || problems+=" the message does not name the terminal: $(cat err);"
    local files
    files=$(ls | grep -v -x -E 'quillbox|out|err')
    [[ -z $files ]] || problems+=" files written: $files;"
    if [[ -n $problems ]]; then
        echo "FAIL: $name:$problems"
        failed=1
    else
        echo "ok: $name ($(cat err))"
    fi
}

check "no TERM" "" "< /dev/null"
check "TERM=dumb" "TERM=dumb" "< /dev/null"
check "input and output are files" "TERM=xterm-256color" "< /dev/null"

exit $failed
