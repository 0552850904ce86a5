#!/bin/bash
# A rebuild never replaces the user's data: a small build tree that makes
# its samples with the project's own rule (cmake/QbSamples.cmake) from a
# source, as the real tree makes QUILB.DAT and the lists. After the first
# build the samples are in the distribution directory; a form file the user
# changed there (here in another letter case too) stays as it is through a
# rebuild after its source changed, while the samples folder gets the new
# sample; a sample the user never had (or removed) is put in again. The
# sample notes go in only together with the sample forms they belong to.
#
# Usage: dist_samples_test.sh <source directory> <cmake generator>
set -u

SOURCE=$(cd "$1" && pwd) || exit 1
GENERATOR=${2:-Ninja}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

mkdir -p "$WORK/src"
cat > "$WORK/src/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(SamplesTest NONE)
include("$SOURCE/cmake/QbSamples.cmake")
set(dist \${CMAKE_BINARY_DIR}/dist)
set(samples \${dist}/samples)
file(MAKE_DIRECTORY \${samples})
foreach(name FORMS.DAT FORMS.NOT LIST.VGB)
  add_custom_command(OUTPUT \${samples}/\${name}
    COMMAND \${CMAKE_COMMAND} -E copy \${CMAKE_SOURCE_DIR}/\${name}.txt \${samples}/\${name}
    DEPENDS \${CMAKE_SOURCE_DIR}/\${name}.txt VERBATIM)
endforeach()
qb_add_samples(samples SAMPLES_DIR \${samples} DIST_DIR \${dist} FILES FORMS.DAT FORMS.NOT LIST.VGB
  PAIRS FORMS.DAT:FORMS.NOT)
CMAKE
echo "sample forms 1" > "$WORK/src/FORMS.DAT.txt"
echo "sample notes 1" > "$WORK/src/FORMS.NOT.txt"
echo "sample list 1" > "$WORK/src/LIST.VGB.txt"

build() {
    cmake --build "$WORK/build" > "$WORK/build.log" 2>&1 || { cat "$WORK/build.log"; fail "the build failed"; }
}
# file | expected contents | what it is
expect() {
    if [[ ! -f $1 ]]; then
        fail "$3: $1 is missing"
    elif [[ $(cat "$1") != "$2" ]]; then
        fail "$3: $1 holds '$(cat "$1")', not '$2'"
    fi
}

cmake -S "$WORK/src" -B "$WORK/build" -G "$GENERATOR" > "$WORK/configure.log" 2>&1 ||
    { cat "$WORK/configure.log"; echo "FAIL: cannot configure"; exit 1; }
build
DIST="$WORK/build/dist"
expect "$DIST/FORMS.DAT" "sample forms 1" "first build"
expect "$DIST/FORMS.NOT" "sample notes 1" "first build"
expect "$DIST/LIST.VGB" "sample list 1" "first build"

# The user works: a changed form file, and the list saved in small letters
# in place of the sample.
echo "the user's forms" > "$DIST/FORMS.DAT"
rm "$DIST/LIST.VGB"
echo "the user's list" > "$DIST/list.vgb"
# Edited yesterday: a copy that skips files of the same time stamp would
# not show a rule that overwrites them.
touch -d yesterday "$DIST/FORMS.DAT" "$DIST/list.vgb"
# A source changes (a pull), and the tree is built again.
echo "sample forms 2" > "$WORK/src/FORMS.DAT.txt"
echo "sample list 2" > "$WORK/src/LIST.VGB.txt"
build
expect "$DIST/FORMS.DAT" "the user's forms" "rebuild after a change"
expect "$DIST/list.vgb" "the user's list" "rebuild after a change"
[[ ! -e $DIST/LIST.VGB ]] || fail "a sample was put beside the user's list of another letter case"
expect "$DIST/samples/FORMS.DAT" "sample forms 2" "the samples folder"
expect "$DIST/samples/LIST.VGB" "sample list 2" "the samples folder"

# Configured again (a changed CMakeLists, a new option): still kept.
cmake "$WORK/build" > "$WORK/configure.log" 2>&1 || fail "cannot configure again"
build
expect "$DIST/FORMS.DAT" "the user's forms" "after configuring again"

# The user's forms have no notes: the sample notes are not put beside
# them, where the program would take them for their notes.
rm "$DIST/FORMS.NOT"
build
[[ ! -e $DIST/FORMS.NOT ]] || fail "the sample notes were put beside the user's forms"

# A sample the user has none of comes back, the forms with their notes.
rm "$DIST/FORMS.DAT"
build
expect "$DIST/FORMS.DAT" "sample forms 2" "a missing sample"
expect "$DIST/FORMS.NOT" "sample notes 1" "the notes of a missing sample"

# The user's notes without the forms (a form file of that name elsewhere,
# as DOS kept them): no sample forms come beside them.
echo "the user's notes" > "$DIST/FORMS.NOT"
rm "$DIST/FORMS.DAT"
build
[[ ! -e $DIST/FORMS.DAT ]] || fail "the sample forms were put beside the user's notes"
expect "$DIST/FORMS.NOT" "the user's notes" "the user's notes"

[[ $failed -eq 0 ]] && echo "ok: the user's files outlived every rebuild"
exit $failed
