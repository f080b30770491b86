#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/audio/AudioMixerGroup.h"

namespace engine {

// A mixer: a tree of groups under "Master", and named parameters that expose group volumes in
// decibels. Destroying the mixer destroys its groups; sources routed into them fall back to
// plain output.
class AudioMixer : public Object {
public:
    explicit AudioMixer(std::string name);

    AudioMixerGroup* masterGroup() const { return m_Groups.front().Get(); }
    // A new group under parent (the master group when null).
    AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // Groups whose path, from the master group down, is subPath or lies below it; a subPath
    // without the leading "Master/" is read below the master group. Tree order.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

    // Makes the group's volume readable and writable under name.
    void ExposeVolume(std::string name, AudioMixerGroup* group);
    // False when no parameter has that name.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // Back to 0 dB.
    bool ClearFloat(std::string_view name);

protected:
    void OnObjectDestroyed() override;

private:
    AudioMixerGroup* Exposed(std::string_view name) const;

    std::vector<Ref<AudioMixerGroup>> m_Groups;  // master first, then in tree order
    std::map<std::string, Ref<AudioMixerGroup>, std::less<>> m_Exposed;
};

}  // namespace engine
