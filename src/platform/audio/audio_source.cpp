/*
 * Plays one main voice and overlapping one-shots on the current device, keeping their voice
 * numbers so that later volume changes and stops can reach them. Each update compares the wanted
 * volume with the last one applied and calls the device only on a difference.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_device.h"
#include "platform/object/describe.h"

REGISTER_COMPONENT(AudioSource);

void AudioSource::describe(Describer<AudioSource>& d) {
    DESCRIBE_FIELDS(d, clip, loop, playOnAwake, volume, mute, playCount, lastPlayed);
    DESCRIBE_OPS(d, play, stop, setMute, isPlaying);
}

void AudioSource::awake() {
    if (playOnAwake) play();
}

void AudioSource::play() {
    // There is room for one main voice number, so the old voice must end before it is overwritten.
    // This also leaves -1 when the clip has no data.
    stop();
    // Counted and named before loading, so plays without sound are recorded too.
    ++playCount;
    lastPlayed = clip.path();
    if (const SoundData* data = clip.data()) mVoice = audioDevice().play(*data, loop, mute ? 0 : volume);
    mAppliedVolume = mute ? 0 : volume;
}

void AudioSource::stop() {
    if (mVoice >= 0) audioDevice().stop(mVoice);
    mVoice = -1;
}

void AudioSource::playOneShot(const AudioClip& oneShot) {
    ++playCount;
    lastPlayed = oneShot.path();
    const SoundData* data = oneShot.data();
    if (!data) return;
    // Ended voices are dropped only here, which keeps the list from growing with each shot.
    std::erase_if(mOneShots, [](int v) { return !audioDevice().isPlaying(v); });
    const int voice = audioDevice().play(*data, false, mute ? 0 : volume);
    if (voice >= 0) mOneShots.push_back(voice);
}

void AudioSource::setMute(bool muted) {
    mute = muted;
    applyVolume();
}

bool AudioSource::isPlaying() const { return mVoice >= 0 && audioDevice().isPlaying(mVoice); }

void AudioSource::applyVolume() {
    const float v = mute ? 0 : volume;
    // The initial -1 differs from a volume of 0 or more, so the first update applies it.
    if (v == mAppliedVolume) return;
    mAppliedVolume = v;
    if (mVoice >= 0) audioDevice().setVolume(mVoice, v);
    for (int s : mOneShots) audioDevice().setVolume(s, v);
}

// Fields may be written directly (scenes, the console), so the volume is kept in step here.
void AudioSource::update() { applyVolume(); }

void AudioSource::onDestroy() {
    stop();
    // stop() ends the main voice alone; one-shots need their own loop.
    for (int s : mOneShots) audioDevice().stop(s);
    mOneShots.clear();
}
