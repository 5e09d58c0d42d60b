// Drives a running Zhishi.exe for screenshots: zhishi-drive wait | question | mistakes | close.
//   wait      until the main window is up and painted
//   question  start a drill, answer two words, type a letter into the third
//   mistakes  finish the pass with wrong answers, so the rule window comes up
//   close     close the main window with its close box
#include <cstdio>
#include <string>

#include "remote.h"

int wmain(int argc, wchar_t** argv) {
  std::wstring command = argc > 1 ? argv[1] : L"wait";
  HWND main = nullptr;
  if (!WaitFor([&] { return (main = FindVisible(0, L"ZhishiWindow", MainCaption)); }, 20000)) {
    std::fprintf(stderr, "zhishi-drive: the main window did not come up\n");
    return 1;
  }
  HWND button2 = GetDlgItem(main, IdButton2), edit = GetDlgItem(main, IdEdit1);
  if (command == L"question") {
    PostMessageW(button2, BM_CLICK, 0, 0);
    WaitFor([&] { return Text(button2) == Check; });
    TypeAndEnter(edit, L"\u0438");
    TypeAndEnter(edit, L"\u0430");
    PostMessageW(edit, WM_CHAR, L'\u0443', 1);
  } else if (command == L"mistakes") {
    for (int i = 0; i < 12 && Text(button2) == Check; ++i) TypeAndEnter(edit, L"\u044b");
    WaitFor([&] { return FindVisible(0, L"ZhishiWindow", RuleCaption) != nullptr; });
  } else if (command == L"close") {
    PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
  }
  Sleep(500);  // let it paint
  return 0;
}
