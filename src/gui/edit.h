#pragma once

#include <string>

#include "control.h"

namespace gui {

// What the one-line edit field and the multi-line memo share: a stock EDIT
// window, without a length limit unless it is given one, its text and its focus.
class TCustomEdit : public TControl {
 public:
  std::wstring Text() const;
  void SetFocus();

 protected:
  TCustomEdit(TForm& owner, const ControlDesc& desc, DWORD style);
  bool ReadOnly() const { return readOnly_; }

 private:
  bool readOnly_;
};

class TEdit : public TCustomEdit {
 public:
  TEdit(TForm& owner, const ControlDesc& desc);
  // Leaves the field alone (its caret and undo) when the text is the same.
  void SetText(const std::wstring& text);
};

}  // namespace gui
