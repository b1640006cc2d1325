#include <nlohmann/json.hpp>

#include "platform/app/backend.h"
#include "platform/app/engine.h"
#include "platform/console/console.h"
#include "platform/json.h"
#include "platform/render/renderer.h"

// The console's measuring commands: frame times and texture memory.

std::string Console::runFrameTimes(const std::string& a) {
    const auto [file, rest] = firstWord(a);
    if (file.empty() || !rest.empty()) return error("frame-times wants a file name, or off");
    if (file == "off") return mEngine.stopFrameTimes() ? "ok" : error("frame times were not all written (see log)");
    std::string e;
    return mEngine.recordFrameTimes(file, e) ? "ok" : error(e);
}

std::string Console::runTextures(const std::string& a) {
    if (!a.empty() && a != "reset-peak") return error("textures wants nothing, or reset-peak");
    Renderer* r = mEngine.backend() ? mEngine.backend()->renderer() : nullptr;
    if (!r) return error("no renderer");
    if (!a.empty()) r->resetTexturePeak();
    const TextureStats s = r->textureStats();
    return dumpJson(Json{{"count", s.count}, {"bytes", s.bytes}, {"peakBytes", s.peakBytes}, {"opaque", s.opaque},
                         {"driver", r->driverName()}});
}
