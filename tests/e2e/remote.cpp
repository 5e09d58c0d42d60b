#include "remote.h"

#include <chrono>

bool WaitFor(const std::function<bool()>& condition, int ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    Sleep(20);
  }
  return condition();
}

std::wstring Text(HWND hwnd) {
  wchar_t buffer[512];
  DWORD_PTR n = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer), SMTO_BLOCK,
                           5000, &n))
    return L"";
  buffer[511] = L'\0';
  return std::wstring(buffer, n < 512 ? static_cast<size_t>(n) : 0);
}

namespace {

struct Search {
  DWORD pid;
  const wchar_t* cls;
  const wchar_t* caption;
  HWND hwnd;
};

BOOL CALLBACK Match(HWND hwnd, LPARAM lp) noexcept {
  auto* s = reinterpret_cast<Search*>(lp);
  DWORD pid = 0;
  wchar_t cls[64];
  GetWindowThreadProcessId(hwnd, &pid);
  if ((s->pid && pid != s->pid) || !IsWindowVisible(hwnd) || !GetClassNameW(hwnd, cls, 64) ||
      lstrcmpW(cls, s->cls) != 0)
    return TRUE;
  try {
    if (s->caption && Text(hwnd) != s->caption) return TRUE;
  } catch (...) {
    return FALSE;  // out of memory: found nothing
  }
  s->hwnd = hwnd;
  return FALSE;
}

}  // namespace

HWND FindVisible(DWORD pid, const wchar_t* cls, const wchar_t* caption) {
  Search search{pid, cls, caption, nullptr};
  EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
  return search.hwnd;
}

int CountColour(HWND hwnd, RECT r, COLORREF colour) {
  HDC dc = GetDC(hwnd);
  int n = 0;
  for (int y = r.top; y < r.bottom; y += 2)
    for (int x = r.left; x < r.right; x += 2)
      if (GetPixel(dc, x, y) == colour) ++n;
  ReleaseDC(hwnd, dc);
  return n;
}

void TypeAndEnter(HWND edit, const std::wstring& text) {
  for (wchar_t ch : text) PostMessageW(edit, WM_CHAR, ch, 1);
  WaitFor([&] { return Text(edit) == text; }, 5000);
  PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageW(edit, WM_KEYUP, VK_RETURN, 1 | (3u << 30));
  WaitFor([&] { return Text(edit).empty(); }, 5000);
}
