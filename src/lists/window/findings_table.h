#pragma once

#include <string>

#include "gui/list_view.h"
#include "lists/session/teacher_session.h"

namespace lists::window {

// The rows beside the words: each word line's gapped form and what the checks
// say of it, coloured by how bad it is, as the session last reviewed them.
class TFindingsTable : public gui::TListSource {
 public:
  static constexpr gui::TColor kErrorColor = 0x0000C0;    // dark red
  static constexpr gui::TColor kWarningColor = 0x00609C;  // brown
  static constexpr gui::TColor kSoundColor = 0x008000;    // green

  explicit TFindingsTable(const lists::TeacherSession& session) : session_(session) {}

  // The words' line a row is about, 0 for the whole list.
  int Line(int row) const { return Sheet().rows[static_cast<size_t>(row)].line; }
  std::wstring SummaryText() const;
  // A row as the pane under the list shows it: its line and its remark in full.
  std::wstring FullText(int row) const;
  gui::TColor SummaryColor() const;

  int RowCount() const override;
  std::wstring Cell(int row, int column) const override;
  gui::TColor RowColor(int row) const override;
  std::wstring Tip(int row) const override;

 private:
  const lists::WordSheet& Sheet() const { return session_.Sheet(); }
  const lists::TeacherSession& session_;
};

}  // namespace lists::window
