// Small writers of WK1 and WK3 files, record by record, for the tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zt::testing {

template <class Self>
class RecordWriter {
public:
    std::vector<std::uint8_t> Bytes() const { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }

    // A record of any type with the given data.
    Self& Raw(std::uint16_t type, const std::vector<std::uint8_t>& data) {
        return Raw(type, data, static_cast<std::uint16_t>(data.size()));
    }
    // A record whose length field says length, whatever data follows.
    Self& Raw(std::uint16_t type, const std::vector<std::uint8_t>& data, std::uint16_t length) {
        Put16(bytes_, type);
        Put16(bytes_, length);
        Append(bytes_, data);
        return static_cast<Self&>(*this);
    }

    static void Put16(std::vector<std::uint8_t>& v, std::uint16_t x) {
        v.push_back(static_cast<std::uint8_t>(x));
        v.push_back(static_cast<std::uint8_t>(x >> 8));
    }
    static void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
        Put16(v, static_cast<std::uint16_t>(x));
        Put16(v, static_cast<std::uint16_t>(x >> 16));
    }
    static void PutDouble(std::vector<std::uint8_t>& v, double d) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        Put32(v, static_cast<std::uint32_t>(bits));
        Put32(v, static_cast<std::uint32_t>(bits >> 32));
    }
    // x87 extended real of d (exact for every double).
    static void PutExtended(std::vector<std::uint8_t>& v, double d) {
        std::uint64_t mantissa = 0;
        std::uint16_t top = 0;
        if (d != 0) {
            const bool negative = d < 0;
            int e = 0;
            const double m = std::frexp(negative ? -d : d, &e);  // m in [0.5, 1)
            mantissa = static_cast<std::uint64_t>(std::ldexp(m, 64));
            top = static_cast<std::uint16_t>((e - 1 + 16383) | (negative ? 0x8000 : 0));
        }
        Put32(v, static_cast<std::uint32_t>(mantissa));
        Put32(v, static_cast<std::uint32_t>(mantissa >> 32));
        Put16(v, top);
    }
    static void Append(std::vector<std::uint8_t>& v, const std::vector<std::uint8_t>& more) {
        const std::size_t at = v.size();
        v.resize(at + more.size());
        if (!more.empty()) std::memcpy(v.data() + at, more.data(), more.size());
    }
    static void Append(std::vector<std::uint8_t>& v, const std::string& more) {
        Append(v, std::vector<std::uint8_t>(more.begin(), more.end()));
    }
    static std::vector<std::uint8_t> Text(const std::string& s) {
        std::vector<std::uint8_t> v(s.begin(), s.end());
        v.push_back(0);
        return v;
    }

protected:
    std::vector<std::uint8_t> bytes_;
};

class Wk1Builder : public RecordWriter<Wk1Builder> {
public:
    Wk1Builder& Bof() { Raw(0, {0x06, 0x04}); return *this; }
    Wk1Builder& Eof() { Raw(1, {}); return *this; }
    Wk1Builder& Range(int lastColumn, int lastRow) {
        std::vector<std::uint8_t> d{0, 0, 0, 0};
        Put16(d, static_cast<std::uint16_t>(lastColumn));
        Put16(d, static_cast<std::uint16_t>(lastRow));
        Raw(6, d);
        return *this;
    }
    Wk1Builder& Window1(int width, std::uint8_t format = 0x71) {
        std::vector<std::uint8_t> d{0, 0, 0, 0, format, 0};
        Put16(d, static_cast<std::uint16_t>(width));
        d.resize(31, 0);
        Raw(7, d);
        return *this;
    }
    Wk1Builder& ColW1(int column, int width) {
        std::vector<std::uint8_t> d;
        Put16(d, static_cast<std::uint16_t>(column));
        d.push_back(static_cast<std::uint8_t>(width));
        Raw(8, d);
        return *this;
    }
    Wk1Builder& Password() { Raw(75, {1, 2, 3, 4}); return *this; }
    Wk1Builder& Blank(int column, int row, std::uint8_t format = 0xFF) {
        Raw(12, Cell(format, column, row));
        return *this;
    }
    Wk1Builder& Integer(int column, int row, std::int16_t value, std::uint8_t format = 0xFF) {
        auto d = Cell(format, column, row);
        Put16(d, static_cast<std::uint16_t>(value));
        Raw(13, d);
        return *this;
    }
    Wk1Builder& Number(int column, int row, double value, std::uint8_t format = 0xFF) {
        auto d = Cell(format, column, row);
        PutDouble(d, value);
        Raw(14, d);
        return *this;
    }
    Wk1Builder& Label(int column, int row, const std::string& prefixAndText, std::uint8_t format = 0xFF) {
        auto d = Cell(format, column, row);
        auto t = Text(prefixAndText);
        Append(d, t);
        Raw(15, d);
        return *this;
    }
    Wk1Builder& CountedLabel(int column, int row, char prefix, const std::string& text) {
        auto d = Cell(0xFF, column, row);
        d.push_back(static_cast<std::uint8_t>(prefix));
        d.push_back(static_cast<std::uint8_t>(text.size()));
        Append(d, text);
        Raw(15, d);
        return *this;
    }
    Wk1Builder& Formula(int column, int row, double value, std::uint8_t format = 0xFF) {
        auto d = Cell(format, column, row);
        PutDouble(d, value);
        Put16(d, 3);
        d.insert(d.end(), {0x01, 0x00, 0x03});  // a formula's code bytes
        Raw(16, d);
        return *this;
    }
    Wk1Builder& String(int column, int row, const std::string& text) {
        auto d = Cell(0xFF, column, row);
        auto t = Text(text);
        Append(d, t);
        Raw(51, d);
        return *this;
    }
    // Filler record of the given total size (at least 4 bytes).
    Wk1Builder& Filler(std::size_t total) {
        Raw(0x64, std::vector<std::uint8_t>(total - 4, 0x20));
        return *this;
    }

