/*
 * Checks the letter functions by themselves, with no window or registry: reading texts into boxes,
 * the defaults for a missing text, and what OK would write. The last test runs a table of cases in
 * which the boxes are given as letters and pass through BoxesFromText on their way to WritesOfOk.
 */
#include <gtest/gtest.h>

#include "windows/options/option_letters.h"

namespace {

using options::BoxesFromText;
using options::WritesOfOk;

TEST(OptionLetters, OnlyAnUpperCaseYTicksABoxAndMissingLettersLeaveItClear) {
    EXPECT_EQ(BoxesFromText("YNYNNY", 6), (std::vector<bool>{true, false, true, false, false, true}));
    // The lower-case letter counts as clear, and the four boxes without a letter do too.
    EXPECT_EQ(BoxesFromText("yY", 6), (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_EQ(BoxesFromText("YYYYYYYY", 4), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(options::TextFromBoxes({true, false, false, true}), "YNNY");
}

TEST(OptionLetters, AMissingTextShowsTheProgramsDefault) {
    EXPECT_EQ(options::ShownColumns(""), "YNNNNN");
    EXPECT_EQ(options::ShownAttributes(""), "YYYY");
    EXPECT_EQ(options::ShownColumns("NNNNNN"), "NNNNNN");
    EXPECT_EQ(options::ShownAttributes("NNYY"), "NNYY");
}

// One press of OK: the stored texts, the boxes as the user leaves them, and the texts expected to
// be written, where nullopt means that no write is due.
struct OkCase {
    const char* name;
    std::string storedColumns, storedAttributes;
    std::string columnBoxes, attributeBoxes;  // as letters
    std::optional<std::string> columns, attributes;
};

TEST(OptionLetters, OkWritesOnlyWhatDiffersFromWhatTheBoxesStoodFor) {
    const OkCase cases[] = {
        {"nothing changed", "YNNNNN", "YYYY", "YNNNNN", "YYYY", std::nullopt, std::nullopt},
        {"File Size ticked", "YNNNNN", "YYYY", "YYNNNN", "YYYY", "YYNNNN", std::nullopt},
        {"Hidden cleared", "YNNNNN", "YYYY", "YNNNNN", "NYYY", std::nullopt, "NYYY"},
        // A lost attributes value stands for "YYYY": OK with its boxes untouched
        // stores nothing, and never the "NNNN" that would hide nearly every file.
        {"attributes missing, untouched", "YNNNNN", "", "YNNNNN", "YYYY", std::nullopt, std::nullopt},
        {"attributes missing, Archive cleared", "YNNNNN", "", "YNNNNN", "YYYN", std::nullopt, "YYYN"},
        {"columns missing, untouched", "", "YYYY", "YNNNNN", "YYYY", std::nullopt, std::nullopt},
        // A short or odd stored text is written in its full form.
        {"columns short", "YY", "YYYY", "YYNNNN", "YYYY", "YYNNNN", std::nullopt},
        {"lower-case letter", "YyNNNN", "YYYY", "YNNNNN", "YYYY", "YNNNNN", std::nullopt},
    };
    for (const OkCase& c : cases) {
        // Names the case in a failure's output, since all cases share the same expectations.
        SCOPED_TRACE(c.name);
        auto writes = WritesOfOk(c.storedColumns, c.storedAttributes, BoxesFromText(c.columnBoxes, 6),
                                 BoxesFromText(c.attributeBoxes, 4));
        EXPECT_EQ(writes.columns, c.columns);
        EXPECT_EQ(writes.attributes, c.attributes);
        EXPECT_EQ(writes.Changed(), c.columns.has_value() || c.attributes.has_value());
    }
}

}  // namespace
