#include "controls.h"

#include <commctrl.h>

#include "form.h"
#include "handles.h"
#include "rtl/exceptions.h"
#include "rtl/utf16.h"

namespace gui {

TControl::TControl(TForm& owner, const ControlDesc& desc)
    : owner_(owner),
      name_(desc.Name),
      id_(desc.Id),
      tabOrder_(desc.TabOrder),
      bounds_{desc.Left, desc.Top, desc.Left + desc.Width, desc.Top + desc.Height},
      visible_(desc.Visible),
      caption_(rtl::Utf8ToWide(desc.Caption)),
      font_(std::make_unique<TFont>(desc.Font)),
      anchors_(desc.Anchors),
      shortCut_(desc.ShortCut) {}

TControl::~TControl() {
  // Normally gone with the form's window already; not when building the control failed.
  if (handle_) DestroyWindow(handle_);
}

void TControl::CreateChild(const wchar_t* className, DWORD style, DWORD exStyle) {
  handle_ = CreateWindowExW(
      exStyle, className, caption_.c_str(), WS_CHILD | (visible_ ? WS_VISIBLE : 0) | style,
      bounds_.left, bounds_.top, Width(), Height(), owner_.Handle(),
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), GetModuleHandleW(nullptr), nullptr);
  if (!handle_) throw rtl::Exception("The control " + name_ + " could not be created");
  SetWindowSubclass(handle_, TForm::ChildProc, static_cast<UINT_PTR>(id_),
                    reinterpret_cast<DWORD_PTR>(this));
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), FALSE);
}

void TControl::Invalidate() {
  if (handle_) {
    InvalidateRect(handle_, nullptr, TRUE);
  } else if (owner_.Handle()) {
    InvalidateRect(owner_.Handle(), &bounds_, FALSE);
  }
}

void TControl::SetBoundsRect(const RECT& r) {
  if (EqualRect(&r, &bounds_)) return;
  Invalidate();
  const bool resized = r.right - r.left != Width() || r.bottom - r.top != Height();
  bounds_ = r;
  if (handle_)
    SetWindowPos(handle_, nullptr, r.left, r.top, Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate();
  if (resized) Resized();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (handle_)
    ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
  else
    Invalidate();
}

void TControl::SetCaption(const std::wstring& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  CaptionChanged();
}

void TControl::SetFontColor(TColor color) {
  if (color == font_->Color()) return;
  font_->SetColor(color);
  Invalidate();
}

// ---- TLabel

TLabel::TLabel(TForm& owner, const ControlDesc& desc)
    : TControl(owner, desc), alignment_(desc.Alignment), autoSize_(desc.AutoSize) {}

void TLabel::CaptionChanged() {
  Invalidate();
  AdjustSize();
}

void TLabel::AdjustSize() {
  if (!autoSize_ || !owner_.Handle()) return;
  RECT r{0, 0, 0, 0};
  {
    WindowDC dc(owner_.Handle());
    SelectedObject selected(dc.get(), font_->Handle());
    DrawTextW(dc.get(), caption_.c_str(), static_cast<int>(caption_.size()), &r,
              DT_SINGLELINE | DT_CALCRECT);
  }
  RECT b = bounds_;
  int width = r.right - r.left;
  switch (alignment_) {
    case TAlignment::taRightJustify:
      b.left = b.right - width;
      break;
    case TAlignment::taCenter:
      b.left += (Width() - width) / 2;
      b.right = b.left + width;
      break;
    case TAlignment::taLeftJustify:
      b.right = b.left + width;
      break;
  }
  b.bottom = b.top + (r.bottom - r.top);
  SetBoundsRect(b);
}

void TLabel::Paint(HDC dc) {
  RECT r = bounds_;
  FillRect(dc, &r, GdiObject<HBRUSH>(CreateSolidBrush(ColorToRGB(owner_.Color()))).get());
  UINT align = alignment_ == TAlignment::taCenter         ? DT_CENTER
               : alignment_ == TAlignment::taRightJustify ? DT_RIGHT
                                                          : DT_LEFT;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToRGB(font_->Color()));
  SelectedObject selected(dc, font_->Handle());
  // Clipped to the box, one line from its top; "&" underlines the next character.
  DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &r,
            DT_SINGLELINE | DT_TOP | align);
}

// ---- TButton

TButton::TButton(TForm& owner, const ControlDesc& desc, TNotifyEvent onClick)
    : TControl(owner, desc), default_(desc.Default), onClick_(onClick) {
  // Owner-drawn, because a push button cannot colour its caption.
  CreateChild(L"BUTTON", WS_TABSTOP | BS_OWNERDRAW, 0);
}

void TButton::CaptionChanged() {
  SetWindowTextW(handle_, caption_.c_str());
  Invalidate();
}

void TButton::Click() {
  if (onClick_) (owner_.*onClick_)(this);
}

bool TButton::Command(WORD code) {
  if (code != BN_CLICKED) return false;
  Click();
  return true;
}

void TButton::DrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  bool pressed = (item.itemState & ODS_SELECTED) != 0;
  bool focused = (item.itemState & ODS_FOCUS) != 0;
  TControl* active = owner_.ActiveControl();
  // The default frame is on the focused button, or on the default one while no button has the
  // focus.
  bool framed = active == this || (default_ && !dynamic_cast<TButton*>(active));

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
  SetTextColor(dc, enabled ? ColorToRGB(font_->Color()) : GetSysColor(COLOR_GRAYTEXT));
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
}

// ---- TCustomEdit, TEdit

TCustomEdit::TCustomEdit(TForm& owner, const ControlDesc& desc, DWORD style)
    : TControl(owner, desc) {
  CreateChild(L"EDIT", WS_TABSTOP | style, WS_EX_CLIENTEDGE);
  SendMessageW(handle_, EM_SETLIMITTEXT, 0, 0);  // no length limit
}

std::wstring TCustomEdit::Text() const {
  int n = GetWindowTextLengthW(handle_);
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  n = GetWindowTextW(handle_, text.data(), n + 1);
  text.resize(static_cast<size_t>(n));
  return text;
}

void TCustomEdit::SetFocus() {
  ::SetFocus(handle_);
}

TEdit::TEdit(TForm& owner, const ControlDesc& desc)
    : TCustomEdit(owner, desc, ES_AUTOHSCROLL | ES_LEFT) {}

void TEdit::SetText(const std::wstring& text) {
  if (text == Text()) return;
  SetWindowTextW(handle_, text.c_str());
}

}  // namespace gui
