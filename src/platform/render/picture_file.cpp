/*
 * Learns a picture's size from the start of its file, without decoding it, and refuses sizes above
 * kMaxPictureSide. readPictureFile checks the file's size limit, picks the PNG or SVG reader by
 * the name's ending, then tests and rounds up the result. For an SVG the root tag is cut out
 * first, and its viewBox fills in for a width or height that gives no pixels. The output size is
 * set only on success.
 */
#include "platform/render/picture_file.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/assets.h"

namespace {
// An SVG's root element stands within its first bytes, after at most a
// declaration, comments and a doctype.
constexpr std::streamsize kSvgHeadBytes = 64 * 1024;

// A file shorter than asked is no error: gcount tells how much arrived. One that cannot be opened
// gives an empty head, which both size readers refuse.
std::string readHead(const std::string& file, std::streamsize bytes) {
    std::ifstream in(file, std::ios::binary);
    std::string head(static_cast<size_t>(bytes), '\0');
    in.read(head.data(), bytes);
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

bool namesSvg(const std::string& file) {
    return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
}

// Width and height from the header that starts every PNG: the signature,
// then the IHDR chunk with both as big-endian 32-bit numbers.
bool pngSize(const std::string& head, double& width, double& height) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes are the signature (8), the chunk length (4), its type at 12, the width at 16
    // and the height at 20.
    if (head.size() < 24 || std::memcmp(head.data(), signature, 8) != 0 || head.compare(12, 4, "IHDR") != 0) return false;
    auto number = [&](size_t at) {
        double n = 0;
        // The cast keeps bytes above 127 from counting as negative where char is signed. Bytes 0,
        // 0, 1, 44 give 300.
        for (size_t i = at; i < at + 4; ++i) n = n * 256 + static_cast<unsigned char>(head[i]);
        return n;
    };
    width = number(16);
    height = number(20);
    return true;
}

// The text of the root element's start tag ("<svg ...>"), or empty.
std::string svgStartTag(const std::string& head) {
    size_t at = 0;
    for (;;) {
        at = head.find('<', at);
        if (at == std::string::npos) return "";
        // Comments must be tested before the general "<!" case, which matches them too and would
        // end at the first '>' inside the comment.
        if (head.compare(at, 4, "<!--") == 0) {
            at = head.find("-->", at);
        } else if (head.compare(at, 2, "<?") == 0) {
            at = head.find("?>", at);
        } else if (head.compare(at, 2, "<!") == 0) {
            // A doctype, perhaps with an internal subset in brackets.
            const size_t close = head.find('>', at), bracket = head.find('[', at);
            // npos is the largest value, so without a bracket the plain '>' is used. With a
            // subset, the first '>' may close an entity inside it, hence the search for "]>".
            at = bracket < close ? head.find("]>", bracket) : close;
        } else {
            break;
        }
        if (at == std::string::npos) return "";
        ++at;
    }
    const size_t name = at + 1;
    const size_t nameEnd = head.find_first_of(" \t\r\n/>", name);
    if (nameEnd == std::string::npos || head.compare(name, nameEnd - name, "svg") != 0) return "";
    // Up to the '>' that stands outside any quoted value.
    char quote = 0;
    for (size_t i = nameEnd; i < head.size(); ++i) {
        const char c = head[i];
        // In <svg id="a>b" width="3"> the first '>' is part of a value and must not end the tag.
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return head.substr(at, i - at + 1);
        }
    }
    return "";
}

// The value of an attribute of a start tag, or empty.
std::string svgAttribute(const std::string& tag, const std::string& name) {
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        // Demanding a blank before the name keeps "width" from matching inside "stroke-width"; a
        // rejected match only moves the search on.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t i = tag.find_first_not_of(" \t\r\n", at + name.size());
        if (i == std::string::npos || tag[i] != '=') continue;
        i = tag.find_first_not_of(" \t\r\n", i + 1);
        if (i == std::string::npos || (tag[i] != '"' && tag[i] != '\'')) continue;
        const size_t end = tag.find(tag[i], i + 1);
        if (end == std::string::npos) return "";
        return tag.substr(i + 1, end - i - 1);
    }
    return "";
}