    static std::vector<std::uint8_t> Cell(std::uint8_t format, int column, int row) {
        std::vector<std::uint8_t> d{format};
        Put16(d, static_cast<std::uint16_t>(column));
        Put16(d, static_cast<std::uint16_t>(row));
        return d;
    }
};

class Wk3Builder : public RecordWriter<Wk3Builder> {
public:
    Wk3Builder& Bof(int lastRow, int lastSheet, int lastColumn, std::uint16_t version = 0x1000) {
        std::vector<std::uint8_t> d;
        Put16(d, version);
        Put16(d, 0x0004);
        Put16(d, 0);           // first row
        d.push_back(0);        // first sheet
        d.push_back(0);        // first column
        Put16(d, static_cast<std::uint16_t>(lastRow));
        d.push_back(static_cast<std::uint8_t>(lastSheet));
        d.push_back(static_cast<std::uint8_t>(lastColumn));
        d.resize(26, 0);
        Raw(0, d);
        return *this;
    }
    Wk3Builder& Eof() { Raw(1, {}); return *this; }
    Wk3Builder& Refused() { Raw(75, {0, 0}); return *this; }
    Wk3Builder& ColumnWidths(int sheet, std::vector<std::pair<int, int>> pairs) {
        std::vector<std::uint8_t> d;
        Put16(d, static_cast<std::uint16_t>(sheet));
        Put16(d, 0);
        for (auto [c, w] : pairs) {
            d.push_back(static_cast<std::uint8_t>(c));
            d.push_back(static_cast<std::uint8_t>(w));
        }
        Raw(7, d);
        return *this;
    }
    Wk3Builder& Format(std::vector<std::uint8_t> data) { Raw(0x13, data); return *this; }
    Wk3Builder& Label(int sheet, int column, int row, const std::string& prefixAndText) {
        auto d = Cell(sheet, column, row);
        auto t = Text(prefixAndText);
        Append(d, t);
        Raw(0x16, d);
        return *this;
    }
    Wk3Builder& Number(int sheet, int column, int row, double value) {
        auto d = Cell(sheet, column, row);
        PutExtended(d, value);
        Raw(0x17, d);
        return *this;
    }
    Wk3Builder& SmallNumber(int sheet, int column, int row, std::int16_t word) {
        auto d = Cell(sheet, column, row);
        Put16(d, static_cast<std::uint16_t>(word));
        Raw(0x18, d);
        return *this;
    }
    Wk3Builder& Formula(int sheet, int column, int row, double value) {
        auto d = Cell(sheet, column, row);
        PutExtended(d, value);
        d.insert(d.end(), {0x05, 0x00, 0x03});
        Raw(0x19, d);
        return *this;
    }
    // A formula whose value is a text, and the text record after it.
    Wk3Builder& TextFormula(int sheet, int column, int row, const std::string& text) {
        auto d = Cell(sheet, column, row);
        Put32(d, 0);
        Put32(d, 0xE0000000u);
        Put16(d, 0xFFFF);
        d.insert(d.end(), {0x05, 0x00, 0x03});
        Raw(0x19, d);
        auto s = Cell(sheet, column, row);
        auto t = Text(text);
        Append(s, t);
        Raw(0x1A, s);
        return *this;
    }
    Wk3Builder& Packed(int sheet, int column, int row, std::uint32_t word) {
        auto d = Cell(sheet, column, row);
        Put32(d, word);
        Raw(0x25, d);
        return *this;
    }
    Wk3Builder& Double(int sheet, int column, int row, double value) {
        auto d = Cell(sheet, column, row);
        PutDouble(d, value);
        Raw(0x27, d);
        return *this;
    }

    static std::vector<std::uint8_t> Cell(int sheet, int column, int row) {
        return {static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(row >> 8), static_cast<std::uint8_t>(sheet),
                static_cast<std::uint8_t>(column)};
    }
};

}  // namespace zt::testing
