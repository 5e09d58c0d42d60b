// Pieces of the class library on their own: the error box's words, the
// dialogs' failures.
#include <windows.h>

#include <gtest/gtest.h>

#include <new>
#include <thread>

#include "gui/application.h"
#include "gui/dialogs.h"
#include "gui_fixture.h"

namespace {

std::string Shouted(std::exception_ptr error) {
  std::string text = gui::ExceptionMessage(error);
  text.append("!");
  return text;
}

// The drill's boxes keep the library's English; a program may give its own
// words, and going back to none restores the English.
TEST(ErrorBoxText, IsTheLibrarysUnlessTheProgramGivesItsOwn) {
  struct Case {
    gui::TApplication::ErrorTextFunction errorText;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {nullptr, L"Out of memory."}, {Shouted, L"Out of memory!"}, {nullptr, L"Out of memory."}};
  for (const Case& c : cases) {
    gui::Application.SetErrorText(c.errorText);
    BoxWatcher watcher;
    gui::Application.ReportException(std::make_exception_ptr(std::bad_alloc()));
    const std::vector<BoxSeen>& seen = watcher.Wait();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, c.shown);
  }
}

// A folder dialog that cannot be made (here: no COM on the calling thread)
// reports the failure; it must not pass for a cancel.
TEST(FolderDialog, AFailureIsNoCancel) {
  gui::DialogResult result{.Path = L"unchanged"};
  std::thread([&] { result = gui::FolderDialog({.Title = L"x"}); }).join();
  EXPECT_TRUE(result.Failed());
  EXPECT_EQ(result.Error, static_cast<long>(CO_E_NOTINITIALIZED));
  EXPECT_FALSE(result.Path);
}

}  // namespace
