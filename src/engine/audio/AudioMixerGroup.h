#pragma once

#include <string>

#include "engine/Object.h"

namespace engine {

class AudioMixer;

// One group of a mixer; sources route into it and its volume (in decibels) scales them, times
// the volumes of the groups above it. Made by AudioMixer::AddGroup.
class AudioMixerGroup : public Object {
public:
    AudioMixerGroup(std::string name, AudioMixer* mixer, AudioMixerGroup* parent);

    AudioMixer* audioMixer() const;
    AudioMixerGroup* parent() const { return m_Parent.Get(); }
    // "Master/SFX" style: the names from the master group down.
    std::string Path() const;

    float volumeDecibels() const { return m_VolumeDb; }
    void volumeDecibels(float db) { m_VolumeDb = db; }
    // The linear gain of this group and every group above it; -80 dB and below is silence.
    float Gain() const;

private:
    Ref<AudioMixer> m_Mixer;
    Ref<AudioMixerGroup> m_Parent;
    float m_VolumeDb = 0;
};

}  // namespace engine
