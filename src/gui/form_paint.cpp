// What the form shows of its windowless controls: their painting, in creation
// order, their stand-ins for screen readers, and the window of their tips.
#include "form.h"

#include <commctrl.h>

#include "handles.h"
#include "rtl/exceptions.h"

namespace gui {

void TForm::Paint() {
  {
    PaintDC paint(handle_);
    RECT client;
    GetClientRect(handle_, &client);
    if (painted_) {
      PaintArea(paint.get(), client);
    } else {
      // Nothing of the form is on the screen yet that could flicker: the
      // first picture is drawn straight onto it.
      DrawArea(paint.get(), client);
    }
  }
  // Right after the first picture, not before it: made earlier, the stand-ins
  // would be erased and painted too while the form is first shown.
  if (!painted_) {
    painted_ = true;
    PostMessageW(handle_, MakeStandInsMessage, 0, 0);
  }
}

void TForm::MakeStandIns() {
  HWND above = nullptr;
  for (auto& control : controls_) {
    if (!control->UsesStandIn()) continue;
    HWND made = control->AccessibleHandle();
    above = made ? made : control->MakeStandIn(above);
  }
  // Then each label of a field moves right before it, as when it was linked.
  for (auto& control : controls_)
    if (control->UsesStandIn()) control->Link();
}

void TForm::PaintArea(HDC target, const RECT& area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  // Drawn off screen first, so labels painted over each other never flicker.
  MemoryDC dc(target);
  GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(target, width, height));
  SelectedObject selected(dc.get(), bitmap.get());
  SetViewportOrgEx(dc.get(), -area.left, -area.top, nullptr);
  DrawArea(dc.get(), area);
  BitBlt(target, 0, 0, width, height, dc.get(), area.left, area.top, SRCCOPY);
}

void TForm::DrawArea(HDC dc, const RECT& area) {
  FillRect(dc, &area, GdiObject<HBRUSH>(CreateSolidBrush(ColorToRGB(color_))).get());
  for (auto& control : controls_)
    if (!control->Handle() && control->Visible()) control->Paint(dc);
}

void TForm::RelayToTips(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
      MSG relayed{handle_, msg, wp, lp, static_cast<DWORD>(GetMessageTime()), {}};
      const DWORD at = GetMessagePos();
      relayed.pt = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
      SendMessageW(tips_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
      break;
    }
  }
}

HWND TForm::TipWindow() {
  if (tips_) return tips_;
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES};
  InitCommonControlsEx(&classes);
  // Owned by the form, so it goes with it.
  tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                          WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, handle_, nullptr, GetModuleHandleW(nullptr),
                          nullptr);
  if (!tips_) throw rtl::Exception("The tips of the window " + name_ + " could not be created");
  return tips_;
}

}  // namespace gui
