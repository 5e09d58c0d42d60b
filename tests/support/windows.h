#pragma once

// Reaching windows as a user or a second program would: finding them, reading
// them, and the key messages the keyboard would send.
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

namespace testing_support {

// Polls until the condition holds; false if it still does not after ms.
bool WaitFor(const std::function<bool()>& condition, int ms = 10000);

// Dispatches this thread's messages until done is set: a modal loop (a
// message box's) that runs on this thread keeps being served meanwhile.
void ServeMessagesUntil(const std::atomic<bool>& done);

// A window's text, asked with a time-out, so that a hung window cannot hang the test.
std::wstring Text(HWND hwnd);

// A visible top-level window of the process (any process when pid is 0) by
// class and, if given, caption.
HWND FindVisible(DWORD pid, const wchar_t* cls, const wchar_t* caption = nullptr);

// The visible child windows of a class (a Button, say), counted.
int CountChildren(HWND parent, const wchar_t* cls);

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

}  // namespace testing_support
