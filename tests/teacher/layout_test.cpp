// The teachers' window on the screens schools have, at this prefix's density:
// every control whole, inside the window and clear of every other; the words
// and the findings give up the room, the buttons keep theirs. And the long
// paths: cut with "...", whole in a tip.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "gui/application.h"
#include "lists/window/lists_form_description.h"
#include "rtl/utf16.h"
#include "support/accessibility.h"
#include "support/windows.h"
#include "teacher_fixture.h"

namespace {

namespace fs = std::filesystem;

// A real screen and the density it is used at; a taskbar is 40 logical pixels.
struct SchoolScreen {
  int dpi;
  int width, height;
};
const SchoolScreen SchoolScreens[] = {
    {96, 1024, 768},
    {120, 1366, 768},
    {144, 1280, 800},   // 853x533 logical
    {192, 1920, 1080},  // 960x540 logical
};

int Logical(int pixels, int dpi) {
  return MulDiv(pixels, dpi, 96);
}

// The work areas to try at a density: each real screen whole, with a taskbar
// at the bottom and at the left, and the smallest the window must fit.
struct WorkAreaCase {
  std::string what;
  RECT work;
};
std::vector<WorkAreaCase> WorkAreasAt(int dpi) {
  std::vector<WorkAreaCase> cases;
  const int bar = Logical(40, dpi);
  for (const SchoolScreen& s : SchoolScreens) {
    if (s.dpi != dpi) continue;
    const std::string name = std::to_string(s.width) + "x" + std::to_string(s.height);
    cases.push_back({name, {0, 0, s.width, s.height}});
    cases.push_back({name + ", taskbar below", {0, 0, s.width, s.height - bar}});
    cases.push_back({name + ", taskbar on the left", {bar, 0, s.width, s.height}});
  }
  cases.push_back({"800x500 logical", {0, 0, Logical(800, dpi), Logical(500, dpi)}});
  return cases;
}

// The work area of the primary monitor for as long as it lives.
class WorkArea {
 public:
  explicit WorkArea(const RECT& area) {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &saved_, 0);
    SystemParametersInfoW(SPI_SETWORKAREA, 0, const_cast<RECT*>(&area), 0);
    RECT got{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &got, 0);
    set_ = EqualRect(&got, &area) != FALSE;
  }
  ~WorkArea() { SystemParametersInfoW(SPI_SETWORKAREA, 0, &saved_, 0); }
  WorkArea(const WorkArea&) = delete;
  WorkArea& operator=(const WorkArea&) = delete;
  bool Set() const { return set_; }

 private:
  RECT saved_{};
  bool set_ = false;
};

std::string Show(const RECT& r) {
  char text[64];
  snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
  return text;
}

// Where a user sees a control in the client area: a child window where the
// system put it, a windowless control where the form paints it.
RECT SeenRect(const gui::TControl& control) {
  if (!control.Handle()) return control.BoundsRect();
  RECT r;
  GetWindowRect(control.Handle(), &r);
  MapWindowPoints(nullptr, ListsForm->Handle(), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

SIZE TextSize(gui::TControl& control, const std::wstring& text, UINT flags = 0) {
  HDC dc = GetDC(ListsForm->Handle());
  HGDIOBJ old = SelectObject(dc, control.Font().Handle());
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_SINGLELINE | DT_CALCRECT | flags);
  SelectObject(dc, old);
  ReleaseDC(ListsForm->Handle(), dc);
  return {r.right, r.bottom};
}

// A line of a label's font drawn in a bitmap of its own, unclipped, each
// letter at the advance the font gives it, as Windows draws a line: how far
// its ink reaches, and how many pixels are wholly of the text's colour.
struct Ink {
  int right = 0;
  int pixels = 0;
};

// The pixels of a bitmap selected into dc, row by row, as COLORREFs.
std::vector<COLORREF> Pixels(HDC dc, HBITMAP bitmap, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<RGBQUAD> bits(static_cast<size_t>(width) * height);
  GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bits.data(), &info, DIB_RGB_COLORS);
  std::vector<COLORREF> pixels;
  for (const RGBQUAD& q : bits) pixels.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
  return pixels;
}

