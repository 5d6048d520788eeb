// Small media files for the media view tests, written into the temp directory.
#pragma once

#include <string>
#include <vector>

namespace media_test {

// A file in the temp directory that is removed when the object goes.
class TempFile {
public:
    TempFile(const std::string& name, const std::vector<unsigned char>& bytes);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// An uncompressed video-only AVI of `frames` frames of width x height (24 bits).
std::vector<unsigned char> TinyAvi(int width, int height, int frames);

// A format-0 MIDI file of one track that plays one short note.
std::vector<unsigned char> TinyMidi();

// The temp directory, with its trailing backslash.
std::string TempDirectory();

}  // namespace media_test
