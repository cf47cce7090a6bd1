// The one number reader behind the settings file, particle files, the Java side's answers and the
// simulator's command lines: every case reads the same in the C locale and in a German one, where
// the C library's own readers take ',' for the decimal point.
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/Numbers.h"

using namespace engine;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// The locale a test runs in: "C", or German built into the build tree by localedef.
class LocaleTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::string(GetParam()) != "C") {
            ::setenv("LOCPATH", QUILMORE_TEST_LOCALES, 1);
            ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr) << "no locale " << GetParam();
            // The C library now reads "1.5" as 1; the engine must not.
            ASSERT_EQ(std::strtod("1.5", nullptr), 1.0);
        }
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
    }
};

struct IntCase {
    const char* text;
    std::optional<int> whole;  // readNumber<int>
    int leading;               // readLeadingInt: the Java side's banner height
};

const IntCase kIntCases[] = {
    {"0", 0, 0},
    {"50", 50, 50},
    {"+7", 7, 7},
    {"-12", -12, -12},
    {"007", 7, 7},
    {"2147483647", kMax, kMax},
    {"-2147483648", kMin, kMin},
    {"2147483648", std::nullopt, kMax},
    {"-2147483649", std::nullopt, kMin},
    {"99999999999999999999999", std::nullopt, kMax},
    {"-99999999999999999999999", std::nullopt, kMin},
    {" 48", std::nullopt, 48},
    {"\t\n\v\f\r-3", std::nullopt, -3},
    {"48 ", std::nullopt, 48},
    {"48px", std::nullopt, 48},
    {"1.5", std::nullopt, 1},
    {"1,5", std::nullopt, 1},
    {"", std::nullopt, 0},
    {"   ", std::nullopt, 0},
    {"-", std::nullopt, 0},
    {"+-5", std::nullopt, 0},
    {"--5", std::nullopt, 0},
    {"abc", std::nullopt, 0},
    {"0x10", std::nullopt, 0},
    {"\xc2\xa0" "5", std::nullopt, 0},  // a no-break space is not white space
    {"\xd9\xa3", std::nullopt, 0},      // nor is an Arabic-Indic three a digit
};

class IntReading : public LocaleTest {};

// Catches a reader that depends on the locale, a sign or range slip, or a Java answer misread.
TEST_P(IntReading, Table) {
    for (const IntCase& c : kIntCases) {
        SCOPED_TRACE(std::string("text '") + c.text + "'");
        EXPECT_EQ(readNumber<int>(c.text), c.whole);
        EXPECT_EQ(readLeadingInt(c.text), c.leading);
    }
    EXPECT_EQ(readNumber<long long>("-9223372036854775808"), std::numeric_limits<long long>::min());
    EXPECT_EQ(readNumber<long long>("9223372036854775808"), std::nullopt);
}

struct DecimalCase {
    const char* text;
    std::optional<double> whole;   // readNumber<double>
    double scanned;                // scanNumber<double>'s value, NAN when nothing is read
    std::size_t length;            // and how far it reaches
    NumberRange range;
};

constexpr double kNone = NAN;
constexpr double kInf = std::numeric_limits<double>::infinity();

const DecimalCase kDecimalCases[] = {
    {"1.5", 1.5, 1.5, 3, NumberRange::Within},
    {"-0.25", -0.25, -0.25, 5, NumberRange::Within},
    {"+.5", 0.5, 0.5, 3, NumberRange::Within},
    {"5.", 5.0, 5.0, 2, NumberRange::Within},
    {"1e3", 1000.0, 1000.0, 3, NumberRange::Within},
    {"2.5E-2", 0.025, 0.025, 6, NumberRange::Within},
    {"1e", std::nullopt, 1.0, 1, NumberRange::Within},
    {"1,5", std::nullopt, 1.0, 1, NumberRange::Within},
    {"0x1A", 26.0, 26.0, 4, NumberRange::Within},
    {"-0X.8p1", -1.0, -1.0, 7, NumberRange::Within},
    {"0x", std::nullopt, 0.0, 1, NumberRange::Within},
    {"0xg", std::nullopt, 0.0, 1, NumberRange::Within},
    {"inf", std::nullopt, kInf, 3, NumberRange::Within},
    {"-Infinity", std::nullopt, -kInf, 9, NumberRange::Within},
    {"1e400", std::nullopt, kInf, 5, NumberRange::Overflow},
    {"-0x1p2000", std::nullopt, -kInf, 9, NumberRange::Overflow},
    {"1e-400", std::nullopt, 0.0, 6, NumberRange::Underflow},
    {"0.0000001e-320", std::nullopt, 0.0, 14, NumberRange::Underflow},
    {"1e-310", std::nullopt, 1e-310, 6, NumberRange::Underflow},
    {"0e999", 0.0, 0.0, 5, NumberRange::Within},
    {" 1", std::nullopt, kNone, 0, NumberRange::Within},
    {"", std::nullopt, kNone, 0, NumberRange::Within},
    {".", std::nullopt, kNone, 0, NumberRange::Within},
    {"+-1", std::nullopt, kNone, 0, NumberRange::Within},
    {"e5", std::nullopt, kNone, 0, NumberRange::Within},
};

class DecimalReading : public LocaleTest {};

// Catches a decimal point taken from the locale, or a range or length that differs from what
// the C library reads in its own "C" locale.
TEST_P(DecimalReading, Table) {
    for (const DecimalCase& c : kDecimalCases) {
        SCOPED_TRACE(std::string("text '") + c.text + "'");
        EXPECT_EQ(readNumber<double>(c.text), c.whole);
        const auto scanned = scanNumber<double>(c.text);
        if (std::isnan(c.scanned)) {
            EXPECT_FALSE(scanned);
            continue;
        }
        ASSERT_TRUE(scanned);
        EXPECT_EQ(scanned->value, c.scanned);
        EXPECT_EQ(scanned->length, c.length);
        EXPECT_EQ(scanned->range, c.range);
    }
    EXPECT_TRUE(std::isnan(scanNumber<double>("nan(1)")->value));
    EXPECT_EQ(readNumber<float>("0.1"), 0.1f);
    EXPECT_EQ(readNumber<float>("1e39"), std::nullopt);
    EXPECT_EQ(readNumber<float>("1e-40"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Core, IntReading, ::testing::Values("C", "de_DE.UTF-8"));
INSTANTIATE_TEST_SUITE_P(Core, DecimalReading, ::testing::Values("C", "de_DE.UTF-8"));

}  // namespace
