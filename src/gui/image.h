#pragma once

#include "control.h"
#include "handles.h"

namespace gui {

// A picture drawn 1:1 from a PNG resource, sized to the picture. The PNG is
// decoded once, when it is first painted. Its caption is what it shows, for
// screen readers.
class TImage : public TControl {
 public:
  TImage(TForm& owner, const ControlDesc& desc);
  ~TImage() override;
  void Paint(HDC dc) override;
  void Loaded() override;

 protected:
  long AccessibleRole() const override;

 private:
  void Decode();
  const BYTE* data_ = nullptr;
  DWORD dataSize_ = 0;
  SIZE size_{};
  GdiObject<HBITMAP> bitmap_;
  bool decodeTried_ = false;
};

}  // namespace gui
