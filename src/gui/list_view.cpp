#include "list_view.h"

#include <commctrl.h>
#include <oleacc.h>

#include "form.h"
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
  // Setting the count costs tens of milliseconds under Wine, even an unchanged one.
  if (rows != RowCount())
    SendMessageW(handle_, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows),
                 LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  InvalidateRect(handle_, nullptr, FALSE);
}

void TListView::RefreshRows(int first, int last) {
  SendMessageW(handle_, LVM_REDRAWITEMS, static_cast<WPARAM>(first), last);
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
