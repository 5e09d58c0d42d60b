// What the form shows of its windowless controls: their painting, in creation
// order, and the tips that show a cut label's caption whole.
#include "form.h"

#include <commctrl.h>

#include "handles.h"
#include "rtl/exceptions.h"

namespace gui {

void TForm::Paint() {
  PaintDC paint(handle_);
  RECT client;
  GetClientRect(handle_, &client);
  // Drawn off screen first, so labels painted over each other never flicker.
  MemoryDC dc(paint.get());
  GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(paint.get(), client.right, client.bottom));
  SelectedObject selected(dc.get(), bitmap.get());
  FillRect(dc.get(), &client, GdiObject<HBRUSH>(CreateSolidBrush(ColorToRGB(color_))).get());
  for (auto& control : controls_)
    if (!control->Handle() && control->Visible()) control->Paint(dc.get());
  BitBlt(paint.get(), 0, 0, client.right, client.bottom, dc.get(), 0, 0, SRCCOPY);
}

namespace {

// A windowless control as a tool of the form's tip: its own ID and box; the
// text is asked for when the tip is about to show (TTN_GETDISPINFO).
TTTOOLINFOW ToolOf(HWND form, const TControl& control) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = form;
  tool.uId = static_cast<UINT_PTR>(control.Id());
  tool.rect = control.BoundsRect();
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  return tool;
}

}  // namespace

void TForm::AddTip(const TControl& control) {
  if (!tips_) {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);
    // Owned by the form, so it goes with it.
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, handle_, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (!tips_) throw rtl::Exception("The tips of the window " + name_ + " could not be created");
  }
  TTTOOLINFOW tool = ToolOf(handle_, control);
  SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TForm::MoveTip(const TControl& control) {
  if (!tips_) return;
  TTTOOLINFOW tool = ToolOf(handle_, control);
  SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace gui
