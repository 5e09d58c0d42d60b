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
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${NAME}
                WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${STAGE})
