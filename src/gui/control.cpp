#include "control.h"

#include <commctrl.h>

#include "application.h"
#include "form.h"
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
      shortCut_(desc.ShortCut),
      flow_(desc.Flow),
      minWidth_(desc.MinWidth),
      minHeight_(desc.MinHeight),
      showAccelChar_(desc.ShowAccelChar) {}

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
  SetWindowSubclass(handle_, ChildProc, static_cast<UINT_PTR>(id_),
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
  Placed();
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

LRESULT CALLBACK TControl::ChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                     DWORD_PTR data) {
  try {
    auto* control = reinterpret_cast<TControl*>(data);
    switch (msg) {
      case WM_LBUTTONDBLCLK:
        if (control->DoubleClickIsClick()) msg = WM_LBUTTONDOWN;
        break;
      case WM_SETFOCUS:
      case WM_KILLFOCUS: {
        LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
        for (const auto& other : control->owner_.Controls()) other->FocusMoved();
        return r;
      }
      case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, ChildProc, id);
        control->handle_ = nullptr;
        break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
  } catch (...) {
    Application.HandleException();
    return 0;
  }
}

}  // namespace gui
