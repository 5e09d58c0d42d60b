#pragma once

#include <functional>

#include "edit.h"

namespace gui {

// A multi-line edit field: lines end with CR LF, Enter starts a new line, and
// it never wraps, so its lines are the text's lines; unless it is to wrap, for
// a text to read, or is read-only, when Enter is the form's.
class TMemo : public TCustomEdit {
 public:
  TMemo(TForm& owner, const ControlDesc& desc);
  // Bound by name or in code, as TButton::OnClick.
  std::function<void()> OnChange;
  // Replaces the text and the undo history; the caret goes to the start.
  void SetText(const std::wstring& text);
  int LineCount() const;
  // 0-based line of the caret.
  int CaretLine() const;
  // Puts the caret at the start of a 0-based line, selects that line and
  // scrolls it into view.
  void SelectLine(int line);

  bool Command(WORD code) override;
  bool WantsKey(WPARAM key) const override { return key == VK_RETURN && !ReadOnly(); }

 private:
  void Changed();
};

}  // namespace gui
