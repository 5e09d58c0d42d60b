#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "handles.h"

namespace gui {

// 0x00BBGGRR, or a system colour: 0x80000000 | COLOR_xxx.
using TColor = std::uint32_t;
constexpr TColor SystemColor(int index) {
  return 0x80000000u | static_cast<TColor>(index);
}
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr TColor clBlack = 0x000000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGreen = 0x008000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
COLORREF ColorToRGB(TColor color);

// Windows' high-contrast mode is on: text is then drawn in the system's
// colours, whatever colour the design gives it. A test answers for the
// system through SetHighContrastQuery (null: the system answers again).
bool HighContrast();
using HighContrastQuery = bool (*)();
void SetHighContrastQuery(HighContrastQuery query);
// The colour a text of the design is drawn in: in high contrast, the system's
// text colour for its background (COLOR_BTNTEXT on a button face, COLOR_WINDOWTEXT on a window).
COLORREF TextColor(TColor designed, int systemText);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4 };

// A font as a form description gives it: a negative Height is the character
// height in pixels.
struct FontDesc {
  const char* Name = "MS Sans Serif";
  int Height = -13;
  unsigned Style = 0;
  TColor Color = clWindowText;
  int Charset = DEFAULT_CHARSET;
};

// A font face by name, or the nearest installed face of the same kind when the
// named one is missing (Wine has no Times New Roman).
std::wstring ResolveFace(const std::string& name, int charset);

class TFont {
 public:
  explicit TFont(const FontDesc& desc);
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;

  int Height() const { return height_; }
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }
  HFONT Handle();

 private:
  std::wstring face_;
  int height_;
  unsigned style_;
  TColor color_;
  int charset_;
  GdiObject<HFONT> handle_;
};

// A device context of the screen's for measuring text and asking the screen,
// made once: one asked of the system for every measure costs a call to it.
HDC MeasuringDC();

// The primary screen.
class TScreen {
 public:
  int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
  int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
  int PixelsPerInch() const;
};
extern TScreen Screen;

}  // namespace gui
