#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <exception>
#include <set>
#include <stdexcept>
#include <string>

#include "gui/application.h"
#include "gui/form.h"
#include "gui/scaling.h"
#include "gui_fixture.h"

namespace {

using gui::ControlClass;
using gui::ControlDesc;
using gui::FormDesc;

// ---- Scaling a description, no window involved

const std::array ScaledControls{
    ControlDesc{.Class = ControlClass::TLabel,
                .Name = "Big",
                .Id = 1,
                .Left = 80,
                .Top = 24,
                .Width = 737,
                .Height = 129,
                .Font = {.Height = -100}},
    ControlDesc{.Class = ControlClass::TLabel,
                .Name = "Small",
                .Id = 2,
                .Left = 8,
                .Top = 0,
                .Width = 3,
                .Height = 8,
                .Font = {.Height = -14}},
};
const FormDesc ScaledDesc{.Name = "Scaled",
                          .Caption = "",
                          .ClientWidth = 852,
                          .ClientHeight = 360,
                          .Font = {.Height = -13},
                          .PixelsPerInch = 120,
                          .TextHeight = 16,
                          .Controls = ScaledControls};

TEST(FormScaling, ScalesByMeasuredOverDesignedTextHeight) {
  struct Bounds {
    int left, top, width, height, font;
  };
  const struct {
    int dpi, textHeight, formFont, clientWidth, clientHeight;
    Bounds big, small;
  } cases[] = {
      // Same measure as designed: nothing changes, the fonts neither (-14 would
      // come back as -13 or -15 through points).
      {120, 16, -13, 852, 360, {80, 24, 737, 129, -100}, {8, 0, 3, 8, -14}},
      {96, 16, -10, 852, 360, {80, 24, 737, 129, -100}, {8, 0, 3, 8, -14}},
      // Smaller: 8 * 13/16 = 6.5 rounds away from zero; widths are edge minus edge.
      {96, 13, -10, 692, 293, {65, 20, 599, 104, -81}, {7, 0, 2, 7, -12}},
      {120, 20, -13, 1065, 450, {100, 30, 921, 161, -125}, {10, 0, 4, 10, -17}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "dpi " << c.dpi << ", text height " << c.textHeight);
    EXPECT_EQ(gui::FormFontAt(ScaledDesc, c.dpi).Height, c.formFont);
    const gui::ScaledForm scaled = gui::ScaleForm(ScaledDesc, c.dpi, c.textHeight);
    EXPECT_EQ(scaled.ClientWidth, c.clientWidth);
    EXPECT_EQ(scaled.ClientHeight, c.clientHeight);
    ASSERT_EQ(scaled.Controls.size(), 2u);
    for (const auto& [control, want] :
         {std::pair{scaled.Controls[0], c.big}, std::pair{scaled.Controls[1], c.small}}) {
      SCOPED_TRACE(control.Name);
      EXPECT_EQ(control.Left, want.left);
      EXPECT_EQ(control.Top, want.top);
      EXPECT_EQ(control.Width, want.width);
      EXPECT_EQ(control.Height, want.height);
      EXPECT_EQ(control.Font.Height, want.font);
    }
    EXPECT_EQ(scaled.Controls[1].Id, 2);
  }
}

// ---- Building a form all or nothing

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM windows) noexcept {
  try {
    reinterpret_cast<std::set<HWND>*>(windows)->insert(hwnd);
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

std::set<HWND> ThreadWindows() {
  std::set<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

class TTestForm : public gui::TForm {
 public:
  explicit TTestForm(const FormDesc& desc);
  void Clicked(gui::TObject*) {}
};
const gui::HandlerEntry TestHandlers[] = {
    {"Clicked", static_cast<gui::TNotifyEvent>(&TTestForm::Clicked)},
};
TTestForm::TTestForm(const FormDesc& desc) : TForm(desc, TestHandlers) {}

// A button after an edit field, so that a child window exists when binding fails.
constexpr ControlDesc Edit{.Class = ControlClass::TEdit,
                           .Name = "Edit",
                           .Id = 11,
                           .Width = 50,
                           .Height = 20,
                           .TabOrder = 0};
const std::array UnknownClick{Edit, ControlDesc{.Class = ControlClass::TButton,
                                                .Name = "Button",
                                                .Id = 12,
                                                .Top = 30,
                                                .Width = 50,
                                                .Height = 20,
                                                .TabOrder = 1,
                                                .OnClick = "Missing"}};
const std::array KnownClick{Edit, ControlDesc{.Class = ControlClass::TButton,
                                              .Name = "Button",
                                              .Id = 12,
                                              .Top = 30,
                                              .Width = 50,
                                              .Height = 20,
                                              .TabOrder = 1,
                                              .OnClick = "Clicked"}};

TEST(FormBuilding, AFormThatCannotBeBuiltLeavesNoWindowAndTheErrorBoxWorks) {
  const struct {
    FormDesc desc;
    const wchar_t* message;
  } cases[] = {
      {{.Name = "Broken",
        .Caption = "",
        .ClientWidth = 100,
        .ClientHeight = 60,
        .Controls = UnknownClick},
       L"The form Broken has no handler Missing."},
      {{.Name = "Late",
        .Caption = "",
        .ClientWidth = 100,
        .ClientHeight = 60,
        .OnCreate = "Missing",
        .Controls = KnownClick},
       L"The form Late has no handler Missing."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.desc.Name);
    const std::set<HWND> before = ThreadWindows();
    BoxWatcher watcher;
    try {
      TTestForm form(c.desc);
      ADD_FAILURE() << "the form was built";
    } catch (...) {
      // What the application does with it: the error box, whose modal loop
      // sends messages to every window of the thread.
      gui::Application.HandleException();
    }
    const std::vector<BoxSeen>& seen = watcher.Wait();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, c.message);
    EXPECT_EQ(ThreadWindows(), before);
    for (HWND hwnd : before) SendMessageW(hwnd, WM_NULL, 0, 0);
    gui::Application.ProcessMessages();
  }
}

TEST(FormBuilding, AFormThatCanBeBuiltHasItsWindowUntilItEnds) {
  const std::set<HWND> before = ThreadWindows();
  HWND window = nullptr;
  {
    TTestForm form({.Name = "Good",
                    .Caption = "",
                    .ClientWidth = 100,
                    .ClientHeight = 60,
                    .Controls = KnownClick});
    window = form.Handle();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_TRUE(IsWindow(GetDlgItem(window, 12)));
    EXPECT_EQ(ThreadWindows().size(), before.size() + 1);
  }
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(ThreadWindows(), before);
}

// The moves a window of this thread is told of.
HWND watched = nullptr;
int moves = 0;
LRESULT CALLBACK CountMoves(int code, WPARAM wp, LPARAM lp) {
  const auto& call = *reinterpret_cast<const CWPSTRUCT*>(lp);
  if (code == HC_ACTION && call.hwnd == watched && call.message == WM_WINDOWPOSCHANGED) ++moves;
  return CallNextHookEx(nullptr, code, wp, lp);
}

// What the creation handler sets, the form reads back at once and the window
// takes in one move when the handler is done, or has failed.
TEST(FormBuilding, TheCreationHandlersPlaceIsTheWindowsInOneMove) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "the handler fails" : "the handler ends");
    TTestForm form({.Name = "Placed",
                    .Caption = "",
                    .ClientWidth = 100,
                    .ClientHeight = 60,
                    .Controls = KnownClick});
    RECT seen{};
    form.OnCreate = [&] {
      form.SetWidth(300);
      form.SetHeight(200);
      form.SetTop(40);
      form.SetLeft(form.Width() / 2);
      seen = form.WindowRect();
      if (fails) throw std::runtime_error("no lists");
    };
    watched = form.Handle();
    moves = 0;
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, CountMoves, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(hook);
    EXPECT_EQ(fails, [&] {
      try {
        form.DoCreate();
        return false;
      } catch (const std::runtime_error&) {
        return true;
      }
    }());
    UnhookWindowsHookEx(hook);
    const RECT wanted{150, 40, 450, 240};
    EXPECT_TRUE(EqualRect(&seen, &wanted));
    RECT window;
    GetWindowRect(form.Handle(), &window);
    EXPECT_TRUE(EqualRect(&window, &wanted));
    EXPECT_EQ(moves, 1);
    // Afterwards the window moves at once.
    form.SetLeft(10);
    GetWindowRect(form.Handle(), &window);
    EXPECT_EQ(window.left, 10);
  }
}

