// The picture view through the real control under Wine: each format in a
// "ZTVGRAPH32" window with its information line and its pixels where they
// belong, cut and damaged copies, headers claiming huge sizes, fitting and zoom.
#include <objbase.h>
#include <wincodec.h>

#include <cstdlib>

#include "control/own_views/own_view.h"
#include "control/own_views/testing/own_view_fixture.h"
#include "control/picture_view/tests/picture_writer.h"
#include "modules/common/view_messages.h"

namespace {

using namespace ztview::testing;

// The test picture grown `k` times (each pixel a k x k block), so lossy formats keep its colours.
Bytes BigBmp(int k) {
    // Integer division maps each k x k block to one test pixel: BigBmp(8) is 64 x 48, BigBmp(150)
    // is 1200 x 900.
    return Bmp24(kPicW * k, kPicH * k, [k](int x, int y) { return TestColour(x / k, y / k); });
}

// A bitmap file re-encoded by the system's encoder (JPEG, TIFF).
Bytes Encoded(const Bytes& bmp, const GUID& container) {
    // Decodes the bitmap through WIC and writes its frame to a memory stream in the wanted
    // container. Any failure gives an empty result, which the format test asserts against before
    // it shows the file.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Bytes out;
    IWICImagingFactory* f = nullptr;
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                     reinterpret_cast<void**>(&f));
    if (!f) return out;
    IWICStream* in = nullptr;
    f->CreateStream(&in);
    // The stream reads the caller's bytes in place without copying them, so the bitmap has to
    // outlive it; the cast is there only because the call takes a non-const pointer.
    in->InitializeFromMemory(const_cast<BYTE*>(bmp.data()), static_cast<DWORD>(bmp.size()));
    IWICBitmapDecoder* dec = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    f->CreateDecoderFromStream(in, nullptr, WICDecodeMetadataCacheOnDemand, &dec);
    if (dec) dec->GetFrame(0, &frame);
    IStream* mem = nullptr;
    // TRUE makes the stream free its memory when it is released.
    CreateStreamOnHGlobal(nullptr, TRUE, &mem);
    IWICBitmapEncoder* enc = nullptr;
    IWICBitmapFrameEncode* fe = nullptr;
    IPropertyBag2* props = nullptr;
    f->CreateEncoder(container, nullptr, &enc);
    // The order is WIC's own: the frame is initialised before it is written, and committed before
    // the encoder is. The chain stops at the first failure and leaves the result empty.
    if (enc && frame && mem && SUCCEEDED(enc->Initialize(mem, WICBitmapEncoderNoCache)) &&
        SUCCEEDED(enc->CreateNewFrame(&fe, &props)) && SUCCEEDED(fe->Initialize(props)) &&
        SUCCEEDED(fe->WriteSource(frame, nullptr)) && SUCCEEDED(fe->Commit()) && SUCCEEDED(enc->Commit())) {
        // Asks for the size without the name, which would otherwise be allocated for the caller to
        // free.
        STATSTG st{};
        mem->Stat(&st, STATFLAG_NONAME);
        LARGE_INTEGER zero{};
        // Encoding moved the stream's position, so reading has to start over from the beginning.
        mem->Seek(zero, STREAM_SEEK_SET, nullptr);
        out.resize(static_cast<std::size_t>(st.cbSize.QuadPart));
        ULONG got = 0;
        mem->Read(out.data(), static_cast<ULONG>(out.size()), &got);
    }
    // Users go before what they use, the factory last; pointers never filled are skipped.
    for (IUnknown* u : std::initializer_list<IUnknown*>{props, fe, enc, mem, frame, dec, in, f})
        if (u) u->Release();
    return out;
}

// A COLORREF has red in its lowest byte, while the test colours have it in bits 16 to 23, so the
// channels are compared one by one. Tolerance 0 asks for the exact colour.
bool Near(COLORREF got, std::uint32_t rgb, int tolerance) {
    return std::abs(static_cast<int>(GetRValue(got)) - static_cast<int>(rgb >> 16)) <= tolerance &&
           std::abs(static_cast<int>(GetGValue(got)) - static_cast<int>((rgb >> 8) & 0xFF)) <= tolerance &&
           std::abs(static_cast<int>(GetBValue(got)) - static_cast<int>(rgb & 0xFF)) <= tolerance;
}

