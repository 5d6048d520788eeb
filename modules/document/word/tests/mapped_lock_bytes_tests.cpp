// The mapped file under a storage: its bytes, reads cut at its end, no
// writing, and writers denied while it is held.
#include <gtest/gtest.h>

#include "modules/document/word/mapped_lock_bytes_win.h"
#include "modules/document/word/tests/reader_dll_testing.h"
#include "platform/win_handles.h"

namespace {

// Eight bytes are asked for each time from a file of five: at 3 the count is 2, at 5 and beyond it
// is 0. The result is S_OK in all three reads, so a caller learns of the end from the count alone.
TEST(MappedFileBytes, ReadsTheFileAndNothingPastItsEnd) {
    const std::string path = doc::test::TempPath("zt-mapped.bin");
    doc::test::WriteBytes(path, {'a', 'b', 'c', 'd', 'e'});
    doc::MappedFileBytes mapped = doc::MapFileBytes(path.c_str(), 1000);
    ASSERT_NE(mapped.lockBytes, nullptr);
    EXPECT_EQ(std::string(mapped.bytes.begin(), mapped.bytes.end()), "abcde");

    char got[8] = {};
    // A value that no read of this file can give, so the 2 checked below must have been written by
    // ReadAt.
    ULONG n = 99;
    ULARGE_INTEGER at{};
    at.QuadPart = 3;
    EXPECT_EQ(mapped.lockBytes->ReadAt(at, got, sizeof got, &n), S_OK);
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(std::string(got, n), "de");
    at.QuadPart = 5;
    EXPECT_EQ(mapped.lockBytes->ReadAt(at, got, sizeof got, &n), S_OK);
    EXPECT_EQ(n, 0u);
    // Far past the end and wider than 32 bits: an unsigned 5 minus this offset would wrap to a
    // huge count instead of 0.
    at.QuadPart = 0xFFFFFFFFFFull;
    EXPECT_EQ(mapped.lockBytes->ReadAt(at, got, sizeof got, &n), S_OK);
    EXPECT_EQ(n, 0u);
    at.QuadPart = 0;
    EXPECT_EQ(mapped.lockBytes->WriteAt(at, "x", 1, &n), STG_E_ACCESSDENIED);
    EXPECT_EQ(n, 0u);
    STATSTG stat{};
    EXPECT_EQ(mapped.lockBytes->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 5u);

    // Held: no one may write the file.
    rt::AutoCloseHandle writer(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
    // This open shares both reading and writing, so the refusal comes from what the holder of the
    // file allows.
    EXPECT_FALSE(writer.Valid());
    // The answer 0 means this was the last reference; the next open succeeds because the file is
    // let go with it.
    EXPECT_EQ(mapped.lockBytes->Release(), 0u);
    rt::AutoCloseHandle after(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(after.Valid());
    // The handle was opened without FILE_SHARE_DELETE, so the file can be deleted only after it is
    // closed.
    after.Reset();
    DeleteFileA(path.c_str());
}

// With a limit of 1000, sizes of 0 and 2000 bytes both give a null lockBytes, and so does the path
// once its file is deleted.
TEST(MappedFileBytes, EmptyTooLargeOrMissingFilesAreNotMapped) {
    const std::string path = doc::test::TempPath("zt-mapped-empty.bin");
    doc::test::WriteBytes(path, {});
    EXPECT_EQ(doc::MapFileBytes(path.c_str(), 1000).lockBytes, nullptr);
    doc::test::WriteBytes(path, std::vector<std::uint8_t>(2000, 'x'));
    EXPECT_EQ(doc::MapFileBytes(path.c_str(), 1000).lockBytes, nullptr);
    DeleteFileA(path.c_str());
    EXPECT_EQ(doc::MapFileBytes(path.c_str(), 1000).lockBytes, nullptr);
}

}  // namespace
