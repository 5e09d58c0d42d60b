#include "graphics.h"

#include <array>
#include <map>
#include <utility>
#include <string_view>
#include <vector>

#include "rtl/utf16.h"

namespace gui {

TScreen Screen;

COLORREF ColorToRGB(TColor color) {
  if (color & 0x80000000u) return GetSysColor(static_cast<int>(color & 0xFF));
  return static_cast<COLORREF>(color);
}

namespace {

HighContrastQuery highContrastQuery = nullptr;

}  // namespace

bool HighContrast() {
  if (highContrastQuery) return highContrastQuery();
  HIGHCONTRASTW hc{};
  hc.cbSize = sizeof hc;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) &&
         (hc.dwFlags & HCF_HIGHCONTRASTON);
}

void SetHighContrastQuery(HighContrastQuery query) {
  highContrastQuery = query;
}

COLORREF TextColor(TColor designed, int systemText) {
  return HighContrast() ? GetSysColor(systemText) : ColorToRGB(designed);
}

HDC MeasuringDC() {
  static const HDC dc = CreateCompatibleDC(nullptr);
  return dc;
}

int TScreen::PixelsPerInch() const {
  return GetDeviceCaps(MeasuringDC(), LOGPIXELSY);
}

namespace {

int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) noexcept {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FaceInstalled(const std::wstring& face, int charset) {
  LOGFONTW lf{};
  lf.lfCharSet = static_cast<BYTE>(charset);
  if (face.size() >= LF_FACESIZE) return false;
  face.copy(lf.lfFaceName, face.size());
  bool found = false;
  EnumFontFamiliesExW(MeasuringDC(), &lf, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

// Faces of the same kind, nearest first.
struct Family {
  std::array<const wchar_t*, 8> faces;
};
constexpr Family Serif{{L"Times New Roman", L"Liberation Serif", L"Tinos", L"DejaVu Serif",
                        L"Nimbus Roman", L"Georgia", nullptr, nullptr}};
constexpr Family Sans{{L"MS Sans Serif", L"Microsoft Sans Serif", L"Tahoma", L"Arial",
                       L"Liberation Sans", L"Arimo", L"DejaVu Sans", nullptr}};

const Family* FamilyOf(const std::wstring& face) {
  for (const Family* family : {&Serif, &Sans})
    for (const wchar_t* f : family->faces)
      if (f && _wcsicmp(f, face.c_str()) == 0) return family;
  return nullptr;
}

}  // namespace

std::wstring ResolveFace(const std::string& name, int charset) {
  // Asking the system is slow and every control asks: once per face and charset.
  static std::map<std::pair<std::string, int>, std::wstring> resolved;
  auto [it, inserted] = resolved.try_emplace({name, charset});
  if (!inserted) return it->second;
  std::wstring face = rtl::Utf8ToWide(name);
  it->second = face;  // the font mapper picks something
  if (FaceInstalled(face, charset)) return face;
  if (const Family* family = FamilyOf(face)) {
    for (const wchar_t* f : family->faces) {
      if (f && FaceInstalled(f, charset)) {
        it->second = f;
        break;
      }
    }
  }
  return it->second;
}

TFont::TFont(const FontDesc& desc)
    : face_(ResolveFace(desc.Name, desc.Charset)),
      height_(desc.Height),
      style_(desc.Style),
      color_(desc.Color),
      charset_(desc.Charset) {}

HFONT TFont::Handle() {
  if (!handle_) {
    handle_.reset(CreateFontW(height_, 0, 0, 0, (style_ & fsBold) ? FW_BOLD : FW_NORMAL,
                              (style_ & fsItalic) != 0, (style_ & fsUnderline) != 0, FALSE,
                              static_cast<BYTE>(charset_), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, DEFAULT_PITCH, face_.c_str()));
  }
  return handle_.get();
}

}  // namespace gui
