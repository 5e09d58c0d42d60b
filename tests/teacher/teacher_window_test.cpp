// The teachers' window driven through the real loop: typing words and seeing
// what the learner will see, making, replacing and checking lists, opening
// and saving words files, and the question before changes are lost.
#include <filesystem>
#include <thread>

#include "gui/application.h"
#include "lists/library/check_lists.h"
#include "lists/library/make_lists.h"
#include "rtl/codepage.h"
#include "support/windows.h"
#include "teacher_fixture.h"

namespace {

namespace fs = std::filesystem;

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
  return text.rfind(prefix, 0) == 0;
}

bool Contains(const std::wstring& text, const std::wstring& part) {
  return text.find(part) != std::wstring::npos;
}

// Little-endian UTF-16 bytes after their byte-order mark.
std::string Utf16Le(const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

class TeacherWindowTest : public TeacherTest {};

TEST_F(TeacherWindowTest, OpensEmptyWithTheFocusInTheWords) {
  Start();
  EXPECT_EQ(ListsForm->Caption(), W("Списки слов для тренажёра"));
  EXPECT_EQ(ListsForm->Words->Text(), L"");
  EXPECT_EQ(ListsForm->Findings->RowCount(), 0);
  EXPECT_EQ(ListsForm->Summary->Caption(), W("Напишите слова слева, по одному в строке"));
  EXPECT_EQ(GetFocus(), ListsForm->Words->Handle());
  EXPECT_FALSE(ListsForm->Modified());
  EXPECT_EQ(ListsForm->Folder(), fs::current_path().wstring());
}

TEST_F(TeacherWindowTest, TypedWordsShowTheirGappedFormsAndFindings) {
  Start();
  TypeLines({W("жираф"), W("кот"), W("чаш[и]")});
  // The rows: the list as a whole (too few words) first, then line by line.
  const auto rows = Rows();
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0][0], W("весь список"));
  EXPECT_TRUE(StartsWith(rows[0][2], W("Ошибка: "))) << rows[0][2];
  bool jiraf = false, kot = false, chashi = false;
  for (const auto& row : rows) {
    if (row[0] == L"1") jiraf = row[1] == W("ж...раф");
    if (row[0] == L"2") kot = row[1].empty() && StartsWith(row[2], W("Ошибка: "));
    if (row[0] == L"3") chashi = row[1] == W("чаш...");
  }
  EXPECT_TRUE(jiraf);
  EXPECT_TRUE(kot);
  EXPECT_TRUE(chashi);
  EXPECT_TRUE(Contains(ListsForm->Summary->Caption(), W("ошибк")));
  EXPECT_TRUE(ListsForm->Modified());

  // Choosing the finding of line 2 puts the caret on that line of the words.
  int kotRow = -1;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    if (rows[static_cast<size_t>(i)][0] == L"2") kotRow = i;
  ClickRow(kotRow);
  EXPECT_EQ(GetFocus(), ListsForm->Words->Handle());
  EXPECT_EQ(ListsForm->Words->CaretLine(), 1);

  // Fixing the word clears its finding at once.
  ListsForm->Words->SelectLine(1);
  Type(W("чудак"));
  for (const auto& row : Rows()) {
    if (row[0] == L"2") {
      EXPECT_EQ(row[1], W("ч...дак"));
      EXPECT_EQ(row[2], L"");
    }
  }
}

TEST_F(TeacherWindowTest, ListsAreMadeInTheFolderAndReadBack) {
  Start();
  TypeLines(TenWords);
  EXPECT_EQ(ListsForm->Summary->Caption(), W("10 слов, ошибок нет"));
  {
    BoxAnswerer boxes({IDOK});
    Click(ListsForm->MakeButton);
    ASSERT_EQ(boxes.Wait().size(), 1u);
    EXPECT_TRUE(Contains(boxes.Wait()[0].text, W("записаны: 10 слов"))) << boxes.Wait()[0].text;
  }
  EXPECT_EQ(ReadBytes("in1.txt"), TenWordsGapped());
  const lists::CheckResult check = lists::CheckListPair("");
  EXPECT_TRUE(check.findings.empty());
  EXPECT_EQ(check.pairCount, 10);

  // A new window in the folder, without a words file, shows the lists' words.
  gui::Application.DestroyForms();
  Start();
  std::wstring expected;
  for (const std::wstring& word : TenWords) expected += word + L"\r\n";
  EXPECT_EQ(ListsForm->Words->Text(), expected);
  EXPECT_FALSE(ListsForm->Modified());
  EXPECT_EQ(ListsForm->Summary->Caption(), W("10 слов, ошибок нет"));
}

