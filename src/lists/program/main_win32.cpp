#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lists/program/command.h"
#include "gui/application.h"
#include "lists/library/teacher_says.h"
#include "lists/window/lists_form.h"
#include "lists/window/lists_form_description.h"
#include "rtl/utf16.h"

namespace {

// A console shows UTF-16 whatever its code page; a file or a pipe gets UTF-8.
void Write(DWORD which, const std::string& utf8) {
  HANDLE handle = GetStdHandle(which);
  if (utf8.empty() || handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  std::string text;
  for (char c : utf8) {
    if (c == '\n') text.push_back('\r');
    text.push_back(c);
  }
  DWORD mode;
  if (GetConsoleMode(handle, &mode)) {
    const std::wstring wide = rtl::Utf8ToWide(text);
    std::size_t done = 0;
    while (done < wide.size()) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
      DWORD wrote = 0;
      if (!WriteConsoleW(handle, wide.data() + done, chunk, &wrote, nullptr) || wrote == 0) return;
      done += wrote;
    }
  } else {
    std::size_t done = 0;
    while (done < text.size()) {
      DWORD wrote = 0;
      if (!WriteFile(handle, text.data() + done, static_cast<DWORD>(text.size() - done), &wrote,
                     nullptr) ||
          wrote == 0)
        return;
      done += wrote;
    }
  }
}

// Started without arguments, the program is the teachers' window. It stays a
// console program, so that cmd and scripts wait for the commands and get
// their exit codes. The window lets its console go before it shows: one that
// Windows opened for this process alone (a double click in Explorer) would
// stay on the screen, and one it shares with cmd would end the program, words
// and all, on Ctrl+C, Ctrl+Break or its close box. cmd still waits for the
// process and gets its exit code.
int RunWindow() {
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) == 1) {
    if (HWND console = GetConsoleWindow()) ShowWindow(console, SW_HIDE);
  }
  FreeConsole();
  gui::Application.Initialize();
  gui::Application.SetErrorText(lists::ErrorBoxText);
  // The taskbar button and the error boxes read as the window does, in Russian.
  gui::Application.SetTitle(rtl::Utf8ToWide(TLISTSFORM.Caption));
  gui::Application.CreateForm(ListsForm);
  gui::Application.Run();
  gui::Application.DestroyForms();
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc <= 1) return RunWindow();
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(rtl::WideToUtf8(argv[i]));
  lists::CommandOutput output;
  const int code = lists::RunCommand(args, output);
  Write(STD_OUTPUT_HANDLE, output.out);
  Write(STD_ERROR_HANDLE, output.err);
  return code;
}
