/*
 * Pins down which values Random's integer and float ranges may give, and that a seed fixes the
 * sequence.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/random.h"

TEST(Random, IntegersExcludeTheUpperBoundAndCoverTheRange) {
    Random::seed(7);
    struct Case {
        int lo, hi;
    } cases[] = {{0, 14}, {2, 7}, {-3, 3}, {5, 6}};
    for (auto [lo, hi] : cases) {
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            const int v = Random::range(lo, hi);
            ASSERT_GE(v, lo);
            ASSERT_LT(v, hi);
            seen.insert(v);
        }
        // With at most 14 values to hit, 5000 draws miss one with negligible chance: -3 to 3 must
        // show exactly six.
        EXPECT_EQ(static_cast<int>(seen.size()), hi - lo) << lo << ".." << hi;
    }
}

// Reversed integer ends count as empty and give the first argument, 9, unlike reversed floats.
TEST(Random, EmptyIntegerRangeGivesItsLowerEnd) {
    EXPECT_EQ(Random::range(4, 4), 4);
    EXPECT_EQ(Random::range(9, 2), 9);
}

TEST(Random, FloatsStayWithinBothEnds) {
    Random::seed(11);
    float lo = 100, hi = -100;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::range(1.1f, 9.9f);
        ASSERT_GE(v, 1.1f);
        ASSERT_LE(v, 9.9f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Of 20000 even draws over a width of 8.8, about 227 fall within 0.1 of each end.
    EXPECT_LT(lo, 1.2f);
    EXPECT_GT(hi, 9.8f);
    EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
    const float r = Random::range(3.0f, -1.0f);  // reversed ends are fine
    EXPECT_GE(r, -1.0f);
    EXPECT_LE(r, 3.0f);
}

TEST(Random, SameSeedRepeatsTheSequence) {
    Random::seed(123);
    std::vector<uint32_t> a, b;
    for (int i = 0; i < 50; ++i) a.push_back(Random::next());
    Random::seed(123);
    for (int i = 0; i < 50; ++i) b.push_back(Random::next());
    EXPECT_EQ(a, b);
    Random::seed(124);
    EXPECT_NE(Random::next(), a[0]);
}