Ink Reference(gui::TControl& control, const std::wstring& text) {
  HDC screen = GetDC(ListsForm->Handle());
  HDC dc = CreateCompatibleDC(screen);
  const int width = TextSize(control, text, DT_NOPREFIX).cx + 64, height = control.Height() + 8;
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldFont = SelectObject(dc, control.Font().Handle());
  const COLORREF back = gui::ColorToRGB(ListsForm->Color());
  const COLORREF fore = gui::ColorToRGB(control.Font().Color());
  RECT all{0, 0, width, height};
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  std::vector<int> ends(text.size());
  SIZE size;
  GetTextExtentExPointW(dc, text.c_str(), static_cast<int>(text.size()), 0, nullptr, ends.data(),
                        &size);
  std::vector<INT> advances(text.size());
  for (size_t i = 0; i < ends.size(); ++i) advances[i] = ends[i] - (i ? ends[i - 1] : 0);
  ExtTextOutW(dc, 0, 0, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), advances.data());
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  const std::vector<COLORREF> pixels = Pixels(dc, bitmap, width, height);
  Ink ink;
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] != back) ink.right = std::max(ink.right, static_cast<int>(i % width) + 1);
    if (pixels[i] == fore) ++ink.pixels;
  }
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(ListsForm->Handle(), screen);
  return ink;
}

