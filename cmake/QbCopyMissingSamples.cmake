# Run by the build (cmake -P): copies each sample of SAMPLES_DIR named in
# NAMES (separated by commas) into DIST_DIR unless a file of that name, in
# any letter case, is there already: that one may hold the user's data and
# stays as it is.
cmake_minimum_required(VERSION 3.20)
string(REPLACE "," ";" names "${NAMES}")
file(GLOB present RELATIVE "${DIST_DIR}" "${DIST_DIR}/*")
set(present_upper)
foreach(entry IN LISTS present)
  string(TOUPPER "${entry}" upper)
  list(APPEND present_upper "${upper}")
endforeach()
foreach(name IN LISTS names)
  string(TOUPPER "${name}" upper)
  list(FIND present_upper "${upper}" at)
  if(at EQUAL -1)
    file(COPY "${SAMPLES_DIR}/${name}" DESTINATION "${DIST_DIR}")
    message(STATUS "Sample ${name} put into ${DIST_DIR}")
  endif()
endforeach()
