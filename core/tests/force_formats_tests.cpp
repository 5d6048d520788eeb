#include <gtest/gtest.h>

#include <algorithm>

#include "core/force_formats.h"

TEST(ForceFormats, RowsForceTheirCodes) {
    core::LoadForceFormats();
    const auto& t = core::ForceFormats;
    EXPECT_EQ(t.Code[0], 7);
    EXPECT_EQ(t.Description[0], "AMI Pro");
    EXPECT_EQ(t.Code[18], 16);
    EXPECT_EQ(t.Description[18], "Windows Sound Files (WAV)");
    EXPECT_EQ(t.Code[23], 24);
    EXPECT_EQ(t.Description[23], "ztFileTypeWPERF");
    EXPECT_EQ(t.Description[5], "Program(EXE)");
    EXPECT_EQ(t.Code[27], 13);
    for (int16_t never : {0, 2, 4, 14, 22})
        EXPECT_EQ(std::count(t.Code.begin(), t.Code.end(), never), 0) << never;
    for (const auto& d : t.Description) EXPECT_FALSE(d.empty());
}
