#include "platform/audio/audio_clip.h"

#include <map>

#include "platform/audio/audio_device.h"
#include "platform/log.h"
#include "platform/scene/assets.h"

namespace {
AudioDevice* gDevice = nullptr;

class ClipOps final : public TypeOps {
public:
    Json toJson(const void* v, int) const override {
        const AudioClip& c = *static_cast<const AudioClip*>(v);
        return c ? Json(c.path()) : Json(nullptr);
    }
    bool fromJson(void* v, const Json& j, RefResolver*, std::string& e) const override {
        AudioClip& c = *static_cast<AudioClip*>(v);
        if (j.is_null()) {
            c = AudioClip();
            return true;
        }
        if (!j.is_string() || j.get<std::string>().find("..") != std::string::npos ||
            !Assets::exists(j.get<std::string>())) {
            e = "no sound " + (j.is_string() ? j.get<std::string>() : j.dump());
            return false;
        }
        c = AudioClip::load(j.get<std::string>());
        return true;
    }
    std::string typeName() const override { return "sound"; }
};
}  // namespace

AudioDevice& audioDevice() {
    static SilentAudio silent;
    return gDevice ? *gDevice : silent;
}

void setAudioDevice(AudioDevice* device) { gDevice = device; }

AudioClip AudioClip::load(const std::string& path) {
    static std::map<std::string, std::weak_ptr<Asset>> loaded;
    AudioClip c;
    c.mAsset = loaded[path].lock();
    if (!c.mAsset) {
        c.mAsset = std::make_shared<Asset>();
        c.mAsset->path = path;
        loaded[path] = c.mAsset;
    }
    return c;
}

const std::string& AudioClip::path() const {
    static const std::string none;
    return mAsset ? mAsset->path : none;
}

const SoundData* AudioClip::data() const {
    if (!mAsset) return nullptr;
    if (!mAsset->tried) {
        mAsset->tried = true;
        mAsset->data = audioDevice().load(Assets::path(mAsset->path));
        if (!mAsset->data) Log::line("cannot read sound " + mAsset->path);
    }
    return mAsset->data.get();
}

const TypeOps& AudioClip::typeOps() {
    static ClipOps ops;
    return ops;
}
