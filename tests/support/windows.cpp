/*
 * Finds windows, reads them and sends them keys from outside, often across threads or processes,
 * and starts programs and collects their exit codes. Reads of text go through a time-limited send,
 * so a stuck window costs a few seconds and not the whole run. The searches share one Search
 * record, which the enumeration callbacks fill through their LPARAM. StartedProgram owns the
 * process it starts and ends it if it is still running.
 */
#include "support/windows.h"

#include <chrono>
#include <string>

namespace testing_support {

bool WaitFor(const std::function<bool()>& condition, int ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    Sleep(10);
  }
  // A last look after the deadline: the condition may have come true during the final sleep, and
  // with ms at 0 it is still asked once.
  return condition();
}

void ServeMessagesUntil(const std::atomic<bool>& done) {
  while (!done) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(5);
  }
}

bool Answers(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

std::wstring Text(HWND hwnd) {
  // A box's report runs to a few thousand letters.
  constexpr std::size_t kMost = 8192;
  std::wstring buffer(kMost, L'\0');
  DWORD_PTR n = 0;
  if (!hwnd || !SendMessageTimeoutW(hwnd, WM_GETTEXT, kMost,
                                    reinterpret_cast<LPARAM>(buffer.data()), SMTO_BLOCK, 5000, &n))
    return L"";
  // n is the count of letters without the closing null, at most 8191 for this buffer. A larger
  // answer is not believed and gives an empty text.
  buffer.resize(n < kMost ? static_cast<size_t>(n) : 0);
  return buffer;
}

namespace {

struct Search {
  DWORD pid;
  const wchar_t* cls;
  const wchar_t* caption;
  HWND hwnd;
  int count;
};

bool IsVisibleOfClass(HWND hwnd, const wchar_t* cls) {
  wchar_t name[64];
  return IsWindowVisible(hwnd) && GetClassNameW(hwnd, name, 64) && lstrcmpiW(name, cls) == 0;
}

// TRUE passes on to the next window, FALSE ends the enumeration with the first match in hwnd. No
// exception may pass through the system's code that calls this, hence the catch below.
BOOL CALLBACK MatchTopLevel(HWND hwnd, LPARAM lp) noexcept {
  auto* s = reinterpret_cast<Search*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if ((s->pid && pid != s->pid) || !IsVisibleOfClass(hwnd, s->cls)) return TRUE;
  // An application window is visible but empty, and may share a form's caption.
  RECT r{};
  if (!GetWindowRect(hwnd, &r) || r.right <= r.left || r.bottom <= r.top) return TRUE;
  try {
    // A caption also matches after a document's name: «words.txt — Списки…».
    if (s->caption) {
      const std::wstring text = Text(hwnd), tail = std::wstring(L" \u2014 ") + s->caption;
      // The text must be longer than the tail, so a dash and caption with no document name before
      // them do not match.
      if (text != s->caption && !(text.size() > tail.size() && text.ends_with(tail))) return TRUE;
    }
  } catch (...) {
    return FALSE;  // out of memory: found nothing
  }
  s->hwnd = hwnd;
  return FALSE;
}

BOOL CALLBACK CountChild(HWND hwnd, LPARAM lp) noexcept {
  auto* s = reinterpret_cast<Search*>(lp);
  if (IsVisibleOfClass(hwnd, s->cls)) ++s->count;
  return TRUE;
}

}  // namespace

HWND FindVisible(DWORD pid, const wchar_t* cls, const wchar_t* caption) {
  Search search{pid, cls, caption, nullptr, 0};
  EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.hwnd;
}

int CountChildren(HWND parent, const wchar_t* cls) {
  Search search{0, cls, nullptr, nullptr, 0};
  EnumChildWindows(parent, CountChild, reinterpret_cast<LPARAM>(&search));
  return search.count;
}

std::vector<std::wstring> SubclassedBySystem(HWND top) {
  // The enumeration gives only the windows below top, so top is put in by hand.
  std::vector<HWND> windows{top};
  EnumChildWindows(
      top,
      [](HWND child, LPARAM found) {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  std::vector<std::wstring> classes;
  for (HWND window : windows) {
    // comctl32 keeps its subclass record in this window property; a window without it is left out.
    if (!GetPropW(window, L"CC32SubclassInfo")) continue;
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    classes.push_back(name);
  }
  return classes;
}

int CountColour(HWND hwnd, RECT r, COLORREF colour) {
  HDC dc = GetDC(hwnd);
  if (!dc) return 0;
  int n = 0;
  // Steps of two both ways look at a quarter of the pixels: a 10 by 10 rectangle gives at most 25.
  // Compare the result with zero or with another count, not with an area.
  for (int y = r.top; y < r.bottom; y += 2)
    for (int x = r.left; x < r.right; x += 2)
      if (GetPixel(dc, x, y) == colour) ++n;
  ReleaseDC(hwnd, dc);
  return n;
}

LPARAM KeyLParam(UINT vk, KeyStroke stroke, bool alt) {
  constexpr LPARAM kOneRepeat = 1, kAltHeld = LPARAM{1} << 29;
  constexpr LPARAM kReleased = (LPARAM{1} << 30) | (LPARAM{1} << 31);
  // The scan code sits from bit 16 up. Enter, scan code 0x1C, gives 0x001C0001 when pressed and
  // 0xC01C0001 when released.
  LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
  return kOneRepeat | scan | (alt ? kAltHeld : 0) | (stroke == KeyStroke::Up ? kReleased : 0);
}

void PostKey(HWND target, UINT vk, bool alt) {
  PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, KeyLParam(vk, KeyStroke::Down, alt));
  PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, vk, KeyLParam(vk, KeyStroke::Up, alt));
}

std::filesystem::path HostPath(std::string_view utf8) {
  std::string path(utf8);
  // "/tmp/a" becomes "Z:/tmp/a", and make_preferred below turns the slashes: "Z:\tmp\a".
  if (path.starts_with('/')) path = "Z:" + path;
  std::wstring wide(
      MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(),
                      static_cast<int>(wide.size()));
  return std::filesystem::path(wide).make_preferred();
}

long ExitCode(HANDLE process, int ms) {
  // -1 also stands for a null handle or a failed wait, so a program that never started reads like
  // one that has not ended.
  if (!process || WaitForSingleObject(process, static_cast<DWORD>(ms)) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  if (!GetExitCodeProcess(process, &code)) return -1;
  return static_cast<long>(code);
}

StartedProgram::StartedProgram(const std::filesystem::path& exe,
                               const std::filesystem::path& folder, DWORD flags,
                               const std::wstring& arguments) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  // The quotes keep a path with spaces as one argument. The string must be a writable local, since
  // CreateProcessW may change the buffer it is given.
  std::wstring command = L"\"" + exe.wstring() + L"\"";
  if (!arguments.empty()) command += L" " + arguments;
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, flags, nullptr,
                      folder.c_str(), &si, &info_))
    return;
  // From here the two holders own the handles and info_ only repeats their values. When the start
  // fails they stay empty, and Started() is false.
  process_.reset(info_.hProcess);
  thread_.reset(info_.hThread);
}

StartedProgram::~StartedProgram() {
  // A wait of 0 only asks: WAIT_TIMEOUT means still running. This runs before the members go, so
  // the handle is still open.
  if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT)
    TerminateProcess(process_.get(), 99);
}

}  // namespace testing_support
