#include "list_view.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "form.h"
#include "handles.h"
#include "rtl/utf16.h"

namespace gui {

TListView::TListView(TForm& owner, const ControlDesc& desc) : TControl(owner, desc) {
  // Registers the list view's window class; cheap once it is registered.
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&classes);
  CreateChild(WC_LISTVIEWW,
              WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
              WS_EX_CLIENTEDGE);
  ListView_SetExtendedListViewStyle(handle_, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
  int index = 0;
  for (const ColumnDesc& column : desc.Columns) {
    std::wstring caption = rtl::Utf8ToWide(column.Caption);
    LVCOLUMNW lvc{};
    lvc.mask = LVCF_TEXT | LVCF_WIDTH;
    lvc.pszText = caption.data();
    lvc.cx = owner.Scaled(column.Width);
    fixedWidths_.push_back(lvc.cx);
    SendMessageW(handle_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index++),
                 reinterpret_cast<LPARAM>(&lvc));
  }
  FitLastColumn();
}

void TListView::SetSource(const TListSource* source) {
  source_ = source;
  Refresh();
}

void TListView::Refresh() {
  const int rows = source_ ? source_->RowCount() : 0;
  // Setting the count costs milliseconds under Wine, even an unchanged one.
  if (rows != count_) SetRowCount(rows);
  InvalidateRect(handle_, nullptr, FALSE);
}

int TListView::TopRow() const {
  return static_cast<int>(SendMessageW(handle_, LVM_GETTOPINDEX, 0, 0));
}

int TListView::BottomRow(int top) const {
  return top + static_cast<int>(SendMessageW(handle_, LVM_GETCOUNTPERPAGE, 0, 0));
}

namespace {

SCROLLBARINFO VerticalBar(HWND hwnd) {
  SCROLLBARINFO bar{};
  bar.cbSize = sizeof bar;
  GetScrollBarInfo(hwnd, OBJID_VSCROLL, &bar);
  return bar;
}

}  // namespace

