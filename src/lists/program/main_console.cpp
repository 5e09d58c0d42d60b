// zhishi-lists.com, the console twin of the window program: cmd looks for
// .COM before .EXE (PATHEXT), so "zhishi-lists make" runs here, prints in
// cmd's console, and cmd waits for its exit code. The package keeps it in a
// folder of its own, below the window program's, so that the folder a teacher
// opens shows one "zhishi-lists". Without a command it opens the window
// program beside it, else the one in the folder above.
#include <windows.h>

#include <string>

#include "lists/files/files.h"
#include "lists/words/file_errors.h"
#include "lists/program/command.h"
#include "lists/program/command_line_win32.h"
#include "rtl/program_path.h"
#include "rtl/utf16.h"

namespace {

// The window program: this one's name with .exe for its extension, beside
// it, else in the folder above.
std::wstring WindowProgram() {
  std::wstring path = rtl::ProgramPath();
  const std::size_t dot = path.rfind(L'.');
  if (dot != std::wstring::npos && path.find_first_of(L"\\/", dot) == std::wstring::npos)
    path.resize(dot);
  path += L".exe";
  if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return path;
  const std::size_t name = path.find_last_of(L"\\/");
  const std::size_t folder = name == std::wstring::npos || name == 0
                                 ? std::wstring::npos
                                 : path.find_last_of(L"\\/", name - 1);
  if (folder == std::wstring::npos) return path;
  return path.substr(0, folder) + path.substr(name);
}

BOOL WINAPI KeepWaiting(DWORD) {
  return TRUE;
}

int OpenWindow() {
  const std::string program = rtl::WideToUtf8(WindowProgram());
  lists::files::StartedProgram window;
  // Not in this console, as a window program never is on Windows (Wine would
  // let a Ctrl+C there end it); a shortcut's "minimised" or "maximised" is
  // meant for the window.
  if (const int error = lists::files::StartProgram(
          program, {.folder = "", .detached = true, .passShowState = true}, &window)) {
    lists::program::Print(STD_ERROR_HANDLE,
                          "zhishi-lists: окно для списков не открылось: " + program + ": " +
                              lists::SystemErrorText(error) + "\n");
    return lists::program::kProblems;
  }
  // Double-clicked, this console is this program's alone: it closes at once
  // rather than stay on the screen beside the window.
  DWORD attached[2];
  if (GetConsoleProcessList(attached, 2) == 1) return 0;
  // From cmd, cmd waits for the window and gets its exit code. Ctrl+C or
  // Ctrl+Break there ends nothing: the window has no console to hear them.
  SetConsoleCtrlHandler(KeepWaiting, TRUE);
  return window.WaitForExit();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc <= 1) return OpenWindow();
  return lists::program::RunCommandLine(argc, argv);
}
