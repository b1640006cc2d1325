/*
 * Cuts level script text into tokens and gives its reader the means to interpret them.
 * splitLevelScript does the cutting, scriptOperandCount looks a token up in the fixed command
 * table, and parseScriptInt checks and converts a number.
 */
#include "core/level_script.h"

#include <charconv>

namespace {
// Replaces every non-overlapping occurrence, left to right.
std::string replaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    size_t at = 0;
    for (;;) {
        // `from` must not be empty: find would then match at `at` without ever advancing, and the
        // loop would not end.
        const size_t hit = text.find(from, at);
        if (hit == std::string::npos) break;
        out.append(text, at, hit - at).append(to);
        at = hit + from.size();
    }
    return out.append(text, at, std::string::npos);
}

struct ScriptCommand {
    std::string_view token;
    int operands;
};
constexpr ScriptCommand kCommands[] = {
    {"T", 3},   {"G", 2},   {"D", 2},   {"L", 2},   {"B", 2},   {"MT", 2},
    {"TBU", 2}, {"TST", 1}, {"TSP", 1}, {"TMA", kScriptRun},
};
constexpr bool operandsFit() {
    for (const ScriptCommand& c : kCommands)
        if (c.operands > kScriptMaxOperands) return false;
    return true;
}
static_assert(operandsFit(), "the reader keeps at most kScriptMaxOperands operands");
}  // namespace

int scriptOperandCount(std::string_view token) {
    for (const ScriptCommand& c : kCommands)
        if (c.token == token) return c.operands;
    return kScriptUnknown;
}

std::vector<std::string> splitLevelScript(const std::string& text) {
    std::string clean = replaceAll(text, "/n", " ");
    // A pass does not rescan its own output, so five blanks become three and then two, which
    // leaves one empty token.
    clean = replaceAll(clean, "  ", " ");
    clean = replaceAll(clean, "  ", " ");
    std::vector<std::string> tokens;
    size_t start = 0;
    for (;;) {
        const size_t blank = clean.find(' ', start);
        // For the last token blank is npos, and substr cuts the huge count off at the end of the
        // text.
        tokens.push_back(clean.substr(start, blank - start));
        if (blank == std::string::npos) return tokens;
        start = blank + 1;
    }
}

bool parseScriptInt(const std::string& token, int& out) {
    const char* first = token.data();
    const char* last = first + token.size();
    if (first != last && *first == '+') ++first;
    if (first == last || (*first == '-' && first + 1 == last)) return false;
    auto [ptr, ec] = std::from_chars(first, last, out);
    // For "12x" this returns false although out already holds 12; a number too large for int
    // leaves out unchanged.
    return ec == std::errc() && ptr == last;
}