// Looks the window and the picture's place up afresh on each call, because every file shown and
// every zoom can change them.
class PictureViewTest : public OwnViewTest {
protected:
    HWND Picture() const { return ViewWindow("ZTVGRAPH32"); }
    RECT Place() const {
        RECT rc{};
        SendMessageA(Picture(), ztview::OWNM_GETCONTENTPLACE, 0, reinterpret_cast<LPARAM>(&rc));
        return rc;
    }
    // The colour painted at picture pixel (x, y) of a picture of `k`-pixel blocks shown at its size.
    COLORREF PixelOfBlock(const Painted& p, int k, int x, int y) const {
        const RECT place = Place();
        // Samples the middle of a block, away from edges that JPEG smears: with k = 8, block (1,
        // 0) is read 12 pixels right and 4 down. With k = 1 the offset is 0, the pixel itself.
        return p.At(place.left + x * k + k / 2, place.top + y * k + k / 2);
    }
};

// Runs one picture through every format, from file to painted window. Only the JPEG needs large
// blocks and a tolerance, as it does not keep colours exactly.
TEST_F(PictureViewTest, ShowsEachFormatWithItsInformationLineAndPixels) {
    const Bytes bmp = Bmp24();
    struct Case { const char* name; Bytes bytes; int k; const char* line; int tolerance; } cases[] = {
        {"plain.bmp", bmp, 1, "BMP picture, 8 x 6 pixels, 24 bits per pixel", 0},
        {"runs.rle", BmpRle8(), 1, "BMP picture, 8 x 6 pixels, 8 bits per pixel", 0},
        {"bare.dib", Bytes(bmp.begin() + 14, bmp.end()), 1, "DIB picture, 8 x 6 pixels, 24 bits per pixel", 0},
        {"anim.gif", Gif(), 1, "GIF picture, 8 x 6 pixels, 2 bits per pixel", 0},
        {"photo.jpg", Encoded(BigBmp(8), GUID_ContainerFormatJpeg), 8, "JPEG picture, 64 x 48 pixels, 24 bits per pixel", 40},
        {"scan.tif", Encoded(bmp, GUID_ContainerFormatTiff), 1, "TIFF picture, 8 x 6 pixels", 0},
        {"shot.tga", Tga24(), 1, "TGA picture, 8 x 6 pixels, 24 bits per pixel", 0},
        {"paint.pcx", Pcx8(), 1, "PCX picture, 8 x 6 pixels, 8 bits per pixel", 0},
        {"deep.pcx", Pcx24(), 1, "PCX picture, 8 x 6 pixels, 24 bits per pixel", 0},
        {"mono.msp", Msp1(), 1, "MSP picture, 8 x 6 pixels, 1 bit per pixel", 0},
        {"packed.msp", Msp2(), 1, "MSP picture, 8 x 6 pixels, 1 bit per pixel", 0},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.bytes.empty()) << c.name;
        EXPECT_EQ(Show(c.name, c.bytes), "FileChange") << c.name;
        EXPECT_EQ(view_->FileType(), 3) << c.name;
        ASSERT_NE(Picture(), nullptr) << c.name;
        // Finding the text at position 0 makes this a prefix test, so the TIFF entry can leave out
        // the depth that the system's encoder chose.
        EXPECT_EQ(TextOf(Picture()).rfind(c.line, 0), 0u) << c.name << ": " << TextOf(Picture());
        const RECT place = Place();
        // The small pictures fit the pane, so the width on screen must equal the picture's own.
        EXPECT_EQ(place.right - place.left, kPicW * c.k) << c.name;
        const Painted p = Paint(Picture());
        // MSP holds one bit per pixel, so its pixels are compared with the black and white pattern
        // instead of the colours.
        const bool mono = std::string(c.name).find(".msp") != std::string::npos;
        for (auto [x, y] : {std::pair{1, 0}, {1, 3}, {6, 3}, {6, 5}}) {
            const std::uint32_t want = mono ? (TestWhite(x, y) ? kWhite : kBlack) : TestColour(x, y);
            EXPECT_TRUE(Near(PixelOfBlock(p, c.k, x, y), want, c.tolerance))
                << c.name << " at " << x << "," << y << ": " << std::hex << PixelOfBlock(p, c.k, x, y);
        }
    }
}

