/*
 * Turns the command line into options, stopping at the first bad argument with a message in the
 * error string. Small helpers parse numbers and sizes and look up what stands at a path, so wrong
 * values are refused before the engine starts. Flags are read left to right, and a repeated one
 * replaces the earlier value. After a failure the options may be partly filled.
 */
#include "platform/app/options.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
// The whole text must be decimal digits: a sign, a space, trailing letters, an empty text or a
// number beyond 64 bits fails. On "12x" the parse stops at the x, so the end check fails although
// the output already holds 12.
bool parseUnsigned(const std::string& s, uint64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    uint64_t a = 0, b = 0;
    if (!parseUnsigned(s.substr(0, x), a) || !parseUnsigned(s.substr(x + 1), b)) return false;
    // Checked while still 64 bits wide, so the casts to int below cannot overflow. "450x800"
    // splits at the first x into 450 and 800; "450x800x2" fails because "800x2" is no number.
    if (a < 32 || b < 32 || a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}
// Frame times a headless run accepts: a thousandth of a second to a tenth,
// the range a real frame falls in.
constexpr double kMinFrameSeconds = 0.001;
constexpr double kMaxFrameSeconds = 0.1;

// What is at a path: 0 nothing, 'f' a regular file, 'd' a folder, 'o' anything else.
char kindAt(const std::string& path) {
    struct stat info {};
    // Any failure of stat counts as nothing there, not just a missing file. Links are followed, so
    // a link to a folder is a folder.
    if (::stat(path.c_str(), &info) != 0) return 0;
    if (S_ISREG(info.st_mode)) return 'f';
    return S_ISDIR(info.st_mode) ? 'd' : 'o';
}
}  // namespace

const char* Options::usage() {
    return "usage: swatter [--headless] [--store FILE] [--seed N] [--dt SECONDS] [--script FILE|-]\n"
           "               [--assets DIR] [--size WxH] [--frame-times FILE] [--help]\n"
           "  --headless      no window and no sound; frames run back to back\n"
           "  --store FILE    keep progress in FILE instead of the user's data folder\n"
           "  --seed N        seed the random generator (runs then repeat exactly)\n"
           "  --dt SECONDS    frame time of headless runs, 0.001 to 0.1 (default 1/60)\n"
           "  --script FILE   run console commands from FILE, or from standard input with -\n"
           "  --assets DIR    read scenes, templates, art and sounds from DIR\n"
           "  --size WxH      window size in pixels (default 450x800)\n"
           "  --frame-times FILE  write each frame's work and present times to FILE (CSV)\n"
           "  --help, -h      print this and exit\n";
}

bool Options::parse(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            // Moves the loop's own index on, so the value is not read again as a flag. The next
            // argument is taken whatever it looks like, which lets "--script -" work.
            v = argv[++i];
            return true;
        };
        std::string v;
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on, so a bad argument after the help flag is still an error.
            out.helpAsked = true;
        } else if (flag == "--headless") {
            out.headless = true;
        } else if (flag == "--store") {
            if (!value(out.storeFile)) return false;
            if (out.storeFile.empty()) return error = "--store needs a file name", false;
            // The store replaces its file when saving: it must be a file or nothing yet
            // (whether the file is a store of ours is seen when the store opens it).
            if (const char k = kindAt(out.storeFile); k == 'd' || k == 'o')
                return error = "--store " + out.storeFile + " is " + (k == 'd' ? "a folder" : "not a regular file") +
                               "; give the path of a settings file",
                       false;
        } else if (flag == "--seed") {
            if (!value(v)) return false;
            if (!parseUnsigned(v, out.seed)) return error = "--seed wants a whole number, got " + v, false;
            // Tells a given seed of 0 from no seed at all; without it the engine seeds from the
            // clock.
            out.seeded = true;
        } else if (flag == "--dt") {
            if (!value(v)) return false;
            char* end = nullptr;
            const double dt = std::strtod(v.c_str(), &end);
            // An end pointer short of the terminator means trailing text, as in "0.02s". An empty
            // text leaves it on the terminator, so that needs its own check. NaN compares false
            // with both bounds and is caught only by the finite test.
            if (v.empty() || *end != '\0' || !std::isfinite(dt) || dt < kMinFrameSeconds || dt > kMaxFrameSeconds)
                return error = "--dt wants seconds from 0.001 to 0.1, got " + v, false;
            out.frameSeconds = static_cast<float>(dt);
        } else if (flag == "--script") {
            if (!value(out.scriptFile)) return false;
            if (out.scriptFile.empty()) return error = "--script needs a file name, or - for standard input", false;
            // Only a folder is refused, so a pipe or a device can serve as a script.
            if (kindAt(out.scriptFile) == 'd') return error = "--script " + out.scriptFile + " is a folder", false;
        } else if (flag == "--assets") {
            if (!value(out.assetsDir)) return false;
        } else if (flag == "--frame-times") {
            if (!value(out.frameTimesFile)) return false;
            if (out.frameTimesFile.empty()) return error = "--frame-times needs a file name", false;
            if (kindAt(out.frameTimesFile) == 'd') return error = "--frame-times " + out.frameTimesFile + " is a folder", false;
        } else if (flag == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, out.width, out.height)) return error = "--size wants WxH in pixels, got " + v, false;
        } else {
            error = "unknown flag " + flag;
            return false;
        }
    }
    return true;
}