// A length in pixels at 96 a inch; 0 for none, a percentage or a unit that
// needs more than the file (em, ex), which leave the size to the viewBox.
double svgLength(const std::string& value) {
    const char* begin = value.c_str();
    char* end = nullptr;
    const double n = std::strtod(begin, &end);
    // strtod also accepts "inf" and "nan", so finiteness is tested besides the sign.
    if (end == begin || !std::isfinite(n) || n <= 0) return 0;
    std::string unit(end);
    // If only blanks follow the number, npos + 1 wraps to 0 and the whole unit is erased, which
    // counts as pixels.
    unit.erase(unit.find_last_not_of(" \t\r\n") + 1);
    static const std::pair<const char*, double> units[] = {{"", 1},          {"px", 1},         {"pt", 96.0 / 72},
                                                           {"pc", 96.0 / 6}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54},
                                                           {"in", 96}};
    // "72pt" gives 96 and "2in" gives 192, while "50%" matches no unit and gives 0.
    for (const auto& [name, pixels] : units)
        if (unit == name) return n * pixels;
    return 0;
}

bool svgSize(const std::string& head, double& width, double& height) {
    const std::string tag = svgStartTag(head);
    if (tag.empty()) return false;
    width = svgLength(svgAttribute(tag, "width"));
    height = svgLength(svgAttribute(tag, "height"));
    double box[4] = {0, 0, 0, 0};
    std::string view = svgAttribute(tag, "viewBox");
    for (char& c : view)
        if (c == ',') c = ' ';
    const char* p = view.c_str();
    for (double& v : box) {
        char* end = nullptr;
        v = std::strtod(p, &end);
        // Stops at the first thing that is no number; the values after it stay 0.
        if (end == p) break;
        p = end;
    }
    // For viewBox "0 0 24 16" and no width, the width becomes 24. A true result means only that
    // the root tag was found; the caller still tests the size.
    if (!(width > 0) && std::isfinite(box[2])) width = box[2];
    if (!(height > 0) && std::isfinite(box[3])) height = box[3];
    return true;
}

std::string sizeText(double width, double height) {
    // Huge values get a fixed text because converting a double beyond the range of long long is
    // undefined.
    auto side = [](double v) { return v < 1e15 ? std::to_string(static_cast<long long>(std::ceil(v))) : std::string("1e15+"); };
    return side(width) + " x " + side(height);
}
}  // namespace

bool readPictureFile(const std::string& file, PictureFile& out, std::string& why) {
    if (!Assets::fitsSizeLimit(file, why)) return false;
    out.isVector = namesSvg(file);
    double width = 0, height = 0;
    if (out.isVector ? !svgSize(readHead(file, kSvgHeadBytes), width, height)
                     : !pngSize(readHead(file, 24), width, height)) {
        why = out.isVector ? "no <svg> element at its start" : "neither a PNG nor an SVG picture";
        return false;
    }
    // A PNG that declares a zero side ends here as well.
    if (!(width > 0) || !(height > 0)) {
        why = "declares no size (width and height, or a viewBox)";
        return false;
    }
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        why = "declares " + sizeText(width, height) + " pixels, more than " + std::to_string(kMaxPictureSide) + " on a side";
        return false;
    }
    // Rounding up gives a picture 0.4 wide one full pixel, and 24.2 becomes 25. The limit has to
    // be tested before this conversion, since a double too large for int has no defined result.
    out.width = static_cast<int>(std::ceil(width));
    out.height = static_cast<int>(std::ceil(height));
    return true;
}

// Tests the upper limit alone, for a size the caller wants to draw at; why is written only on
// refusal.
bool checkRasterSize(int width, int height, std::string& why) {
    if (width <= kMaxPictureSide && height <= kMaxPictureSide) return true;
    why = "asked for at " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
          std::to_string(kMaxPictureSide) + " on a side";
    return false;
}
