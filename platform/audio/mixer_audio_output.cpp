/*
 * Plays clips through SDL_mixer, using the voice number directly as the channel number. A play()
 * looks for a finished chunk first, then for a conversion under way on a preparing thread, and
 * converts on the spot if there is neither. Preparing threads hand over bytes through futures; the
 * maps and the voice list are touched only by the calling thread, so they have no lock.
 */
#include "platform/audio/mixer_audio_output.h"

#include "platform/engine/assets.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

namespace eng {

namespace {

// Scales 0..1 to the mixer's 0..128, rounding to the nearest step: 0.5 gives 64, 0.3 gives 38, and
// 1.7 is clamped to 128.
int mixer_volume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::open(std::string& error) {
    if (!start_subsystem(error)) return nullptr;
    auto device = open_device(error);
    if (!device) stop_subsystem();
    return device;
}

bool MixerAudioOutput::start_subsystem(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    error = SDL_GetError();
    return false;
}

void MixerAudioOutput::stop_subsystem() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Needs a successful start_subsystem() first. On failure the subsystem is left running, for the
// caller to stop.
std::unique_ptr<MixerAudioOutput> MixerAudioOutput::open_device(std::string& error) {
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        return nullptr;
    }
    // The mixer marks a paused channel with the tick count, so a pause at tick 0 would not hold.
    while (SDL_GetTicks64() == 0)
        SDL_Delay(1);
    // The device may not have the format asked for, so the actual one is read back and clips are
    // converted to that.
    int frequency = 0, channels = 0;
    uint16_t format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::unique_ptr<MixerAudioOutput>(new MixerAudioOutput(frequency, format, channels));
}

MixerAudioOutput::MixerAudioOutput(int frequency, uint16_t format, int channels)
    : frequency_(frequency), format_(format), channels_(channels) {}

// The threads are joined first because they use this object's format fields and the caller's
// clips. The final call balances the start made by start_subsystem().
MixerAudioOutput::~MixerAudioOutput() {
    for (std::thread& t : preparing_)
        t.join();
    // Nothing may be mixing from a chunk once it is freed.
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : converted_)
        Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Takes the lowest free number, or adds one at the end: with voices 0 and 2 in use the next is 1,
// and with 0 to 2 in use it is 3. Channels are added only when the mixer has fewer than the voices
// need; passing -1 just asks for the count.
AudioOutput::Voice MixerAudioOutput::open_voice() {
    auto free = std::find(in_use_.begin(), in_use_.end(), false);
    Voice voice = static_cast<Voice>(free - in_use_.begin());
    if (free == in_use_.end()) {
        in_use_.push_back(true);
        if (Mix_AllocateChannels(-1) < static_cast<int>(in_use_.size()))
            Mix_AllocateChannels(static_cast<int>(in_use_.size()));
    } else {
        *free = true;
    }
    // A reused channel would otherwise keep the volume its last voice set.
    Mix_Volume(voice, MIX_MAX_VOLUME);
    return voice;
}

void MixerAudioOutput::close_voice(Voice voice) {
    if (!valid(voice)) return;
    Mix_HaltChannel(voice);
    in_use_[static_cast<size_t>(voice)] = false;
}

// May wait for a conversion. A clip that cannot be converted leaves the voice's current sound and
// volume as they were.
void MixerAudioOutput::play(Voice voice, const SoundClip& clip, bool loop, float volume) {
    if (!valid(voice)) return;
    Mix_Chunk* chunk = chunk_for(clip);
    if (!chunk) return;
    Mix_Volume(voice, mixer_volume(volume));
    // The mixer counts repeats after the first playing: -1 repeats without end, 0 plays once.
    Mix_PlayChannel(voice, chunk, loop ? -1 : 0);
}

void MixerAudioOutput::pause(Voice voice) {
    if (valid(voice)) Mix_Pause(voice);
}

void MixerAudioOutput::resume(Voice voice) {
    if (valid(voice)) Mix_Resume(voice);
}

void MixerAudioOutput::stop(Voice voice) {
    if (valid(voice)) Mix_HaltChannel(voice);
}

void MixerAudioOutput::set_volume(Voice voice, float volume) {
    if (valid(voice)) Mix_Volume(voice, mixer_volume(volume));
}

bool MixerAudioOutput::channel_playing(Voice voice) const {
    return valid(voice) && Mix_Playing(voice) != 0;
}

bool MixerAudioOutput::channel_paused(Voice voice) const {
    return valid(voice) && Mix_Paused(voice) != 0;
}

int MixerAudioOutput::channel_volume(Voice voice) const {
    return valid(voice) ? Mix_Volume(voice, -1) : 0;
}

void MixerAudioOutput::prepare(const std::vector<const SoundClip*>& clips) {
    std::vector<std::pair<const SoundClip*, std::promise<Bytes>>> jobs;
    for (const SoundClip* clip : clips) {
        // A clip listed twice is skipped the second time, as the first has already put it in
        // coming_.
        if (converted_.count(clip) || coming_.count(clip)) continue;
        std::promise<Bytes> promise;
        coming_.emplace(clip, promise.get_future());
        jobs.emplace_back(clip, std::move(promise));
    }
    if (jobs.empty()) return;
    std::vector<const SoundClip*> taken;
    // The thread's lambda takes jobs away, so the clips are noted here in case the thread cannot
    // start.
    for (auto& [clip, promise] : jobs)
        taken.push_back(clip);
    try {
        preparing_.emplace_back([this, jobs = std::move(jobs)]() mutable {
            for (auto& [clip, promise] : jobs) {
                try {
                    promise.set_value(convert(*clip));
                } catch (...) {
                    // Kept in the future, the exception is thrown again by get() in chunk_for(),
                    // on the thread that plays the clip.
                    promise.set_exception(std::current_exception());
                }
            }
            // SDL keeps a thread's error text in storage it frees by itself only for its own.
            SDL_TLSCleanup();
        });
    } catch (const std::system_error&) {
        // No thread to be had: each clip is converted when first played.
        for (const SoundClip* clip : taken)
            coming_.erase(clip);
    }
}

// Turns mono 16-bit samples into the device's format. The conversion works in place, so the buffer
// is first made len_mult times larger, then cut to the resulting length: 100 samples at 22050 Hz
// are 200 bytes, and about 800 as 16-bit stereo at 44100 Hz.
MixerAudioOutput::Bytes MixerAudioOutput::convert(const SoundClip& clip) const {
    const std::vector<int16_t>& samples = clip.pcm();
    if (samples.empty() || clip.rate <= 0) return std::nullopt;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.rate, format_,
                          static_cast<uint8_t>(channels_), frequency_) < 0)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    size_t len = samples.size() * sizeof(int16_t);
    bytes.resize(len * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(bytes.data(), samples.data(), len);
    cvt.len = static_cast<int>(len);
    cvt.buf = bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
    bytes.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len);
    return bytes;
}

Mix_Chunk* MixerAudioOutput::chunk_for(const SoundClip& clip) {
    auto found = converted_.find(&clip);
    if (found != converted_.end()) return found->second.chunk;
    Bytes bytes;
    // The entry is removed before get(), which waits for the thread and can be called only once.
    // If no bytes come of it, the next play converts the clip afresh.
    if (auto coming = coming_.find(&clip); coming != coming_.end()) {
        std::future<Bytes> ready = std::move(coming->second);
        coming_.erase(coming);
        bytes = ready.get();
    } else {
        bytes = convert(clip);
    }
    if (!bytes) return nullptr;
    Converted out;
    out.bytes = std::move(*bytes);
    // The chunk points at these bytes without copying them. Moving the vector into the map keeps
    // its buffer in place, so the pointer still holds.
    out.chunk = Mix_QuickLoad_RAW(out.bytes.data(), static_cast<uint32_t>(out.bytes.size()));
    if (!out.chunk) return nullptr;
    return converted_.emplace(&clip, std::move(out)).first->second.chunk;
}

bool MixerAudioOutput::valid(Voice voice) const {
    return voice >= 0 && voice < static_cast<Voice>(in_use_.size()) &&
           in_use_[static_cast<size_t>(voice)];
}

} // namespace eng
