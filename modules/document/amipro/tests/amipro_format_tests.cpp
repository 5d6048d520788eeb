#include "modules/document/amipro/amipro_format.h"

#include <gtest/gtest.h>

#include "modules/document/wp5/tests/reader_harness.h"

namespace {

TEST(AmiProText, RefusedWithoutTextSection) {
    auto bytes = readertest::Bytes("[ver]\r\n\t4\r\n");
    EXPECT_FALSE(amipro::LocateText(bytes).has_value());
}

}  // namespace
