#pragma once

#include <string>

#include "gui/list_view.h"
#include "lists/library/word_sheet.h"

// The rows beside the words: each word line's gapped form and what the checks
// say of it, coloured by how bad it is, reviewed anew as the teacher types.
class TFindingsTable : public gui::TListSource {
 public:
  static constexpr gui::TColor kErrorColor = 0x0000C0;    // dark red
  static constexpr gui::TColor kWarningColor = 0x00609C;  // brown
  static constexpr gui::TColor kSoundColor = 0x008000;    // green

  // Which rows a review changed: all of them, or first to last (none when
  // first < 0).
  struct Change {
    bool all = false;
    int first = -1, last = -1;
  };
  Change Review(const std::string& text, const std::string& sourceName);

  const lists::WordSheet& Sheet() const { return sheet_; }
  // No words typed yet: nothing to find fault with.
  bool Blank() const { return blank_; }
  // The words' line a row is about, 0 for the whole list.
  int Line(int row) const { return sheet_.rows[static_cast<size_t>(row)].line; }
  std::wstring SummaryText() const;
  gui::TColor SummaryColor() const;

  int RowCount() const override;
  std::wstring Cell(int row, int column) const override;
  gui::TColor RowColor(int row) const override;
  std::wstring Tip(int row) const override;

 private:
  lists::WordSheet sheet_;
  bool blank_ = true;
};
