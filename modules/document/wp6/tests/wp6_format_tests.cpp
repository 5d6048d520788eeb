#include "modules/document/wp6/wp6_format.h"

#include <gtest/gtest.h>

#include "modules/document/wp5/tests/reader_harness.h"

namespace {

TEST(Wp6Header, TextStartPastTheEndIsEmpty) {
    auto ctx = std::make_unique<DocContext>();
    const std::uint8_t head[] = {0xFF, 'W', 'P', 'C', 0x00, 0x10, 0, 0, 1};
    wp6::ApplyHeader(*ctx, head, 9);
    EXPECT_EQ(ctx->TextStart, 9u);
}

}  // namespace
