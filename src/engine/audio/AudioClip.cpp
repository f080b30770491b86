/*
 * Turns a sound id into a clip by checking the id, reading the matching .wav file whole and
 * passing its bytes to WavReader. Successful loads are cached by id through weak handles, so the
 * cache does not keep clips alive. Failures are logged, return null and are not cached, so a later
 * call tries again.
 */
#include "engine/audio/AudioClip.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/audio/WavReader.h"

namespace engine {
namespace {

// An id names a file in the sounds folder and nothing else.
bool PlainName(std::string_view id) {
    // The leading dot is refused, which rules out ".." and hidden files.
    if (id.empty() || id.size() > 128 || id.front() == '.') return false;
    // Path separators fail this test, so "door-1.open" passes and "a/b" does not. The cast matters
    // because isalnum is undefined for negative char values.
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, ClipData data) : m_Data(std::make_shared<const ClipData>(std::move(data))) {
    Name(std::move(name));
}

Ref<AudioClip> AudioClip::Load(std::string_view id) {
    static std::map<std::string, Ref<AudioClip>, std::less<>> cache;
    // A destroyed clip leaves its entry behind, but the Ref then tests false and the file is
    // loaded again.
    if (auto it = cache.find(id); it != cache.end() && it->second) return it->second;
    if (!PlainName(id)) {
        Debug::LogError("[AudioClip] not a sound id: \"" + std::string(id) + "\"");
        return nullptr;
    }
    const auto path = Application::StreamingAssetsPath() / "sounds" / (std::string(id) + ".wav");
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Debug::LogWarning("[AudioClip] no sound " + path.string());
        return nullptr;
    }
    file.seekg(0, std::ios::end);
    // tellg gives -1 on failure, which becomes a size of 0.
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(0, file.tellg()));
    // Checked before allocating; the extra 4096 bytes leave room beyond the audio data itself.
    if (size > WavReader::kMaxDataBytes + 4096) {
        Debug::LogError("[AudioClip] sound file too large: " + path.string());
        return nullptr;
    }
    file.seekg(0);
    std::vector<std::uint8_t> bytes(size);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    std::string error;
    auto data = WavReader::Read(bytes, error);
    if (!data) {
        Debug::LogError("[AudioClip] cannot read " + path.string() + ": " + error);
        return nullptr;
    }
    Ref<AudioClip> clip = New<AudioClip>(std::string(id), std::move(*data));
    // Assignment also replaces a stale entry for the same id, which an insert would leave in
    // place.
    cache[std::string(id)] = clip;
    return clip;
}

}  // namespace engine
