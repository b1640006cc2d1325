#include "platform/audio/audio_clip.h"

#include <map>

#include "platform/audio/audio_device.h"
#include "platform/log.h"
#include "platform/object/type_ops.h"
#include "platform/scene/assets.h"

namespace {
AudioDevice* gDevice = nullptr;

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
    static reflect_detail::AssetPathOps<AudioClip> ops("sound", [](const std::string& path, AudioClip& out) {
        if (!Assets::exists(path)) return false;
        out = AudioClip::load(path);
        return true;
    });
    return ops;
}
