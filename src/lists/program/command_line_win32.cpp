#include "lists/program/command_line_win32.h"

#include <algorithm>
#include <vector>

#include "lists/program/command.h"
#include "rtl/utf16.h"

namespace lists::program {

void Print(DWORD which, const std::string& utf8) {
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

int RunCommandLine(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(rtl::WideToUtf8(argv[i]));
  lists::program::CommandOutput output;
  const int code = lists::program::RunCommand(args, output);
  Print(STD_OUTPUT_HANDLE, output.out);
  Print(STD_ERROR_HANDLE, output.err);
  return code;
}

}  // namespace lists::program
