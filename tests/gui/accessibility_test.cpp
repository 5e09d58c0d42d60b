// What a screen reader reads of both windows in each state of the drill, and
// how they are drawn in high-contrast mode.
#include <oleacc.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "gui/graphics.h"
#include "gui_fixture.h"
#include "support/accessibility.h"

namespace {

using testing_support::ReadAccessible;
using testing_support::ReaderView;

const char* const Instruction = "Вставьте пропущенную букву и нажмите кнопку \"Проверить\"";
const char* const Rule = "жи-ши пиши с буквой и, ча-ща пиши с буквой а, чу-щу пиши с буквой у";

// One control as a screen reader should read it: its name (none: not read,
// for a hidden one), role, value, description, and whether it is shown.
struct Heard {
  int id;
  std::optional<std::wstring> name;
  long role;
  std::wstring value;
  std::wstring description;
  bool shown;
};

class ScreenReaderTest : public ProgramTest {
 protected:
  void SetUp() override { WriteTenWords(); }

  static void ExpectHeard(HWND form, const std::vector<Heard>& controls) {
    for (const Heard& c : controls) {
      SCOPED_TRACE(testing::Message() << "control " << c.id);
      HWND hwnd = GetDlgItem(form, c.id);
      ASSERT_TRUE(hwnd);
      const ReaderView view = ReadAccessible(hwnd);
      ASSERT_EQ(view.found, S_OK);
      if (c.name) {
        EXPECT_EQ(view.name, *c.name);
      }
      EXPECT_EQ(view.role, c.role);
      EXPECT_EQ(view.value, c.value);
      EXPECT_EQ(view.description, c.description);
      EXPECT_EQ(!view.invisible, c.shown);
    }
  }
  // The word on show, as the pupil reads it.
  static std::wstring Word() { return Form1->Label1->Caption(); }
  static std::vector<Heard> Buttons(const char* start) {
    return {{IdButton1, W("Выход"), ROLE_SYSTEM_PUSHBUTTON, L"", L"", true},
            {IdButton2, W(start), ROLE_SYSTEM_PUSHBUTTON, L"", L"", true},
            {IdButton3, W("Правило"), ROLE_SYSTEM_PUSHBUTTON, L"", L"", true},
            {IdLabel4, W("Тренажёр «Жи-ши», 2026"), ROLE_SYSTEM_STATICTEXT, L"", L"", true}};
  }
  static std::vector<Heard> With(std::vector<Heard> a, const std::vector<Heard>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

TEST_F(ScreenReaderTest, EveryControlInEveryStateOfTheDrill) {
  Start();
  {
    SCOPED_TRACE("start");
    ExpectHeard(
        Form1->Handle(),
        With(Buttons("Начать"), {{IdLabel1, L"", ROLE_SYSTEM_STATICTEXT, L"", L"", true},
                                 {IdLabel2, std::nullopt, ROLE_SYSTEM_STATICTEXT, L"", L"", false},
                                 {IdLabel3, std::nullopt, ROLE_SYSTEM_STATICTEXT, L"", L"", false},
                                 {IdEdit1, W(Instruction), ROLE_SYSTEM_TEXT, L"", L"", true}}));
  }
  Click(Form1->Button2);
  Type(W("и"));
  {
    SCOPED_TRACE("a word asked, a letter typed");
    ASSERT_NE(Word().find(L"..."), std::wstring::npos);
    ExpectHeard(Form1->Handle(),
                With(Buttons("Проверить"),
                     {{IdLabel1, Word(), ROLE_SYSTEM_STATICTEXT, L"", L"", true},
                      {IdLabel2, W(Instruction), ROLE_SYSTEM_STATICTEXT, L"", L"", true},
                      {IdLabel3, std::nullopt, ROLE_SYSTEM_STATICTEXT, L"", L"", false},
                      {IdEdit1, W(Instruction), ROLE_SYSTEM_TEXT, W("и"), Word(), true}}));
  }
  Form1->Edit1->SetText(L"");
  for (int q = 1; q <= 10; ++q) Answer(q == 3 || q == 7 ? L"\u044b" : RightAnswer());
  {
    SCOPED_TRACE("mistakes");
    ExpectHeard(
        Form1->Handle(),
        With(Buttons("Начать"),
             {{IdLabel1, Word(), ROLE_SYSTEM_STATICTEXT, L"", L"", true},
              {IdLabel2, std::nullopt, ROLE_SYSTEM_STATICTEXT, L"", L"", false},
              {IdLabel3, W("Вы допустили 2 ошибки"), ROLE_SYSTEM_STATICTEXT, L"", L"", true},
              {IdEdit1, W(Instruction), ROLE_SYSTEM_TEXT, L"", Word(), true}}));
    ExpectHeard(Form2->Handle(), {{IdImage1, W(Rule), ROLE_SYSTEM_GRAPHIC, L"", L"", true}});
  }
}

TEST_F(ScreenReaderTest, ASuccessIsReadAsTheSentenceShown) {
  Start();
  Click(Form1->Button2);
  for (int q = 1; q <= 10; ++q) Answer(RightAnswer());
  ExpectHeard(
      Form1->Handle(),
      With(Buttons("Проверить"),
           {{IdLabel2, std::nullopt, ROLE_SYSTEM_STATICTEXT, L"", L"", false},
            {IdLabel3, W("Вы успешно выполнили задание!"), ROLE_SYSTEM_STATICTEXT, L"", L"", true},
            {IdEdit1, W(Instruction), ROLE_SYSTEM_TEXT, L"", Word(), true}}));
}

TEST_F(ScreenReaderTest, AWordIsReadAsItIsShownWithoutItsMarks) {
  Start();
  Click(Form1->Button2);
  // No stand-in's letter is a key: the system's own mnemonics stay off a word.
  for (int id : {IdLabel1, IdLabel2, IdLabel3, IdLabel4}) {
    EXPECT_TRUE(GetWindowLongW(GetDlgItem(Form1->Handle(), id), GWL_STYLE) & SS_NOPREFIX) << id;
  }
  const struct {
    const wchar_t* caption;
    const wchar_t* read;
  } cases[] = {{L"q&w...e", L"qw...e"},
               {L"a&&b...c", L"a&b...c"},
               {L"&&&x...y", L"&x...y"},
               {L"x...&", L"x...&"}};
  const HWND word = GetDlgItem(Form1->Handle(), IdLabel1);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.read);
    Form1->Label1->SetCaption(c.caption);
    Pump();
    EXPECT_EQ(Form1->Label1->ShownText(), c.read);
    EXPECT_EQ(ReadAccessible(word).name, c.read);
    EXPECT_EQ(ReadAccessible(Form1->Edit1->Handle()).description, c.read);
  }
  // The rule picture's stand-in comes with the rule window's first picture.
  Click(Form1->Button3);
  Pump();
  EXPECT_TRUE(GetWindowLongW(GetDlgItem(Form2->Handle(), IdImage1), GWL_STYLE) & SS_NOPREFIX);
}

// The labels' stand-ins come right after a window's first picture, which is
// drawn without them, and stand where they would had they come with it: in
// the labels' order before the window controls, each label that names a
// field right before it, where the system's proxies look for a field's label.
TEST_F(ScreenReaderTest, TheStandInsFollowTheFirstPictureInTheFormsOrder) {
  Start(false);
  auto children = [](HWND form) {
    std::vector<int> ids;
    for (HWND w = GetWindow(form, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
      ids.push_back(GetDlgCtrlID(w));
    return ids;
  };
  EXPECT_EQ(children(Form1->Handle()),
            (std::vector<int>{IdButton1, IdButton2, IdEdit1, IdButton3}));
  Form1->Show();
  Pump();
  EXPECT_EQ(children(Form1->Handle()), (std::vector<int>{IdLabel1, IdLabel3, IdLabel4, IdButton1,
                                                         IdButton2, IdLabel2, IdEdit1, IdButton3}));
  EXPECT_TRUE(children(Form2->Handle()).empty());
  Click(Form1->Button3);
  EXPECT_EQ(children(Form2->Handle()), std::vector<int>{IdImage1});
  ExpectHeard(Form2->Handle(), {{IdImage1, W(Rule), ROLE_SYSTEM_GRAPHIC, L"", L"", true}});
}

// The events a screen reader hears, from this process's windows.
std::vector<std::pair<DWORD, HWND>> heard;

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  if (object == OBJID_CLIENT && child == CHILDID_SELF) heard.emplace_back(event, hwnd);
}

bool Announced(DWORD event, HWND hwnd) {
  return std::find(heard.begin(), heard.end(), std::make_pair(event, hwnd)) != heard.end();
}

TEST_F(ScreenReaderTest, ANewWordAndTheResultAreAnnounced) {
  Start();
  HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr, Hear,
                      GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_TRUE(hook);
  heard.clear();
  const HWND word = GetDlgItem(Form1->Handle(), IdLabel1);
  const HWND result = GetDlgItem(Form1->Handle(), IdLabel3);
  const HWND field = Form1->Edit1->Handle();
  Click(Form1->Button2);
  Pump();
  EXPECT_TRUE(Announced(EVENT_OBJECT_NAMECHANGE, word));
  EXPECT_TRUE(Announced(EVENT_OBJECT_DESCRIPTIONCHANGE, field));
  EXPECT_FALSE(Announced(EVENT_OBJECT_NAMECHANGE, result));
  heard.clear();
  for (int q = 1; q <= 10; ++q) Answer(q == 1 ? L"\u044b" : RightAnswer());
  Pump();
  EXPECT_TRUE(Announced(EVENT_OBJECT_NAMECHANGE, result));
  UnhookWinEvent(hook);
}

TEST_F(ScreenReaderTest, LabelsLeaveTheTabOrderAndTheMouseAsTheyWere) {
  Start();
  // The stand-ins take no focus: Tab goes round the same four controls.
  const HWND order[] = {Form1->Button2->Handle(), Form1->Edit1->Handle(), Form1->Button3->Handle(),
                        Form1->Button1->Handle()};
  for (HWND next : order) {
    Key(VK_TAB);
    EXPECT_EQ(Focus(), next);
  }
  // A point on a label belongs to the form, as before.
  RECT box = Form1->Label4->BoundsRect();
  POINT p{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  ClientToScreen(Form1->Handle(), &p);
  EXPECT_EQ(WindowFromPoint(p), Form1->Handle());
}

// ---- High contrast

// A high-contrast scheme set for this session, and the seam that says the
// mode is on; both as they were afterwards.
class HighContrastScheme {
 public:
  static constexpr COLORREF Face = RGB(0, 0, 0), ButtonText = RGB(255, 255, 0),
                            Window = RGB(0, 0, 0), WindowText = RGB(255, 255, 255);
  HighContrastScheme() {
    gui::SetHighContrastQuery([] { return true; });
    for (int i = 0; i < 4; ++i) saved_[i] = GetSysColor(Indexes[i]);
    const COLORREF scheme[] = {Face, ButtonText, Window, WindowText};
    SetSysColors(4, Indexes, scheme);
  }
  ~HighContrastScheme() {
    // Off before the colours change back, as the system reports it.
    gui::SetHighContrastQuery(nullptr);
    SetSysColors(4, Indexes, saved_);
  }

 private:
  static constexpr int Indexes[] = {COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_WINDOW, COLOR_WINDOWTEXT};
  COLORREF saved_[4]{};
};

struct Ink {
  int count = 0;     // pixels of the colour looked for
  int other = 0;     // pixels of neither that colour nor the background
  int contrast = 0;  // the largest difference in luminance from the background
};

int Luminance(COLORREF c) {
  return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000;
}

// The pixels of a control as the screen shows them.
Ink InkOf(gui::TControl* control, COLORREF colour, COLORREF background) {
  Ink ink;
  for (COLORREF p : testing_support::WindowPixels(control->AccessibleHandle())) {
    if (p == colour) ++ink.count;
    if (p != colour && p != background) ++ink.other;
    ink.contrast = std::max(ink.contrast, std::abs(Luminance(p) - Luminance(background)));
  }
  return ink;
}

class HighContrastTest : public ProgramTest {
 protected:
  void SetUp() override {
    WriteTenWords();
    Start();
  }
};

TEST_F(HighContrastTest, TextTakesTheSchemesColoursAndLosesItsOwn) {
  Click(Form1->Button2);
  const COLORREF navy = RGB(0, 0, 128), green = RGB(0, 128, 0), red = RGB(255, 0, 0);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // As designed outside high contrast.
  EXPECT_GT(InkOf(Form1->Label1, navy, face).count, 0);
  EXPECT_GT(InkOf(Form1->Button3, green, face).count, 0);
  {
    HighContrastScheme scheme;
    Pump();  // the system tells every window of the new colours
    using S = HighContrastScheme;
    // The buttons' frames keep their own light and dark edges: only their
    // text is measured against the scheme's contrast.
    const struct {
      gui::TControl* control;
      COLORREF designed;
      bool text;
    } cases[] = {{Form1->Label1, navy, true},
                 {Form1->Label2, RGB(128, 128, 128), true},
                 {Form1->Label4, RGB(192, 192, 192), true},
                 {Form1->Button1, green, false},
                 {Form1->Button2, green, false},
                 {Form1->Button3, green, false}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.control->Name());
      EXPECT_EQ(InkOf(c.control, c.designed, S::Face).count, 0);
      const Ink ink = InkOf(c.control, S::ButtonText, S::Face);
      EXPECT_GT(ink.count, 0);
      if (c.text) {
        EXPECT_EQ(ink.contrast, Luminance(S::ButtonText) - Luminance(S::Face));
      }
    }
    // The word drawn in no colour but the scheme's, smoothing aside.
    const Ink word = InkOf(Form1->Label1, S::ButtonText, S::Face);
    EXPECT_GT(word.count, 4 * word.other);
    for (int q = 1; q <= 10; ++q) Answer(q == 1 ? L"\u044b" : RightAnswer());
    // The rule window would hide the result from the screen.
    Form2->Hide();
    Pump();
    EXPECT_EQ(InkOf(Form1->Label3, red, S::Face).count, 0);
    EXPECT_GT(InkOf(Form1->Label3, S::ButtonText, S::Face).count, 0);
  }
  // Out of it again: the design's colours at once.
  Pump();
  EXPECT_GT(InkOf(Form1->Label3, red, face).count, 0);
  EXPECT_GT(InkOf(Form1->Button3, green, face).count, 0);
}

TEST_F(HighContrastTest, TheModeTurnedOnOrOffRepaintsAtOnce) {
  Click(Form1->Button2);
  const COLORREF navy = RGB(0, 0, 128), text = GetSysColor(COLOR_BTNTEXT);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  ASSERT_NE(navy, text);
  const struct {
    gui::HighContrastQuery query;
    COLORREF seen, gone;
  } steps[] = {{[] { return true; }, text, navy}, {nullptr, navy, text}};
  for (const auto& step : steps) {
    gui::SetHighContrastQuery(step.query);
    // As Windows tells every top-level window when the mode changes.
    SendMessageW(Form1->Handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    Pump();
    EXPECT_GT(InkOf(Form1->Label1, step.seen, face).count, 0);
    EXPECT_EQ(InkOf(Form1->Label1, step.gone, face).count, 0);
  }
  gui::SetHighContrastQuery(nullptr);
}

}  // namespace
