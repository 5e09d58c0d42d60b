#pragma once

// Reaching windows as a user or a second program would: finding them, reading
// them, and the key messages the keyboard would send.
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "rtl/win32_handle.h"

namespace testing_support {

// The teachers' window's caption, which tests outside its process find it by.
inline constexpr const wchar_t* kListsCaption =
    L"\u0421\u043f\u0438\u0441\u043a\u0438 \u0441\u043b\u043e\u0432 \u0434\u043b\u044f "
    L"\u0442\u0440\u0435\u043d\u0430\u0436\u0451\u0440\u0430";  // Списки слов для тренажёра

// Polls until the condition holds; false if it still does not after ms.
bool WaitFor(const std::function<bool()>& condition, int ms = 10000);

// Dispatches this thread's messages until done is set: a modal loop (a
// message box's) that runs on this thread keeps being served meanwhile.
void ServeMessagesUntil(const std::atomic<bool>& done);

// Returns once the window's thread has served a message sent now: whatever it
// was doing when asked is done (a dialog that answers is in its own loop);
// false when it did not answer within five seconds.
bool Answers(HWND window);

// A window's text, asked with a time-out, so that a hung window cannot hang the test.
std::wstring Text(HWND hwnd);

// A top-level window on the screen (visible and not empty: not an application
// window) of the process (any process when pid is 0) by class and, if given,
// caption.
HWND FindVisible(DWORD pid, const wchar_t* cls, const wchar_t* caption = nullptr);

// The visible child windows of a class (a Button, say), counted.
int CountChildren(HWND parent, const wchar_t* cls);

// The classes of a window and of its child windows that comctl32 subclasses
// (SetWindowSubclass, or a tip with TTF_SUBCLASS): under Wine every message
// to one of them costs a call to the server.
std::vector<std::wstring> SubclassedBySystem(HWND top);

// The pixels of one colour in a client-area rectangle, as the screen shows it (every second one).
int CountColour(HWND hwnd, RECT r, COLORREF colour);

// The lParam of a key message as the keyboard makes it: one repeat, the key's
// scan code, the context bit while Alt is held, the previous-state and
// transition bits on release.
enum class KeyStroke { Down, Up };
LPARAM KeyLParam(UINT vk, KeyStroke stroke, bool alt = false);

// A whole key press (down, then up) posted to a window; with Alt, as the
// system sends it then: WM_SYSKEYDOWN and WM_SYSKEYUP.
void PostKey(HWND target, UINT vk, bool alt = false);

// A file the build names by its POSIX path (UTF-8), as Wine reaches it:
// through drive Z:, which maps the Unix root. Other paths are kept.
std::filesystem::path HostPath(std::string_view utf8);

// The exit code of a process once it has ended, or -1 if it still runs after ms.
long ExitCode(HANDLE process, int ms);

// A program started by a test, with folder as its current directory; one still
// running when the object goes is ended, and its handles closed.
class StartedProgram {
 public:
  // flags as CreateProcessW takes them: CREATE_NEW_CONSOLE, say; arguments
  // follow the program's quoted name on its command line.
  StartedProgram(const std::filesystem::path& exe, const std::filesystem::path& folder,
                 DWORD flags = 0, const std::wstring& arguments = L"");
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  bool Started() const { return static_cast<bool>(process_); }
  // Its ids, and handles that stay this object's.
  const PROCESS_INFORMATION& Info() const { return info_; }
  DWORD Pid() const { return info_.dwProcessId; }
  long ExitCode(int ms) const { return testing_support::ExitCode(process_.get(), ms); }

 private:
  PROCESS_INFORMATION info_{};
  rtl::KernelHandle process_, thread_;
};

}  // namespace testing_support
