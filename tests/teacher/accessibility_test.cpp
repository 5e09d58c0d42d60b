// What a screen reader reads of the teachers' window as the teacher types,
// and how its findings are drawn in high-contrast mode.
#include <oleacc.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "gui/graphics.h"
#include "lists/window/findings_table.h"
#include "lists/window/lists_form_description.h"
#include "rtl/utf16.h"
#include "support/accessibility.h"
#include "teacher_fixture.h"

namespace {

using testing_support::ReadAccessible;
using testing_support::ReaderView;

// One control and what a reader should get from it. ExpectHeard compares the name and role each
// time, and the value only if one is given.
struct Heard {
  HWND window;
  std::wstring name;
  long role;
  std::optional<std::wstring> value;  // none: not asked
};

class TeacherReaderTest : public TeacherTest {
 protected:
  static HWND Window(gui::TControl* control) { return control->AccessibleHandle(); }
  static void ExpectHeard(const std::vector<Heard>& controls) {
    for (const Heard& c : controls) {
      // Names the window in a failure's message, as the loop gives every control the same
      // expectations.
      SCOPED_TRACE(testing::Message() << c.window);
      const ReaderView view = ReadAccessible(c.window);
      // A failure here leaves only this function: the controls after it go unchecked, while the
      // test itself runs on.
      ASSERT_EQ(view.found, S_OK);
      EXPECT_EQ(view.name, c.name);
      EXPECT_EQ(view.role, c.role);
      if (c.value) {
        EXPECT_EQ(view.value, *c.value);
      }
      EXPECT_FALSE(view.invisible);
    }
  }
  // What does not change as the teacher types: the buttons, the folder and
  // the fields' names.
  static std::vector<Heard> Fixed() {
    auto* f = ListsForm;
    // The empty value is an expectation too: a button should have none. AccessibleText gives an
    // empty text both for an empty value and for a call that fails, so either passes.
    auto button = [](int id, const char* name) {
      return Heard{GetDlgItem(ListsForm->Handle(), id), W(name), ROLE_SYSTEM_PUSHBUTTON, L""};
    };
    return {button(IdOpen, "Открыть…"),
            button(IdSave, "Сохранить"),
            button(IdSaveAs, "Сохранить как…"),
            button(IdMake, "Сделать списки"),
            button(IdCheck, "Проверить готовые списки…"),
            button(IdCards, "Карточки для печати…"),
            button(IdDrill, "Открыть тренажёр"),
            button(IdFolder, "Выбрать папку…"),
            {Window(f->FolderLabel),
             W("Папка для списков и тренажёра: ") + rtl::Utf8ToWide(f->Session().Folder()),
             ROLE_SYSTEM_STATICTEXT, std::nullopt},
            {GetDlgItem(f->Handle(), 422), W("Слова, по одному в строке:"), ROLE_SYSTEM_STATICTEXT,
             std::nullopt},
            {GetDlgItem(f->Handle(), 423), W("Что увидит ученик и что не так:"),
             ROLE_SYSTEM_STATICTEXT, std::nullopt},
            {f->Findings->Handle(), W("Что увидит ученик и что не так:"), ROLE_SYSTEM_LIST,
             std::nullopt}};
  }
  // With summary null the expected name is the label's own caption at that moment. This proves
  // only that the reader hears what is shown, so the caller has to check separately what the
  // caption says.
  static std::vector<Heard> Typed(const char* summary, const std::wstring& file) {
    std::vector<Heard> all = Fixed();
    all.push_back({ListsForm->Words->Handle(), W("Слова, по одному в строке:"), ROLE_SYSTEM_TEXT,
                   ListsForm->Words->Text()});
    all.push_back({Window(ListsForm->Summary), summary ? W(summary) : ListsForm->Summary->Caption(),
                   ROLE_SYSTEM_STATICTEXT, std::nullopt});
    all.push_back({Window(ListsForm->FileLabel), file, ROLE_SYSTEM_STATICTEXT, std::nullopt});
    return all;
  }
};

// Takes the window through three states, empty, with errors and without, and reads every listed
// control in each. The fixed controls are read again each time, so a name that changes as the
// words do would show up.
TEST_F(TeacherReaderTest, EveryControlAsTheTeacherTypes) {
  Start();
  const std::wstring unsaved = W("Файл слов ещё не сохранён");
  {
    SCOPED_TRACE("empty");
    ExpectHeard(Typed("Напишите слова слева, по одному в строке", unsaved));
    // The fields' keys, from the labels that name them.
    EXPECT_EQ(ReadAccessible(ListsForm->Words->Handle()).shortcut, W("Alt+Л"));
    EXPECT_EQ(ReadAccessible(ListsForm->Findings->Handle()).shortcut, W("Alt+Ч"));
  }
  TypeLines({W("жираф"), W("кот")});
  {
    SCOPED_TRACE("words with errors");
    // Typed(nullptr, …) accepts any caption, so this makes sure the words really led to errors
    // before the controls are compared.
    ASSERT_NE(ListsForm->Summary->Caption().find(W("ошибк")), std::wstring::npos);
    ExpectHeard(Typed(nullptr, unsaved));
  }
  std::wstring ten;
  for (const std::wstring& word : TenWords) ten += word + L"\r\n";
  // Set in one go, replacing the two words typed before; Pump then lets the window serve what the
  // change posted before anything is read.
  ListsForm->Words->SetText(ten);
  Pump();
  {
    SCOPED_TRACE("a list with no errors");
    ASSERT_NE(ListsForm->Summary->Caption().find(W("ошибок нет")), std::wstring::npos);
    ExpectHeard(Typed(nullptr, unsaved));
  }
}

// ---- High contrast

int CountIn(HWND window, COLORREF colour) {
  const std::vector<COLORREF> pixels = testing_support::WindowPixels(window);
  return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

// Checks the error colour in three states: at first present, gone while the query says high
// contrast is on, and back once the query is null again. The pixels are read from the window
// itself, so the drawing is tested and not a setting.
TEST_F(TeacherReaderTest, FindingsGiveTheirColoursUpInHighContrast) {
  Start();
  // Too few words, and a word with no vowel to leave out: errors, in their colour at first.
  TypeLines({W("жираф"), W("кот")});
  const HWND list = ListsForm->Findings->Handle();
  const HWND summary = ListsForm->Summary->AccessibleHandle();
  const COLORREF error = gui::ColorToRGB(TFindingsTable::kErrorColor);
  // RDW_UPDATENOW has the windows painted before the call returns, so the pixels read below are
  // complete.
  RedrawWindow(ListsForm->Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  // Without this start the test could pass on nothing: a colour never drawn would also be missing
  // in high contrast.
  ASSERT_GT(CountIn(list, error), 0);
  ASSERT_GT(CountIn(summary, error), 0);
  // The order matters: on first, then off, so the second step shows that the colours come back.
  // designed says whether the error colour is expected.
  const struct {
    gui::HighContrastQuery query;
    bool designed;
  } steps[] = {{[] { return true; }, false}, {nullptr, true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.designed ? "high contrast off" : "high contrast on");
    gui::SetHighContrastQuery(step.query);
    // Changing the query alone sends the window nothing, so the test sends the message the system
    // would. The call returns after the form has handled it, and Pump then serves the repainting.
    SendMessageW(ListsForm->Handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    Pump();
    // Compares two truths: with designed false any pixel of the error colour fails, with designed
    // true at least one is needed.
    EXPECT_EQ(CountIn(list, error) > 0, step.designed);
    EXPECT_EQ(CountIn(summary, error) > 0, step.designed);
    if (!step.designed) {
      // A blank window would have no error colour either. The text must still be there, in the
      // system's window text colour in the list and its button text colour in the summary.
      EXPECT_GT(CountIn(list, GetSysColor(COLOR_WINDOWTEXT)), 0);
      EXPECT_GT(CountIn(summary, GetSysColor(COLOR_BTNTEXT)), 0);
    }
  }
  gui::SetHighContrastQuery(nullptr);
}

}  // namespace
