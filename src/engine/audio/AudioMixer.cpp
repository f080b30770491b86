/*
 * Builds a mixer's group tree and finds groups by path or by exposed name. The tree itself lives
 * in the groups' parent links; the flat list holds them in tree order, and path prefixes tell
 * which group lies below which. The float functions go through the exposed-name lookup to a
 * group's decibel volume.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace engine {

AudioMixer::AudioMixer(std::string name) {
    Name(std::move(name));
    // masterGroup() reads the front of the list, so the master goes in first.
    m_Groups.push_back(New<AudioMixerGroup>("Master", this, nullptr));
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    // A parent from another mixer is not in m_Groups; falling back to the master keeps the search
    // below from running off the end.
    if (!parent || parent->audioMixer() != this) parent = masterGroup();
    Ref<AudioMixerGroup> group = New<AudioMixerGroup>(std::move(name), this, parent);
    // Keep tree order: after the parent's last descendant.
    auto at = std::find(m_Groups.begin(), m_Groups.end(), Ref<AudioMixerGroup>(parent)) + 1;
    // The slash keeps "Master/SFX2" from counting as a child of "Master/SFX".
    const std::string parentPath = parent->Path() + "/";
    while (at != m_Groups.end() && *at && (*at)->Path().rfind(parentPath, 0) == 0) ++at;
    m_Groups.insert(at, group);
    return group.Get();
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::string wanted(subPath);
    if (wanted != "Master" && wanted.rfind("Master/", 0) != 0) wanted = "Master/" + wanted;
    std::vector<AudioMixerGroup*> found;
    for (const auto& group : m_Groups) {
        if (!group) continue;
        const std::string path = group->Path();
        if (path == wanted || path.rfind(wanted + "/", 0) == 0) found.push_back(group.Get());
    }
    return found;
}

// Exposing a name again redirects it to the new group; a null or foreign group is ignored.
void AudioMixer::ExposeVolume(std::string name, AudioMixerGroup* group) {
    if (group && group->audioMixer() == this) m_Exposed[std::move(name)] = group;
}

AudioMixerGroup* AudioMixer::Exposed(std::string_view name) const {
    auto it = m_Exposed.find(name);
    return it == m_Exposed.end() ? nullptr : it->second.Get();
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    AudioMixerGroup* group = Exposed(name);
    if (group) group->volumeDecibels(value);
    return group != nullptr;
}

// Leaves value untouched when the name is unknown.
bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const AudioMixerGroup* group = Exposed(name);
    if (group) value = group->volumeDecibels();
    return group != nullptr;
}

bool AudioMixer::ClearFloat(std::string_view name) { return SetFloat(name, 0); }

void AudioMixer::OnObjectDestroyed() {
    for (auto& group : m_Groups) Object::DestroyImmediate(group.Get());
    m_Groups.clear();
}

}  // namespace engine
