// The drill's windows and first look drawn by the least code, with no class
// library: the hidden application window with the icon, the main window with
// its dialog frame, title, labels, owner-drawn buttons and entry field, the
// hidden rule window, and the manifest. Start-up is measured against it, as
// the floor of that look; the layout is the design's at 120 pixels per inch.
#include <windows.h>

namespace {

constexpr int IdButton1 = 101, IdButton2 = 102, IdEdit1 = 103, IdButton3 = 104;
// Passed to both AdjustWindowRectEx and CreateWindowExW, which must agree or the client area is
// not the size asked for. WS_CLIPCHILDREN keeps PaintMain's fill off the buttons and the entry
// field.
constexpr DWORD DialogStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD DialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
constexpr COLORREF Green = RGB(0, 128, 0), Silver = RGB(192, 192, 192);

// mainWindow stays null until its Dialog call returns, so messages sent while it is being created
// take the default path in WindowProc.
HWND mainWindow, button1, button2, button3;
HFONT buttonFont, editFont, smallFont;
const wchar_t Footer[] = L"Тренажёр «Жи-ши», 2026";

int CALLBACK Found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Zero ends the enumeration, as one match is enough.
  return 0;
}

// The first installed face of a list, as the drill falls back when one is missing.
const wchar_t* Face(const wchar_t* const* faces, HDC dc) {
  // The last name is returned without being looked up: of the five in sans, four are tried and
  // DejaVu Sans is what remains. A list needs at least one name before its nullptr.
  for (; faces[1]; ++faces) {
    LOGFONTW lf{};
    // A face installed without this character set counts as missing.
    lf.lfCharSet = RUSSIAN_CHARSET;
    lstrcpynW(lf.lfFaceName, *faces, LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(dc, &lf, Found, reinterpret_cast<LPARAM>(&found), 0);
    if (found) return *faces;
  }
  return *faces;
}

// A negative height is the character height in pixels, without the internal leading: -30 is 18
// points at 120 pixels per inch (30 * 72 / 120).
HFONT Font(int height, bool bold, const wchar_t* face) {
  return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH, face);
}

void PaintMain(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  // The only fill the main window gets: its class has no background brush, and WM_ERASEBKGND does
  // nothing for it.
  FillRect(dc, &ps.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Silver);
  HGDIOBJ old = SelectObject(dc, smallFont);
  SIZE size;
  GetTextExtentPoint32W(dc, Footer, lstrlenW(Footer), &size);
  // The footer ends at x = 839, 13 pixels inside the 852 wide client area; a text 200 pixels wide
  // would start at 639.
  TextOutW(dc, 839 - size.cx, 344, Footer, lstrlenW(Footer));
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

void DrawButton(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  const bool pressed = item.itemState & ODS_SELECTED, focused = item.itemState & ODS_FOCUS;
  HWND focus = GetFocus();
  const bool onButton = focus == button1 || focus == button2 || focus == button3;
  // button2 plays the default button: it is framed while the focus is on no button, for instance
  // in the entry field, and gives the frame up once another button has the focus.
  const bool framed = focused || (item.hwndItem == button2 && !onButton);
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (framed) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    // Without this the push button would be drawn over the frame.
    InflateRect(&r, -1, -1);
  }
  DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  wchar_t caption[32];
  const int n = GetWindowTextW(item.hwndItem, caption, 32);
  RECT text = r;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Green);
  HGDIOBJ old = SelectObject(dc, buttonFont);
  DrawTextW(dc, caption, n, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, old);
  if (focused) {
    // A focused button is also framed, so r is already one pixel smaller and the dotted rectangle
    // lies 4 pixels inside the item.
    InflateRect(&r, -3, -3);
    DrawFocusRect(dc, &r);
  }
}