// The pixels of a windowless control wholly of its text's colour, as the window shows them.
int PixelsOnScreen(gui::TControl& control) {
  RedrawWindow(ListsForm->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const RECT r = control.BoundsRect();
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC window = GetDC(ListsForm->Handle());
  HDC dc = CreateCompatibleDC(window);
  HBITMAP bitmap = CreateCompatibleBitmap(window, width, height);
  HGDIOBJ old = SelectObject(dc, bitmap);
  BitBlt(dc, 0, 0, width, height, window, r.left, r.top, SRCCOPY);
  SelectObject(dc, old);
  const COLORREF fore = gui::ColorToRGB(control.Font().Color());
  const std::vector<COLORREF> pixels = Pixels(dc, bitmap, width, height);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(ListsForm->Handle(), window);
  return static_cast<int>(std::count(pixels.begin(), pixels.end(), fore));
}

// The window as it stands on the screen, frame and all, as a 24-bit BMP file.
void SaveWindowPicture(HWND window, const char* path) {
  RECT r;
  GetWindowRect(window, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  BITMAPINFOHEADER header{sizeof header, w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  const int stride = (w * 3 + 3) & ~3;
  std::vector<char> bits(static_cast<size_t>(stride) * h);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  SelectObject(memory, old);
  BITMAPINFO info{};
  info.bmiHeader = header;
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(h), bits.data(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof file + sizeof header + bits.size()), 0, 0,
                        static_cast<DWORD>(sizeof file + sizeof header)};
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(bits.data(), static_cast<std::streamsize>(bits.size()));
}

int LineHeight(gui::TControl& control) {
  HDC dc = GetDC(ListsForm->Handle());
  HGDIOBJ old = SelectObject(dc, control.Font().Handle());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(ListsForm->Handle(), dc);
  return metrics.tmHeight;
}

// Everything a user needs of the window, as it stands now.
void ExpectEveryControlWhole() {
  const int clientWidth = ListsForm->ClientWidth(), clientHeight = ListsForm->ClientHeight();
  const auto& controls = ListsForm->Controls();
  std::vector<const gui::TControl*> shown;
  for (size_t i = 0; i < controls.size(); ++i) {
    gui::TControl& c = *controls[i];
    if (!c.Visible()) continue;
    shown.push_back(&c);
    const RECT r = SeenRect(c);
    SCOPED_TRACE(c.Name() + " at " + Show(r));
    const RECT bounds = c.BoundsRect();
    EXPECT_TRUE(EqualRect(&r, &bounds));
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.right, clientWidth);
    EXPECT_LE(r.bottom, clientHeight);
    const gui::ControlDesc& desc = TLISTSFORM.Controls[i];
    if (auto* button = dynamic_cast<gui::TButton*>(&c)) {
      // The buttons keep their size: the words and the findings give up the room.
      EXPECT_EQ(button->Width(),
                ListsForm->Scaled(desc.Left + desc.Width) - ListsForm->Scaled(desc.Left));
      EXPECT_EQ(button->Height(),
                ListsForm->Scaled(desc.Top + desc.Height) - ListsForm->Scaled(desc.Top));
      const SIZE text = TextSize(c, c.Caption());
      EXPECT_LE(text.cx + 8, c.Width());
      EXPECT_LE(text.cy, c.Height());
    } else if (auto* label = dynamic_cast<gui::TLabel*>(&c)) {
      const UINT prefix = label->ShowAccelChar() ? 0 : DT_NOPREFIX;
      const SIZE text = TextSize(c, c.Caption(), prefix);
      EXPECT_LE(text.cy, c.Height());
      // Every letter whole, or cut with the dots where the label may be cut;
      // and the window shows every pixel of it.
      const std::wstring shown = label->ShownText();
      if (label->Cut()) {
        EXPECT_NE(label->EllipsisPosition(), gui::TEllipsisPosition::epNone);
        EXPECT_NE(shown.find(L"..."), std::wstring::npos) << testing::PrintToString(shown);
      }
      const Ink ink = Reference(c, shown);
      EXPECT_LE(ink.right, c.Width()) << testing::PrintToString(shown);
      if (!label->ShowAccelChar()) {
        EXPECT_EQ(PixelsOnScreen(c), ink.pixels) << testing::PrintToString(shown);
      }
    } else if (c.Handle() == ListsForm->Words->Handle()) {
      RECT lines{};
      SendMessageW(c.Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&lines));
      EXPECT_GE((lines.bottom - lines.top) / LineHeight(c), 5);
    } else if (c.Handle() == ListsForm->Findings->Handle()) {
      EXPECT_GE(SendMessageW(c.Handle(), LVM_GETCOUNTPERPAGE, 0, 0), 5);
      // The line number and the learner's form whole, room for the remark.
      RECT inside;
      GetClientRect(c.Handle(), &inside);
      const LRESULT fixed = SendMessageW(c.Handle(), LVM_GETCOLUMNWIDTH, 0, 0) +
                            SendMessageW(c.Handle(), LVM_GETCOLUMNWIDTH, 1, 0);
      EXPECT_LE(fixed + 4 * LineHeight(c), inside.right);
    }
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const RECT a = SeenRect(*shown[i]), b = SeenRect(*shown[j]);
      RECT common;
      EXPECT_FALSE(IntersectRect(&common, &a, &b))
          << shown[i]->Name() << " " << Show(a) << " overlaps " << shown[j]->Name() << " "
          << Show(b);
    }
  }
  // A row that wraps still reads in the order it was designed in: line by line, left to right.
  std::vector<int> flows;
  for (const auto& c : controls)
    if (c->Flow() && std::find(flows.begin(), flows.end(), c->Flow()) == flows.end())
      flows.push_back(c->Flow());
  for (int flow : flows) {
    std::vector<const gui::TControl*> designed, read;
    for (const auto& c : controls)
      if (c->Flow() == flow) designed.push_back(c.get());
    read = designed;
    // A line holds controls of different heights: one wholly above another is on an earlier line.
    std::stable_sort(read.begin(), read.end(), [](const gui::TControl* a, const gui::TControl* b) {
      if (a->Top() + a->Height() <= b->Top()) return true;
      if (b->Top() + b->Height() <= a->Top()) return false;
      return a->Left() < b->Left();
    });
    EXPECT_EQ(read, designed) << "flow " << flow;
  }
}

class TeacherLayoutTest : public TeacherTest {
 protected:
  // Real words and two warnings (a name the dictionary lacks, a repeated word),
  // a teacher's folders: what makes the summary and the paths long.
  void OpenLongWordsFile() {
    fs::path folder = dir_;
    for (const char* part : {"Учитель Иванова Мария Петровна", "2025-2026 учебный год",
                             "Русский язык, 2 класс, 1 четверть", "Жи-ши, ча-ща, чу-щу"})
      folder /= W(part);
    fs::create_directories(folder);
    folder_ = folder.wstring();
    std::string words = "# 2 класс, жи-ши, ча-ща, чу-щу\r\n";
    for (const std::wstring& word : TenWords) words += rtl::WideToUtf8(word) + "\r\n";
    words += "Чудинова\r\nжираф\r\n";
    const fs::path file = folder / L"words.txt";
    std::ofstream(file, std::ios::binary) << words;
    ASSERT_TRUE(OpenWordsFile(file.wstring()));
    SetFolder(folder_);
    Pump();
  }

