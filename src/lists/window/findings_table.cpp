#include "lists/window/findings_table.h"

#include "rtl/utf16.h"

namespace lists::window {

std::wstring TFindingsTable::SummaryText() const {
  return rtl::Utf8ToWide(session_.Blank() ? lists::BlankSheetLine() : Sheet().summary);
}

gui::TColor TFindingsTable::SummaryColor() const {
  return session_.Blank() ? gui::clWindowText : Sheet().errors > 0 ? kErrorColor : kSoundColor;
}

int TFindingsTable::RowCount() const {
  return session_.Blank() ? 0 : static_cast<int>(Sheet().rows.size());
}

std::wstring TFindingsTable::Cell(int row, int column) const {
  const lists::SheetRow& r = Sheet().rows[static_cast<size_t>(row)];
  switch (column) {
    case 0:
      return r.line > 0 ? std::to_wstring(r.line) : rtl::Utf8ToWide(lists::WholeListLine());
    case 1:
      return rtl::Utf8ToWide(r.gapped);
    default:
      return rtl::Utf8ToWide(r.remark);
  }
}

std::wstring TFindingsTable::FullText(int row) const {
  if (row < 0 || row >= RowCount()) return {};
  const lists::SheetRow& r = Sheet().rows[static_cast<size_t>(row)];
  return rtl::Utf8ToWide(lists::FindingPaneText(r.line, r.gapped, r.remark));
}

std::wstring TFindingsTable::Tip(int row) const {
  return Cell(row, 2);
}

gui::TColor TFindingsTable::RowColor(int row) const {
  switch (Sheet().rows[static_cast<size_t>(row)].severity) {
    case lists::Severity::Error:
      return kErrorColor;
    case lists::Severity::Warning:
      return kWarningColor;
    case lists::Severity::None:
      break;
  }
  return gui::clWindowText;
}

}  // namespace lists::window
