// Painting: the windowless controls, drawn by their form in creation order.
#include "form.h"

#include "handles.h"

namespace gui {

void TForm::Paint() {
  PaintDC paint(handle_);
  RECT client;
  GetClientRect(handle_, &client);
  // Drawn off screen first, so labels painted over each other never flicker.
  MemoryDC dc(paint.get());
  GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(paint.get(), client.right, client.bottom));
  SelectedObject selected(dc.get(), bitmap.get());
  FillRect(dc.get(), &client, GdiObject<HBRUSH>(CreateSolidBrush(ColorToRGB(color_))).get());
  for (auto& control : controls_)
    if (!control->Handle() && control->Visible()) control->Paint(dc.get());
  BitBlt(paint.get(), 0, 0, client.right, client.bottom, dc.get(), 0, 0, SRCCOPY);
}

}  // namespace gui