  // The window's frame around a client area of the designed size.
  SIZE DesignedFrame() const {
    RECT frame{0, 0, ListsForm->Scaled(TLISTSFORM.ClientWidth),
               ListsForm->Scaled(TLISTSFORM.ClientHeight)};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(ListsForm->Handle(), GWL_STYLE)),
                       FALSE, static_cast<DWORD>(GetWindowLongW(ListsForm->Handle(), GWL_EXSTYLE)));
    return {frame.right - frame.left, frame.bottom - frame.top};
  }

  std::wstring folder_;
};

// Each work area of the table, then the least size the window can be made:
// still whole there, and no larger than the smallest work area it must fit.
TEST_F(TeacherLayoutTest, EveryControlIsWholeOnEachScreenAndAtTheLeastSize) {
  const int dpi = gui::Screen.PixelsPerInch();
  for (const WorkAreaCase& c : WorkAreasAt(dpi)) {
    SCOPED_TRACE(c.what + " at " + std::to_string(dpi) + " dpi");
    WorkArea area(c.work);
    ASSERT_TRUE(area.Set()) << "the work area cannot be set here";
    Start();
    OpenLongWordsFile();
    // The whole window on the work area, as large as designed where that fits.
    RECT frame;
    GetWindowRect(ListsForm->Handle(), &frame);
    EXPECT_GE(frame.left, c.work.left) << Show(frame);
    EXPECT_GE(frame.top, c.work.top) << Show(frame);
    EXPECT_LE(frame.right, c.work.right) << Show(frame);
    EXPECT_LE(frame.bottom, c.work.bottom) << Show(frame);
    const SIZE designed = DesignedFrame();
    EXPECT_EQ(frame.right - frame.left, std::min(designed.cx, c.work.right - c.work.left));
    EXPECT_EQ(frame.bottom - frame.top, std::min(designed.cy, c.work.bottom - c.work.top));
    ExpectEveryControlWhole();
    gui::Application.DestroyForms();
    ListsForm = nullptr;
  }

  Start();
  OpenLongWordsFile();
  SetWindowPos(ListsForm->Handle(), nullptr, 0, 0, 1, 1, SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  SCOPED_TRACE("the least size, " + std::to_string(ListsForm->Width()) + "x" +
               std::to_string(ListsForm->Height()) + " at " + std::to_string(dpi) + " dpi");
  EXPECT_LE(ListsForm->Width(), Logical(800, dpi));
  EXPECT_LE(ListsForm->Height(), Logical(500, dpi));
  const SIZE least = ListsForm->MinClientSize();
  EXPECT_EQ(ListsForm->ClientWidth(), least.cx);
  EXPECT_EQ(ListsForm->ClientHeight(), least.cy);
  ExpectEveryControlWhole();
  // Every row wraps there, its last control on a lower line than its first:
  // what lies between the rows gave up the height.
  std::map<int, std::vector<const gui::TControl*>> rows;
  for (const auto& c : ListsForm->Controls())
    if (c->Flow()) rows[c->Flow()].push_back(c.get());
  for (const auto& [flow, row] : rows)
    EXPECT_GT(row.back()->Top(), row.front()->Top()) << "flow " << flow;
}

TEST_F(TeacherLayoutTest, ACutPathShowsWholeInItsTip) {
  Start();
  OpenLongWordsFile();
  gui::TLabel* folder = ListsForm->FolderLabel;
  ASSERT_TRUE(folder->Cut());
  // The end of the path stays: the folder's own name is what tells folders apart.
  const std::wstring shown = folder->ShownText();
  EXPECT_NE(shown.find(L"..."), std::wstring::npos);
  EXPECT_TRUE(shown.ends_with(W("Жи-ши, ча-ща, чу-щу"))) << testing::PrintToString(shown);
  EXPECT_TRUE(ListsForm->FileLabel->ShownText().ends_with(L"words.txt"));

  RECT r = folder->BoundsRect();
  POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(ListsForm->Handle(), &at);
  SetCursorPos(at.x, at.y);
  ScreenToClient(ListsForm->Handle(), &at);
  // The mouse comes to rest there: one move, then the tip's own delay.
  PostMessageW(ListsForm->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  HWND tip = nullptr;
  testing_support::WaitFor(
      [&] {
        Pump();
        tip = testing_support::FindVisible(GetCurrentProcessId(), TOOLTIPS_CLASSW);
        return tip != nullptr;
      },
      5000);
  ASSERT_TRUE(tip) << "no tip showed";
  EXPECT_EQ(testing_support::Text(tip), folder->Caption());
  SetCursorPos(0, 0);
  // The form hands the tip its mouse messages itself.
  EXPECT_EQ(testing_support::SubclassedBySystem(ListsForm->Handle()), std::vector<std::wstring>{});

  // A path is data: an "&" in it marks no letter for Alt.
  SetFolder(folder_ + L"\\A&Z");
  ListsForm->Words->SetFocus();
  AltLetter(L'Z');
  EXPECT_EQ(GetFocus(), ListsForm->Words->Handle());
}

// The chosen finding in full under the list, at the design size and on the
// screens of this density: the list cuts the remark, the pane shows all of
// it, wrapped, every line in view; a screen reader reads the same text as
// the list's description. Chosen by the keyboard, as the selection moves.
TEST_F(TeacherLayoutTest, TheChosenFindingReadsInFullUnderTheList) {
  const int dpi = gui::Screen.PixelsPerInch();
  std::vector<WorkAreaCase> screens = {{"the design size", {0, 0, 0, 0}}};
  for (const SchoolScreen& s : SchoolScreens)
    if (s.dpi == dpi)
      screens.push_back({std::to_string(s.width) + "x" + std::to_string(s.height),
                         {0, 0, s.width, s.height - Logical(40, dpi)}});
  for (const WorkAreaCase& c : screens) {
    SCOPED_TRACE(c.what + " at " + std::to_string(dpi) + " dpi");
    std::optional<WorkArea> area;
    if (c.work.right) area.emplace(c.work);
    Start();
    // The longest remarks there are: another vowel fits, and the rule is broken.
    std::vector<std::wstring> words = TenWords;
    for (const char* word : {"чаш[и]", "щ[у]ка", "шыло", "кот"}) words.push_back(W(word));
    TypeLines(words);
    const int row = RowOfLine(12);
    ASSERT_GE(row, 0);
    ::SetFocus(ListsForm->Findings->Handle());
    LVITEMW first{};
    first.stateMask = first.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(ListsForm->Findings->Handle(), LVM_SETITEMSTATE, 0,
                 reinterpret_cast<LPARAM>(&first));
    for (int i = 0; i < row; ++i) Key(VK_DOWN);
    Pump();
    ASSERT_EQ(ListsForm->Findings->Selected(), row);
    const std::wstring remark = Rows()[static_cast<size_t>(row)][2];
    ASSERT_GT(remark.size(), 60u) << testing::PrintToString(remark);
    HWND list = ListsForm->Findings->Handle();
    // The list has no room for it ...
    const int shownWidth = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 2, 0));
    EXPECT_GT(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(remark.c_str())),
              shownWidth);
    // ... the pane shows it whole, its line and what the learner sees first.
    gui::TMemo* pane = ListsForm->FindingText;
    const std::wstring text = pane->Text();
    EXPECT_TRUE(text.starts_with(W("Строка 12, ученик увидит «щ...ка»: "))) << text;
    EXPECT_TRUE(text.ends_with(remark)) << text;
    const int lines = pane->LineCount();
    EXPECT_GT(lines, 1) << "not wrapped";
    RECT inside{};
    SendMessageW(pane->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&inside));
    EXPECT_EQ(SendMessageW(pane->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    EXPECT_LE(lines * LineHeight(*pane), inside.bottom - inside.top) << lines << " lines";
    EXPECT_EQ(testing_support::ReadAccessible(list).description, text);
    // The docs' picture of the window, when asked for.
    if (const char* picture = std::getenv("ZHISHI_PICTURE"); picture && c.work.right)
      SaveWindowPicture(ListsForm->Handle(), picture);
    // A typed change of that word shows at once.
    ListsForm->Words->SelectLine(11);
    Type(W("щ[у]ка, щ[у]ка"));
    Pump();
    EXPECT_NE(pane->Text(), text);
    ExpectEveryControlWhole();
    gui::Application.DestroyForms();
    ListsForm = nullptr;
  }
}

