#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/audio/ClipData.h"

namespace engine {

// A sound: mono or stereo samples at their own rate.
class AudioClip : public Object {
public:
    explicit AudioClip(std::string name, ClipData data);

    // The clip "assets/sounds/<id>.wav", loaded once and kept; null (and logged) when the id is
    // not a plain name of letters, digits, '_', '-' and '.', or the file is missing or unreadable.
    static Ref<AudioClip> Load(std::string_view id);

    int channels() const { return m_Data->channels; }
    int frequency() const { return m_Data->frequency; }
    int samples() const { return m_Data->frames(); }  // frames: one sample per channel each
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency()); }

    std::shared_ptr<const ClipData> Data() const { return m_Data; }

private:
    std::shared_ptr<const ClipData> m_Data;
};

}  // namespace engine
