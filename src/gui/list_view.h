#pragma once

#include <functional>
#include <span>
#include <vector>

#include "control.h"

namespace gui {

// What a list view shows: it asks for each cell as it paints it, so a list of
// any length is refreshed at the cost of its visible rows.
class TListSource {
 public:
  virtual ~TListSource() = default;
  virtual int RowCount() const = 0;
  virtual std::wstring Cell(int row, int column) const = 0;
  virtual TColor RowColor(int) const { return clWindowText; }
  // The text shown while the mouse rests on a row, for what its cells cut off.
  virtual std::wstring Tip(int) const { return {}; }
};

// A list of rows in columns (a report-style list view). Choosing a row, by a
// click, a double click or Enter, calls OnClick with Selected() set.
class TListView : public TControl {
 public:
  TListView(TForm& owner, const ControlDesc& desc);
  // Bound by name or in code, as TButton::OnClick.
  std::function<void()> OnClick;
  // The selection moved, by mouse, keys or code.
  std::function<void()> OnSelect;

  void SetSource(const TListSource* source);
  // Reads the source's rows afresh; the selection stays on its row number.
  void Refresh();
  // Takes the source's new count and repaints these rows (in order) where
  // they are on the screen: nothing else changed. The rows from movedFrom on
  // may be listed as well while they are only the rows that stood movedBy
  // rows higher up: their picture is moved instead where it can be.
  void RefreshRows(int count, std::span<const int> rows, int movedFrom, int movedBy);
  int RowCount() const;
  // The row chosen, -1 for none.
  int Selected() const;
  // A cell as the list view holds it, as a user reads it.
  std::wstring CellText(int row, int column) const;

  bool Notify(const NMHDR& header, LRESULT& result) override;
  bool WantsKey(WPARAM key) const override { return key == VK_RETURN; }

 protected:
  void Resized() override;
  long AccessibleRole() const override;

 private:
  void Chosen();
  void FitLastColumn();
  // Sets the number of rows, which is not the number now.
  void SetRowCount(int rows);
  int TopRow() const;
  // Moves the picture of the rows from `from` on by `by` rows; false when it
  // cannot, and they must be drawn again.
  bool MoveRows(int from, int by);
  // The last row on the screen, the one cut off at the bottom too.
  int BottomRow(int top) const;
  const TListSource* source_ = nullptr;
  std::vector<int> fixedWidths_;  // 0 for the column that fills the rest
  int count_ = 0;                 // the rows the list view was last given
  std::wstring buffer_;           // the text handed out for the cell being painted
};

}  // namespace gui