// The boxes with the longest reports a teacher can get, on the smallest
// screen of each density (800x600 at 96) and the common one (1366x768 at
// 120): each whole on the screen, its title bar and buttons too, the rest of
// the report counted, the folder named once.
TEST_F(TeacherLayoutTest, EveryBoxFitsTheScreenWithItsButtons) {
  const int dpi = gui::Screen.PixelsPerInch();
  std::vector<WorkAreaCase> screens;
  if (dpi == 96) screens.push_back({"800x600", {0, 0, 800, 600}});
  for (const SchoolScreen& s : SchoolScreens)
    if (s.dpi == dpi)
      screens.push_back({std::to_string(s.width) + "x" + std::to_string(s.height),
                         {0, 0, s.width, s.height - Logical(40, dpi)}});
  // A folder of lists whose every line is wrong, and words whose every line is.
  const fs::path lists = dir_ / W("Готовые списки учителя, проверить перед уроком");
  fs::create_directories(lists);
  std::string in1, in2, words;
  for (int i = 0; i < 60; ++i) {
    in1 += "\xE6\xE8\xF0\xE0\xF4\r\n";  // жираф, with no gap
    in2 += "\xE6\xE8\xF0\xE0\xF4\r\n";
    words += i % 2 ? "кот\r\n" : "шыло\r\n";
  }
  std::ofstream(lists / "in1.txt", std::ios::binary) << in1;
  std::ofstream(lists / "in2.txt", std::ios::binary) << in2;
  const std::string folder = rtl::WideToUtf8(lists.wstring());
  for (const WorkAreaCase& c : screens) {
    SCOPED_TRACE(c.what + " at " + std::to_string(dpi) + " dpi");
    WorkArea area(c.work);
    ASSERT_TRUE(area.Set()) << "the work area cannot be set here";
    Start();
    ListsForm->Words->SetText(W(words.c_str()));
    Pump();
    struct Box {
      const char* what;
      std::function<void()> show;
    };
    const Box boxes[] = {
        {"the check of a folder",
         [&] {
           ListsForm->Do([&](auto& s) { lists::TeacherSessionPeer{s}.CheckFolder(folder); });
         }},
        {"lists refused", [&] { Click(ListsForm->MakeButton); }},
    };
    for (const Box& box : boxes) {
      SCOPED_TRACE(box.what);
      BoxAnswerer answer({IDOK});
      box.show();
      ASSERT_EQ(answer.Wait().size(), 1u);
      const testing_support::BoxSeen& seen = answer.Wait()[0];
      // Windows centres a box on the work area, so one no larger is whole there;
      // Wine centres it on the whole desktop, whatever the work area.
      EXPECT_LE(seen.rect.right - seen.rect.left, c.work.right - c.work.left) << Show(seen.rect);
      EXPECT_LE(seen.rect.bottom - seen.rect.top, c.work.bottom - c.work.top) << Show(seen.rect);
      EXPECT_TRUE(seen.buttonsWhole);
      EXPECT_NE(seen.text.find(W("…и ещё ")), std::wstring::npos) << seen.text;
      std::size_t named = 0;
      for (std::size_t at = 0; (at = seen.text.find(lists.wstring(), at)) != std::wstring::npos;
           at += lists.wstring().size())
        ++named;
      EXPECT_LE(named, 1u) << seen.text;
    }
    gui::Application.DestroyForms();
    ListsForm = nullptr;
  }
}

}  // namespace
