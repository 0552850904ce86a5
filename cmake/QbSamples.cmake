# The sample files of the distribution directory (forms, notes, default
# lists). The distribution directory is also where the program runs and
# keeps the user's own files under these very names, so the build never
# writes them there: each sample is built into a samples folder of its own
# (rebuilt whenever its source or its tool changes), and copied into the
# distribution directory only where no file of its name exists there, in
# any letter case, as the program finds its side files. The installer takes
# the samples from that folder.
#
#   qb_add_samples(<target> SAMPLES_DIR <dir> DIST_DIR <dir> FILES <name>...
#                  [PAIRS <forms>:<notes>...])
#
# A pair is a sample form file and the notes file that goes with it (the
# program finds a form file's notes beside it): the two are put in together
# or not at all, so neither do the user's forms get the sample notes nor the
# sample forms the user's notes.
#
# The caller adds the rule that makes each <SAMPLES_DIR>/<name>;
# <target> is built by default, brings the samples up to date and then
# copies those the distribution directory lacks.
set(QB_SAMPLES_COPY_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/QbCopyMissingSamples.cmake)

function(qb_add_samples target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SAMPLES_DIR;DIST_DIR" "FILES;PAIRS")
  set(outputs)
  foreach(name IN LISTS arg_FILES)
    list(APPEND outputs ${arg_SAMPLES_DIR}/${name})
  endforeach()
  string(REPLACE ";" "," names "${arg_FILES}")
  string(REPLACE ";" "," pairs "${arg_PAIRS}")
  add_custom_target(${target} ALL
    COMMAND ${CMAKE_COMMAND} -DSAMPLES_DIR=${arg_SAMPLES_DIR} -DDIST_DIR=${arg_DIST_DIR} -DNAMES=${names}
            -DPAIRS=${pairs} -P ${QB_SAMPLES_COPY_SCRIPT}
    DEPENDS ${outputs}
    VERBATIM)
endfunction()
