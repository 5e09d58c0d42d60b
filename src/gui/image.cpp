#include "image.h"

#include <oleacc.h>
#include <wincodec.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include "application.h"
#include "form.h"
#include "rtl/exceptions.h"

namespace gui {

namespace {

void Check(HRESULT hr, const char* step) {
  if (SUCCEEDED(hr)) return;
  char text[96];
  std::snprintf(text, sizeof text, "The picture could not be decoded (%s, 0x%08lX)", step,
                static_cast<unsigned long>(hr));
  throw rtl::Exception(text);
}

std::uint32_t BigEndian(const BYTE* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

}  // namespace

TImage::TImage(TForm& owner, const ControlDesc& desc) : TControl(owner, desc) {
  HMODULE module = GetModuleHandleW(nullptr);
  if (HRSRC res = desc.Picture ? FindResourceW(module, desc.Picture, RT_RCDATA) : nullptr) {
    data_ = static_cast<const BYTE*>(LockResource(LoadResource(module, res)));
    dataSize_ = SizeofResource(module, res);
  }
  UseStandIn();
}

long TImage::AccessibleRole() const {
  return ROLE_SYSTEM_GRAPHIC;
}

TImage::~TImage() = default;

void TImage::Loaded() {
  // Auto-size from the PNG header, so the window needs no decoding until it is shown.
  static const BYTE signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!data_ || dataSize_ < 24 || memcmp(data_, signature, 8) != 0 ||
      memcmp(data_ + 12, "IHDR", 4) != 0)
    return;
  size_ = {static_cast<LONG>(BigEndian(data_ + 16)), static_cast<LONG>(BigEndian(data_ + 20))};
  SetBoundsRect({Left(), Top(), Left() + size_.cx, Top() + size_.cy});
}

void TImage::Decode() {
  decodeTried_ = true;
  if (!data_) throw rtl::Exception("The picture resource is missing");
  Application.UseCom();
  ComPtr<IWICImagingFactory> factory;
  Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_PPV_ARGS(factory.put())),
        "factory");
  ComPtr<IWICStream> stream;
  Check(factory->CreateStream(stream.put()), "stream");
  Check(stream->InitializeFromMemory(const_cast<BYTE*>(data_), dataSize_), "stream");
  ComPtr<IWICBitmapDecoder> decoder;
  Check(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                         decoder.put()),
        "decoder");
  ComPtr<IWICBitmapFrameDecode> frame;
  Check(decoder->GetFrame(0, frame.put()), "frame");
  ComPtr<IWICFormatConverter> converter;
  Check(factory->CreateFormatConverter(converter.put()), "converter");
  Check(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                              nullptr, 0, WICBitmapPaletteTypeCustom),
        "converter");
  UINT width = 0, height = 0;
  Check(converter->GetSize(&width, &height), "size");
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = -static_cast<LONG>(height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  GdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) throw rtl::Exception("Out of memory");
  Check(converter->CopyPixels(nullptr, width * 4, width * 4 * height, static_cast<BYTE*>(bits)),
        "pixels");
  bitmap_ = std::move(bitmap);
  size_ = {static_cast<LONG>(width), static_cast<LONG>(height)};
}

void TImage::Paint(HDC dc) {
  if (!decodeTried_) Decode();
  if (!bitmap_) return;
  MemoryDC source(dc);
  SelectedObject selected(source.get(), bitmap_.get());
  BitBlt(dc, Left(), Top(), size_.cx, size_.cy, source.get(), 0, 0, SRCCOPY);
}

}  // namespace gui
