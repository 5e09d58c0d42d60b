#pragma once

#include <windows.h>

#include <vector>

#include "form_description.h"

namespace gui {

// Load-time scaling by m/d: every value to the nearest pixel, halves away
// from zero; a width or height is the scaled far edge minus the scaled near edge.
inline int ScaleValue(int value, int m, int d) {
  return MulDiv(value, m, d);
}

inline RECT ScaleBounds(int left, int top, int width, int height, int m, int d) {
  RECT r;
  r.left = ScaleValue(left, m, d);
  r.top = ScaleValue(top, m, d);
  r.right = ScaleValue(left + width, m, d);
  r.bottom = ScaleValue(top + height, m, d);
  return r;
}

// A control's own font height (pixels, negative) scaled by m/d through its
// point size at the given density, as the layout's fonts are.
inline int ScaleFontHeight(int height, int m, int d, int dpi) {
  int points = -MulDiv(height, 72, dpi);
  points = MulDiv(points, m, d);
  return -MulDiv(points, dpi, 72);
}

// The form's font on a screen of dpi pixels per inch: the font whose "0" is
// measured to scale the layout.
FontDesc FormFontAt(const FormDesc& desc, int dpi);

// A form's layout as it is built on the screen.
struct ScaledForm {
  int ClientWidth = 0, ClientHeight = 0;
  std::vector<ControlDesc> Controls;
};

// The description scaled by textHeight / desc.TextHeight, where textHeight is
// the measured height of "0" in FormFontAt(desc, dpi); unchanged when the two
// are equal.
ScaledForm ScaleForm(const FormDesc& desc, int dpi, int textHeight);

}  // namespace gui
