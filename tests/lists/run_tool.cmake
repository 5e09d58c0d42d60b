# cmake -DTOOLS=a;b [-DEMULATOR=...] -DDATA=<data folder> -DWORK=<scratch folder> -P run_tool.cmake
foreach(tool ${TOOLS})
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})

  execute_process(COMMAND ${EMULATOR} ${tool} make ${DATA}/words.txt ${WORK}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # Not a warning either: every word is in the dictionary.
  if(NOT code EQUAL 0 OR NOT out MATCHES "^Записаны [^\n]*: 129 слов\r?\n$")
    message(FATAL_ERROR "${tool} make: exit ${code}\n${out}${err}")
  endif()
  foreach(name in1.txt in2.txt)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${DATA}/${name}
                    RESULT_VARIABLE differs)
    if(differs)
      message(FATAL_ERROR "${name} made by ${tool} from words.txt differs from the one in ${DATA}")
    endif()
  endforeach()

  execute_process(COMMAND ${EMULATOR} ${tool} check ${DATA}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR NOT out MATCHES "^Проверено 129 пар слов: ошибок нет\r?\n$")
    message(FATAL_ERROR "${tool} check: exit ${code}\n${out}${err}")
  endif()
  message(STATUS "${tool}: ${out}")
endforeach()
file(REMOVE_RECURSE ${WORK})
