# cmake -DFILES=a;b;... -DNAME=<folder in the zip> -DSTAGE=<scratch> -DZIP=<zip> [-DSTRIP=<strip>]
#       -P package-zip.cmake
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/${NAME})
file(COPY ${FILES} DESTINATION ${STAGE}/${NAME})
if(STRIP)
  file(GLOB programs ${STAGE}/${NAME}/*.exe)
  foreach(program ${programs})
    execute_process(COMMAND ${STRIP} --strip-all ${program} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
file(REMOVE ${ZIP})
# libarchive stores names in the locale's encoding: under C it refuses the
# Cyrillic ones, under UTF-8 it writes them with the zip's UTF-8 flag, which
# Explorer needs to show them right.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
                        ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${NAME}
                WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${STAGE})
