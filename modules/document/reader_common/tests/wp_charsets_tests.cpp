#include "modules/document/reader_common/wp_charsets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(WpCharsets, ExtendedCharactersToAnsi) {
    struct Case {
        std::uint8_t set, index, ansi;
    };
    const std::vector<Case> cases = {
        {0, 'A', 'A'},   {0, 0x05, '?'},  // ASCII; no control characters
        {1, 23, 0xDF},   {1, 26, 0xC1},  {1, 31, 0xE4}, {1, 33, 0xE0}, {1, 41, 0xE9}, {1, 57, 0xF1},
        {1, 71, 0xFC},   {1, 74, 0x9F},  {1, 75, 0xFF}, {1, 166, 0x8C}, {1, 176, 0x8A},
        {1, 90, 'A'},    {1, 97, 'c'},  // no ANSI letter: the plain one
        {1, 9, 0x92},    // the apostrophe-like comma above
        {4, 0, 0x95},    {4, 5, 0xB6},  {4, 6, 0xA7}, {4, 7, 0xA1}, {4, 11, 0xA3}, {4, 17, 0xBD},
        {4, 23, 0xA9},   {4, 28, 0x92}, {4, 29, 0x91}, {4, 31, 0x94}, {4, 32, 0x93}, {4, 33, 0x96},
        {4, 34, 0x97},   {4, 41, 0x99}, {4, 56, 0x85}, {4, 72, 0x80},
        {6, 1, 0xB1},    {6, 8, 0xF7},  {6, 36, 0xB0}, {6, 37, 0xB5}, {6, 39, 0xD7},
        {3, 0, '?'},     {8, 1, '?'},   {1, 250, '?'}, {4, 200, '?'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wp::ExtendedCharToAnsi(c.set, c.index), c.ansi) << int(c.set) << "," << int(c.index);
}

TEST(WpCharsets, NeverAControlCharacter) {
    for (int set = 0; set < 256; ++set)
        for (int i = 0; i < 256; ++i)
            ASSERT_GE(wp::ExtendedCharToAnsi(static_cast<std::uint8_t>(set), static_cast<std::uint8_t>(i)), 0x20);
}

}  // namespace
