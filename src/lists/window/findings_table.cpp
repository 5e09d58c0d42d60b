#include "lists/window/findings_table.h"

#include "rtl/utf16.h"

TFindingsTable::Change TFindingsTable::Review(const std::string& text,
                                              const std::string& sourceName) {
  lists::WordSheet sheet = lists::ReviewWords(text, sourceName);
  const bool blank = text.find_first_not_of(" \t\r\n") == std::string::npos;
  // A keystroke mostly changes one row: only the rows that differ are repainted.
  const std::vector<lists::SheetRow>& before = sheet_.rows;
  const std::vector<lists::SheetRow>& after = sheet.rows;
  Change change;
  change.all = blank != blank_ || before.size() != after.size();
  if (!change.all) {
    for (size_t i = 0; i < after.size(); ++i) {
      const lists::SheetRow& a = before[i];
      const lists::SheetRow& b = after[i];
      if (a.line != b.line || a.gapped != b.gapped || a.remark != b.remark ||
          a.severity != b.severity) {
        if (change.first < 0) change.first = static_cast<int>(i);
        change.last = static_cast<int>(i);
      }
    }
  }
  sheet_ = std::move(sheet);
  blank_ = blank;
  return change;
}

std::wstring TFindingsTable::SummaryText() const {
  return rtl::Utf8ToWide(blank_ ? "Напишите слова слева, по одному в строке" : sheet_.summary);
}

gui::TColor TFindingsTable::SummaryColor() const {
  return blank_ ? gui::clWindowText : sheet_.errors > 0 ? kErrorColor : kSoundColor;
}

int TFindingsTable::RowCount() const {
  return blank_ ? 0 : static_cast<int>(sheet_.rows.size());
}

std::wstring TFindingsTable::Cell(int row, int column) const {
  const lists::SheetRow& r = sheet_.rows[static_cast<size_t>(row)];
  switch (column) {
    case 0:
      return r.line > 0 ? std::to_wstring(r.line) : rtl::Utf8ToWide("весь список");
    case 1:
      return rtl::Utf8ToWide(r.gapped);
    default:
      return rtl::Utf8ToWide(r.remark);
  }
}

std::wstring TFindingsTable::Tip(int row) const {
  return Cell(row, 2);
}

gui::TColor TFindingsTable::RowColor(int row) const {
  switch (sheet_.rows[static_cast<size_t>(row)].severity) {
    case lists::Severity::Error:
      return kErrorColor;
    case lists::Severity::Warning:
      return kWarningColor;
    case lists::Severity::None:
      break;
  }
  return gui::clWindowText;
}
