#pragma once

#include <windows.h>

#include <string>

namespace lists::program {

// UTF-8 text to a standard handle: UTF-16 to a console, whatever its code
// page, UTF-8 to a file or a pipe. A handle that leads nowhere takes nothing.
void Print(DWORD which, const std::string& utf8);

// The command named by argv[1...], its answer printed to the standard output
// and error; its exit code.
int RunCommandLine(int argc, wchar_t** argv);

}  // namespace lists::program
