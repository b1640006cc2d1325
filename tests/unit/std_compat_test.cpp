/*
 * Checks the printf-based float printer in three ways: fixed texts, reading back across the
 * exponent range with std::to_chars as the yardstick for length, and a buffer that is too small.
 * The printer returns the end of its text, or null when it does not fit.
 */
#include "platform/std_compat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The browser build's float text, tried here against the desktop's to_chars.
std::string printfText(float f) {
    char buf[32];
    char* end = compat::printfShortestFloat(buf, buf + sizeof buf, f);
    return end ? std::string(buf, end) : "(none)";
}

// "-0.0012300e+5" has 3: the mantissa's digits without leading and trailing zeros.
size_t significantDigits(const std::string& text) {
    std::string digits;
    for (char c : text.substr(0, text.find('e'))) {
        if (c >= '0' && c <= '9') digits += c;
    }
    // For "-0.0012300" the digits are 00012300; the first nonzero is at 3 and the last at 5,
    // giving 3.
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    return digits.find_last_not_of('0') - first + 1;
}

TEST(StdCompat, PrintfFloatIsTheShortestThatReadsBack) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},           {0.1f, "0.1"},          {0.5f, "0.5"},           {-2.25f, "-2.25"},
        {100.0f, "1e+02"},       {1e10f, "1e+10"},       {1.0f / 3, "0.33333334"}, {16777217.0f, "16777216"},
        {FLT_MAX, "3.4028235e+38"}, {FLT_MIN, "1.1754944e-38"}, {FLT_TRUE_MIN, "1e-45"},
    };
    for (const auto& c : cases) EXPECT_EQ(printfText(c.value), c.text) << c.value;
}

TEST(StdCompat, PrintfFloatReadsBackWithToCharsDigits) {
    // Values across the exponent range, subnormals included, with all their mantissa bits in use.
    for (int i = -148; i <= 127; ++i) {
        // The low three bits of i add 0 to 0.4291, so the factor stays below 2 and i alone sets
        // the exponent.
        const float f = std::ldexp(1.2345678f + static_cast<float>(i & 7) * 0.0613f, i);
        char ours[32], theirs[32];
        char* end = compat::printfShortestFloat(ours, ours + sizeof ours, f);
        ASSERT_NE(end, nullptr) << f;
        *end = '\0';
        EXPECT_EQ(std::strtof(ours, nullptr), f) << ours;
        auto [theirsEnd, ec] = std::to_chars(theirs, theirs + sizeof theirs, f, std::chars_format::scientific);
        ASSERT_EQ(ec, std::errc());
        // Only the count is compared, since the notations differ: 0.5 here is 5e-01 there.
        EXPECT_EQ(significantDigits(std::string(ours, end)), significantDigits(std::string(theirs, theirsEnd)))
            << ours << " against " << std::string(theirs, theirsEnd);
    }
}

TEST(StdCompat, PrintfFloatSaysWhenItDoesNotFit) {
    char buf[4];
    // 0.333 takes five characters and the buffer has four; 0.5 takes three.
    EXPECT_EQ(compat::printfShortestFloat(buf, buf + sizeof buf, 0.333f), nullptr);
    EXPECT_NE(compat::printfShortestFloat(buf, buf + sizeof buf, 0.5f), nullptr);
}

}  // namespace
