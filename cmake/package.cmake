# "package": the zip a teacher unpacks and runs. Everything lies in one folder,
# since the drill looks for its lists in the folder it is started from. The zip
# is written by a script of ours: its names must read right in every unpacking
# program, Windows' own among them (see the script).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ZHISHI_PACKAGE_NAME zhishi-${PROJECT_VERSION})
set(ZHISHI_PACKAGE_FILE ${CMAKE_BINARY_DIR}/${ZHISHI_PACKAGE_NAME}-win64.zip)
set(ZHISHI_PACKAGE_FILES
    $<TARGET_FILE:zhishi> $<TARGET_FILE:zhishi-lists> $<TARGET_FILE:zhishi-lists-console>
    ${PROJECT_SOURCE_DIR}/data/in1.txt ${PROJECT_SOURCE_DIR}/data/in2.txt
    ${PROJECT_SOURCE_DIR}/data/words.txt ${PROJECT_SOURCE_DIR}/packaging/readme-ru.txt
    ${PROJECT_SOURCE_DIR}/packaging/dictionary-licence.txt
    "${PROJECT_SOURCE_DIR}/data/Готовые списки")
add_custom_target(package
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/package-zip.py ${ZHISHI_PACKAGE_FILE}
          ${ZHISHI_PACKAGE_NAME} --strip ${CMAKE_STRIP} ${ZHISHI_PACKAGE_FILES}
  DEPENDS zhishi zhishi-lists zhishi-lists-console
  COMMENT "Packing ${ZHISHI_PACKAGE_FILE}"
  VERBATIM)