TEST_F(TeacherWindowTest, ExistingListsAreReplacedOnlyWhenTheTeacherSaysSo) {
  Start();
  TypeLines(TenWords);
  WriteBytes("in1.txt", "old1\r\n");
  WriteBytes("in2.txt", "old2\r\n");
  {
    BoxAnswerer boxes({IDNO});
    Click(ListsForm->MakeButton);
    ASSERT_EQ(boxes.Wait().size(), 1u);
    EXPECT_TRUE(Contains(boxes.Wait()[0].text, W("уже есть"))) << boxes.Wait()[0].text;
    EXPECT_TRUE(Contains(boxes.Wait()[0].text, W("Заменить")));
  }
  EXPECT_EQ(ReadBytes("in1.txt"), "old1\r\n");
  EXPECT_EQ(ReadBytes("in2.txt"), "old2\r\n");
  {
    BoxAnswerer boxes({IDYES, IDOK});
    Click(ListsForm->MakeButton);
    ASSERT_EQ(boxes.Wait().size(), 2u);
    EXPECT_TRUE(Contains(boxes.Wait()[1].text, W("записаны")));
  }
  EXPECT_EQ(ReadBytes("in1.txt"), TenWordsGapped());
}

TEST_F(TeacherWindowTest, ListsAreRefusedWhileTheWordsHaveErrors) {
  Start();
  std::vector<std::wstring> words = TenWords;
  words[4] = W("кот");
  TypeLines(words);
  {
    BoxAnswerer boxes({IDOK});
    Click(ListsForm->MakeButton);
    ASSERT_EQ(boxes.Wait().size(), 1u);
    const std::wstring& text = boxes.Wait()[0].text;
    EXPECT_TRUE(StartsWith(text, W("Списки не сделаны: в словах 1 ошибка"))) << text;
    EXPECT_TRUE(Contains(text, W("строка 5"))) << text;
  }
  EXPECT_FALSE(fs::exists("in1.txt"));
  EXPECT_FALSE(fs::exists("in2.txt"));
}

TEST_F(TeacherWindowTest, BothListsOrNeitherWhenTheSecondCannotBeWritten) {
  Start();
  TypeLines(TenWords);
  WriteBytes("in1.txt", "old1\r\n");
  fs::create_directory("in2.txt");  // a folder where the second list belongs
  {
    BoxAnswerer boxes({IDYES, IDOK});
    Click(ListsForm->MakeButton);
    ASSERT_EQ(boxes.Wait().size(), 2u);
    const std::wstring& text = boxes.Wait()[1].text;
    EXPECT_TRUE(StartsWith(text, W("Списки не записаны"))) << text;
    EXPECT_TRUE(Contains(text, L"in2.txt")) << text;
  }
  EXPECT_EQ(ReadBytes("in1.txt"), "old1\r\n");
  EXPECT_TRUE(fs::is_directory("in2.txt"));
  for (const auto& entry : fs::directory_iterator("."))
    EXPECT_TRUE(entry.path().filename() == "in1.txt" || entry.path().filename() == "in2.txt")
        << entry.path();
}

TEST_F(TeacherWindowTest, EveryKindOfWordsFileOpens) {
  const std::string utf8 = "# 2 класс\r\nжираф\r\nчаш[и]\r\n";
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8},
      {"UTF-8 without one, LF", "# 2 класс\nжираф\nчаш[и]\n"},
      {"Windows-1251", rtl::WideToCp1251(W(utf8.c_str()))},
      {"UTF-16 with its mark, as Notepad saves \"Unicode\"", Utf16Le(W(utf8.c_str()))},
  };
  Start();
  for (const Case& c : cases) {
    WriteBytes("words.txt", c.bytes);
    EXPECT_TRUE(ListsForm->OpenWordsFile(Path("words.txt").wstring())) << c.what;
    EXPECT_EQ(ListsForm->Words->Text(), W(utf8.c_str())) << c.what;
    EXPECT_FALSE(ListsForm->Modified()) << c.what;
    const auto rows = Rows();
    bool chashi = false;
    for (const auto& row : rows) chashi = chashi || (row[0] == L"3" && row[1] == W("чаш..."));
    EXPECT_TRUE(chashi) << c.what;
  }
}

