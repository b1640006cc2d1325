/*
 * Turns an endless score into what the next turn places: the first band whose upper bound lies
 * above the score decides. A band draws its group first and its bug count second, and some drawn
 * groups are swapped for a fixed other one. A separate table gives the limit on three-hit bugs.
 */
#include "field/endless_bands.h"

#include <initializer_list>
#include <utility>

#include "platform/random.h"

namespace {
// A group drawn from lo..hi (both included), a drawn value that has a
// replacement turned into it.
int drawGroup(int lo, int hi, std::initializer_list<std::pair<int, int>> replacements) {
    // The integer range leaves out its upper end, hence the + 1.
    const int g = Random::range(lo, hi + 1);
    // The first match returns, so a replacement is not itself looked up again.
    for (const auto& [from, to] : replacements)
        if (g == from) return to;
    return g;
}

int drawBugs(int lo, int hi) { return Random::range(lo, hi + 1); }
}  // namespace

EndlessTurn drawEndlessTurn(int score) {
    EndlessTurn t;
    if (score < 100) {
        t.group = drawGroup(0, 4, {});
        t.bugs = drawBugs(2, 4);
    } else if (score < 400) {
        // Draws 3 to 8, but 7 comes out as 34 and 8 as 45.
        t.group = drawGroup(3, 8, {{7, 34}, {8, 45}});
        t.bugs = drawBugs(2, 6);
    } else if (score < 800) {
        t.group = drawGroup(5, 10, {{6, 35}, {10, 45}});
        t.bugs = drawBugs(4, 6);
    } else if (score < 1400) {
        t.group = drawGroup(8, 15, {{9, 23}, {10, 36}, {15, 45}});
        t.bugs = drawBugs(4, 6);
    } else if (score < 2000) {
        t.group = drawGroup(10, 19, {{11, 9}, {13, 37}, {19, 45}});
        t.bugs = drawBugs(3, 6);
    } else if (score < 3000) {
        t.group = drawGroup(14, 22, {{15, 8}, {16, 10}, {21, 38}, {22, 45}});
        t.bugs = drawBugs(4, 6);
    } else if (score < 5000) {
        t.group = drawGroup(18, 27, {{19, 12}, {20, 14}, {26, 38}, {27, 45}});
        t.bugs = drawBugs(4, 6);
    } else if (score < 7000) {
        t.group = drawGroup(23, 30, {{24, 12}, {25, 14}, {26, 18}, {27, 39}});
        t.bugs = drawBugs(4, 8);
    } else if (score < 10000) {
        // A coin first: the harder groups on 1, a few easier ones on 0.
        t.group = Random::range(0, 2) == 1 ? drawGroup(28, 34, {{29, 36}, {34, 45}}) : drawGroup(20, 22, {});
        t.bugs = drawBugs(4, 8);
    } else {
        t.group = drawGroup(27, 34, {{29, 38}, {30, 40}, {34, 45}});
        // A drawn 32 has no fixed replacement: another draw puts 22 or 23 in its place.
        if (t.group == 32) t.group = drawGroup(22, 23, {});
        t.bugs = drawBugs(4, 8);
    }
    return t;
}

ThreeHitBand threeHitBand(int score) {
    // A bound belongs to the next band: 399 gives {1, 5}, 400 gives {2, 7}.
    if (score < 400) return {1, 5};
    if (score < 1000) return {2, 7};
    if (score < 1500) return {3, 8};
    if (score < 2000) return {4, 9};
    if (score < 2500) return {5, 10};
    return {6, 10};
}
