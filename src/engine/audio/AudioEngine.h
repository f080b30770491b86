#pragma once

#include <memory>

#include "engine/Object.h"
#include "engine/audio/ClipData.h"

namespace engine {

class AudioMixerGroup;

enum class AudioOutput {
    Auto,    // the SDL audio device when one opens, else silence
    Silent,  // no device: the frame loop mixes each frame's time and throws the sound away
};

// What a voice plays and how; the main thread's view of it.
struct VoiceSettings {
    std::shared_ptr<const ClipData> clip;
    float volume = 1;
    float pitch = 1;  // 0..3; 0 holds the voice still
    bool loop = false;
    bool paused = false;
    Ref<AudioMixerGroup> group;
};

// The mixer behind every audio source: voices mixed into 48 kHz stereo, resampled by pitch and
// clip rate, scaled by their volume, their mixer group's gain, the master volume and mute.
// Voices are made and steered from the main thread; the device's thread only mixes.
class AudioEngine {
public:
    static constexpr int kRate = 48000;
    static constexpr int kChannels = 2;

    // Opens the output (again); sources start it themselves on Auto when they first play.
    static void Initialize(AudioOutput output = AudioOutput::Auto);
    // Closes the output and drops every voice.
    static void Shutdown();
    static bool HasDevice();

    static bool mute();
    static void mute(bool muted);
    static float masterVolume();
    static void masterVolume(float volume);

    // Mixes frames of every playing voice into out (kChannels interleaved floats per frame) and
    // moves them on; voices that reach their end without looping stop. The device calls it; in
    // silence the frame loop does, for each frame's unscaled time.
    static void Mix(float* out, int frames);
    // The largest absolute sample of the last block the frame loop mixed in silence.
    static float LastPeak();

    // Voices, for AudioSource. Ids are never reused; a stopped or finished voice reads as absent.
    static int StartVoice(const VoiceSettings& settings, double startFrame = 0);
    static void UpdateVoice(int id, const VoiceSettings& settings);
    static void StopVoice(int id);
    static bool IsPlaying(int id);  // exists and is not paused
    static bool Exists(int id);
    static double Position(int id);  // frames into its clip
    static void Seek(int id, double frame);

    // Takes mixer-group volumes into the voices; the frame loop does it before rendering.
    static void SyncGroups();
};

}  // namespace engine
