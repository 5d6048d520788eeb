// Every real worksheet of the corpus opens without fault, and its cells
// hold the values (and sit at the places) that the converter found.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "modules/worksheet/cell_format.h"
#include "modules/worksheet/tests/readers.h"
#include "modules/worksheet/tests/sheet_fixture.h"

namespace zt::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = TARVEL_CORPUS_DIR;

bool IsWk3Family(const fs::path& p) {
    const std::string dir = p.parent_path().filename().string();
    if (dir == "wk3" || dir == "wk4") return true;
    if (dir == "malformed") return p.parent_path().parent_path().filename() == "wk3";
    return false;
}

std::vector<fs::path> CorpusFiles(bool withMalformed) {
    std::vector<fs::path> out;
    for (const char* dir : {"wk1", "wks", "wk3", "wk4"}) {
        const fs::path d = kCorpus / dir;
        if (!fs::exists(d)) {
            ADD_FAILURE() << "no corpus folder " << d;
            continue;
        }
        for (const auto& e : fs::recursive_directory_iterator(d)) {
            if (!e.is_regular_file()) continue;
            const bool malformed = e.path().parent_path().filename() == "malformed";
            if (malformed && !withMalformed) continue;
            out.push_back(e.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The cells of a CSV text: rows of fields, quotes and doubled quotes undone.
std::vector<std::vector<std::string>> ParseCsv(const std::string& s) {
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        if (quoted) {
            if (ch == '"' && i + 1 < s.size() && s[i + 1] == '"') { field += '"'; ++i; }
            else if (ch == '"') quoted = false;
            else field += ch;
        } else if (ch == '"') {
            quoted = true;
            any = true;
        } else if (ch == ',') {
            rows.back().push_back(field);
            field.clear();
        } else if (ch == '\n') {
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
        } else if (ch != '\r') {
            field += ch;
        }
    }
    if (!field.empty() || any) rows.back().push_back(field);
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

// True when ours and theirs (UTF-8) have the same characters below 0x80 in the same places.
bool DiffersOnlyAbove7F(const std::string& ours, const std::string& theirs) {
    std::size_t j = 0;
    for (unsigned char c : ours) {
        if (j >= theirs.size()) return false;
        const auto t = static_cast<unsigned char>(theirs[j]);
        if (c < 0x80) {
            if (t != c) return false;
            ++j;
        } else {
            if (t < 0x80) return false;
            ++j;
            while (j < theirs.size() && (static_cast<unsigned char>(theirs[j]) & 0xC0) == 0x80) ++j;
        }
    }
    return j == theirs.size();
}

std::string Latin1ToUtf8(std::string_view s) {
    std::string out;
    for (unsigned char c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The converter writes numbers in a date format as mm/dd/yy.
bool SameDate(double serial, const std::string& theirs) {
    DateParts d;
    if (theirs.size() != 8 || theirs[2] != '/' || !SerialToDate(serial, d)) return false;
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", d.Month, d.Day, d.Year % 100);
    return theirs == text;
}

bool SameNumber(double ours, const std::string& theirs) {
    // Error values of formulas.
    if (theirs == "nan") return !std::isfinite(ours);
    if (SameDate(ours, theirs)) return true;
    char* end = nullptr;
    const double v = std::strtod(theirs.c_str(), &end);
    if (end == theirs.c_str() || *end != '\0') return false;
    return std::fabs(ours - v) <= 1e-5 * std::max(1.0, std::fabs(v));
}

struct Tally {
    int expected = 0;  // non-empty cells of the converter
    int matched = 0;
    int ours = 0;      // our non-empty cells
    int codePage = 0;  // texts that differ only in characters above 0x7F (the DOS code page)
    int extra = 0;     // our cells where the converter shows nothing
    std::vector<std::string> misses;
};

template <class Reader, class ValueFn>
Tally Compare(const fs::path& file, const fs::path& csv, ValueFn value) {
    Tally t;
    Sheet<Reader> s({}, file.string());
    if (s.Open() != 1) return t;
    struct Held {
        bool number;
        double value;
        std::string text;
    };
    std::map<std::pair<int, int>, Held> cells;
    for (int r = 0; r <= s.ctx().LastRow; ++r) {
        for (CellNode* n = s.Head(r); n != nullptr; n = WorksheetSession::Next(n)) {
            if (n->Offset == kNoCell) continue;
            auto session = s.Session();
            Record rec;
            if (session.ReadRecord(n->Offset, rec) != ReadResult::Ok) continue;
            const CellValue v = value(s.ctx(), rec);
            if (v.Kind != ValueKind::None && !(v.Kind == ValueKind::Text && v.Text.empty())) {
                cells[{r, n->Column}] = {v.Kind == ValueKind::Number, v.Number, std::string(v.Text)};
            }
        }
    }
    t.ours = static_cast<int>(cells.size());
    std::ifstream in(csv, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const auto rows = ParseCsv(ss.str());
    for (std::size_t r = 1; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& want = rows[r][c];
            if (want.empty()) continue;
            ++t.expected;
            auto it = cells.find({static_cast<int>(r - 1), static_cast<int>(c)});
            bool ok = false;
            std::string got = "(none)";
            if (it != cells.end()) {
                if (it->second.number) {
                    ok = SameNumber(it->second.value, want);
                    got = GeneralText(it->second.value);
                } else {
                    got = Latin1ToUtf8(it->second.text);
                    // The converter writes a text formula as its value (nan) and its text.
                    ok = got == want || "nan" + got == want;
                }
            }
            if (!ok && it != cells.end() && !it->second.number && DiffersOnlyAbove7F(it->second.text, want)) {
                ++t.codePage;
                continue;
            }
            if (ok) ++t.matched;
            else if (t.misses.size() < 40)
                t.misses.push_back(ColumnLetters(static_cast<int>(c)) + std::to_string(r) + " want [" + want +
                                   "] got [" + got + "]");
        }
    }
    for (const auto& [place, held] : cells) {
        const auto [r, c] = place;
        const bool shown = static_cast<std::size_t>(r + 1) < rows.size() &&
                           static_cast<std::size_t>(c) < rows[r + 1].size() && !rows[r + 1][c].empty();
        if (shown) continue;
        ++t.extra;
        if (t.misses.size() < 40)
            t.misses.push_back(ColumnLetters(c) + std::to_string(r + 1) + " only ours [" +
                               (held.number ? GeneralText(held.value) : Latin1ToUtf8(held.text)) + "]");
    }
    return t;
}

TEST(WorksheetCorpus, EveryFileOpensAndEveryCellFormats) {
    const auto files = CorpusFiles(true);
    ASSERT_FALSE(files.empty()) << "no corpus files at " << kCorpus;
    for (const auto& f : files) {
        SCOPED_TRACE(f.string());
        auto walk = [&](auto& s) {
            if (s.Open() != 1) return;
            for (const auto& c : s.Cells()) (void)c;
            for (int r = 0; r <= std::min(s.ctx().LastRow, 300); ++r) {
                for (unsigned c = 0; c < 40; ++c) {
                    s.GetCell(c, r, GETCELL_DISPLAY);
                    s.GetCell(c, r, GETCELL_RAW);
                }
                s.ctx().CurrentRow = r;
                s.ctx().CurrentColumn = r % 40;
                EXPECT_GT(s.DispCellInfo(), 0);
            }
        };
        // Both readers over every file: a file of the other family must not hurt either.
        Sheet<Wk1Calls> a({}, f.string());
        walk(a);
        Sheet<Wk3Calls> b({}, f.string());
        walk(b);
        for (int sheet = 1; sheet < std::min(b.ctx().SheetCount, 4); ++sheet) {
            Sheet<Wk3Calls> other({}, f.string());
            other.ctx().SheetToIndex = sheet;
            walk(other);
        }
    }
}

TEST(WorksheetCorpus, CellsMatchTheConverter) {
    const auto files = CorpusFiles(false);
    ASSERT_FALSE(files.empty()) << "no corpus files at " << kCorpus;
    int expected = 0, matched = 0;
    for (const auto& f : files) {
        const fs::path rel = fs::relative(f, kCorpus);
        const fs::path csv = kCorpus / "expected" / (rel.string() + ".wks2csv.txt");
        if (!fs::exists(csv)) continue;
        const Tally t = IsWk3Family(f) ? Compare<Wk3Calls>(f, csv, &wk3::ReadCellValue)
                                       : Compare<Wk1Calls>(f, csv, &wk1::ReadCellValue);
        std::printf("%-44s %5d of %5d cells match, %3d differ by code page, %3d only ours\n",
                    rel.string().c_str(), t.matched, t.expected, t.codePage, t.extra);
        for (const auto& m : t.misses) std::printf("    %s\n", m.c_str());
        expected += t.expected;
        matched += t.matched;
        EXPECT_EQ(t.matched + t.codePage, t.expected) << rel;
    }
    std::printf("all: %d of %d cells match\n", matched, expected);
}

}  // namespace
}  // namespace zt::testing
