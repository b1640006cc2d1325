/*
 * Hands out light clip handles that share one record per path while a handle lives. Making a
 * handle reads no file; the first data() call loads the sound through the current world's device.
 * The record remembers which device it asked, so another device leads to a fresh load.
 */
#include "platform/audio/audio_clip.h"

#include <map>

#include "platform/assets.h"
#include "platform/audio/audio_device.h"
#include "platform/log.h"
#include "platform/object/field_types.h"
#include "platform/object/world_service.h"

namespace {
// The device is borrowed, not owned; setting null brings the silent one back.
struct AudioOutput : WorldService {
    SilentAudio silent;
    AudioDevice* device = nullptr;
};
}  // namespace

AudioDevice& audioDevice() {
    AudioOutput& out = currentService<AudioOutput>();
    return out.device ? *out.device : out.silent;
}

void setAudioDevice(AudioDevice* device) { currentService<AudioOutput>().device = device; }

AudioClip AudioClip::load(const std::string& path) {
    // Weak pointers keep the map from holding sounds in memory once the last clip is gone.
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
    // Sound data belongs to the device that loaded it.
    AudioDevice& device = audioDevice();
    if (mAsset->loadedBy != &device) {
        // Set before loading, so a failed load is logged once and not retried on this device.
        mAsset->loadedBy = &device;
        mAsset->data = device.load(Assets::path(mAsset->path));
        if (!mAsset->data) Log::line("cannot read sound " + mAsset->path);
    }
    return mAsset->data.get();
}

const TypeOps& AudioClip::typeOps() {
    return field_types::assetOpsOf<AudioClip>("sound", [](const std::string& path, AudioClip& out) {
        // A missing file fails here and leaves out untouched.
        if (!Assets::exists(path)) return false;
        out = AudioClip::load(path);
        return true;
    });
}
