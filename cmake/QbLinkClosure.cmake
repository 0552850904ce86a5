# Which libraries a target links, directly or through the libraries it
# links, read from the targets' LINK_LIBRARIES and INTERFACE_LINK_LIBRARIES
# while configuring; and a check that keeps the store and the command line
# clear of the views and the terminal.

# Puts into `out` every target that `target` reaches through its links.
function(qb_link_closure target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo current)
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(imported ${current} IMPORTED)
    if(imported)
      continue()
    endif()
    set(links "")
    get_target_property(direct ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS direct interface)
      # Private links of a static library are written $<LINK_ONLY:name>.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link AND TARGET ${link} AND NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND todo ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Stops the configuration when `target` reaches any of the targets after it.
function(qb_forbid_links target)
  qb_link_closure(${target} closure)
  foreach(forbidden IN LISTS ARGN)
    if(forbidden IN_LIST closure)
      message(FATAL_ERROR "${target} must not link ${forbidden} (it links: ${closure})")
    endif()
  endforeach()
endfunction()
