// Layout: the design scaled to the screen's text height; the anchors that keep
// the controls to the form's edges as it is resized; the flows, rows of
// controls that wrap onto further lines where the form is too narrow; and the
// smallest size at which all of it stays whole.
#include "form.h"

#include <algorithm>
#include <climits>

#include "monitor.h"

namespace gui {

namespace {

bool RightOnly(unsigned anchors) {
  return (anchors & akRight) && !(anchors & akLeft);
}

bool BottomOnly(unsigned anchors) {
  return (anchors & akBottom) && !(anchors & akTop);
}

RECT Anchored(RECT r, unsigned anchors, int dx, int dy) {
  if (anchors & akRight) {
    r.right += dx;
    if (!(anchors & akLeft)) r.left += dx;
  }
  if (anchors & akBottom) {
    r.bottom += dy;
    if (!(anchors & akTop)) r.top += dy;
  }
  return r;
}

}  // namespace

// One flow laid out at a client width: its members in description order, the
// line and the left edge and width of each.
struct TForm::Flow {
  int Id = 0;
  std::vector<size_t> Members;
  std::vector<int> Line, Left, Width;
  int Lines = 1;
  int Pitch = 0;        // from one line's top to the next one's
  bool Bottom = false;  // anchored to the bottom: it grows upwards
  RECT Band{};          // the one line it has as designed
  // The height the lines beyond the first take.
  int Extra() const { return (Lines - 1) * Pitch; }
};

int TForm::Scaled(int designValue) const {
  return designTextHeight_ > 0 ? ScaleValue(designValue, textHeight_, designTextHeight_)
                               : designValue;
}

std::vector<TForm::Flow> TForm::Flows(int clientWidth) const {
  std::vector<Flow> flows;
  for (size_t i = 0; i < controls_.size(); ++i) {
    const int id = controls_[i]->Flow();
    if (!id) continue;
    auto flow =
        std::find_if(flows.begin(), flows.end(), [id](const Flow& f) { return f.Id == id; });
    if (flow == flows.end()) {
      flows.emplace_back();
      flows.back().Id = id;
      flows.back().Band = designBounds_[i];
      flow = flows.end() - 1;
    }
    flow->Members.push_back(i);
    UnionRect(&flow->Band, &flow->Band, &designBounds_[i]);
  }
  for (Flow& f : flows) {
    const std::vector<size_t>& m = f.Members;
    f.Bottom = BottomOnly(controls_[m.front()]->Anchors());
    // The lines span the form with the row's designed left margin on either
    // side, and lie as far apart as the nearest two controls of the design.
    const int margin = f.Band.left, right = clientWidth - margin;
    int spacing = INT_MAX;
    for (size_t k = 1; k < m.size(); ++k)
      spacing = std::min(
          spacing, std::max(0, int(designBounds_[m[k]].left - designBounds_[m[k - 1]].right)));
    f.Pitch = int(f.Band.bottom - f.Band.top) + (spacing == INT_MAX ? 0 : spacing);
    int x = margin, line = 0;
    for (size_t k = 0; k < m.size(); ++k) {
      const TControl& control = *controls_[m[k]];
      const RECT& design = designBounds_[m[k]];
      const int width = std::clamp(control.ContentWidth().value_or(int(design.right - design.left)),
                                   0, std::max(0, right - margin));
      const int gap = k ? std::max(0, int(design.left - designBounds_[m[k - 1]].right)) : 0;
      int left;
      if (RightOnly(control.Anchors())) {
        left = right - width;
        if (k && left < x + gap) ++line;
      } else {
        left = k ? x + gap : margin;
        if (k && left + width > right) {
          ++line;
          left = margin;
        }
      }
      f.Line.push_back(line);
      f.Left.push_back(left);
      f.Width.push_back(width);
      x = left + width;
    }
    f.Lines = line + 1;
  }
  return flows;
}

std::vector<RECT> TForm::Arrange(SIZE client) const {
  const int dx = client.cx - builtClient_.cx;
  const int dy = client.cy - builtClient_.cy;
  std::vector<RECT> rects;
  for (size_t i = 0; i < controls_.size(); ++i)
    rects.push_back(Anchored(builtBounds_[i], controls_[i]->Anchors(), dx, dy));
  const std::vector<Flow> flows = Flows(client.cx);
  // The lines a flow adds push away what lies beyond it, on the side it
  // grows to; a control anchored to both edges gives up the height instead.
  for (const Flow& f : flows) {
    const int extra = f.Extra();
    if (!extra) continue;
    for (size_t i = 0; i < controls_.size(); ++i) {
      if (controls_[i]->Flow() == f.Id) continue;
      const unsigned anchors = controls_[i]->Anchors();
      RECT& r = rects[i];
      if (!f.Bottom && designBounds_[i].top >= f.Band.bottom) {
        if (!BottomOnly(anchors)) r.top += extra;
        if (!(anchors & akBottom)) r.bottom += extra;
      } else if (f.Bottom && designBounds_[i].bottom <= f.Band.top) {
        if (anchors & akBottom) {
          r.bottom -= extra;
          if (!(anchors & akTop)) r.top -= extra;
        }
      }
    }
  }
  for (const Flow& f : flows) {
    for (size_t k = 0; k < f.Members.size(); ++k) {
      RECT& r = rects[f.Members[k]];
      const int down = (f.Bottom ? f.Line[k] - (f.Lines - 1) : f.Line[k]) * f.Pitch;
      r = {f.Left[k], r.top + down, f.Left[k] + f.Width[k], r.bottom + down};
    }
  }
  return rects;
}

void TForm::AlignControls() {
  if (builtBounds_.size() != controls_.size()) return;  // still being built
  const std::vector<RECT> rects = Arrange({ClientWidth(), ClientHeight()});
  for (size_t i = 0; i < controls_.size(); ++i) controls_[i]->SetBoundsRect(rects[i]);
}

SIZE TForm::MinClientSize() const {
  if (builtBounds_.size() != controls_.size()) return builtClient_;
  const int builtWidth = builtClient_.cx, builtHeight = builtClient_.cy;
  // Across: no control stretched below its minimum width, none pushed past the
  // left edge or left beyond the right one, the widest control of each flow
  // within its lines.
  int dx = -builtWidth;
  for (size_t i = 0; i < controls_.size(); ++i) {
    const TControl& control = *controls_[i];
    const RECT& built = builtBounds_[i];
    const unsigned anchors = control.Anchors();
    if (control.Flow()) continue;
    if ((anchors & akLeft) && (anchors & akRight)) {
      const int width = built.right - built.left;
      dx = std::max(dx, (control.MinWidth() ? control.MinWidth() : width) - width);
    } else if (anchors & akRight) {
      dx = std::max(dx, -int(built.left));
    } else {
      dx = std::max(dx, int(built.right) - builtWidth);
    }
  }
  for (const Flow& f : Flows(builtWidth)) {
    for (size_t k = 0; k < f.Members.size(); ++k) {
      // A label that cuts its text may be cut down to its minimum width.
      const TControl& control = *controls_[f.Members[k]];
      const RECT& design = designBounds_[f.Members[k]];
      int width = control.ContentWidth().value_or(int(design.right - design.left));
      if (control.MayBeCut())
        width = std::min(width,
                         control.MinWidth() ? control.MinWidth() : int(design.right - design.left));
      dx = std::max(dx, 2 * int(f.Band.left) + width - builtWidth);
    }
  }
  const int width = builtWidth + dx;
  // Down, at that width: the same for heights, with the flows wrapped as they are there.
  const std::vector<RECT> rects = Arrange({width, builtHeight});
  int dy = -builtHeight;
  for (size_t i = 0; i < controls_.size(); ++i) {
    const TControl& control = *controls_[i];
    const RECT& r = rects[i];
    const unsigned anchors = control.Anchors();
    if ((anchors & akTop) && (anchors & akBottom)) {
      const int height = builtBounds_[i].bottom - builtBounds_[i].top;
      dy = std::max(dy,
                    (control.MinHeight() ? control.MinHeight() : height) - int(r.bottom - r.top));
    } else if (anchors & akBottom) {
      dy = std::max(dy, -int(r.top));
    } else {
      dy = std::max(dy, int(r.bottom) - builtHeight);
    }
  }
  return {width, builtHeight + dy};
}

void TForm::LimitTrackSize(MINMAXINFO& info) const {
  if (builtBounds_.size() != controls_.size()) return;  // still being built
  const SIZE client = MinClientSize();
  RECT frame{0, 0, client.cx, client.cy};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(handle_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(handle_, GWL_EXSTYLE)));
  // Whole where it can be: never larger than the screen it is on.
  const RECT work = WorkAreaOf(MonitorFromWindow(handle_, MONITOR_DEFAULTTONEAREST));
  info.ptMinTrackSize = {std::min(frame.right - frame.left, work.right - work.left),
                         std::min(frame.bottom - frame.top, work.bottom - work.top)};
}

}  // namespace gui
