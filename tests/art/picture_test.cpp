// Decodes the committed rule picture the way the program will, through the
// Windows Imaging Component, and checks the colour facts that show its
// layout: red banner above, white ground below, red line at the bottom.

#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/handles.h"

#ifndef ZHISHI_ART_DIR
#error "ZHISHI_ART_DIR must name the art/ folder"
#endif

namespace {

constexpr int kWidth = 674;
constexpr int kHeight = 274;
constexpr int kHalf = kHeight / 2;

// The build passes the source tree's path, in UTF-8. Under Wine a POSIX
// path is reached through drive Z:, which maps the Unix root.
std::wstring PicturePath() {
  std::string path = std::string(ZHISHI_ART_DIR) + "/rule.png";
  if (path.starts_with('/')) path = "Z:" + path;
  std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, path.data(), int(path.size()), nullptr, 0),
                    L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path.data(), int(path.size()), wide.data(), int(wide.size()));
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  return wide;
}

struct Bgra {
  std::uint8_t b, g, r, a;
};

struct Picture {
  UINT width = 0, height = 0;
  std::vector<Bgra> pixels;
  const Bgra& At(int x, int y) const { return pixels[y * width + x]; }
};

// Fails the calling test through the ASSERTs; the result is left empty then.
void Decode(Picture& out) {
  gui::ComApartment com(COINIT_MULTITHREADED);
  ASSERT_TRUE(SUCCEEDED(com.result())) << "CoInitializeEx: " << com.result();

  gui::ComPtr<IWICImagingFactory> factory;
  HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(factory.put()));
  ASSERT_EQ(hr, S_OK) << "WIC factory";
  gui::ComPtr<IWICBitmapDecoder> decoder;
  hr = factory->CreateDecoderFromFilename(PicturePath().c_str(), nullptr, GENERIC_READ,
                                          WICDecodeMetadataCacheOnDemand, decoder.put());
  ASSERT_EQ(hr, S_OK) << "opening " << PicturePath();
  UINT frames = 0;
  ASSERT_EQ(decoder->GetFrameCount(&frames), S_OK);
  ASSERT_EQ(frames, 1u);
  gui::ComPtr<IWICBitmapFrameDecode> frame;
  ASSERT_EQ(decoder->GetFrame(0, frame.put()), S_OK);
  gui::ComPtr<IWICFormatConverter> converter;
  ASSERT_EQ(factory->CreateFormatConverter(converter.put()), S_OK);
  ASSERT_EQ(
      converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                            nullptr, 0.0, WICBitmapPaletteTypeCustom),
      S_OK);
  ASSERT_EQ(converter->GetSize(&out.width, &out.height), S_OK);
  out.pixels.resize(std::size_t{out.width} * out.height);
  ASSERT_EQ(converter->CopyPixels(nullptr, out.width * 4, static_cast<UINT>(out.pixels.size() * 4),
                                  reinterpret_cast<BYTE*>(out.pixels.data())),
            S_OK);
}

const Picture& RulePicture() {
  static const Picture picture = [] {
    Picture p;
    Decode(p);
    return p;
  }();
  return picture;
}

// Colour classes wide enough for anti-aliasing, narrow enough not to overlap.
bool Red(const Bgra& p) {
  return p.r >= 180 && p.g <= 90 && p.b <= 90;
}
bool White(const Bgra& p) {
  return p.r >= 240 && p.g >= 240 && p.b >= 240;
}
bool Yellow(const Bgra& p) {
  return p.r >= 200 && p.g >= 180 && p.b <= 120;
}

TEST(RulePicture, Is674x274AndOpaque) {
  const Picture& p = RulePicture();
  ASSERT_EQ(p.width, UINT{kWidth});
  ASSERT_EQ(p.height, UINT{kHeight});
  for (const Bgra& px : p.pixels) ASSERT_EQ(px.a, 255);
}

struct AreaCase {
  const char* what;
  int left, top, width, height;
  bool (*colour)(const Bgra&);
  double atLeast;  // share of the area's pixels in that colour
};

TEST(RulePicture, AreasHaveTheirColours) {
  const Picture& p = RulePicture();
  ASSERT_EQ(p.width, UINT{kWidth});
  ASSERT_EQ(p.height, UINT{kHeight});
  const AreaCase cases[] = {
      {"upper half is mostly the red field", 0, 0, kWidth, kHalf, Red, 0.5},
      {"upper half carries the yellow heading", 0, 0, kWidth, kHalf, Yellow, 0.08},
      {"lower half is mostly white", 0, kHalf, kWidth, kHalf, White, 0.5},
      {"bottom row is the red line", 0, kHeight - 1, kWidth, 1, Red, 1.0},
      {"the line is thin: white just above it", 0, kHeight - 10, kWidth, 4, White, 0.95},
  };
  for (const auto& c : cases) {
    int hits = 0;
    for (int y = c.top; y < c.top + c.height; ++y)
      for (int x = c.left; x < c.left + c.width; ++x) hits += c.colour(p.At(x, y));
    EXPECT_GE(hits, c.atLeast * c.width * c.height)
        << c.what << ": " << hits << " of " << c.width * c.height;
  }
}

}  // namespace