TEST_F(TeacherWindowTest, CtrlOOpensAWordsFileThroughTheStandardDialog) {
  WriteBytes("другие.txt", "чаща\r\nщука\r\n");
  Start();
  const std::wstring path = Path("другие.txt").wstring();
  // The dialog runs its own loop on this thread; a second one fills it in as a teacher would.
  std::wstring title;
  std::thread teacher([&] {
    HWND dialog = nullptr;
    if (!testing_support::WaitFor(
            [&] {
              return (dialog = testing_support::FindVisible(GetCurrentProcessId(), L"#32770"));
            },
            5000))
      return;
    Sleep(200);
    title = testing_support::Text(dialog);
    // The name field: cmb13 on Windows, edt1 under Wine.
    if (!SetDlgItemTextW(dialog, 0x47C, path.c_str())) SetDlgItemTextW(dialog, 0x480, path.c_str());
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    // A dialog that did not take the name, and any box it shows, are
    // cancelled, so that the test ends.
    for (int i = 0; i < 20 && !testing_support::WaitFor([&] { return !IsWindow(dialog); }, 1000);
         ++i)
      PostMessageW(testing_support::FindVisible(GetCurrentProcessId(), L"#32770"), WM_COMMAND,
                   IDCANCEL, 0);
  });
  Key('O', true);
  teacher.join();
  Pump();
  EXPECT_EQ(title, W("Открыть список слов"));
  EXPECT_EQ(ListsForm->FilePath(), path);
  EXPECT_EQ(ListsForm->Words->Text(), W("чаща\r\nщука\r\n"));
}

TEST_F(TeacherWindowTest, AFileThatCannotBeReadIsNamedAndTheWordsStay) {
  Start();
  Type(W("жираф"));
  BoxAnswerer boxes({IDOK});
  EXPECT_FALSE(ListsForm->OpenWordsFile(Path("нет.txt").wstring()));
  ASSERT_EQ(boxes.Wait().size(), 1u);
  EXPECT_TRUE(Contains(boxes.Wait()[0].text, W("нет.txt"))) << boxes.Wait()[0].text;
  EXPECT_TRUE(Contains(boxes.Wait()[0].text, W("не открыт")));
  EXPECT_EQ(ListsForm->Words->Text(), W("жираф"));
}

TEST_F(TeacherWindowTest, StartsWithTheFolderWordsFile) {
  WriteBytes("words.txt", "\xEF\xBB\xBFжираф\r\n");
  WriteBytes("in1.txt", TenWordsGapped());
  Start();
  EXPECT_EQ(ListsForm->Words->Text(), W("жираф\r\n"));
  EXPECT_EQ(ListsForm->FilePath(), Path("words.txt").wstring());
}

TEST_F(TeacherWindowTest, CtrlSSavesTheWordsAsUtf8WithAByteOrderMark) {
  WriteBytes("words.txt", "жираф\n");
  Start();
  ListsForm->Words->SelectLine(1);
  Type(W("чаща"));
  Key('S', true);
  EXPECT_EQ(ReadBytes("words.txt"), "\xEF\xBB\xBFжираф\r\nчаща");
  EXPECT_FALSE(ListsForm->Modified());
}

