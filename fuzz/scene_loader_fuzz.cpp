// Scene and template files as the loader meets them: parsed, built into the
// world (bases resolving against the shipped assets), merged, and run.
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "platform/app/engine.h"
#include "platform/assets.h"
#include "platform/json.h"
#include "platform/scene/object_builder.h"
#include "platform/scene/prefab.h"

namespace {
// Awake runs while building; the frames run start, update and the rest.
constexpr int kFrames = 2;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Assets::setRoot(SWATTER_DEFAULT_ASSETS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    Json doc;
    if (!parseJson(fuzz::text(data, size), doc)) return 0;
    Engine engine{Options{}};
    {
        ObjectBuilder builder("fuzz");
        // A scene file holds a list of roots; anything else is read as one template node.
        if (doc.is_object() && doc.contains("objects")) builder.buildMany(doc["objects"], nullptr);
        else builder.buildOne(doc, nullptr);
    }
    Json merged = doc;
    std::string error;
    Resources::expandBases(merged, "fuzz", error);
    for (int i = 0; i < kFrames; ++i) engine.step(1.0f / 60);
    fuzz::quietLogs();
    return 0;
}
