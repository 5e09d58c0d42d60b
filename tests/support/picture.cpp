#include "support/picture.h"

#include <objbase.h>
#include <wincodec.h>

namespace testing_support {

namespace {

template <class T>
class Com {
 public:
  Com() = default;
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  ~Com() {
    if (p_) p_->Release();
  }
  T** Out() { return &p_; }
  T* operator->() const { return p_; }
  T* Get() const { return p_; }

 private:
  T* p_ = nullptr;
};

testing::AssertionResult Failed(const char* step, HRESULT hr) {
  return testing::AssertionFailure()
         << step << " failed: HRESULT 0x" << std::hex << static_cast<unsigned long>(hr);
}

}  // namespace

testing::AssertionResult DecodePicture(const void* data, size_t size, Picture& out) {
  out = Picture{};
  if (!data || size == 0) return testing::AssertionFailure() << "no picture data";
  // Balanced here, whether or not the caller's thread has COM already.
  HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  struct Uninit {
    bool needed;
    ~Uninit() {
      if (needed) CoUninitialize();
    }
  } uninit{SUCCEEDED(init)};
  if (FAILED(init) && init != RPC_E_CHANGED_MODE) return Failed("CoInitializeEx", init);

  Com<IWICImagingFactory> factory;
  Com<IWICStream> stream;
  Com<IWICBitmapDecoder> decoder;
  Com<IWICBitmapFrameDecode> frame;
  Com<IWICFormatConverter> converter;
  HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(factory.Out()));
  if (FAILED(hr)) return Failed("creating the WIC factory", hr);
  if (FAILED(hr = factory->CreateStream(stream.Out()))) return Failed("CreateStream", hr);
  hr = stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)),
                                    static_cast<DWORD>(size));
  if (FAILED(hr)) return Failed("InitializeFromMemory", hr);
  hr = factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnLoad,
                                        decoder.Out());
  if (FAILED(hr)) return Failed("CreateDecoderFromStream", hr);
  if (FAILED(hr = decoder->GetFrame(0, frame.Out()))) return Failed("GetFrame", hr);
  if (FAILED(hr = factory->CreateFormatConverter(converter.Out())))
    return Failed("CreateFormatConverter", hr);
  hr = converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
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
