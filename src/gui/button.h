#pragma once

#include <functional>

#include "control.h"

namespace gui {

// A push button, owner-drawn so that its caption can take a colour. Enter,
// its underlined letter and its shortcut press it as a click does.
class TButton : public TControl {
 public:
  TButton(TForm& owner, const ControlDesc& desc);
  // The handler the description names, bound when the form was built; or a
  // closure set in code, for a form whose description names none.
  std::function<void()> OnClick;
  bool Default() const override { return default_; }
  void Click();
  bool Command(WORD code) override;
  bool DrawItem(const DRAWITEMSTRUCT& item) override;
  bool Press() override;
  bool TakesEnter() const override { return true; }
  // The default frame follows the focus.
  void FocusMoved() override;

 protected:
  void CaptionChanged() override;
  bool DoubleClickIsClick() const override { return true; }
  long AccessibleRole() const override;

 private:
  bool default_;
};

}  // namespace gui