// Serves the application, main and rule windows alike, so cases meant for one of them compare
// hwnd.
LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      if (hwnd != mainWindow) break;
      return 1;
    case WM_PAINT:
      if (hwnd != mainWindow) break;
      PaintMain(hwnd);
      return 0;
    case WM_DRAWITEM:
      DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      return TRUE;
    case WM_ACTIVATE:
      // The default handling would give the focus to the window itself; here each activation puts
      // it on button1.
      if (hwnd == mainWindow && LOWORD(wp) != WA_INACTIVE) SetFocus(button1);
      return 0;
    case WM_CLOSE:
      // No window is destroyed on closing: the main one ends the message loop, and the others
      // ignore the request.
      if (hwnd == mainWindow) PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// r holds left, top, width and height, not two corners: {482, 265, 169, 72} ends at x = 651. The
// control does not own the font, which has to outlive it.
HWND Child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle, RECT r,
           int id, HFONT font) {
  HWND h = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, r.left,
                           r.top, r.right, r.bottom, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return h;
}

// outer is also left, top, width and height, borders included. Without WS_VISIBLE the window stays
// hidden until ShowWindow.
HWND Dialog(const wchar_t* title, RECT outer, HWND owner, HINSTANCE instance) {
  return CreateWindowExW(DialogExStyle, L"LookBaseline", title, DialogStyle, outer.left, outer.top,
                         outer.right, outer.bottom, owner, nullptr, instance, nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = L"LookBaseline";
  RegisterClassW(&wc);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);

  // Zero size and never seen: it holds the taskbar button and the icon.
  HWND app =
      CreateWindowExW(0, L"LookBaseline", L"Look_baseline",
                      WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                      screenWidth / 2, screenHeight / 2, 0, 0, nullptr, nullptr, instance, nullptr);
  HICON icon = LoadIconW(instance, L"MAINICON");
  SendMessageW(app, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(app, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));

  HDC screen = GetDC(nullptr);
  static const wchar_t* const serif[] = {L"Times New Roman", L"Liberation Serif", L"Tinos",
                                         L"DejaVu Serif", nullptr};
  static const wchar_t* const sans[] = {L"MS Sans Serif",   L"Microsoft Sans Serif", L"Tahoma",
                                        L"Liberation Sans", L"DejaVu Sans",          nullptr};
  const wchar_t* serifFace = Face(serif, screen);
  const wchar_t* sansFace = Face(sans, screen);
  ReleaseDC(nullptr, screen);
  buttonFont = Font(-30, true, serifFace);
  editFont = Font(-60, true, serifFace);
  smallFont = Font(-13, false, sansFace);

  // Both windows made where they stay, centred as the drill centres them.
  RECT frame{0, 0, 852, 360};
  // Grows the rectangle outwards from an 852 by 360 client area; left and top turn negative, hence
  // the subtractions for width and height.
  AdjustWindowRectEx(&frame, DialogStyle, FALSE, DialogExStyle);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const int top = (screenHeight - height) / 2;
  mainWindow = Dialog(L"Правописание гласных после шипящих   ",
                      {(screenWidth - width) / 2, top, width, height}, app, instance);
  button1 = Child(mainWindow, L"BUTTON", L"Выход", BS_OWNERDRAW, 0, {482, 265, 169, 72}, IdButton1,
                  buttonFont);
  button2 = Child(mainWindow, L"BUTTON", L"Начать", BS_OWNERDRAW, 0, {55, 264, 233, 73}, IdButton2,
                  buttonFont);
  HWND edit = Child(mainWindow, L"EDIT", L"", ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE,
                    {330, 264, 113, 73}, IdEdit1, editFont);
  // Zero means the largest limit the control allows, not an empty field.
  SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
  button3 = Child(mainWindow, L"BUTTON", L"Правило", BS_OWNERDRAW, 0, {686, 264, 152, 73},
                  IdButton3, buttonFont);
  // Nothing shows this window, so its handle is not kept. Its 695 by 335 is the outer size, unlike
  // the main window's.
  Dialog(L"Правило", {(screenWidth - 695) / 2, top + 110, 695, 335}, app, instance);

  // Shown without being activated, which leaves activation, and with it the focus on button1, to
  // the main window.
  ShowWindow(app, SW_SHOWNA);
  ShowWindow(mainWindow, SW_SHOW);
  SetForegroundWindow(mainWindow);
  MSG msg;
  // Comparing with zero ends the loop on WM_QUIT and also on the -1 of an error.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
