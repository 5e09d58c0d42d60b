#include "support/picture.h"

#include <wincodec.h>

#include "gui/handles.h"

namespace testing_support {

namespace {

testing::AssertionResult Failed(const char* step, HRESULT hr) {
  return testing::AssertionFailure()
         << step << " failed: HRESULT 0x" << std::hex << static_cast<unsigned long>(hr);
}

}  // namespace

testing::AssertionResult DecodePicture(const void* data, size_t size, Picture& out) {
  out = Picture{};
  if (!data || size == 0) return testing::AssertionFailure() << "no picture data";
  // Balanced here, whether or not the caller's thread has COM already.
  const gui::ComApartment com;
  if (FAILED(com.result()) && com.result() != RPC_E_CHANGED_MODE)
    return Failed("CoInitializeEx", com.result());

  gui::ComPtr<IWICImagingFactory> factory;
  gui::ComPtr<IWICStream> stream;
  gui::ComPtr<IWICBitmapDecoder> decoder;
  gui::ComPtr<IWICBitmapFrameDecode> frame;
  gui::ComPtr<IWICFormatConverter> converter;
  HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(factory.put()));
  if (FAILED(hr)) return Failed("creating the WIC factory", hr);
  if (FAILED(hr = factory->CreateStream(stream.put()))) return Failed("CreateStream", hr);
  hr = stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)),
                                    static_cast<DWORD>(size));
  if (FAILED(hr)) return Failed("InitializeFromMemory", hr);
  hr = factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnLoad,
                                        decoder.put());
  if (FAILED(hr)) return Failed("CreateDecoderFromStream", hr);
  if (FAILED(hr = decoder->GetFrame(0, frame.put()))) return Failed("GetFrame", hr);
  if (FAILED(hr = factory->CreateFormatConverter(converter.put())))
    return Failed("CreateFormatConverter", hr);
  hr = converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                             nullptr, 0.0, WICBitmapPaletteTypeCustom);
  if (FAILED(hr)) return Failed("converting to 32-bit BGRA", hr);
  UINT width = 0, height = 0;
  if (FAILED(hr = converter->GetSize(&width, &height))) return Failed("GetSize", hr);
  if (width == 0 || height == 0 || width > 16384 || height > 16384)
    return testing::AssertionFailure() << "implausible size " << width << " x " << height;
  std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
  hr = converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(pixels.size() * 4),
                             reinterpret_cast<BYTE*>(pixels.data()));
  if (FAILED(hr)) return Failed("CopyPixels", hr);
  out.width = width;
  out.height = height;
  out.pixels = std::move(pixels);
  return testing::AssertionSuccess();
}

testing::AssertionResult DecodeResourcePicture(const wchar_t* name, Picture& out) {
  out = Picture{};
  HRSRC res = FindResourceW(nullptr, name, RT_RCDATA);
  if (!res) return testing::AssertionFailure() << "no RCDATA resource of that name";
  HGLOBAL loaded = LoadResource(nullptr, res);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return testing::AssertionFailure() << "the resource could not be loaded";
  return DecodePicture(data, SizeofResource(nullptr, res), out);
}

}  // namespace testing_support
