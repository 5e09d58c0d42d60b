#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command.h"
#include "gui/application.h"
#include "lists_form.h"

namespace {

std::string ToUtf8(const wchar_t* wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
  text.pop_back();  // the terminating zero
  return text;
}

std::wstring ToWide(const std::string& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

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
    const std::wstring wide = ToWide(text);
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
// their exit codes; a console that Windows opened for this process alone (a
// double click in Explorer) is let go before the window shows.
int RunWindow() {
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) == 1) {
    if (HWND console = GetConsoleWindow()) ShowWindow(console, SW_HIDE);
    FreeConsole();
  }
  gui::Application.Initialize();
  gui::Application.CreateForm(ListsForm);
  gui::Application.Run();
  gui::Application.DestroyForms();
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc <= 1) return RunWindow();
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(ToUtf8(argv[i]));
  lists::CommandOutput output;
  const int code = lists::RunCommand(args, output);
  Write(STD_OUTPUT_HANDLE, output.out);
  Write(STD_ERROR_HANDLE, output.err);
  return code;
}
