// The list's text sort by keys taken once orders texts exactly as
// CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE) does, ties included.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/listview/list_view.h"
#include "platform/listview/text_sort_key.h"

namespace {

// Names and cells that the word sort treats in its own ways: letter case,
// accents and ligatures (Windows-1252), digits, blanks, punctuation, hyphens
// and apostrophes (nearly ignored by the word sort), the soft hyphen
// (ignored), dashes and typographic quotes, and the list's key cells.
const std::vector<std::string>& TrickyTexts() {
    static const std::vector<std::string> texts = {
        "", " ", "  a", "a ", "a", "A", "\xE1", "\xC1", "\xE4", "\xC4", "b", "B", "z", "Z", "e", "E", "\xE9",
        "\xC9", "\xEA", "\xDF", "ss", "SS", "s", "\xE6", "ae", "AE", "\x9C", "oe", "\xF1", "n", "\xE7", "c",
        "\xF8", "o", "\xE5", "\xFE", "\xF0", "\xFF", "\x9F", "y", "co-op", "coop", "co op", "co_op", "co--op",
        "coop-", "-coop", "it's", "its", "Its", "it\x92s", "it`s", "o'neil", "oneil", "O'Neil", "x-ray",
        "xray", "x\x96ray", "x\x97ray", "-a", "a-", "--", "-", "'", "''", "a'b", "ab", "a b", "a  b", "a\xAD" "b",
        "\xAD", "1", "01", "001", "10", "2", "9", "\xB2", "\xBD", "a1", "a10", "a2", "a01", "file10.txt",
        "file9.txt", "file 9.txt", "FILE9.TXT", "file9.TXT", "file-9.txt", "file_9.txt", "~tmp", "_x", "!x",
        "#x", "$x", "%x", "&x", "(x", ")x", "+x", "=x", "@x", "[x", "]x", "^x", "{x", "}x", ",x", ";x", ".x",
        "x.", "x..", "....", "...a", "r..a", "rhsa", "\xA7x", "\xB0x", "\x80x", "\xA0x", "\xABx", "\xBBx",
        "\x84x", "\x95x", "\x85x", "\xA9x", "\xAEx", "\x99x", "\xD7x", "\xF7x", "\xB5", "\xAA", "\xBA",
        "\xBF?", "\xA1!", "r\xE9sum\xE9 1.doc", "resume 1.doc", "R\xC9SUM\xC9 1.DOC", "na\xEFve", "naive",
        "\xDC" "bersicht", "Ubersicht", "uebersicht", " 00000000000", " 00000001234", " 00000001235",
        " 36526.500000", " 36526.499988", " 36526,500000", " 00001.000000", "Text Document", "Unknown",
        "Associated: C:\\windows\\notepad.exe", "QZX File", "1/2/2003 4:05:06 AM", "12/31/1999 11:59:59 PM",
        "1/1/2000 ", "1,234", "999", "1,000,000"};
    return texts;
}

TEST(TextSortKey, KeysCompareAsCompareStringDoesForEveryPair) {
    const auto& texts = TrickyTexts();
    std::vector<std::string> keys;
    for (const std::string& t : texts) keys.push_back(rt::NoCaseSortKey(t));
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = 0; j < texts.size(); ++j)
            EXPECT_EQ(rt::CompareSortKeys(keys[i], keys[j]), rt::CompareNoCase(texts[i], texts[j]))
                << "\"" << texts[i] << "\" against \"" << texts[j] << "\"";
}

// Short texts built from the characters the word sort weighs specially, in
// every kind of mixture: where a hyphen or apostrophe stands, accents against
// case, digits against letters.
TEST(TextSortKey, MixturesOfSpecialCharactersCompareAsCompareStringDoes) {
    const std::string alphabet = std::string("aAeE\xE9\xC9sS\xDF-'\xAD 0190._~") + "\x92\x96";
    std::mt19937 rng(22);
    std::vector<std::string> texts;
    for (int i = 0; i < 400; ++i) {
        std::string t;
        for (size_t n = 1 + rng() % 6; n > 0; --n) t += alphabet[rng() % alphabet.size()];
        texts.push_back(t);
    }
    std::vector<std::string> keys;
    for (const std::string& t : texts) keys.push_back(rt::NoCaseSortKey(t));
    int mismatches = 0;
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (rt::CompareSortKeys(keys[i], keys[j]) != rt::CompareNoCase(texts[i], texts[j]) && ++mismatches < 10)
                ADD_FAILURE() << "\"" << texts[i] << "\" against \"" << texts[j] << "\"";
    EXPECT_EQ(mismatches, 0);
}

TEST(TextSortKey, LongTextsGetWholeKeys) {
    const std::string longer(300, 'q');
    const std::string longest = longer + std::string(300, 'q') + "a";
    const std::string longestB = longer + std::string(300, 'q') + "B";
    EXPECT_EQ(rt::CompareSortKeys(rt::NoCaseSortKey(longest), rt::NoCaseSortKey(longestB)), -1);
    EXPECT_EQ(rt::CompareNoCase(longest, longestB), -1);
    EXPECT_EQ(rt::CompareSortKeys(rt::NoCaseSortKey(longest), rt::NoCaseSortKey(longer)), 1);
}

// The rows' order after a sort is the stable order that CompareStringA gives,
// ascending and descending, from a shuffled start. A row that never had a cell
// in the sort column sorts as an empty cell does, among the empty ones in turn.
TEST(TextSortKey, TheListSortsAsAStableSortByCompareString) {
    std::vector<std::string> texts = TrickyTexts();
    std::mt19937 rng(7);
    for (int round = 0; round < 3; ++round) {
        std::shuffle(texts.begin(), texts.end(), rng);
        for (bool descending : {false, true}) {
            rt::ListView list;  // no window: the rows alone
            list.AddColumn("Name", 100, false);
            list.AddColumn("Second", 100, false);
            list.AddColumn("Third", 100, false);
            std::vector<std::string> shown(texts.size());
            for (size_t i = 0; i < texts.size(); ++i) {
                int row = list.AddItem(std::to_string(i));
                if (i % 5 == 0) continue;  // no cell at all
                if (i % 5 == 1) {          // an empty cell before a later one
                    list.SetSubItem(row, 2, "later");
                    continue;
                }
                list.SetSubItem(row, 1, texts[i]);
                shown[i] = texts[i];
            }
            list.Sort(1, descending);
            std::vector<size_t> expected(texts.size());
            for (size_t i = 0; i < expected.size(); ++i) expected[i] = i;
            std::stable_sort(expected.begin(), expected.end(), [&](size_t a, size_t b) {
                return descending ? rt::CompareNoCase(shown[b], shown[a]) < 0
                                  : rt::CompareNoCase(shown[a], shown[b]) < 0;
            });
            ASSERT_EQ(list.Count(), static_cast<int>(texts.size()));
            for (size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(list.ItemText(static_cast<int>(i)), std::to_string(expected[i])) << i;
                ASSERT_EQ(list.ItemText(static_cast<int>(i), 1), shown[expected[i]]);
            }
        }
    }
}

}  // namespace
