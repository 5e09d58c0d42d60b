// What the learner sees beyond the drill itself: keys that must do nothing,
// how a label draws its text, the windows' frames, and the fixed texts, fonts
// and colours of the main window.
#include <algorithm>
#include <optional>

#include "gui_fixture.h"

namespace {

// A 32-bit picture in memory to paint into, as the screen would show it.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (dc_ && bitmap_) old_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    if (old_) SelectObject(dc_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool Ok() const { return dc_ && bitmap_ && bits_; }
  HDC Dc() const { return dc_; }
  void Fill(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, width_, height_};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
    GdiFlush();
  }
  COLORREF At(int x, int y) const {
    DWORD p = static_cast<const DWORD*>(bits_)[static_cast<size_t>(y) * width_ + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// Whether the system has the face with the characters of the charset.
bool Installed(const std::wstring& face, BYTE charset) {
  LOGFONTW wanted{};
  wanted.lfCharSet = charset;
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

class LearnerViewTest : public ProgramTest {
 protected:
  void SetUp() override {
    WriteTenWords();
    Start();
  }
  // The label painted as its form paints it, into a canvas of its own size.
  static void PaintLabel(gui::TLabel* label, Canvas& canvas, int margin = 0) {
    RECT box = label->BoundsRect();
    SetViewportOrgEx(canvas.Dc(), margin - box.left, margin - box.top, nullptr);
    label->Paint(canvas.Dc());
    SetViewportOrgEx(canvas.Dc(), 0, 0, nullptr);
    GdiFlush();
  }
};

TEST_F(LearnerViewTest, AltEnterDoesNothingAtStartOrInTheField) {
  // At start the focus is on Выход, where Enter alone would end the program.
  EXPECT_EQ(Focus(), Form1->Button1->Handle());
  Key(VK_RETURN, false, false, true);
  EXPECT_FALSE(gui::Application.Terminated());
  EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
  EXPECT_EQ(Task.Current, 0);
  EXPECT_EQ(Focus(), Form1->Button1->Handle());
  // In the field, where Enter alone would check the answer.
  Click(Form1->Button2);
  std::string shown = Task.ShownWord;
  Type(L"x");
  Key(VK_RETURN, false, false, true);
  EXPECT_EQ(Task.ShownWord, shown);
  EXPECT_EQ(Task.Current, 1);
  EXPECT_EQ(Form1->Edit1->Text(), L"x");
  EXPECT_FALSE(Form2->Visible());
  EXPECT_EQ(Focus(), Form1->Edit1->Handle());
}

TEST_F(LearnerViewTest, AmpersandsInALabelAsDrawn) {
  gui::TLabel* label = Form1->Label2;
  RECT box = label->BoundsRect();
  const int w = box.right - box.left, h = box.bottom - box.top;
  const struct {
    const wchar_t* caption;
    const wchar_t* seen;  // the text the learner reads
    bool underline;       // plus a line under one letter
  } cases[] = {
      {L"a&&b", L"a&b", false},
      {L"&&&&", L"&&", false},
      {L"&x", L"x", true},
      {L"ab&cd", L"abcd", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "caption " << (&c - cases));
    label->SetCaption(c.caption);
    Canvas drawn(w, h), plain(w, h);
    ASSERT_TRUE(drawn.Ok() && plain.Ok());
    PaintLabel(label, drawn);
    // The text as read, drawn with no prefix processing at all.
    plain.Fill(gui::ColorToRGB(gui::clBtnFace));
    SetBkMode(plain.Dc(), TRANSPARENT);
    SetTextColor(plain.Dc(), gui::ColorToRGB(label->Font().Color()));
    SelectObject(plain.Dc(), label->Font().Handle());
    RECT r{0, 0, w, h};
    DrawTextW(plain.Dc(), c.seen, -1, &r, DT_SINGLELINE | DT_TOP | DT_CENTER | DT_NOPREFIX);
    GdiFlush();
    int differing = 0, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (drawn.At(x, y) != plain.At(x, y)) {
          ++differing;
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    if (!c.underline) {
      EXPECT_EQ(differing, 0);
    } else {
      // Only a thin line differs, under the letters.
      EXPECT_GT(differing, 3);
      EXPECT_LE(bottom - top, 3);
      EXPECT_GT(top, h / 3);
    }
  }
}

TEST_F(LearnerViewTest, ALongLabelIsClippedToItsBoxOnOneLineFromTheTop) {
  gui::TLabel* label = Form1->Label3;
  std::wstring sentence;
  for (int i = 0; i < 8; ++i) sentence += W("Вы допустили 10 ошибок ");
  label->SetCaption(sentence);
  RECT box = label->BoundsRect();
  const int w = box.right - box.left, h = box.bottom - box.top, margin = 20;
  const COLORREF outside = RGB(255, 0, 255), background = gui::ColorToRGB(gui::clBtnFace);
  Canvas canvas(w + 2 * margin, h + 2 * margin);
  ASSERT_TRUE(canvas.Ok());
  canvas.Fill(outside);
  PaintLabel(label, canvas, margin);
  TEXTMETRICW metrics{};
  HGDIOBJ old = SelectObject(canvas.Dc(), label->Font().Handle());
  GetTextMetricsW(canvas.Dc(), &metrics);
  SelectObject(canvas.Dc(), old);
  ASSERT_GT(metrics.tmHeight, 0);
  ASSERT_LT(metrics.tmHeight * 2, h) << "room for a second line, were it wrapped";

  int touchedOutside = 0, unpainted = 0, firstInk = h, lastInk = -1, leftInk = w, rightInk = -1;
  for (int y = 0; y < h + 2 * margin; ++y)
    for (int x = 0; x < w + 2 * margin; ++x) {
      COLORREF p = canvas.At(x, y);
      bool inside = x >= margin && x < margin + w && y >= margin && y < margin + h;
      if (!inside) {
        touchedOutside += p != outside;
        continue;
      }
      if (p == outside) ++unpainted;
      if (p == outside || p == background) continue;
      firstInk = std::min(firstInk, y - margin);
      lastInk = std::max(lastInk, y - margin);
      leftInk = std::min(leftInk, x - margin);
      rightInk = std::max(rightInk, x - margin);
    }
  EXPECT_EQ(touchedOutside, 0) << "nothing drawn beyond the box";
  EXPECT_EQ(unpainted, 0) << "the whole box is painted";
  EXPECT_LT(firstInk, metrics.tmHeight / 2) << "the text starts at the top";
  EXPECT_LT(lastInk, metrics.tmHeight) << "one line, no wrap";
  // Too long for the box: the line runs on past both edges instead of breaking.
  EXPECT_LT(leftInk, w / 20);
  EXPECT_GT(rightInk, w - w / 20);
}

class MouseCaptureTest : public ProgramTest {};

TEST_F(MouseCaptureTest, EndsWhenTheErrorBoxOpens) {
  // Two words cannot make a task: the start press fails with a box.
  dir_.WriteList("in1.txt", {"ж...р", "ш...р"});
  dir_.WriteList("in2.txt", {"жир", "шар"});
  Start();
  SetFocus(Form1->Edit1->Handle());
  SetCapture(Form1->Button2->Handle());
  ASSERT_EQ(GetCapture(), Form1->Button2->Handle());
  BoxWatcher watcher;
  testing_support::PostKey(Form1->Edit1->Handle(), VK_RETURN);
  Pump();
  const auto& boxes = watcher.Wait();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].capture, nullptr) << "the box would not get the mouse";
}

TEST_F(LearnerViewTest, BothWindowsHaveTheFixedDialogFrame) {
  Click(Form1->Button3);
  const struct {
    DWORD bit;
    bool ex;
    bool set;
    const char* name;
  } bits[] = {
      {WS_POPUP, false, true, "WS_POPUP"},
      {WS_CAPTION, false, true, "WS_CAPTION"},
      {WS_SYSMENU, false, true, "WS_SYSMENU"},
      {WS_CLIPSIBLINGS, false, true, "WS_CLIPSIBLINGS"},
      {WS_CLIPCHILDREN, false, true, "WS_CLIPCHILDREN"},
      {WS_THICKFRAME, false, false, "WS_THICKFRAME"},
      {WS_MINIMIZEBOX, false, false, "WS_MINIMIZEBOX"},
      {WS_MAXIMIZEBOX, false, false, "WS_MAXIMIZEBOX"},
      {WS_HSCROLL, false, false, "WS_HSCROLL"},
      {WS_VSCROLL, false, false, "WS_VSCROLL"},
      {WS_EX_DLGMODALFRAME, true, true, "WS_EX_DLGMODALFRAME"},
      {WS_EX_WINDOWEDGE, true, true, "WS_EX_WINDOWEDGE"},
      {WS_EX_APPWINDOW, true, false, "WS_EX_APPWINDOW"},
  };
  for (gui::TForm* form : {static_cast<gui::TForm*>(Form1), static_cast<gui::TForm*>(Form2)}) {
    HWND hwnd = form->Handle();
    ASSERT_TRUE(IsWindowVisible(hwnd));
    DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    DWORD ex = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    for (const auto& b : bits)
      EXPECT_EQ(((b.ex ? ex : style) & b.bit) == b.bit, b.set) << form->Name() << " " << b.name;
    // A scroll bar would show as a client area narrower than the frame allows.
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    for (LONG which : {OBJID_HSCROLL, OBJID_VSCROLL})
      if (GetScrollBarInfo(hwnd, which, &bar)) {
        EXPECT_TRUE(bar.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE))
            << form->Name();
      }
  }
}

TEST_F(LearnerViewTest, FixedTextsFontsAndColoursAsDesigned) {
  // A question on show with a letter typed: every control shows its text.
  Click(Form1->Button2);
  Type(W("ж"));
  RedrawWindow(Form1->Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  const bool design = gui::Screen.PixelsPerInch() == 120;
  const std::wstring tnr = L"Times New Roman", mss = L"MS Sans Serif";
  const struct {
    gui::TControl* control;
    HWND window;  // a child window, or null for a label painted by the form
    std::optional<std::wstring> text;
    std::wstring face;
    BYTE family;
    int height;  // at 120 pixels per inch
    bool bold;
    std::optional<BYTE> charset;
    COLORREF colour;
  } cases[] = {
      {Form1->Label1, nullptr, std::nullopt, tnr, FF_ROMAN, -100, true, RUSSIAN_CHARSET,
       RGB(0, 0, 128)},
      {Form1->Label2, nullptr, W("Вставьте пропущенную букву и нажмите кнопку \"Проверить\""), tnr,
       FF_ROMAN, -27, true, RUSSIAN_CHARSET, RGB(128, 128, 128)},
      {Form1->Label4, nullptr, std::nullopt, mss, FF_SWISS, -13, false, std::nullopt,
       RGB(192, 192, 192)},
      {Form1->Button1, Form1->Button1->Handle(), W("Выход"), tnr, FF_ROMAN, -30, true,
       RUSSIAN_CHARSET, RGB(0, 128, 0)},
      {Form1->Button2, Form1->Button2->Handle(), W("Проверить"), tnr, FF_ROMAN, -30, true,
       RUSSIAN_CHARSET, RGB(0, 128, 0)},
      {Form1->Button3, Form1->Button3->Handle(), W("Правило"), tnr, FF_ROMAN, -30, true,
       RUSSIAN_CHARSET, RGB(0, 128, 0)},
      {Form1->Edit1, Form1->Edit1->Handle(), W("ж"), tnr, FF_ROMAN, -60, true, RUSSIAN_CHARSET,
       GetSysColor(COLOR_WINDOWTEXT)},
  };
  const COLORREF background = gui::ColorToRGB(gui::clBtnFace);
  for (const auto& c : cases) {
    const std::string name = c.control->Name();
    ASSERT_NE(c.colour, background) << name << ": the check could not tell them apart";
    if (c.text) {
      EXPECT_EQ(c.window ? testing_support::Text(c.window) : c.control->Caption(), *c.text) << name;
    }
    LOGFONTW font{};
    ASSERT_TRUE(GetObjectW(c.control->Font().Handle(), sizeof font, &font)) << name;
    // The designed face where the system has it for the font's characters,
    // else a stand-in of its kind,
    // and the face asked for is the face drawn.
    if (Installed(c.face, font.lfCharSet)) {
      EXPECT_EQ(std::wstring(font.lfFaceName), c.face) << name;
    }
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, c.control->Font().Handle());
    wchar_t drawn[LF_FACESIZE] = L"";
    GetTextFaceW(screen, LF_FACESIZE, drawn);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(std::wstring(drawn), std::wstring(font.lfFaceName)) << name;
    EXPECT_EQ(metrics.tmPitchAndFamily & 0xF0, c.family) << name << " " << drawn;
    if (design) {
      EXPECT_EQ(font.lfHeight, c.height) << name;
    }
    EXPECT_EQ(font.lfWeight >= FW_BOLD, c.bold) << name;
    EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut) << name;
    if (c.charset) {
      EXPECT_EQ(font.lfCharSet, *c.charset) << name;
    }
    // The colour as the screen shows it.
    HWND where = c.window ? c.window : Form1->Handle();
    RECT r;
    if (c.window) {
      GetClientRect(c.window, &r);
    } else {
      r = c.control->BoundsRect();
    }
    HDC dc = GetDC(where);
    int pixels = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels += GetPixel(dc, x, y) == c.colour;
    ReleaseDC(where, dc);
    EXPECT_GT(pixels, 10) << name << " in its colour on screen";
  }
  // The window's own caption on its title bar.
  EXPECT_EQ(testing_support::Text(Form1->Handle()), W("Правописание гласных после шипящих   "));
  EXPECT_EQ(testing_support::Text(Form2->Handle()), W("Правило"));
}

}  // namespace
