# The code a start, the demo and a walk over the desk run is placed together at the front of the
# library's text (Release builds, GNU ld). The kernel maps a library's code in 64 KB runs around
# each page it faults in, so code used here and there over the whole library would all become
# resident; gathered, it is a third of the text (the demo home's resident code 9.5 -> 2.7 MiB).
#
# The list (one function a line by every name it goes by, in the order the code first runs) is
# made by scripts/text-order from a run of the Release bundle. A function the list names that is
# gone is skipped, and code the list does not name goes after it as before, so a stale list costs
# memory, never correctness.
function(quandrel_text_order target list)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR NOT EXISTS ${list})
    return()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  file(STRINGS ${list} lines REGEX "^[A-Za-z_]")
  set(rules "")
  foreach(line IN LISTS lines)
    # One function a line, by each of its names: the section is named after one of them.
    string(REPLACE " " ";" names "${line}")
    set(sections "")
    foreach(name IN LISTS names)
      if(NOT name MATCHES "^[A-Za-z0-9_.]+$")
        continue()
      endif()
      if(name MATCHES "^(.+)\\.cold$")
        # The rarely taken part the compiler split off lives with the other cold code.
        string(APPEND sections " .text.unlikely.${CMAKE_MATCH_1}")
      elseif(name MATCHES "^_GLOBAL__sub_I")
        string(APPEND sections " .text.startup.${name}")
      else()
        string(APPEND sections " .text.${name}")
      endif()
    endforeach()
    if(sections)
      string(APPEND rules "    *(${sections})\n")
    endif()
  endforeach()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_text_order.ld)
  # INSERT keeps the linker's own script and only puts this section in front of its .text.
  file(WRITE ${script}.new "SECTIONS\n{\n  .text.ordered :\n  {\n${rules}  }\n}\nINSERT BEFORE .text;\n")
  file(COPY_FILE ${script}.new ${script} ONLY_IF_DIFFERENT)
  file(REMOVE ${script}.new)
  target_link_options(${target} PRIVATE -Wl,-T,${script})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()
