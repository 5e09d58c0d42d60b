# "package": the zip a teacher unpacks and runs. The drill looks for its lists
# in the folder it is started from, so the programs, the lists and the ready
# lists lie in one folder. Only one file there reads "zhishi-lists" with the
# extensions hidden, the window program: its console twin, for cmd, lies in a
# folder of its own. The zip is written by a script of ours: its names must
# read right in every unpacking program, Windows' own among them (see the script).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ZHISHI_PACKAGE_NAME zhishi-${PROJECT_VERSION})
set(ZHISHI_PACKAGE_FILE ${CMAKE_BINARY_DIR}/${ZHISHI_PACKAGE_NAME}-win64.zip)
set(ZHISHI_CONSOLE_FOLDER "${CMAKE_BINARY_DIR}/package-console/Командная строка")
add_custom_command(OUTPUT "${ZHISHI_CONSOLE_FOLDER}/zhishi-lists.com"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${ZHISHI_CONSOLE_FOLDER}"
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:zhishi-lists-console> "${ZHISHI_CONSOLE_FOLDER}/"
  DEPENDS zhishi-lists-console
  VERBATIM)
# Built with the programs: the package's tests read the folder as it ships.
add_custom_target(package_console_folder ALL DEPENDS "${ZHISHI_CONSOLE_FOLDER}/zhishi-lists.com")
set(ZHISHI_PACKAGE_FILES
    $<TARGET_FILE:zhishi> $<TARGET_FILE:zhishi-lists>
    ${PROJECT_SOURCE_DIR}/data/in1.txt ${PROJECT_SOURCE_DIR}/data/in2.txt
    ${PROJECT_SOURCE_DIR}/data/words.txt ${PROJECT_SOURCE_DIR}/packaging/readme-ru.txt
    ${PROJECT_SOURCE_DIR}/packaging/dictionary-licence.txt
    "${PROJECT_SOURCE_DIR}/data/Готовые списки" "${ZHISHI_CONSOLE_FOLDER}")
add_custom_target(package
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/package-zip.py ${ZHISHI_PACKAGE_FILE}
          ${ZHISHI_PACKAGE_NAME} --strip ${CMAKE_STRIP} ${ZHISHI_PACKAGE_FILES}
  DEPENDS zhishi zhishi-lists package_console_folder
  COMMENT "Packing ${ZHISHI_PACKAGE_FILE}"
  VERBATIM)