void TListView::SetRowCount(int rows) {
  // A new count makes the list view draw its scroll bar four times over, 8 ms
  // under Wine, however little the bar changes. So the count is set with the
  // window marked as not to be drawn, as WM_SETREDRAW marks it (the list view
  // itself is not told, or it would draw all of itself), and then what did
  // change is drawn: all of it if it scrolled or the bar came or went, else
  // the rows that came or went at the end and the bar if its thumb moved.
  const int before = count_, top = TopRow();
  const SCROLLBARINFO barBefore = VerticalBar(handle_);
  // Marking the window so forgets what waited to be painted: it is kept.
  GdiObject<HRGN> waiting(CreateRectRgn(0, 0, 0, 0));
  const bool wait = GetUpdateRgn(handle_, waiting.get(), FALSE) > NULLREGION;
  DefWindowProcW(handle_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(handle_, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows),
               LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  count_ = RowCount();
  DefWindowProcW(handle_, WM_SETREDRAW, TRUE, 0);
  if (wait) InvalidateRgn(handle_, waiting.get(), FALSE);
  const SCROLLBARINFO barAfter = VerticalBar(handle_);
  if (TopRow() != top || !EqualRect(&barBefore.rcScrollBar, &barAfter.rcScrollBar) ||
      barBefore.rgstate[0] != barAfter.rgstate[0]) {
    RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return;
  }
  // From the first row that came or went down to the bottom.
  const int from = std::min(rows, before);
  if (from <= BottomRow(top)) {
    RECT client, row{};
    GetClientRect(handle_, &client);
    row.left = LVIR_BOUNDS;
    const bool went = from >= rows;  // below the last row left
    const int at = went ? from - 1 : from;
    if (at >= 0 && SendMessageW(handle_, LVM_GETITEMRECT, static_cast<WPARAM>(at),
                                reinterpret_cast<LPARAM>(&row)))
      client.top = went ? row.bottom : row.top;
    InvalidateRect(handle_, &client, TRUE);
  }
  if (barBefore.xyThumbTop != barAfter.xyThumbTop ||
      barBefore.xyThumbBottom != barAfter.xyThumbBottom ||
      memcmp(barBefore.rgstate, barAfter.rgstate, sizeof barAfter.rgstate) != 0) {
    RECT bar = barAfter.rcScrollBar;
    MapWindowPoints(nullptr, handle_, reinterpret_cast<POINT*>(&bar), 2);
    RedrawWindow(handle_, &bar, nullptr, RDW_INVALIDATE | RDW_FRAME);
  }
}

bool TListView::MoveRows(int from, int by) {
  const int top = TopRow();
  RECT first{};
  first.left = LVIR_BOUNDS;
  if (!SendMessageW(handle_, LVM_GETITEMRECT, static_cast<WPARAM>(top),
                    reinterpret_cast<LPARAM>(&first)))
    return false;
  const int height = first.bottom - first.top;
  // Where the moved rows start on the screen now, and where they started.
  const int now = first.top + (from - top) * height, was = now - by * height;
  RECT area;
  GetClientRect(handle_, &area);
  area.top = std::max(std::min(now, was), static_cast<int>(first.top));
  if (area.top >= area.bottom) return true;
  // What waits to be painted there would be moved as well.
  GdiObject<HRGN> waiting(CreateRectRgn(0, 0, 0, 0));
  if (GetUpdateRgn(handle_, waiting.get(), FALSE) > NULLREGION &&
      RectInRegion(waiting.get(), &area))
    return false;
  ScrollWindowEx(handle_, 0, by * height, &area, &area, nullptr, nullptr, SW_INVALIDATE);
  // The selection and the focus stay on their row numbers: their marks moved.
  const int marked[] = {
      Selected(), static_cast<int>(SendMessageW(handle_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                LVNI_FOCUSED))};
  for (int row : marked)
    for (int at : {row, row + by})
      if (row >= 0 && at >= 0 && at < count_)
        SendMessageW(handle_, LVM_REDRAWITEMS, static_cast<WPARAM>(at), at);
  return true;
}

void TListView::RefreshRows(int count, std::span<const int> rows, int movedFrom, int movedBy) {
  if (count != count_) SetRowCount(count);
  // The rows that only moved are moved on the screen, a blit for the rows a
  // list view would draw at half a millisecond each under Wine.
  const int drawnTo = movedBy != 0 && MoveRows(movedFrom, movedBy) ? movedFrom : count;
  // A run of rows one after another at a time. A short one is redrawn as it
  // is; a long one only where it is on the screen, the row cut at the bottom
  // too: the list view redraws a row at some 20 microseconds under Wine, seen
  // or not, and a row taken or added near the top moves a thousand.
  constexpr int kShortRun = 32;
  std::optional<std::pair<int, int>> seen;
  for (size_t i = 0; i < rows.size() && rows[i] < drawnTo;) {
    int first = rows[i], last = first;
    while (++i < rows.size() && rows[i] == last + 1 && rows[i] < drawnTo) ++last;
    if (last - first >= kShortRun) {
      if (!seen) {
        const int top = TopRow();
        seen.emplace(top, std::min(BottomRow(top), count - 1));
      }
      first = std::max(first, seen->first);
      last = std::min(last, seen->second);
    }
    if (first <= last) SendMessageW(handle_, LVM_REDRAWITEMS, static_cast<WPARAM>(first), last);
  }
}

int TListView::RowCount() const {
  return static_cast<int>(SendMessageW(handle_, LVM_GETITEMCOUNT, 0, 0));
}

int TListView::Selected() const {
  return static_cast<int>(
      SendMessageW(handle_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::wstring TListView::CellText(int row, int column) const {
  wchar_t text[1024] = L"";
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 1024;
  SendMessageW(handle_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&item));
  return text;
}

void TListView::Chosen() {
  if (Selected() >= 0 && OnClick) OnClick();
}

bool TListView::Notify(const NMHDR& header, LRESULT& result) {
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      auto& info = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header));
      if ((info.item.mask & LVIF_TEXT) && info.item.cchTextMax > 0) {
        buffer_ = source_ && info.item.iItem < source_->RowCount()
                      ? source_->Cell(info.item.iItem, info.item.iSubItem)
                      : std::wstring();
        lstrcpynW(info.item.pszText, buffer_.c_str(), info.item.cchTextMax);
      }
      result = 0;
      return true;
    }
    case LVN_GETINFOTIPW: {
      auto& tip = const_cast<NMLVGETINFOTIPW&>(reinterpret_cast<const NMLVGETINFOTIPW&>(header));
      if (source_ && tip.iItem >= 0 && tip.iItem < source_->RowCount() && tip.cchTextMax > 0) {
        buffer_ = source_->Tip(tip.iItem);
        lstrcpynW(tip.pszText, buffer_.c_str(), tip.cchTextMax);
      }
      result = 0;
      return true;
    }
    case NM_CUSTOMDRAW: {
      auto& draw = const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
      if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
        result = CDRF_NOTIFYITEMDRAW;
      } else if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        const int row = static_cast<int>(draw.nmcd.dwItemSpec);
        // In high contrast the list keeps the system's text colour.
        if (source_ && row < source_->RowCount() && !HighContrast())
          draw.clrText = ColorToRGB(source_->RowColor(row));
        result = CDRF_DODEFAULT;
      } else {
        result = CDRF_DODEFAULT;
      }
      return true;
    }
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      if ((change.uChanged & LVIF_STATE) &&
          ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) && OnSelect)
        OnSelect();
      result = 0;
      return true;
    }
    case NM_CLICK:
    case NM_DBLCLK:
    case NM_RETURN:
      Chosen();
      result = 0;
      return true;
    default:
      return false;
  }
}

// Some proxies call it a client area.
long TListView::AccessibleRole() const {
  return ROLE_SYSTEM_LIST;
}

void TListView::Resized() {
  FitLastColumn();
}

void TListView::FitLastColumn() {
  if (fixedWidths_.empty()) return;
  RECT client;
  GetClientRect(handle_, &client);
  int used = 0;
  for (size_t i = 0; i + 1 < fixedWidths_.size(); ++i) used += fixedWidths_[i];
  // Room is kept for the vertical scroll bar, so that a longer list never
  // brings up a horizontal one.
  int rest = client.right - used;
  if (!(GetWindowLongW(handle_, GWL_STYLE) & WS_VSCROLL)) rest -= GetSystemMetrics(SM_CXVSCROLL);
  if (fixedWidths_.back() > rest) rest = fixedWidths_.back();
  SendMessageW(handle_, LVM_SETCOLUMNWIDTH, fixedWidths_.size() - 1, rest);
}

}  // namespace gui
