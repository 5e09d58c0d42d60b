// Layout: the design scaled to the screen's text height, and the anchors that
// keep the controls to the form's edges as it is resized.
#include "form.h"

namespace gui {

int TForm::Scaled(int designValue) const {
  return designTextHeight_ > 0 ? ScaleValue(designValue, textHeight_, designTextHeight_)
                               : designValue;
}

void TForm::AlignControls() {
  if (builtBounds_.size() != controls_.size()) return;  // still being built
  const int dx = ClientWidth() - builtClient_.cx;
  const int dy = ClientHeight() - builtClient_.cy;
  for (size_t i = 0; i < controls_.size(); ++i) {
    const unsigned anchors = controls_[i]->Anchors();
    RECT r = builtBounds_[i];
    if (anchors & akRight) {
      r.right += dx;
      if (!(anchors & akLeft)) r.left += dx;
    }
    if (anchors & akBottom) {
      r.bottom += dy;
      if (!(anchors & akTop)) r.top += dy;
    }
    controls_[i]->SetBoundsRect(r);
  }
}

void TForm::LimitTrackSize(MINMAXINFO& info) const {
  info.ptMinTrackSize = {minTrack_.cx, minTrack_.cy};
}

}  // namespace gui
