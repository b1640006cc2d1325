/*
 * Turns level script text into tokens and gives the reader two checks on them: how many operands a
 * command takes, and whether a token is a whole number. The functions keep no state, and bad
 * tokens are reported by return value.
 */
#include "field/level_script.h"

#include <charconv>

namespace {
// Replaces every non-overlapping occurrence, left to right.
std::string replaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    size_t at = 0;
    // The search pattern must not be empty: it would match without moving forward and the loop
    // would not end.
    for (;;) {
        const size_t hit = text.find(from, at);
        if (hit == std::string::npos) break;
        out.append(text, at, hit - at).append(to);
        at = hit + from.size();
    }
    return out.append(text, at, std::string::npos);
}

constexpr bool operandsFit() {
    for (const ScriptCommand& c : kScriptCommands)
        if (c.operands > kScriptMaxOperands) return false;
    return true;
}
static_assert(operandsFit(), "the reader keeps at most kScriptMaxOperands operands");
}  // namespace

int scriptOperandCount(std::string_view token) {
    for (const ScriptCommand& c : kScriptCommands)
        if (c.token == token) return c.operands;
    return kScriptUnknown;
}

std::vector<std::string> splitLevelScript(const std::string& text) {
    std::string clean = replaceAll(text, "/n", " ");
    clean = replaceAll(clean, "  ", " ");
    clean = replaceAll(clean, "  ", " ");
    // Four blanks fold to two and then one, but five fold to three and then two, which leaves an
    // empty token. An empty text gives one empty token.
    std::vector<std::string> tokens;
    size_t start = 0;
    for (;;) {
        const size_t blank = clean.find(' ', start);
        tokens.push_back(clean.substr(start, blank - start));
        if (blank == std::string::npos) return tokens;
        start = blank + 1;
    }
}

bool parseScriptInt(const std::string& token, int& out) {
    const char* first = token.data();
    const char* last = first + token.size();
    // from_chars accepts a leading minus but no plus.
    if (first != last && *first == '+') ++first;
    if (first == last || (*first == '-' && first + 1 == last)) return false;
    auto [ptr, ec] = std::from_chars(first, last, out);
    // Fails on overflow and on trailing characters. "12x" has already written 12 to out by then,
    // so use out only on true.
    return ec == std::errc() && ptr == last;
}
