#include "scaling.h"

namespace gui {

FontDesc FormFontAt(const FormDesc& desc, int dpi) {
  FontDesc font = desc.Font;
  if (dpi != desc.PixelsPerInch) font.Height = MulDiv(font.Height, dpi, desc.PixelsPerInch);
  return font;
}

ScaledForm ScaleForm(const FormDesc& desc, int dpi, int textHeight) {
  const int m = textHeight, d = desc.TextHeight;
  ScaledForm form{desc.ClientWidth, desc.ClientHeight,
                  std::vector<ControlDesc>(desc.Controls.begin(), desc.Controls.end())};
  // Scaling a font's height through points loses pixels: only when the layout changes.
  if (m == d) return form;
  form.ClientWidth = ScaleValue(desc.ClientWidth, m, d);
  form.ClientHeight = ScaleValue(desc.ClientHeight, m, d);
  for (ControlDesc& c : form.Controls) {
    RECT b = ScaleBounds(c.Left, c.Top, c.Width, c.Height, m, d);
    c.Left = b.left;
    c.Top = b.top;
    c.Width = b.right - b.left;
    c.Height = b.bottom - b.top;
    c.MinWidth = ScaleValue(c.MinWidth, m, d);
    c.MinHeight = ScaleValue(c.MinHeight, m, d);
    c.Font.Height = ScaleFontHeight(c.Font.Height, m, d, dpi);
  }
  return form;
}

}  // namespace gui
