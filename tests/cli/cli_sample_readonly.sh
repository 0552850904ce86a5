#!/bin/bash
# The built program's --print, --search and --check on the distribution's
# sample form file and on a damaged copy of it (a length byte beyond its
# field, a piece of a form at the end): the exit statuses, standard output
# that is UTF-8 and holds the sample's umlauts, and nothing written beside
# the files but the copy --check --repair makes. The program and the
# files are copied to a directory of their own (the notes file lies beside
# the form file, which lies beside the program as in the distribution);
# the outputs go to another one.
#
# Usage: cli_sample_readonly.sh <distribution directory>
set -u
DIST=$(cd "$1" && pwd) || exit 1
# The samples as the build makes them; the copies at the top level are the
# user's to change.
SAMPLES=$DIST/samples
WORK=$(mktemp -d)
OUT=$(mktemp -d)
trap 'rm -rf "$WORK" "$OUT"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cp "$DIST/quillbox" "$SAMPLES/QUILB.DAT" "$SAMPLES/QUILB.NOT" "$WORK/" || fail "no distribution"
cd "$WORK" || exit 1
cp QUILB.DAT KAPUTT.DAT
printf '\377' | dd of=KAPUTT.DAT bs=1 seek=2167 conv=notrunc status=none  # form 2's name length
printf 'Rest' >> KAPUTT.DAT

# Every file of the directory with its contents' checksum.
snapshot() { (cd "$WORK" && find . -mindepth 1 -printf '%p\n' | sort && sha256sum -- *); }
before=$(snapshot)

n=0
# run STATUS ARGS...: runs the program, checks its exit status and that
# what it wrote to standard output is UTF-8; the output stays in $OUT/<n>.out.
run() {
    local want=$1
    shift
    n=$((n + 1))
    ./quillbox "$@" > "$OUT/$n.out" 2> "$OUT/$n.err" < /dev/null
    local got=$?
    [ "$got" -eq "$want" ] || fail "quillbox $* ended with $got, not $want: $(cat "$OUT/$n.err")"
    iconv -f UTF-8 -t UTF-8 "$OUT/$n.out" > /dev/null 2>&1 || fail "quillbox $* wrote no UTF-8"
}
out() { cat "$OUT/$n.out"; }
err() { cat "$OUT/$n.err"; }

run 0 --print=3 QUILB.DAT
out | grep -q "Bäckerei Mühlbauer" || fail "--print=3 shows no Bäckerei Mühlbauer"
run 0 --print=3 --irq QUILB.DAT
run 2 --print=11 QUILB.DAT
[ -s "$OUT/$n.out" ] && fail "--print=11 wrote to standard output"
run 0 --print=10 KAPUTT.DAT
err | grep -q "unvollständigen Formular (4 Byte)" || fail "--print on the damaged copy said nothing of its end"

run 0 --search=mühlbauer QUILB.DAT
[ "$(out)" = "$(printf '3\tBäckerei Mühlbauer')" ] || fail "--search=mühlbauer listed: $(out)"
run 0 --search=GMBH QUILB.DAT
[ "$(out | wc -l)" -ge 2 ] || fail "--search=GMBH listed fewer than two forms"
run 1 --search=Zyxwvu QUILB.DAT
[ -s "$OUT/$n.out" ] && fail "a search without hits wrote to standard output"
run 0 --search=mühlbauer KAPUTT.DAT
run 2 --search=x FEHLT.DAT

run 0 --check QUILB.DAT
out | grep -q "Ergebnis: in Ordnung." || fail "--check of the sample: $(out)"
run 1 --check KAPUTT.DAT
out | grep -q "Formular 2, Feld Name: Längenbyte 255" || fail "--check missed the length byte: $(out)"
out | grep -q "unvollständigen Formular (4 Byte hinter Formular 10)" || fail "--check missed the piece: $(out)"
run 2 --check FEHLT.DAT

run 0 --version
grep -qx 'quillbox [0-9.]*' "$OUT/$n.out" || fail "--version said: $(out)"
# The manual page beside the program names every option the usage names.
run 0 --help
for option in $(grep -o -- '--[a-z]*' "$OUT/$n.out" | sort -u); do
  grep -qF -- "$(sed 's/-/\\-/g' <<< "$option")" "$DIST/quillbox.1" || fail "quillbox.1 does not name $option"
done
run 0 --print=1-3 QUILB.DAT
[ "$(tr -cd '\f' < "$OUT/$n.out" | wc -c)" -eq 2 ] || fail "--print=1-3 has no two form feeds"

# A pipe into standard input is read to its end.
n=$((n + 1))
cat QUILB.DAT | ./quillbox --check - > "$OUT/$n.out" 2> "$OUT/$n.err" || fail "--check of a pipe: $(err)"
out | grep -q "Standardeingabe: 10 Formulare, 21670 Byte." || fail "--check of a pipe said: $(out)"
n=$((n + 1))
./quillbox --check /dev/zero > "$OUT/$n.out" 2> "$OUT/$n.err"
[ $? -eq 1 ] || fail "--check /dev/zero did not end with 1"
out | grep -q "in Ordnung" && fail "--check /dev/zero found a form file in order"

# In a one-byte locale the search key is typed in its set, the output stays UTF-8.
if locale -a 2>/dev/null | grep -qix 'de_DE.iso88591'; then
  n=$((n + 1))
  LC_ALL=de_DE.ISO-8859-1 ./quillbox --search="$(printf 'm\374hlbauer')" QUILB.DAT > "$OUT/$n.out" 2> "$OUT/$n.err" ||
    fail "--search in ISO-8859-1: $(err)"
  [ "$(out)" = "$(printf '3\tBäckerei Mühlbauer')" ] || fail "--search in ISO-8859-1 listed: $(out)"
fi

[ "$(snapshot)" = "$before" ] || fail "print, search or check changed or left a file: $(diff <(echo "$before") <(snapshot))"

run 1 --check --repair KAPUTT.DAT
out | grep -q "Reparierte Kopie geschrieben: KAPUTT-repariert.DAT" || fail "--repair said: $(out)"
[ "$(snapshot | grep -v 'KAPUTT-repariert.DAT$')" = "$before" ] || fail "--repair changed more than its copy"
run 0 --check KAPUTT-repariert.DAT
[ "$(stat -c %s KAPUTT-repariert.DAT)" -eq "$(stat -c %s QUILB.DAT)" ] || fail "the repaired copy is not 10 forms"
echo "ok"
