/*
 * Turns marked-up text into runs of one colour each. parseRichText() scans once from left to
 * right, gathering characters in a run and keeping the open colours on a stack whose top colours
 * that run. parseMarkupColor() reads the value of each colour tag, and its failure is what leaves
 * a bad tag in the text.
 */
#include "platform/ui/rich_text.h"

#include <cstdlib>
#include <map>

// Names match in lower case only, as listed. On failure out is left untouched.
bool parseMarkupColor(const std::string& name, Color& out) {
    static const std::map<std::string, unsigned> named = {
        {"aqua", 0x00ffffff},      {"black", 0x000000ff}, {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
        {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
        {"grey", 0x808080ff},      {"gray", 0x808080ff},  {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
        {"magenta", 0xff00ffff},   {"maroon", 0x800000ff}, {"navy", 0x000080ff},    {"olive", 0x808000ff},
        {"orange", 0xffa500ff},    {"purple", 0x800080ff}, {"red", 0xff0000ff},     {"silver", 0xc0c0c0ff},
        {"teal", 0x008080ff},      {"white", 0xffffffff}, {"yellow", 0xffff00ff}};
    unsigned rgba = 0;
    if (auto it = named.find(name); it != named.end()) {
        rgba = it->second;
    } else if (!name.empty() && name[0] == '#' && (name.size() == 7 || name.size() == 9)) {
        char* end = nullptr;
        const unsigned long v = std::strtoul(name.c_str() + 1, &end, 16);
        // strtoul stops at the first character that is not a hex digit, so anything left over
        // rejects the name.
        if (*end != '\0') return false;
        // Six digits get full alpha appended: "#ff8800" becomes 0xff8800ff, which is red 1, green
        // 136/255, blue 0, alpha 1.
        rgba = name.size() == 7 ? static_cast<unsigned>((v << 8) | 0xff) : static_cast<unsigned>(v);
    } else {
        return false;
    }
    out = {((rgba >> 24) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f, ((rgba >> 8) & 0xff) / 255.0f,
           (rgba & 0xff) / 255.0f};
    return true;
}

std::vector<TextSpan> parseRichText(const std::string& text, Color base) {
    std::vector<TextSpan> spans;
    std::vector<Color> stack{base};
    std::string run;
    // Must run before each change of the stack, because the run takes the colour on top at that
    // moment. Neighbours of equal colour are joined into one span.
    auto flush = [&] {
        if (run.empty()) return;
        if (!spans.empty() && spans.back().color == stack.back()) spans.back().text += run;
        else spans.push_back({run, stack.back()});
        run.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string::npos) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                Color c;
                bool handled = true;
                // A colour that does not parse falls through to the last branch, so its tag is
                // kept as text.
                if (tag.rfind("color=", 0) == 0 && parseMarkupColor(tag.substr(6), c)) {
                    flush();
                    stack.push_back(c);
                } else if (tag == "/color") {
                    flush();
                    // The base colour at the bottom is never popped, so a stray closing tag is
                    // dropped without harm and stack.back() stays valid.
                    if (stack.size() > 1) stack.pop_back();
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                           tag.rfind("size=", 0) == 0) {
                    // Accepted but not styled: one weight of the one font.
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only the '<' of an unknown tag is taken here, and the scan resumes right after it: in "1
        // < 2 <b>x</b>" the first '<' stays as text, yet the later tags are still recognised.
        run += text[i++];
    }
    flush();
    return spans;
}
