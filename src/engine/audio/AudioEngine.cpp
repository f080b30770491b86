/*
 * Keeps a list of voices and adds them up into blocks of interleaved stereo floats. Callers start,
 * update, seek and stop voices by id under one mutex, and Mix walks the same list under that
 * mutex, whether it runs from the SDL callback or from the frame hook. The hook refreshes the
 * group gains and, while no device is open, also does the mixing, so that voices still advance and
 * end. StartVoice brings the engine up by itself when nothing has initialized it.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/Debug.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Voice {
    int id;
    VoiceSettings settings;  // the group Ref is only touched on the main thread
    float gain = 1;          // volume times group gain, read by the mixing thread
    // Clip frames, with a fraction that Mix uses to interpolate between neighbours.
    double position = 0;
    bool finished = false;
};

struct AudioState {
    std::mutex mutex;
    std::vector<Voice> voices;
    // Shutdown leaves this alone, so an id held across a restart cannot match a newer voice.
    // Starting at 1 leaves 0 free for AudioSource to mean "no voice".
    int nextId = 1;
    bool initialized = false;
    SDL_AudioDeviceID device = 0;
    bool muted = false;
    float master = 1;
    // Time owed to the silent mix, in output frames. The fraction carries over: 333.33 frames mix
    // 333 and keep 0.33.
    double pendingFrames = 0;
    std::vector<float> scratch;
    float lastPeak = 0;
    // -1 until the frame hook is added. It stays set through Shutdown, so a later Initialize does
    // not add a second one.
    int hook = -1;
};

AudioState& A() {
    static AudioState* state = new AudioState;  // outlives static destruction; the device thread may still run
    return *state;
}

Voice* Find(int id) {
    for (Voice& v : A().voices)
        if (v.id == id) return &v;
    return nullptr;
}

// Reads the group through its Ref, so the result is stored in Voice::gain for Mix to use without
// touching the group.
float GainOf(const VoiceSettings& s) {
    float gain = std::clamp(s.volume, 0.0f, 1.0f);
    if (const AudioMixerGroup* group = s.group.Get()) gain *= group->Gain();
    return gain;
}

// SDL gives the length in bytes: 8192 bytes at 4 bytes times 2 channels are 1024 frames.
void SdlCallback(void*, Uint8* stream, int length) {
    AudioEngine::Mix(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float) * AudioEngine::kChannels));
}

void OpenDevice() {
    AudioState& a = A();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{}, have{};
    want.freq = AudioEngine::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioEngine::kChannels;
    want.samples = 1024;
    want.callback = SdlCallback;
    // The last 0 allows no deviation from the wanted format; SDL converts if the hardware differs,
    // so Mix can rely on kRate, kChannels and float samples.
    a.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (a.device == 0) {
        // Shutdown quits the subsystem only when a device is open, so a failed open has to balance
        // its own init here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens devices paused; the callback starts with this call.
    SDL_PauseAudioDevice(a.device, 0);
}

// Each frame: group volumes into the voices and, without a device, the frame's sound mixed away.
void FrameStep() {
    AudioEngine::SyncGroups();
    AudioState& a = A();
    // The device callback already mixes; doing it here too would advance every voice twice.
    if (a.device != 0) return;
    a.pendingFrames += Time::unscaledDeltaTime() * AudioEngine::kRate;
    // At most one second is mixed per frame. After a 2.5 s stall, 48000 of 120000 frames are mixed
    // now and 72000 stay for the following frames.
    const int frames = static_cast<int>(std::min(a.pendingFrames, static_cast<double>(AudioEngine::kRate)));
    a.pendingFrames = std::max(0.0, a.pendingFrames - frames);
    if (frames <= 0) return;
    a.scratch.resize(static_cast<std::size_t>(frames) * AudioEngine::kChannels);
    AudioEngine::Mix(a.scratch.data(), frames);
    float peak = 0;
    for (float s : a.scratch) peak = std::max(peak, std::fabs(s));
    a.lastPeak = peak;
}

void EnsureStarted() {
    if (!A().initialized) AudioEngine::Initialize(AudioOutput::Auto);
}

}  // namespace

void AudioEngine::Initialize(AudioOutput output) {
    Shutdown();
    AudioState& a = A();
    a.initialized = true;
    if (output == AudioOutput::Auto) {
        OpenDevice();
        if (a.device == 0) Debug::Log("[AudioEngine] no audio device; mixing in silence");
    }
    if (a.hook < 0) a.hook = Engine::AddHook(FramePhase::Render, FrameStep);
}

void AudioEngine::Shutdown() {
    AudioState& a = A();
    if (a.device != 0) {
        // Closed before the mutex is taken: SDL waits for a running callback, and that callback
        // needs the mutex in Mix, so holding it here could deadlock.
        SDL_CloseAudioDevice(a.device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        a.device = 0;
    }
    std::lock_guard lock(a.mutex);
    a.voices.clear();
    a.pendingFrames = 0;
    a.lastPeak = 0;
    a.initialized = false;
}

bool AudioEngine::HasDevice() { return A().device != 0; }

bool AudioEngine::mute() { return A().muted; }
void AudioEngine::mute(bool muted) {
    std::lock_guard lock(A().mutex);
    A().muted = muted;
}
float AudioEngine::masterVolume() { return A().master; }
void AudioEngine::masterVolume(float volume) {
    std::lock_guard lock(A().mutex);
    A().master = std::clamp(volume, 0.0f, 1.0f);
}

float AudioEngine::LastPeak() { return A().lastPeak; }

void AudioEngine::Mix(float* out, int frames) {
    AudioState& a = A();
    // Voices are added onto the buffer, so it has to start at zero; with no voices it stays
    // silent.
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * kChannels);
    std::lock_guard lock(a.mutex);
    const float master = a.muted ? 0.0f : a.master;
    for (Voice& v : a.voices) {
        const VoiceSettings& s = v.settings;
        if (v.finished || s.paused || !s.clip) continue;
        const ClipData& clip = *s.clip;
        const int length = clip.frames();
        if (length == 0) {
            v.finished = true;
            continue;
        }
        // Clip frames per output frame: a 44100 Hz clip at pitch 1 steps 0.91875, at pitch 2 it
        // steps 1.8375.
        const double step = std::clamp(s.pitch, 0.0f, 3.0f) * clip.frequency / static_cast<double>(kRate);
        const float gain = v.gain * master;
        for (int f = 0; f < frames; ++f) {
            if (v.position >= length) {
                if (!s.loop) break;
                // Keeps the overshoot so the loop stays in time: position 101.5 in a 100-frame
                // clip becomes 1.5.
                v.position = std::fmod(v.position, static_cast<double>(length));
            }
            const int i = static_cast<int>(v.position);
            const float t = static_cast<float>(v.position - i);
            // The frame to blend towards. At the last frame a loop blends into frame 0, while a
            // single play repeats the last frame instead of reading past the end.
            const int j = i + 1 < length ? i + 1 : (s.loop ? 0 : i);
            for (int c = 0; c < kChannels; ++c) {
                // A mono clip has only channel 0, which then feeds both outputs.
                const int channel = std::min(c, clip.channels - 1);
                const float a0 = clip.samples[static_cast<std::size_t>(i) * clip.channels + channel];
                const float a1 = clip.samples[static_cast<std::size_t>(j) * clip.channels + channel];
                out[f * kChannels + c] += (a0 + (a1 - a0) * t) * gain;
            }
            v.position += step;
        }
        // Catches a voice whose last step in this block reached the end, so it is dropped now and
        // not one block later.
        if (!s.loop && v.position >= length) v.finished = true;
    }
    std::erase_if(a.voices, [](const Voice& v) { return v.finished; });
}

int AudioEngine::StartVoice(const VoiceSettings& settings, double startFrame) {
    // Must come before the lock: Initialize calls Shutdown, which takes this same non-recursive
    // mutex.
    EnsureStarted();
    AudioState& a = A();
    std::lock_guard lock(a.mutex);
    Voice voice{a.nextId++, settings};
    voice.gain = GainOf(settings);
    const double length = settings.clip ? settings.clip->frames() : 0;
    voice.position = std::clamp(startFrame, 0.0, length);
    a.voices.push_back(std::move(voice));
    return a.voices.back().id;
}

// Replaces all settings but keeps the position; an id that is already gone is ignored.
void AudioEngine::UpdateVoice(int id, const VoiceSettings& settings) {
    std::lock_guard lock(A().mutex);
    if (Voice* v = Find(id)) {
        v->settings = settings;
        v->gain = GainOf(settings);
    }
}

void AudioEngine::StopVoice(int id) {
    std::lock_guard lock(A().mutex);
    std::erase_if(A().voices, [id](const Voice& v) { return v.id == id; });
}

bool AudioEngine::IsPlaying(int id) {
    std::lock_guard lock(A().mutex);
    const Voice* v = Find(id);
    return v && !v->finished && !v->settings.paused;
}

bool AudioEngine::Exists(int id) {
    std::lock_guard lock(A().mutex);
    const Voice* v = Find(id);
    return v && !v->finished;
}

double AudioEngine::Position(int id) {
    std::lock_guard lock(A().mutex);
    const Voice* v = Find(id);
    return v ? v->position : 0;
}

void AudioEngine::Seek(int id, double frame) {
    std::lock_guard lock(A().mutex);
    if (Voice* v = Find(id)) {
        const double length = v->settings.clip ? v->settings.clip->frames() : 0;
        v->position = std::clamp(frame, 0.0, length);
    }
}

// StartVoice and UpdateVoice compute the gain only when called, so a later change to a group's
// volume reaches playing voices through here.
void AudioEngine::SyncGroups() {
    std::lock_guard lock(A().mutex);
    for (Voice& v : A().voices) v.gain = GainOf(v.settings);
}

}  // namespace engine
