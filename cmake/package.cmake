# "package": the zip a teacher unpacks and runs. Everything lies in one folder,
# since the drill looks for its lists in the folder it is started from.
set(ZHISHI_PACKAGE_NAME zhishi-${PROJECT_VERSION})
set(ZHISHI_PACKAGE_FILE ${CMAKE_BINARY_DIR}/${ZHISHI_PACKAGE_NAME}-win64.zip)
set(ZHISHI_PACKAGE_FILES
    $<TARGET_FILE:zhishi> $<TARGET_FILE:zhishi-lists> ${PROJECT_SOURCE_DIR}/data/in1.txt
    ${PROJECT_SOURCE_DIR}/data/in2.txt ${PROJECT_SOURCE_DIR}/data/words.txt
    ${PROJECT_SOURCE_DIR}/packaging/readme-ru.txt
    ${PROJECT_SOURCE_DIR}/packaging/dictionary-licence.txt
    "${PROJECT_SOURCE_DIR}/data/Готовые списки")
add_custom_target(package
  COMMAND ${CMAKE_COMMAND} "-DFILES=${ZHISHI_PACKAGE_FILES}" -DNAME=${ZHISHI_PACKAGE_NAME}
          -DSTAGE=${CMAKE_BINARY_DIR}/package -DZIP=${ZHISHI_PACKAGE_FILE}
          -DSTRIP=${CMAKE_STRIP} -P ${PROJECT_SOURCE_DIR}/cmake/package-zip.cmake
  DEPENDS zhishi zhishi-lists
  COMMENT "Packing ${ZHISHI_PACKAGE_FILE}"
  VERBATIM)
