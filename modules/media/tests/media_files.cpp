/*
 * Builds a small AVI and a small MIDI file in memory and puts such bytes on disk for as long as a
 * TempFile lives. The AVI is written front to back by RiffWriter, whose chunks nest: each Open
 * returns a position that must go to the matching Close, inner chunks before outer ones. The MIDI
 * file is a fixed byte list, since its numbers are big-endian and it has no nested chunks.
 */
#include "modules/media/tests/media_files.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace media_test {
namespace {

// Little-endian RIFF writing: chunks are patched with their sizes when closed.
class RiffWriter {
public:
    // Copies exactly four characters without the terminator, so shorter codes need trailing
    // spaces, as in "AVI ".
    void Fourcc(const char* code) { bytes_.insert(bytes_.end(), code, code + 4); }
    void U16(std::uint16_t v) { for (int i = 0; i < 2; ++i) bytes_.push_back(static_cast<unsigned char>(v >> (8 * i))); }
    void U32(std::uint32_t v) { for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<unsigned char>(v >> (8 * i))); }
    void Zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    // Opens a chunk (or a RIFF/LIST with its form type); answers its size field's position.
    std::size_t Open(const char* id, const char* form = nullptr) {
        Fourcc(id);
        // An index stays valid while the vector grows; a pointer to the size field would not.
        const std::size_t at = bytes_.size();
        U32(0);
        if (form) Fourcc(form);
        return at;
    }
    void Close(std::size_t sizeAt) {
        // The size counts what follows the size field, form type included. With the field at 4 and
        // 13 bytes written, it is 13 - 4 - 4 = 5.
        const auto size = static_cast<std::uint32_t>(bytes_.size() - sizeAt - 4);
        for (int i = 0; i < 4; ++i) bytes_[sizeAt + i] = static_cast<unsigned char>(size >> (8 * i));
        // Chunks start at even offsets. The pad byte is left out of this chunk's size but counts
        // in the enclosing one, which is closed later.
        if (size & 1) bytes_.push_back(0);
    }
    std::size_t Size() const { return bytes_.size(); }
    std::vector<unsigned char> Bytes() const { return bytes_; }

private:
    std::vector<unsigned char> bytes_;
};

}  // namespace

TempFile::TempFile(const std::string& name, const std::vector<unsigned char>& bytes)
    : path_(TempDirectory() + name) {
    // An existing file of that name is overwritten; if the file cannot be opened, the constructor
    // still finishes without reporting it.
    if (FILE* f = std::fopen(path_.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

TempFile::~TempFile() { DeleteFileA(path_.c_str()); }

std::string TempDirectory() {
    char dir[MAX_PATH] = {};
    // The path ends with a backslash, so a name can be appended directly. If the call fails, the
    // zeroed buffer gives an empty string.
    GetTempPathA(MAX_PATH, dir);
    return dir;
}

std::vector<unsigned char> TinyAvi(int width, int height, int frames) {
    // Rows of a DIB are padded to a multiple of 4 bytes: width 5 needs 15 bytes and takes 16,
    // width 4 takes just 12.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t frameBytes = rowBytes * static_cast<std::uint32_t>(height);
    RiffWriter w;
    const auto riff = w.Open("RIFF", "AVI ");
    const auto hdrl = w.Open("LIST", "hdrl");
    const auto avih = w.Open("avih");
    // 100000 microseconds make 10 frames a second, which must agree with the rate and scale in the
    // stream header and the factor 10 below.
    w.U32(100000);                  // microseconds per frame
    w.U32(frameBytes * 10);         // max bytes per second
    w.U32(0);                       // padding granularity
    w.U32(0x10);                    // AVIF_HASINDEX
    w.U32(static_cast<std::uint32_t>(frames));
    w.U32(0);                       // initial frames
    w.U32(1);                       // streams
    w.U32(frameBytes);              // suggested buffer size
    w.U32(static_cast<std::uint32_t>(width));
    w.U32(static_cast<std::uint32_t>(height));
    w.Zeros(16);
    w.Close(avih);
    const auto strl = w.Open("LIST", "strl");
    const auto strh = w.Open("strh");
    w.Fourcc("vids");
    w.Fourcc("DIB ");
    w.U32(0);                       // flags
    w.U16(0);                       // priority
    w.U16(0);                       // language
    w.U32(0);                       // initial frames
    w.U32(1);                       // scale
    w.U32(10);                      // rate: 10 frames a second
    w.U32(0);                       // start
    w.U32(static_cast<std::uint32_t>(frames));
    w.U32(frameBytes);
    w.U32(0xFFFFFFFFu);             // quality
    w.U32(0);                       // sample size
    w.U16(0); w.U16(0); w.U16(static_cast<std::uint16_t>(width)); w.U16(static_cast<std::uint16_t>(height));
    w.Close(strh);
    const auto strf = w.Open("strf");
    // The size of BITMAPINFOHEADER itself; the fields from here to the 16 zeros add up to it.
    w.U32(40);
    w.U32(static_cast<std::uint32_t>(width));
    w.U32(static_cast<std::uint32_t>(height));
    w.U16(1);                       // planes
    w.U16(24);                      // bits per pixel
    w.U32(0);                       // BI_RGB
    w.U32(frameBytes);
    w.Zeros(16);
    w.Close(strf);
    w.Close(strl);
    w.Close(hdrl);
    const auto movi = w.Open("LIST", "movi");
    // Index offsets count from the "movi" type, which follows the 4-byte size field.
    const std::size_t moviType = movi + 4;
    std::vector<std::uint32_t> offsets;
    for (int i = 0; i < frames; ++i) {
        // Taken before the chunk is opened, so it points at the chunk's id. With 24-byte frames
        // the offsets are 4, 36, 68: each step is an 8-byte chunk head plus the frame.
        offsets.push_back(static_cast<std::uint32_t>(w.Size() - moviType));
        const auto frame = w.Open("00db");
        w.Zeros(frameBytes);  // black frames
        w.Close(frame);
    }
    w.Close(movi);
    const auto idx1 = w.Open("idx1");
    for (std::uint32_t offset : offsets) {
        w.Fourcc("00db");
        w.U32(0x10);                // AVIIF_KEYFRAME
        w.U32(offset);
        w.U32(frameBytes);
    }
    w.Close(idx1);
    w.Close(riff);
    return w.Bytes();
}

std::vector<unsigned char> TinyMidi() {
    // Format 0, one track, 96 ticks to the quarter note, so the 48 ticks of the note last an
    // eighth. The track length 12 covers three events of 4 bytes and must change with them.
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
            'M', 'T', 'r', 'k', 0, 0, 0, 12,
            0x00, 0x90, 60, 64,      // note on
            0x30, 0x80, 60, 0,       // note off after 48 ticks
            0x00, 0xFF, 0x2F, 0x00}; // end of track
}

}  // namespace media_test
