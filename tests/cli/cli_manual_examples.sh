#!/bin/bash
# Every example of the manual page's BEISPIELE section, run as a user who
# copies it into a shell: in a directory of its own with the sample form
# file, the program called as ./quillbox, each example in bash with
# pipefail. An example must end with status 0 and write nothing to
# standard error; a character the shell reads as its own (an unquoted ;
# ends the command there) makes the rest a command of its own, which
# fails. The programs an example pipes into and that a test machine need
# not have (jq, lp) are stood in for by functions that read their input.
#
# Usage: cli_manual_examples.sh <distribution directory>
set -u
DIST=$(cd "$1" && pwd) || exit 1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cp "$DIST/quillbox" "$DIST/samples/QUILB.DAT" "$DIST/samples/QUILB.NOT" "$WORK/" || fail "no distribution"
cd "$WORK" || exit 1

# The example lines: bold lines of the section, the escapes of - and ' undone.
examples=$(sed -n '/^\.SH BEISPIELE/,/^\.SH /p' "$DIST/quillbox.1" | sed -n 's/^\.B //p' | sed -e 's/\\-/-/g' -e "s/\\\\(aq/'/g")
[ -n "$examples" ] || fail "quillbox.1 has no examples"

standins='jq() { cat > /dev/null; }; lp() { cat > /dev/null; }; quillbox() { ./quillbox "$@"; }'
count=0
while IFS= read -r example; do
    count=$((count + 1))
    LC_ALL=C.UTF-8 bash -o pipefail -c "$standins; $example" > out.txt 2> err.txt
    status=$?
    [ "$status" -eq 0 ] || fail "example \"$example\" ended with $status: $(cat err.txt)"
    [ -s err.txt ] && fail "example \"$example\" wrote to standard error: $(cat err.txt)"
done <<< "$examples"

# What the examples name as their output files is there.
[ -s kunden.csv ] || fail "the CSV examples wrote no kunden.csv"
[ "$(head -c 3 kunden.csv | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "kunden.csv of the Excel example has no byte order mark"
head -n 1 kunden.csv | grep -q '^.*Formular;Name/Firma;' || fail "kunden.csv of the Excel example is not separated by ;"
[ -s kunden.xlsx ] || fail "the spreadsheet example wrote no kunden.xlsx"
echo "$count examples ran"
