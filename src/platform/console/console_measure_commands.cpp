/*
 * Reports what the run costs: frame times written to a file, texture memory held by the renderer,
 * and time spent decoding pictures. Frame times are started and stopped through the engine, while
 * the other two commands print their figures as JSON at once and can reset them.
 */
#include <nlohmann/json.hpp>

#include "platform/app/backend.h"
#include "platform/app/engine.h"
#include "platform/console/console.h"
#include "platform/json.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

// The console's measuring commands: frame times, texture memory, picture decoding.

std::string Console::runFrameTimes(const std::string& a) {
    const auto [file, rest] = firstWord(a);
    if (file.empty() || !rest.empty()) return error("frame-times wants a file name, or off");
    // "off" is taken as the word that stops recording, so it cannot serve as a file name.
    if (file == "off") return mEngine.stopFrameTimes() ? "ok" : error("frame times were not all written (see log)");
    std::string e;
    return mEngine.recordFrameTimes(file, e) ? "ok" : error(e);
}

std::string Console::runTextures(const std::string& a) {
    if (!a.empty() && a != "reset-peak") return error("textures wants nothing, or reset-peak");
    Renderer* r = mEngine.backend() ? mEngine.backend()->renderer() : nullptr;
    if (!r) return error("no renderer");
    // The reset comes before the figures are read, so the peak printed is the one after the reset.
    if (!a.empty()) r->resetTexturePeak();
    const TextureStats s = r->textureStats();
    return dumpJson(Json{{"count", s.count}, {"bytes", s.bytes}, {"peakBytes", s.peakBytes}, {"opaque", s.opaque},
                         {"driver", r->driverName()}});
}

std::string Console::runPictures(const std::string& a) {
    if (!a.empty() && a != "reset" && a != "list") return error("pictures wants nothing, reset or list");
    if (a == "list") {
        Json held = Json::array();
        for (const Sprite::Held& h : Sprite::heldTextures()) held.push_back({h.path, h.width, h.height});
        return dumpJson(held);
    }
    // Copied before the reset, unlike the texture peak: "pictures reset" prints the figures
    // gathered up to now and then starts afresh.
    const Sprite::DecodeStats s = Sprite::decodeStats();
    if (!a.empty()) Sprite::resetDecodeStats();
    return dumpJson(Json{{"decoded", s.count}, {"decodeSeconds", floatJson(static_cast<float>(s.cpuSeconds))}});
}
