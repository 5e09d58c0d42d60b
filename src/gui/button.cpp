#include "button.h"

#include <oleacc.h>

#include "form.h"

namespace gui {

TButton::TButton(TForm& owner, const ControlDesc& desc)
    : TControl(owner, desc), default_(desc.Default) {
  // Owner-drawn, because a push button cannot colour its caption.
  CreateChild(L"BUTTON", WS_TABSTOP | BS_OWNERDRAW, 0);
}

void TButton::CaptionChanged() {
  SetWindowTextW(handle_, caption_.c_str());
  Invalidate();
}

// The system's proxy calls an owner-drawn button a client area.
long TButton::AccessibleRole() const {
  return ROLE_SYSTEM_PUSHBUTTON;
}

void TButton::Click() {
  if (OnClick) OnClick();
}

bool TButton::Command(WORD code) {
  if (code != BN_CLICKED) return false;
  Click();
  return true;
}

bool TButton::Press() {
  Click();
  return true;
}

void TButton::FocusMoved() {
  InvalidateRect(handle_, nullptr, FALSE);
}

bool TButton::DrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  bool pressed = (item.itemState & ODS_SELECTED) != 0;
  bool focused = (item.itemState & ODS_FOCUS) != 0;
  TControl* active = owner_.ActiveControl();
  // The default frame is on the focused button, or on the default one while
  // the focus is on no control that takes Enter itself.
  bool framed = active == this || (default_ && !(active && active->TakesEnter()));

  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (framed) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  if (pressed && framed) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  }
  RECT text = r;
  if (pressed) OffsetRect(&text, 1, 1);
  SetBkMode(dc, TRANSPARENT);
  bool enabled = !(item.itemState & ODS_DISABLED);
  SetTextColor(dc,
               enabled ? TextColor(font_->Color(), COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
  {
    SelectedObject selected(dc, font_->Handle());
    DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  if (focused) {
    RECT f = r;
    InflateRect(&f, -3, -3);
    DrawFocusRect(dc, &f);
  }
  return true;
}

}  // namespace gui
