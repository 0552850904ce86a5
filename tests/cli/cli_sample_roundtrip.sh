#!/bin/bash
# The built program without a terminal, on the distribution's sample form
# file: --help, the CSV export read back by --import=csv into a new form
# file that is the sample byte for byte and exports to the same CSV, the
# JSON export, and the refusal to import over an existing file. The
# program and the sample are copied to a directory of their own; the form
# file imported into a directory below it gets its notes file beside it,
# not beside the program.
#
# Usage: cli_sample_roundtrip.sh <distribution directory>
set -u
DIST=$(cd "$1" && pwd) || exit 1
# The samples as the build makes them; the copies at the top level are the
# user's to change.
SAMPLES=$DIST/samples
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cp "$DIST/quillbox" "$SAMPLES/QUILB.DAT" "$SAMPLES/QUILB.NOT" "$WORK/" || fail "no distribution"
cd "$WORK" || exit 1

./quillbox --help > help.txt < /dev/null || fail "--help exit $?"
grep -q -- "--export=csv" help.txt || fail "--help names no --export"

./quillbox --export=csv QUILB.DAT > kunden.csv 2> export.err < /dev/null || fail "export exit $?"
[ -s export.err ] && fail "export said: $(cat export.err)"
mkdir neu || exit 1
./quillbox --import=csv kunden.csv neu/NEU.DAT 2> import.err < /dev/null || fail "import exit $?: $(cat import.err)"
cmp -s QUILB.DAT neu/NEU.DAT || fail "the imported form file differs from the sample"
[ -f neu/NEU.not ] || fail "no notes file beside the imported form file"
[ -e NEU.not ] && fail "a notes file beside the program"
./quillbox --export=csv neu/NEU.DAT > wieder.csv < /dev/null || fail "second export exit $?"
cmp -s kunden.csv wieder.csv || fail "the imported file exports to another CSV"

./quillbox --export=json QUILB.DAT > kunden.json < /dev/null || fail "json exit $?"
head -c 1 kunden.json | grep -q '\[' || fail "the JSON export is no array"

./quillbox --import=csv kunden.csv QUILB.DAT 2> /dev/null < /dev/null
[ $? -eq 2 ] || fail "an import over an existing file did not end with 2"
cmp -s QUILB.DAT "$SAMPLES/QUILB.DAT" || fail "the sample was changed"
echo "ok"
