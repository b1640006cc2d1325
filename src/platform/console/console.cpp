/*
 * Runs text commands against the engine, one line at a time, and prints each answer that is not
 * empty. run() pulls lines from the source; execute() splits off the first word, finds it in the
 * command table and calls its handler with the rest. Failure travels as text that begins with
 * "error:", which execute() counts and shortens. The remaining helpers split and check argument
 * text.
 */
#include "platform/console/console.h"

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "platform/app/engine.h"
#include "platform/json.h"

namespace {
// Moves a cut back to the start of a UTF-8 character.
size_t charStart(const std::string& s, size_t at) {
    while (at > 0 && at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;
    // UTF-8 continuation bytes have the top bits 10. A cut at 0 or at the very end stays where it
    // is.
    return at;
}

// An error line quotes what was wrong, which may be a whole bad line: past
// kMaxErrorBytes it keeps its head and tail around the count left out.
std::string cutErrorLine(const std::string& line) {
    if (line.size() <= Console::kMaxErrorBytes) return line;
    const size_t headEnd = charStart(line, Console::kErrorHeadBytes);
    // Moving back makes the head shorter but the tail up to three bytes longer for valid UTF-8.
    // The count below relies on the head and tail sizes together not exceeding kMaxErrorBytes;
    // otherwise the subtraction could wrap.
    const size_t tailStart = charStart(line, line.size() - Console::kErrorTailBytes);
    return line.substr(0, headEnd) + " ... (" + std::to_string(tailStart - headEnd) + " bytes left out) ... " +
           line.substr(tailStart);
}
}  // namespace

Console::Console(Engine& engine, LineSource& source) : mEngine(engine), mSource(source) {}

void Console::run() {
    std::string line;
    const bool window = !mEngine.options().headless;
    while (!mEngine.quitRequested()) {
        if (window) {
            // The window keeps drawing while the next line is awaited.
            if (!mSource.next(line, false)) {
                // With a window, false can mean that no line is ready yet, so finished() tells
                // waiting from the end. Lines already waiting run back to back without a frame
                // between them.
                if (mSource.finished()) break;
                mEngine.frame();
                continue;
            }
        } else if (!mSource.next(line, true)) {
            // Headless, the call waits for a line and false ends the run. This loop draws no
            // frames of its own then.
            break;
        }
        const std::string out = execute(line);
        // The endl flushes, so a program reading through a pipe gets each answer before the next
        // command runs.
        if (!out.empty()) std::cout << out << std::endl;
    }
    std::cout << mPassed << " passed, " << mFailed << " failed" << std::endl;
}

std::string Console::execute(const std::string& raw) {
    std::string line = raw;
    // Lines from files with CRLF endings keep the carriage return, which would otherwise stick to
    // the last argument.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto [name, args] = firstWord(line);
    if (name.empty() || name[0] == '#') return "";
    const Command* command = findCommand(name);
    const std::string out = command ? (this->*command->run)(args) : error("unknown command " + name);
    // rfind from position 0 matches only at the start, so an answer with "error:" further in is
    // not counted.
    if (out.rfind("error:", 0) != 0) return out;
    ++mErrors;
    return cutErrorLine(out);
}

void Console::advanceFrames(int count) {
    // A quit request ends the run of frames early; a count of zero or less does nothing.
    for (int i = 0; i < count && !mEngine.quitRequested(); ++i) mEngine.frame();
}

// Splits at blanks outside strings and brackets: 1 [2, 3] "a b" gives three values. On failure,
// out keeps the values found before the bad one.
bool Console::splitJsonValues(const std::string& text, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        const size_t start = i;
        int depth = 0;
        bool inString = false;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (inString) {
                // Skips the escaped character, so \" does not close the string. A trailing
                // backslash takes i past the end, where substr still clamps the length.
                if (c == '\\') ++i;
                else if (c == '"') inString = false;
                continue;
            }
            if (c == '"') inString = true;
            else if (c == '[' || c == '{') ++depth;
            else if (c == ']' || c == '}') --depth;
            else if ((c == ' ' || c == '\t') && depth == 0) break;
        }
        const std::string token = text.substr(start, i - start);
        Json check;
        // The scan counts brackets without matching their kinds, so [1} comes out as one token and
        // is refused here.
        if (!parseJson(token, check)) {
            error = "not a JSON value: " + token;
            return false;
        }
        out.push_back(token);
    }
    return true;
}

const Console::Command* Console::findCommand(const std::string& name) {
    for (const Command& command : commands())
        if (name == command.name) return &command;
    return nullptr;
}

std::string Console::usage(const Command& command) {
    const std::string args = command.args;
    return args.empty() ? std::string(command.name) : command.name + (" " + args);
}

std::string Console::error(const std::string& text) { return "error: " + text; }

// Only spaces separate, and the rest keeps its inner and trailing ones: "  set  a b " gives "set"
// and "a b ".
std::pair<std::string, std::string> Console::firstWord(const std::string& s) {
    const size_t start = s.find_first_not_of(' ');
    if (start == std::string::npos) return {"", ""};
    const size_t end = s.find(' ', start);
    if (end == std::string::npos) return {s.substr(start), ""};
    const size_t rest = s.find_first_not_of(' ', end);
    return {s.substr(start, end - start), rest == std::string::npos ? "" : s.substr(rest)};
}

bool Console::parseNumber(const std::string& s, double& out) {
    Json j;
    // Quoted digits are a JSON string, not a number, and are refused.
    if (!parseJson(s, j) || !j.is_number()) return false;
    out = j.get<double>();
    // By now out is already written, so callers must go by the result.
    return std::isfinite(out);
}
