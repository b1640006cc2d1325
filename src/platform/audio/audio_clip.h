#pragma once
#include <memory>
#include <string>

class AudioDevice;
class SoundData;
class TypeOps;

// A sound file by its path under the assets folder ("sounds/hit1.wav"),
// loaded by the sound device the first time it plays.
class AudioClip {
public:
    AudioClip() = default;
    static AudioClip load(const std::string& path);
    explicit operator bool() const { return mAsset != nullptr; }
    const std::string& path() const;
    const SoundData* data() const;

    static const TypeOps& typeOps();

private:
    struct Asset {
        std::string path;
        std::shared_ptr<SoundData> data;
        const AudioDevice* loadedBy = nullptr;
    };
    std::shared_ptr<Asset> mAsset;
};
