#include "label.h"

#include <commctrl.h>
#include <oleacc.h>

#include <cwchar>
#include <vector>

#include "form.h"
#include "handles.h"
#include "rtl/exceptions.h"

namespace gui {

namespace {

// The label as a tool of its tip: its ID and box on the form; the text is
// asked for when the tip is about to show (TTN_GETDISPINFO, answered by Notify).
// The form hands the tip its mouse messages itself: with TTF_SUBCLASS every
// message to the form would pass through comctl32's subclass procedure.
TTTOOLINFOW ToolOf(const TLabel& label) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = 0;
  tool.hwnd = label.Owner().Handle();
  tool.uId = static_cast<UINT_PTR>(label.Id());
  tool.rect = label.BoundsRect();
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  return tool;
}

}  // namespace

TLabel::TLabel(TForm& owner, const ControlDesc& desc)
    : TControl(owner, desc),
      alignment_(desc.Alignment),
      autoSize_(desc.AutoSize),
      ellipsis_(desc.EllipsisPosition) {
  UseStandIn();
}

long TLabel::AccessibleRole() const {
  return ROLE_SYSTEM_STATICTEXT;
}

void TLabel::Loaded() {
  AdjustSize();
  if (MayBeCut()) AddTip();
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
  if (!tips_) return;
  TTTOOLINFOW tool = ToolOf(*this);
  SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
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
  TextLine line = showAccelChar_ ? WithoutMarks(caption_) : TextLine{caption_};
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
  const HDC dc = MeasuringDC();
  SelectedObject selected(dc, font_->Handle());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  return {LineWidth(dc, ShownCaption()), metrics.tmHeight};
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
  // No text, no font to make: the word's box before the first word.
  if (caption_.empty()) return;
  SetBkMode(dc, TRANSPARENT);
  const COLORREF color =
      TextColor(font_->Color(), owner_.Color() == clBtnFace ? COLOR_BTNTEXT : COLOR_WINDOWTEXT);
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
  const HDC dc = MeasuringDC();
  SelectedObject selected(dc, font_->Handle());
  return Line(dc).Text;
}

// ---- The tip

void TLabel::AddTip() {
  tips_ = owner_.TipWindow();
  TTTOOLINFOW tool = ToolOf(*this);
  SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

bool TLabel::Notify(const NMHDR& header, LRESULT& result) {
  if (header.code != TTN_GETDISPINFOW || header.hwndFrom != tips_) return false;
  // Only a cut caption has a tip: an empty text shows none.
  auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
  tip_ = visible_ && Cut() ? ShownCaption() : L"";
  info.lpszText = tip_.data();
  result = 0;
  return true;
}

}  // namespace gui