TEST_F(TeacherWindowTest, ClosingWithChangesAsksFirst) {
  WriteBytes("words.txt", "жираф\r\n");
  Start();
  ListsForm->Words->SelectLine(1);
  Type(W("чаща"));
  struct Step {
    int answer;
    bool closed;
    const char* saved;  // words.txt afterwards
  };
  // Cancel keeps the window and the words; No closes without saving; Yes saves first.
  const Step steps[] = {{IDCANCEL, false, "жираф\r\n"}, {IDNO, true, "жираф\r\n"}};
  for (const Step& step : steps) {
    BoxAnswerer boxes({step.answer});
    PostMessageW(ListsForm->Handle(), WM_CLOSE, 0, 0);
    Pump();
    ASSERT_EQ(boxes.Wait().size(), 1u);
    Pump();
    EXPECT_EQ(boxes.Wait()[0].text, W("Сохранить изменения?"));
    EXPECT_EQ(gui::Application.Terminated(), step.closed);
    EXPECT_EQ(ReadBytes("words.txt"), step.saved);
    EXPECT_EQ(ListsForm->Words->Text(), W("жираф\r\nчаща"));
  }
  gui::Application.DestroyForms();
  Start();
  ListsForm->Words->SelectLine(1);
  Type(W("чудо"));
  BoxAnswerer boxes({IDYES});
  PostMessageW(ListsForm->Handle(), WM_CLOSE, 0, 0);
  Pump();
  boxes.Wait();
  Pump();
  EXPECT_TRUE(gui::Application.Terminated());
  EXPECT_EQ(ReadBytes("words.txt"), "\xEF\xBB\xBFжираф\r\nчудо");
}

