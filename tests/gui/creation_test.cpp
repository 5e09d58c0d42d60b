// The window class and the application window, when they cannot be made, fail
// as a form that cannot be built fails: an error box says why, and the
// program ends with exit code 1. Each case runs in a process of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include "gui/application.h"
#include "support/windows.h"

namespace {

using testing_support::CountChildren;
using testing_support::FindVisible;
using testing_support::Text;
using testing_support::WaitFor;

// Answers the first error box of this process, as a user would, and writes its
// text to stderr, where the test that started the process reads it.
void AnswerTheBox() {
  std::thread([] {
    HWND box = nullptr;
    if (!WaitFor([&] { return (box = FindVisible(GetCurrentProcessId(), L"#32770")) != nullptr; }))
      return;
    WaitFor([&] { return CountChildren(box, L"Button") > 0; });
    const std::wstring text = Text(GetDlgItem(box, 0xFFFF));
    std::fprintf(stderr, "box: %s\n", std::string(text.begin(), text.end()).c_str());
    std::fflush(stderr);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }).detach();
}

// Refuses every window of our class on this thread.
LRESULT CALLBACK RefuseOurWindows(int code, WPARAM wp, LPARAM lp) {
  wchar_t cls[32];
  if (code == HCBT_CREATEWND && GetClassNameW(reinterpret_cast<HWND>(wp), cls, 32) &&
      lstrcmpW(cls, L"ZhishiWindow") == 0)
    return 1;
  return CallNextHookEx(nullptr, code, wp, lp);
}

TEST(CreationDeathTest, AnApplicationWindowThatCannotBeCreatedIsReported) {
  EXPECT_EXIT(
      {
        SetWindowsHookExW(WH_CBT, RefuseOurWindows, nullptr, GetCurrentThreadId());
        AnswerTheBox();
        gui::Application.Initialize();
      },
      testing::ExitedWithCode(1), "box: The application window could not be created\\.");
}

TEST(CreationDeathTest, AWindowClassThatCannotBeRegisteredIsReported) {
  EXPECT_EXIT(
      {
        // Its name is taken already, by a class of another window procedure.
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZhishiWindow";
        if (!RegisterClassExW(&wc)) std::exit(2);
        AnswerTheBox();
        gui::Application.Initialize();
      },
      testing::ExitedWithCode(1), "box: The window class could not be registered\\.");
}

}  // namespace
