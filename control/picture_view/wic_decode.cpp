#include "control/picture_view/wic_decode.h"

#include <objbase.h>
#include <wincodec.h>

#include <utility>

namespace ztview {

namespace {

template <typename T>
class Com {
public:
    Com() = default;
    ~Com() { if (p_) p_->Release(); }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    T** Out() { return &p_; }
    T* operator->() const { return p_; }
    T* Get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
private:
    T* p_ = nullptr;
};

// COM for the length of a decode, on a thread that may or may not have it already.
class ComScope {
public:
    ComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() { if (SUCCEEDED(hr_)) CoUninitialize(); }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    bool Usable() const { return SUCCEEDED(hr_) || hr_ == RPC_E_CHANGED_MODE; }
private:
    HRESULT hr_;
};

unsigned BitsOf(IWICImagingFactory* factory, const WICPixelFormatGUID& format) {
    Com<IWICComponentInfo> info;
    if (FAILED(factory->CreateComponentInfo(format, info.Out()))) return 0;
    Com<IWICPixelFormatInfo> pixel;
    if (FAILED(info->QueryInterface(IID_IWICPixelFormatInfo, reinterpret_cast<void**>(pixel.Out())))) return 0;
    UINT bits = 0;
    pixel->GetBitsPerPixel(&bits);
    return bits;
}

}  // namespace

std::optional<WicPicture> DecodeWithWic(std::span<const std::uint8_t> file, const DecodeCap& cap,
                                        std::uint64_t largestSource) {
    ComScope com;
    if (!com.Usable() || file.empty()) return std::nullopt;
    Com<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(factory.Out()))))
        return std::nullopt;
    Com<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(file.data()), static_cast<DWORD>(file.size()))))
        return std::nullopt;
    Com<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Out())))
        return std::nullopt;
    Com<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, frame.Out()))) return std::nullopt;
    UINT w = 0, h = 0;
    if (FAILED(frame->GetSize(&w, &h)) || w == 0 || h == 0) return std::nullopt;
    WicPicture out;
    out.width = w;
    out.height = h;
    WICPixelFormatGUID format{};
    if (SUCCEEDED(frame->GetPixelFormat(&format))) out.bitsPerPixel = BitsOf(factory.Get(), format);
    if (static_cast<std::uint64_t>(w) * h > largestSource) return out;  // told, not decoded

    const DecodedSize size = SizeWithinCap(w, h, cap);
    Com<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.Out())) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return std::nullopt;
    IWICBitmapSource* source = converter.Get();
    Com<IWICBitmapScaler> scaler;
    if (size.step > 1) {
        if (FAILED(factory->CreateBitmapScaler(scaler.Out())) ||
            FAILED(scaler->Initialize(converter.Get(), size.width, size.height, WICBitmapInterpolationModeNearestNeighbor)))
            return std::nullopt;
        source = scaler.Get();
    }
    DecodedPicture& d = out.decoded;
    d.width = size.width;
    d.height = size.height;
    d.pixels.assign(static_cast<std::size_t>(size.width) * size.height, 0xFFFFFF);
    const UINT stride = size.width * 4;
    if (FAILED(source->CopyPixels(nullptr, stride, stride * size.height, reinterpret_cast<BYTE*>(d.pixels.data()))))
        return std::nullopt;
    for (std::uint32_t& p : d.pixels) {
        const unsigned a = p >> 24;
        if (a == 255) {
            p &= 0xFFFFFF;
            continue;
        }
        auto over = [a](unsigned c) { return (c * a + 255 * (255 - a)) / 255; };
        p = (over((p >> 16) & 0xFF) << 16) | (over((p >> 8) & 0xFF) << 8) | over(p & 0xFF);
    }
    d.rowsRead = h;
    d.complete = true;
    return out;
}

}  // namespace ztview
