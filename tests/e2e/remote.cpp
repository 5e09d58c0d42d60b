#include "remote.h"

void TypeAndEnter(HWND edit, const std::wstring& text) {
  for (wchar_t ch : text) PostMessageW(edit, WM_CHAR, ch, 1);
  WaitFor([&] { return Text(edit) == text; }, 5000);
  PostKey(edit, VK_RETURN);
  WaitFor([&] { return Text(edit).empty(); }, 5000);
}
