/*
 * Keeps the share info of GIFs in one in-memory dictionary per store identifier, backed by the
 * record store. A dictionary is read on the first access and written back whole on each change, so
 * it has to be loaded before it is changed. Values are encoded as one text on saving and decoded
 * into GifGalleryInfo on loading.
 */
#include "library/share/SaveManager.h"

#include "engine/Debug.h"
#include "platform/records/RecordStore.h"

namespace {

std::map<std::string, std::unique_ptr<SaveManager>>& Stores() {
    static std::map<std::string, std::unique_ptr<SaveManager>> stores;
    return stores;
}

// The result has at least one piece, even for an empty text, so callers may read the first without
// a check. Empty pieces are kept: "a,,b" gives "a", "" and "b".
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace

// "1|x,y" gives saved, id "x" and link "y", with the short link absent. "0" alone leaves the three
// texts absent, whereas "1|" gives an id that is present but empty.
SaveManager::GifGalleryInfo::GifGalleryInfo(const std::string& encoded) {
    if (encoded.empty()) return;
    const std::vector<std::string> pieces = Split(encoded, '|');
    // Anything but "0" counts as saved ("1", "True", ...).
    isSaved = pieces[0] != "0";
    if (pieces.size() < 2) return;
    const std::vector<std::string> parts = Split(pieces[1], ',');
    giphyGifId = parts[0];
    if (parts.size() > 1) giphyGifUrl = parts[1];
    if (parts.size() > 2) giphyGifBitlyUrl = parts[2];
}

SaveManager& SaveManager::GetSaveManager(const std::string& identifier) {
    std::unique_ptr<SaveManager>& store = Stores()[identifier];
    // The constructor is private, so make_unique could not call it.
    if (!store) store.reset(new SaveManager(identifier));
    return *store;
}

// References handed out by GetSaveManager are invalid after this.
void SaveManager::ForgetAll() { Stores().clear(); }

void SaveManager::_LoadGifGalleryDict() {
    if (m_Loaded) return;
    // A store with no dictionary yet also counts as loaded, and starts empty.
    m_Loaded = true;
    _gifGalleryDict = platform::RecordStore::Load(_StoreIdentifier).value_or(std::map<std::string, std::string>());
}

void SaveManager::SaveGifGalleryDict(const std::string& gifFileNameAsKey, bool isSaved, const std::string& giphyGifId,
                                     const std::string& giphyGifUrl, const std::string& giphyGifBitlyUrl) {
    if (gifFileNameAsKey.empty()) {
        engine::Debug::LogError("Dictionary Key is empty: gifFileNameAsKey");
        return;
    }
    // Without this load, the save below would replace the stored dictionary with just the new
    // entry.
    _LoadGifGalleryDict();
    _gifGalleryDict[gifFileNameAsKey] =
        std::string(isSaved ? "1" : "0") + "|" + giphyGifId + "," + giphyGifUrl + "," + giphyGifBitlyUrl;
    platform::RecordStore::Save(_StoreIdentifier, _gifGalleryDict);
}

SaveManager::GifGalleryInfo SaveManager::LoadGifGalleryInfo(const std::string& gifFileNameAsKey) {
    _LoadGifGalleryDict();
    // Looking up with find adds no entry for an unknown name; that name decodes as not saved, with
    // no texts.
    auto it = _gifGalleryDict.find(gifFileNameAsKey);
    return GifGalleryInfo(it == _gifGalleryDict.end() ? std::string() : it->second);
}

void SaveManager::DeleteGifGalleryInfo(const std::string& gifFileNameAsKey) {
    _LoadGifGalleryDict();
    _gifGalleryDict.erase(gifFileNameAsKey);
    platform::RecordStore::Save(_StoreIdentifier, _gifGalleryDict);
}
