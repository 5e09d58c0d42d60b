# Cross-compiles for 64-bit Windows with the posix-threads flavour of mingw-w64,
# which std::thread and GoogleTest need.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Without the cross tools CMake fails only after it has cached the host's ar,
# strip and the like and empty Release flags; the next configure, once the
# tools are there, would then succeed and every build be unoptimised. So they
# are looked for before anything is cached.
foreach(tool IN ITEMS ${CMAKE_C_COMPILER} ${CMAKE_CXX_COMPILER} ${CMAKE_RC_COMPILER})
  find_program(zhishi_tool ${tool} NO_CACHE)
  if(NOT zhishi_tool)
    message(FATAL_ERROR "${tool} is not installed: the mingw-w64 cross compiler is missing. "
                        "Run scripts/deps, which installs it and the rest the build needs, "
                        "then configure again.")
  endif()
  unset(zhishi_tool)
endforeach()

# A tree that such a failed start left behind keeps those tools and flags.
set(zhishi_poisoned "")
foreach(tool IN ITEMS CMAKE_AR CMAKE_STRIP)
  if(DEFINED CACHE{${tool}} AND NOT "$CACHE{${tool}}" MATCHES "x86_64-w64-mingw32-")
    list(APPEND zhishi_poisoned "${tool} is the host's $CACHE{${tool}}")
  endif()
endforeach()
if(DEFINED CACHE{CMAKE_CXX_FLAGS_RELEASE} AND "$CACHE{CMAKE_CXX_FLAGS_RELEASE}" STREQUAL "")
  list(APPEND zhishi_poisoned "CMAKE_CXX_FLAGS_RELEASE is empty")
endif()
if(zhishi_poisoned)
  list(JOIN zhishi_poisoned "; " zhishi_poisoned)
  message(FATAL_ERROR "${CMAKE_BINARY_DIR} was configured once without the mingw-w64 tools "
                      "(${zhishi_poisoned}) and would build without optimisation. Configure "
                      "it anew with --fresh (cmake --preset windows --fresh), or remove it.")
endif()
unset(zhishi_poisoned)
