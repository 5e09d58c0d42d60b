# Fails when a source of a floor of the list library includes a header of a
# floor above it. Run by the build before the floor's library is compiled.
#   FLOOR    the folder under src/lists, e.g. words
#   BELOW    the floors it may include, separated by ;
#   SOURCES  its files, separated by ;
#   STAMP    the file written when all is well
cmake_policy(SET CMP0057 NEW)
set(allowed ${FLOOR} ${BELOW})
set(faults "")
foreach(source IN LISTS SOURCES)
  file(STRINGS "${source}" includes REGEX "^#include \"lists/")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "lists/([a-z_]+)/" _ "${line}")
    if(NOT CMAKE_MATCH_1 IN_LIST allowed)
      string(APPEND faults "\n  ${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "lists/${FLOOR} may include only lists/{${allowed}}:${faults}")
endif()
file(TOUCH "${STAMP}")
