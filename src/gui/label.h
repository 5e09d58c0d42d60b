#pragma once

#include <optional>
#include <string>

#include "control.h"

namespace gui {

// A windowless line of text, which a stand-in window names for screen readers. With AutoSize it
// takes its caption's width; in a flow it keeps its designed height. With an ellipsis position, a
// caption that does not fit is cut with "..." and shown whole in a tip.
class TLabel : public TControl {
 public:
  TLabel(TForm& owner, const ControlDesc& desc);
  void Paint(HDC dc) override;
  void Loaded() override;
  std::optional<int> ContentWidth() const override;
  bool MayBeCut() const override { return ellipsis_ != TEllipsisPosition::epNone; }
  bool Notify(const NMHDR& header, LRESULT& result) override;
  // The caption as it is painted, cut where it does not fit.
  std::wstring ShownText() const;
  // The caption is wider than the label.
  bool Cut() const;
  TEllipsisPosition EllipsisPosition() const { return ellipsis_; }

 protected:
  void CaptionChanged() override;
  void Placed() override;
  long AccessibleRole() const override;

 private:
  void AdjustSize();
  // The caption as it is drawn on dc: its underlined letter, and cut where
  // the label cuts it.
  TextLine Line(HDC dc) const;
  SIZE TextSize() const;
  // The tip: made with the label, moved with it, answered by Notify.
  void AddTip();
  TAlignment alignment_;
  bool autoSize_;
  TEllipsisPosition ellipsis_;
  HWND tips_ = nullptr;  // the form's, shared with its other labels
  std::wstring tip_;     // the text handed to the tip while it shows
};

}  // namespace gui