TEST(FormBuilding, AControlIsTakenByNameAsItsOwnClassOnly) {
  TTestForm form({.Name = "Good",
                  .Caption = "",
                  .ClientWidth = 100,
                  .ClientHeight = 60,
                  .Controls = KnownClick});
  EXPECT_EQ(form.Control<gui::TEdit>("Edit")->Handle(), GetDlgItem(form.Handle(), 11));
  EXPECT_EQ(form.Control<gui::TControl>("Button")->Handle(), GetDlgItem(form.Handle(), 12));
  // The application knows it, through its window and its controls'.
  EXPECT_EQ(gui::Application.FindForm(GetDlgItem(form.Handle(), 12)), &form);
  const struct {
    const char* name;
    gui::TControl* (*take)(const TTestForm& form);
    const char* message;
  } wrong[] = {
      {"Edit", [](const TTestForm& f) -> gui::TControl* { return f.Control<gui::TButton>("Edit"); },
       "The control Edit of the form Good is of another class"},
      {"Button",
       [](const TTestForm& f) -> gui::TControl* { return f.Control<gui::TLabel>("Button"); },
       "The control Button of the form Good is of another class"},
      {"Nothing",
       [](const TTestForm& f) -> gui::TControl* { return f.Control<gui::TEdit>("Nothing"); },
       "The form Good has no control Nothing"},
  };
  for (const auto& w : wrong) {
    SCOPED_TRACE(w.name);
    try {
      w.take(form);
      ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), w.message);
    }
  }
}

}  // namespace
