// The cell formats' number texts against the C library's printf conversions
// they replace, over a table of values chosen for rounding, magnitude and
// sign, every decimal count a format can hold, and a sweep of pseudo-random
// values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "modules/worksheet/number_text.h"

namespace {

template <class... Args>
std::string Printed(const char* format, Args... args) {
    char text[512];
    const int n = std::snprintf(text, sizeof text, format, args...);
    return n > 0 ? std::string(text, static_cast<std::size_t>(n)) : std::string();
}

std::vector<double> Values() {
    std::vector<double> v = {0.0,
                             -0.0,
                             0.5,
                             1.5,
                             2.5,
                             -2.5,
                             0.125,
                             0.375,
                             0.005,
                             0.015,
                             1.005,
                             2.675,
                             1e-5,
                             0.0001,
                             123456.5,
                             999999.5,
                             9.9999995,
                             0.1,
                             0.3,
                             1.0 / 3,
                             2.0 / 3,
                             100,
                             1e15,
                             1e16,
                             1e17,
                             123456789012345678.0,
                             1e21,
                             1.2345678901234567e25,
                             1e100,
                             1.7976931348623157e308,
                             5e-324,
                             2.2250738585072014e-308,
                             -1e-300,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (int e = -20; e <= 25; ++e) {
        v.push_back(std::pow(10.0, e));
        v.push_back(-4.5 * std::pow(10.0, e));
        v.push_back(9.5 * std::pow(10.0, e));
    }
    std::mt19937_64 random(22);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-12, 18);
    for (int i = 0; i < 3000; ++i) v.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    // Cents and halves as sheets hold them.
    for (int i = -2000; i <= 2000; ++i) v.push_back(i / 100.0 + (i % 7 == 0 ? 0.005 : 0));
    return v;
}

TEST(NumberText, FixedAndScientificMatchPrintfAtEveryDecimalCount) {
    for (double v : Values()) {
        for (int d = 0; d <= 15; ++d) {
            ASSERT_EQ(zt::FixedText(v, d), Printed("%.*f", d, v)) << v << " with " << d;
            ASSERT_EQ(zt::ScientificText(v, d), Printed("%.*E", d, v)) << v << " with " << d;
        }
    }
}

TEST(NumberText, GeneralMatchesPrintf) {
    for (double v : Values()) ASSERT_EQ(zt::GeneralText(v), Printed("%g", v)) << v;
}

TEST(NumberText, IntegersAndTwoDigitsMatchPrintf) {
    for (int n : {0, 1, -1, 9, 10, -10, 99, 100, 32767, -32768, 3276700, -3276800, 8099}) {
        EXPECT_EQ(zt::IntegerText(n), Printed("%d", n));
        EXPECT_EQ(zt::TwoDigitText(n), Printed("%02d", n));
    }
    for (int n = 0; n < 200; ++n) ASSERT_EQ(zt::TwoDigitText(n), Printed("%02d", n));
    EXPECT_EQ(zt::IntegerText(32768), Printed("%u", 32768u));
}

}  // namespace
