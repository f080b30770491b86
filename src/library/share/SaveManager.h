#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

// The share info of the GIF files the app keeps: a saved flag and, once a GIF went through the GIF
// service, its id, link and short link. One dictionary per store identifier (the app uses
// "SharedGif"), from GIF name (the file name without folder and extension) to an encoded value
// "1|id,link,short link", kept in the platform's record store and saved whole after every change.
class SaveManager {
public:
    // One GIF's decoded share info. Texts that the value does not give are absent.
    class GifGalleryInfo {
    public:
        GifGalleryInfo() = default;
        explicit GifGalleryInfo(const std::string& encoded);

        bool isSaved = false;
        std::optional<std::string> giphyGifId;
        std::optional<std::string> giphyGifUrl;
        std::optional<std::string> giphyGifBitlyUrl;
    };

    // The one store of the identifier, made on first use and kept for the life of the process.
    static SaveManager& GetSaveManager(const std::string& identifier);

    void SaveGifGalleryDict(const std::string& gifFileNameAsKey, bool isSaved, const std::string& giphyGifId,
                            const std::string& giphyGifUrl, const std::string& giphyGifBitlyUrl);
    GifGalleryInfo LoadGifGalleryInfo(const std::string& gifFileNameAsKey);
    void DeleteGifGalleryInfo(const std::string& gifFileNameAsKey);

    const std::string& Identifier() const { return _StoreIdentifier; }

    // Forgets every store object, as a new start of the app would; for tests.
    static void ForgetAll();

private:
    explicit SaveManager(std::string identifier) : _StoreIdentifier(std::move(identifier)) {}
    // Reads the record store's dictionary the first time; it stays in memory afterwards.
    void _LoadGifGalleryDict();

    std::map<std::string, std::string> _gifGalleryDict;
    bool m_Loaded = false;
    std::string _StoreIdentifier;
};
