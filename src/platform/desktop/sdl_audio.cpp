/*
 * Plays sounds on SDL_mixer channels and hands out voice numbers that go stale once their channel
 * is reused. Until open() succeeds, load() gives an empty placeholder, which play() answers with
 * -1. setVolume, stop and isPlaying turn a voice back into its channel through channelOf(), so a
 * stale or negative voice does nothing.
 */
#include "platform/desktop/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/assets.h"
#include "platform/desktop/alsa_messages.h"
#include "platform/log.h"

namespace {
class Chunk final : public SoundData {
public:
    // Takes ownership of the mixer chunk; the destructor frees it.
    explicit Chunk(Mix_Chunk* c) : chunk(c) {}
    ~Chunk() override { Mix_FreeChunk(chunk); }
    Mix_Chunk* chunk;
};

// Clamps to 0..1 and rounds to the mixer's 0..128: 0.3 gives 38.4, plus 0.5 cut to 38.
int mixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

bool SdlAudio::open(std::string& error) {
    routeAlsaMessagesToLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound driver (") + SDL_GetError() + ")";
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no sound device (") + Mix_GetError() + ")";
        // SDL's audio stays started until SDL_Quit: stopping it here waits for
        // its ALSA device watcher to wake, 100 ms before the first frame.
        return false;
    }
    Mix_AllocateChannels(kChannels);
    mOpen = true;
    return true;
}

void SdlAudio::close() {
    if (!mOpen) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mOpen = false;
}

std::shared_ptr<SoundData> SdlAudio::load(const std::string& file) {
    if (!mOpen) return std::make_shared<SoundData>();
    std::string why;
    if (!Assets::fitsSizeLimit(file, why)) {
        Log::line("cannot read sound " + file + ": " + why);
        return nullptr;
    }
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) {
        Log::line("cannot read sound " + file + ": " + Mix_GetError());
        return nullptr;
    }
    return std::make_shared<Chunk>(c);
}

// Voice 773 is 3 * 256 + 5: channel 5, valid while mGeneration[5] is still 3. The range test must
// come before the generation lookup, which it keeps inside the vector.
int SdlAudio::channelOf(int voice) const {
    const int ch = voice & 0xff;
    if (voice < 0 || ch >= kChannels || (voice >> 8) != mGeneration[ch]) return -1;
    return ch;
}

int SdlAudio::play(const SoundData& sound, bool loop, float volume) {
    const auto* chunk = dynamic_cast<const Chunk*>(&sound);
    if (!mOpen || !chunk) return -1;
    const int ch = Mix_PlayChannel(-1, chunk->chunk, loop ? -1 : 0);
    // The mixer returns -1 when no channel is free, and the sound is then dropped.
    if (ch < 0 || ch >= kChannels) return -1;
    Mix_Volume(ch, mixVolume(volume));
    // Raising the generation makes the voice that last used this channel stale.
    ++mGeneration[ch];
    return (mGeneration[ch] << 8) | ch;
}

void SdlAudio::setVolume(int voice, float volume) {
    const int ch = channelOf(voice);
    if (ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void SdlAudio::stop(int voice) {
    const int ch = channelOf(voice);
    if (ch >= 0) Mix_HaltChannel(ch);
}

bool SdlAudio::isPlaying(int voice) const {
    const int ch = channelOf(voice);
    return ch >= 0 && Mix_Playing(ch);
}
