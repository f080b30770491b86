/*
 * Works out a group's path and linear gain by following parent links upwards on each call, so a
 * changed volume needs no invalidation.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixer* mixer, AudioMixerGroup* parent)
    : m_Mixer(mixer), m_Parent(parent) {
    Name(std::move(name));
}

AudioMixer* AudioMixerGroup::audioMixer() const { return m_Mixer.Get(); }

std::string AudioMixerGroup::Path() const {
    if (const AudioMixerGroup* up = parent()) return up->Path() + "/" + Name();
    return Name();
}

float AudioMixerGroup::Gain() const {
    float gain = 1;
    for (const AudioMixerGroup* g = this; g; g = g->parent()) {
        if (g->m_VolumeDb <= -80.0f) return 0;
        // Decibels to amplitude: -20 dB gives 0.1, and two nested groups at -20 dB give 0.01.
        gain *= std::pow(10.0f, g->m_VolumeDb / 20.0f);
    }
    return gain;
}

}  // namespace engine
