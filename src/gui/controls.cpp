#include "controls.h"

#include <commctrl.h>

#include <cwchar>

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

// ---- TLabel

// A line as it is drawn: "&&" is "&", a lone "&" underlines the next letter.
struct TextLine {
  std::wstring Text;
  int Underline = -1;
};

TLabel::TLabel(TForm& owner, const ControlDesc& desc)
    : TControl(owner, desc),
      alignment_(desc.Alignment),
      autoSize_(desc.AutoSize),
      ellipsis_(desc.EllipsisPosition) {}

void TLabel::Loaded() {
  AdjustSize();
  if (ellipsis_ != TEllipsisPosition::epNone) owner_.AddTip(*this);
}

void TLabel::CaptionChanged() {
  Invalidate();
  // In a flow the form places it: a new width may move its neighbours.
  if (flow_ && autoSize_ && owner_.Handle()) {
    owner_.AlignControls();
  } else {
    AdjustSize();
  }
}

void TLabel::Placed() {
  if (ellipsis_ != TEllipsisPosition::epNone) owner_.MoveTip(*this);
}

namespace {

UINT EllipsisFlag(TEllipsisPosition position) {
  switch (position) {
    case TEllipsisPosition::epPathEllipsis:
      return DT_PATH_ELLIPSIS;
    case TEllipsisPosition::epEndEllipsis:
      return DT_END_ELLIPSIS;
    case TEllipsisPosition::epNone:
      break;
  }
  return 0;
}

TextLine Unprefixed(const std::wstring& caption) {
  TextLine line;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == L'&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != L'&') line.Underline = static_cast<int>(line.Text.size());
    }
    line.Text.push_back(caption[i]);
  }
  return line;
}

// Where each letter of a line ends, from its start, as the font measures it.
std::vector<int> LetterEnds(HDC dc, const std::wstring& text) {
  std::vector<int> ends(text.size());
  SIZE size;
  if (!text.empty())
    GetTextExtentExPointW(dc, text.c_str(), static_cast<int>(text.size()), 0, nullptr, ends.data(),
                          &size);
  return ends;
}

// How wide a line is drawn: its letters' advances, and the last letter's
// reach past its own (an italic's, a bold "y"'s), which a box just as wide as
// the advances would clip.
int LineWidth(HDC dc, const std::wstring& text) {
  if (text.empty()) return 0;
  int width = LetterEnds(dc, text).back();
  ABC last{};
  if (GetCharABCWidthsW(dc, text.back(), text.back(), &last) && last.abcC < 0) width -= last.abcC;
  return width;
}

}  // namespace

TextLine TLabel::Line(HDC dc) const {
  TextLine line = showAccelChar_ ? Unprefixed(caption_) : TextLine{caption_};
  if (ellipsis_ == TEllipsisPosition::epNone || LineWidth(dc, line.Text) <= Width()) return line;
  // The system cuts it, as a DrawText of its own would: the same "..." in the
  // same place; narrower still if its last letter then reaches past the box.
  MemoryDC scratch(dc);
  SelectedObject selected(scratch.get(), font_->Handle());
  std::wstring text;
  for (int room = Width(), tries = 0; tries < 4; ++tries) {
    text = line.Text;
    text.append(4, L'\0');  // room for the "..."
    RECT r{0, 0, room, Height()};
    DrawTextW(scratch.get(), text.data(), static_cast<int>(line.Text.size()), &r,
              DT_SINGLELINE | DT_NOPREFIX | EllipsisFlag(ellipsis_) | DT_MODIFYSTRING);
    text.resize(wcslen(text.c_str()));
    const int over = LineWidth(dc, text) - Width();
    if (over <= 0) break;
    room -= over;
  }
  return {text, text.compare(0, line.Text.size(), line.Text) == 0 ? line.Underline : -1};
}

SIZE TLabel::TextSize() const {
  WindowDC dc(owner_.Handle());
  SelectedObject selected(dc.get(), font_->Handle());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.get(), &metrics);
  return {LineWidth(dc.get(), showAccelChar_ ? Unprefixed(caption_).Text : caption_),
          metrics.tmHeight};
}

std::optional<int> TLabel::ContentWidth() const {
  if (!autoSize_ || !owner_.Handle()) return std::nullopt;
  return TextSize().cx;
}

bool TLabel::Cut() const {
  return owner_.Handle() && TextSize().cx > Width();
}

void TLabel::AdjustSize() {
  if (!autoSize_ || flow_ || !owner_.Handle()) return;
  const SIZE text = TextSize();
  RECT b = bounds_;
  switch (alignment_) {
    case TAlignment::taRightJustify:
      b.left = b.right - text.cx;
      break;
    case TAlignment::taCenter:
      b.left += (Width() - text.cx) / 2;
      b.right = b.left + text.cx;
      break;
    case TAlignment::taLeftJustify:
      b.right = b.left + text.cx;
      break;
  }
  b.bottom = b.top + text.cy;
  SetBoundsRect(b);
}

void TLabel::Paint(HDC dc) {
  RECT r = bounds_;
  FillRect(dc, &r, GdiObject<HBRUSH>(CreateSolidBrush(ColorToRGB(owner_.Color()))).get());
  SetBkMode(dc, TRANSPARENT);
  const COLORREF color = ColorToRGB(font_->Color());
  SetTextColor(dc, color);
  SelectedObject selected(dc, font_->Handle());
  const TextLine line = Line(dc);
  if (line.Text.empty()) return;
  // Each letter at the advance it was measured with, so that the line covers
  // what was measured: Wine's own spacing can run a few pixels longer and
  // lose the last letter at the edge of a box made to fit.
  const std::vector<int> ends = LetterEnds(dc, line.Text);
  std::vector<INT> advances(ends.size());
  for (size_t i = 0; i < ends.size(); ++i) advances[i] = ends[i] - (i ? ends[i - 1] : 0);
  const int width = ends.back();
  const int x = alignment_ == TAlignment::taCenter         ? r.left + (Width() - width) / 2
                : alignment_ == TAlignment::taRightJustify ? r.right - width
                                                           : r.left;
  // Clipped to the box, one line from its top.
  ExtTextOutW(dc, x, r.top, ETO_CLIPPED, &r, line.Text.c_str(), static_cast<UINT>(line.Text.size()),
              advances.data());
  if (line.Underline >= 0) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int u = line.Underline;
    RECT under{x + (u ? ends[u - 1] : 0), r.top + metrics.tmAscent + 1, x + ends[u],
               r.top + metrics.tmAscent + 2};
    IntersectRect(&under, &under, &r);
    FillRect(dc, &under, GdiObject<HBRUSH>(CreateSolidBrush(color)).get());
  }
}

std::wstring TLabel::ShownText() const {
  WindowDC dc(owner_.Handle());
  SelectedObject selected(dc.get(), font_->Handle());
  return Line(dc.get()).Text;
}

bool TLabel::Notify(const NMHDR& header, LRESULT& result) {
  if (header.code != TTN_GETDISPINFOW) return false;
  // Only a cut caption has a tip: an empty text shows none.
  auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
  tip_ = visible_ && Cut() ? (showAccelChar_ ? Unprefixed(caption_).Text : caption_) : L"";
  info.lpszText = tip_.data();
  result = 0;
  return true;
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