TEST_F(PictureViewTest, CutAndDamagedFilesShowWhatTheyHoldOrALoadError) {
    // Our own decoders keep the rows there are.
    Bytes pcx = Pcx24();
    // The cut leaves the 128-byte header, two rows of 32 bytes and 5 bytes of the third.
    EXPECT_EQ(Show("cut.pcx", Cut(pcx, 128 + 2 * 32 + 5)), "FileChange");
    EXPECT_EQ(TextOf(Picture()), "PCX picture, 8 x 6 pixels, 24 bits per pixel, cut short after 2 rows");
    const Painted p = Paint(Picture());
    // Row 1 came from the file; row 4 did not and is painted white.
    EXPECT_EQ(PixelOfBlock(p, 1, 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(PixelOfBlock(p, 1, 1, 4), RGB(255, 255, 255));
    EXPECT_EQ(Show("cut.msp", Cut(Msp2(), 32 + 12 + 2 + 3 + 1)), "FileChange");
    EXPECT_NE(TextOf(Picture()).find("cut short after 2 rows"), std::string::npos);

    // A bitmap cut short shows the rows it holds (its bottom ones), and says so.
    const Bytes full = Bmp24();
    EXPECT_EQ(Show("short.bmp", Cut(full, 54 + 24 * 3 + 5)), "FileChange");
    EXPECT_EQ(TextOf(Picture()), "BMP picture, 8 x 6 pixels, 24 bits per pixel, cut short after 3 rows");
    const RECT shortPlace = Place();
    // The line above still tells the full 8 x 6, but the view takes only the height of the rows
    // present.
    EXPECT_EQ(shortPlace.bottom - shortPlace.top, 3);
    const Painted shortPaint = Paint(Picture());
    // A bottom-up file stores its last rows first, so the three that remain are rows 3 to 5 of the
    // test picture: red at the left of the first, blue at the right of the last.
    EXPECT_EQ(shortPaint.At(shortPlace.left + 1, shortPlace.top), RGB(255, 0, 0));
    EXPECT_EQ(shortPaint.At(shortPlace.left + 6, shortPlace.top + 2), RGB(0, 0, 255));
    Bytes claims = full;  // 5000 x 5000 claimed by a file of one row
    // Width and height lie 4 and 8 bytes into the info header, which starts at byte 14 of the
    // file.
    SetU32(claims, 18, 5000);
    SetU32(claims, 22, 5000);
    // 25,000,000 pixels stay under the system decoder's limit, so this reaches the row count. One
    // row would need 15,000 bytes and the file has 144 for all of them, so no row is present and
    // the load fails.
    EXPECT_EQ(Show("claims.bmp", claims), "LoadError 3");

    // Cut and damaged copies of the others: shown or refused, never more.
    const Bytes bmp = Bmp24();
    const Bytes jpeg = Encoded(BigBmp(8), GUID_ContainerFormatJpeg);
    struct Case { const char* name; Bytes bytes; } cases[] = {
        {"cut.bmp", Cut(bmp, bmp.size() / 2)}, {"cut.gif", Cut(Gif(), 40)}, {"cut.jpg", Cut(jpeg, jpeg.size() / 2)},
        {"cut.tga", Cut(Tga24(), 60)},        {"cut.rle", Cut(BmpRle8(), 70)},
    };
    for (const auto& c : cases) {
        const std::string event = Show(c.name, c.bytes);
        // How much of a damaged file the system's decoder accepts is its own affair, so both
        // outcomes pass; any other event, or a crash, fails.
        EXPECT_TRUE(event == "FileChange" || event == "LoadError 3") << c.name << ": " << event;
    }
    // "norows.pcx" has its whole header and no pixel data: the decoder may return a blank picture,
    // but the view refuses one with no rows read.
    struct Bad { const char* name; Bytes bytes; } bad[] = {
        {"junk.bmp", Bytes(300, 0x42)}, {"empty.gif", Bytes{}}, {"header.pcx", Cut(pcx, 100)},
        {"norows.pcx", Cut(pcx, 128)},  {"junk.jpg", Bytes{0xFF, 0xD8, 0xFF, 0xD9}},
    };
    for (const auto& c : bad) {
        EXPECT_EQ(Show(c.name, c.bytes), "LoadError 3") << c.name;
        // A failed load must leave no picture window behind, not even that of a file shown
        // earlier.
        EXPECT_EQ(Picture(), nullptr) << c.name;
    }
}

TEST_F(PictureViewTest, HugeHeadersAreToldOrDecodedWithinTheCap) {
    // A bitmap header of 30000 x 30000 in a file of 60 bytes: never handed to a decoder.
    Bytes bmp = Bmp24();
    SetU32(bmp, 18, 30000);
    SetU32(bmp, 22, 30000);
    // Too large is not a load error: the view opens and its line gives the reason.
    EXPECT_EQ(Show("huge.bmp", bmp), "FileChange");
    EXPECT_EQ(TextOf(Picture()), "BMP picture, 30000 x 30000 pixels, 24 bits per pixel: too large to show");
    // 75 30 is 30000, once for the height and once for the width. The zero padding holds no image
    // data, which is enough, as the header alone decides.
    Bytes jpeg{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x75, 0x30, 0x75, 0x30, 0x03};
    jpeg.resize(64, 0);
    EXPECT_EQ(Show("huge.jpg", jpeg), "FileChange");
    EXPECT_NE(TextOf(Picture()).find("too large to show"), std::string::npos);

    // A GIF frame far larger than its screen is not handed over either.
    Bytes gif = Gif();
    // The descriptor starts after the 13 header bytes and 12 palette bytes; the frame's width and
    // height lie 5 and 7 bytes into it.
    SetU16(gif, 13 + 12 + 5, 60000);
    SetU16(gif, 13 + 12 + 7, 60000);
    EXPECT_EQ(Show("frame.gif", gif), "FileChange");
    // The line gives the screen's 8 x 6, although it was the frame's 3,600,000,000 pixels that
    // ruled the file out.
    EXPECT_EQ(TextOf(Picture()), "GIF picture, 8 x 6 pixels, 2 bits per pixel: too large to show");

    // Our own decoder makes it smaller: two rows of a 30000 x 30000 PCX.
    Bytes pcx;
    PcxHeader(pcx, 30000, 30000, 8, 1, 30000);
    // One byte per pixel, so each pass makes one complete row of 30000.
    for (int row = 0; row < 2; ++row) PcxRun(pcx, 7, 30000);
    EXPECT_EQ(Show("huge.pcx", pcx), "FileChange");
    // The line keeps the claimed size and counts rows of the file, not those of the reduced
    // picture.
    EXPECT_EQ(TextOf(Picture()), "PCX picture, 30000 x 30000 pixels, 8 bits per pixel, cut short after 2 rows");
    const RECT place = Place();
    EXPECT_LE(place.right - place.left, 600);  // fitted into the pane
}

// Goes from fitted to full size and back, reading the place again after each message because it
// moves and changes size.
TEST_F(PictureViewTest, LargePicturesAreFittedUntilZoomShowsThemAtTheirSize) {
    ASSERT_EQ(Show("large.bmp", BigBmp(150)), "FileChange");  // 1200 x 900
    RECT place = Place();
    EXPECT_LE(place.right - place.left, 600);
    // Fitting keeps the proportions: a width of 600 would need a height of 450.
    EXPECT_EQ((place.right - place.left) * 900 / 1200, place.bottom - place.top);
    const Painted fitted = Paint(Picture());
    EXPECT_EQ(fitted.At(place.left + (place.right - place.left) / 4, place.top + (place.bottom - place.top) / 2),
              RGB(255, 0, 0));

    SendMessageA(Picture(), zt::VWM_ZOOM, zt::VZOOM_1, 0);
    place = Place();
    EXPECT_EQ(place.right - place.left, 1200);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE;
    GetScrollInfo(Picture(), SB_HORZ, &si);
    // A scroll range includes both its ends, so 1200 columns run from 0 to 1199.
    EXPECT_EQ(si.nMax, 1199);
    // Scrolled to the right: the blue half.
    SendMessageA(Picture(), WM_KEYDOWN, VK_END, 0);
    SendMessageA(Picture(), WM_HSCROLL, SB_BOTTOM, 0);
    place = Place();
    // Scrolling right moves the picture's left edge out of the pane, which makes its position
    // negative.
    EXPECT_LT(place.left, -500);
    const Painted scrolled = Paint(Picture());
    EXPECT_EQ(scrolled.At(scrolled.width - 40, 200), RGB(0, 0, 255));

    // Zero in place of a zoom step returns to fitting, and the width drops back to what the pane
    // allows.
    SendMessageA(Picture(), zt::VWM_ZOOM, 0, 0);  // back to fitting
    place = Place();
    EXPECT_LE(place.right - place.left, 600);
}

}  // namespace
