#pragma once

// Windows only: where the running program's file is.
#include <string>

namespace rtl {

// The full path of the running program's file, however long.
std::wstring ProgramPath();

}  // namespace rtl