TEST_F(TeacherWindowTest, UnchangedWordsCloseWithoutAQuestion) {
  WriteBytes("words.txt", "жираф\r\n");
  Start();
  PostMessageW(ListsForm->Handle(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(gui::Application.Terminated());
}

TEST_F(TeacherWindowTest, CheckingAFolderGivesTheFindingsByFileAndLine) {
  WriteBytes("in1.txt", TenWordsGapped());
  std::string correct;
  for (const std::wstring& w : TenWords) correct += rtl::WideToCp1251(w) + "\r\n";
  correct.replace(correct.find(rtl::WideToCp1251(W("чудак"))), 5, rtl::WideToCp1251(W("чудик")));
  WriteBytes("in2.txt", correct);
  Start();
  BoxAnswerer boxes({IDOK});
  ListsForm->CheckFolder(dir_.wstring());
  ASSERT_EQ(boxes.Wait().size(), 1u);
  const std::wstring& text = boxes.Wait()[0].text;
  EXPECT_TRUE(Contains(text, W(", строка 9: "))) << text;
  EXPECT_TRUE(Contains(text, W("Проверено 10 пар слов: 1 ошибка"))) << text;
}

TEST_F(TeacherWindowTest, EveryActionIsReachableFromTheKeyboard) {
  Start();
  // Tab goes from the words to the findings and on through the buttons.
  std::vector<HWND> order;
  for (int i = 0; i < 9; ++i) {
    order.push_back(GetFocus());
    Key(VK_TAB);
  }
  const std::vector<HWND> expected{
      ListsForm->Words->Handle(),        ListsForm->Findings->Handle(),
      ListsForm->OpenButton->Handle(),   ListsForm->SaveButton->Handle(),
      ListsForm->SaveAsButton->Handle(), ListsForm->MakeButton->Handle(),
      ListsForm->CheckButton->Handle(),  ListsForm->DrillButton->Handle(),
      ListsForm->FolderButton->Handle()};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(GetFocus(), ListsForm->Words->Handle());
  // Alt with an underlined letter: a label's moves to its control, a button's presses it.
  AltLetter(W("ч")[0]);
  EXPECT_EQ(GetFocus(), ListsForm->Findings->Handle());
  AltLetter(W("Л")[0]);
  EXPECT_EQ(GetFocus(), ListsForm->Words->Handle());
  BoxAnswerer boxes({IDOK});
  AltLetter(W("д")[0]);
  ASSERT_EQ(boxes.Wait().size(), 1u);
  EXPECT_TRUE(StartsWith(boxes.Wait()[0].text, W("Списки не сделаны"))) << boxes.Wait()[0].text;
}

TEST_F(TeacherWindowTest, ThePartsFollowTheWindowsSize) {
  Start();
  const RECT words = ListsForm->Words->BoundsRect();
  const RECT list = ListsForm->Findings->BoundsRect();
  const RECT folder = ListsForm->FolderButton->BoundsRect();
  const RECT open = ListsForm->OpenButton->BoundsRect();
  const int width = ListsForm->Width(), height = ListsForm->Height();
  const int clientWidth = ListsForm->ClientWidth(), clientHeight = ListsForm->ClientHeight();
  ListsForm->SetLeft(0);
  ListsForm->SetTop(0);
  ListsForm->SetWidth(width + 100);
  ListsForm->SetHeight(height + 80);
  Pump();
  // As much as the screen allowed.
  const int dx = ListsForm->ClientWidth() - clientWidth;
  const int dy = ListsForm->ClientHeight() - clientHeight;
  EXPECT_GT(dx, 50);
  EXPECT_GT(dy, 50);
  auto moved = [](RECT r, int x, int y, int w, int h) {
    return RECT{r.left + x, r.top + y, r.right + x + w, r.bottom + y + h};
  };
  auto same = [](RECT a, RECT b) { return EqualRect(&a, &b) != FALSE; };
  EXPECT_TRUE(same(ListsForm->Words->BoundsRect(), moved(words, 0, 0, 0, dy)));
  EXPECT_TRUE(same(ListsForm->Findings->BoundsRect(), moved(list, 0, 0, dx, dy)));
  EXPECT_TRUE(same(ListsForm->FolderButton->BoundsRect(), moved(folder, dx, 0, 0, 0)));
  EXPECT_TRUE(same(ListsForm->OpenButton->BoundsRect(), open));
  RECT shown;
  GetWindowRect(ListsForm->Findings->Handle(), &shown);
  EXPECT_EQ(shown.right - shown.left, list.right - list.left + dx);
  // Smaller than designed, but only down to the least size at which all stays whole.
  ListsForm->SetWidth(width / 2);
  ListsForm->SetHeight(height / 2);
  Pump();
  EXPECT_LT(ListsForm->Width(), width);
  EXPECT_LT(ListsForm->Height(), height);
  EXPECT_EQ(ListsForm->ClientWidth(), ListsForm->MinClientSize().cx);
  EXPECT_EQ(ListsForm->ClientHeight(), ListsForm->MinClientSize().cy);
}

// A screen smaller than the design (a high density on a small monitor): the
// window takes the work area, and the parts that follow its edges come along.
TEST_F(TeacherWindowTest, AScreenSmallerThanTheDesignGetsTheWholeWindow) {
  RECT full;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &full, 0));
  RECT small{full.left, full.top, full.left + 700, full.top + 500};
  ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &small, 0));
  struct Restore {
    RECT r;
    ~Restore() { SystemParametersInfoW(SPI_SETWORKAREA, 0, &r, 0); }
  } restore{full};
  RECT got;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &got, 0));
  ASSERT_TRUE(EqualRect(&got, &small)) << "the work area cannot be set here";

  Start();
  RECT frame;
  GetWindowRect(ListsForm->Handle(), &frame);
  EXPECT_GE(frame.left, small.left);
  EXPECT_GE(frame.top, small.top);
  EXPECT_LE(frame.right, small.right);
  EXPECT_LE(frame.bottom, small.bottom);
  const RECT list = ListsForm->Findings->BoundsRect();
  const RECT summary = ListsForm->Summary->BoundsRect();
  const RECT folder = ListsForm->FolderButton->BoundsRect();
  EXPECT_LE(list.right, ListsForm->ClientWidth());
  EXPECT_LE(folder.right, ListsForm->ClientWidth());
  EXPECT_LE(summary.bottom, ListsForm->ClientHeight());
  EXPECT_LT(list.bottom, summary.top);
}

TEST_F(TeacherWindowTest, EveryCaptionFitsItsControlAtThisDensity) {
  Start();
  for (const auto& control : ListsForm->Controls()) {
    const std::wstring& caption = control->Caption();
    if (caption.empty()) continue;
    HDC dc = GetDC(ListsForm->Handle());
    HGDIOBJ old = SelectObject(dc, control->Font().Handle());
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &r,
              DT_SINGLELINE | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(ListsForm->Handle(), dc);
    // Buttons keep room for their frame and focus rectangle.
    const int frame = control->Handle() ? 8 : 0;
    EXPECT_LE(r.right + frame, control->Width()) << control->Name();
    EXPECT_LE(r.bottom, control->Height()) << control->Name();
  }
}

}  // namespace
