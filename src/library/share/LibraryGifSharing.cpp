/*
 * Carries out the preview panel's sharing requests by passing them to the share-info store, the
 * share-site links and the GIF service's client, converting between the panel's plain types and
 * theirs. Store calls and links are handled directly, while the results of uploads and look-ups
 * come back through the callbacks. The class keeps no state of its own.
 */
#include "library/share/LibraryGifSharing.h"

#include <charconv>
#include <cstdint>

#include "library/giphy/GiphyManager.h"
#include "library/share/GifSocialShare.h"
#include "library/share/SaveManager.h"

namespace {

// The panel passes the phone number as text; one that is not a number counts as none.
std::int64_t PhoneNumberOf(const std::string& text) {
    // The whole text must be a number. from_chars accepts no leading space or plus sign, so "+49"
    // fails; "12a" reads 12 but stops before the end and is refused too. An empty text and a
    // number too large for 64 bits also count as none.
    std::int64_t number = GifSocialShare::kNoPhoneNumber;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return GifSocialShare::kNoPhoneNumber;
    return number;
}

}  // namespace

GifSharing::GifGalleryInfo LibraryGifSharing::LoadGifGalleryInfo(const std::string& storeId, const std::string& key) {
    const SaveManager::GifGalleryInfo stored = SaveManager::GetSaveManager(storeId).LoadGifGalleryInfo(key);
    // The panel's type has no absent texts, so a missing id or link becomes an empty one.
    return {stored.isSaved, stored.giphyGifId.value_or(""), stored.giphyGifUrl.value_or(""),
            stored.giphyGifBitlyUrl.value_or("")};
}

void LibraryGifSharing::SaveGifGalleryDict(const std::string& storeId, const std::string& key, bool isSaved,
                                           const std::string& id, const std::string& url, const std::string& bitlyUrl) {
    SaveManager::GetSaveManager(storeId).SaveGifGalleryDict(key, isSaved, id, url, bitlyUrl);
}

void LibraryGifSharing::ShareTo(int platform, const std::string& title, const std::string& description,
                                const std::string& imageUrl, const std::string& shareUrl,
                                const std::string& phoneNumber, const std::string& tags) {
    // The number is cast without a check; one outside the enum finds no template and yields an
    // empty address.
    GifSocialShare().ShareTo(static_cast<GifSocialShare::Social>(platform), title, description, imageUrl, shareUrl,
                             PhoneNumberOf(phoneNumber), tags);
}

void LibraryGifSharing::SendEmail(const std::string& recipient, const std::string& subject, const std::string& body) {
    GifSocialShare().SendEmail(recipient, subject, body);
}

void LibraryGifSharing::Upload(const std::string& gifPath, OnUploaded onUploaded, OnFailure onFailure) {
    GiphyManager::Instance()->Upload(
        gifPath,
        [onUploaded](const GiphyUpload::Response& reply) {
            // A reply without data still arrives here, with an empty id, and not through
            // onFailure.
            if (onUploaded) onUploaded(reply.data ? reply.data->id : std::string());
        },
        {}, onFailure);
}

void LibraryGifSharing::GetByIds(const std::vector<std::string>& ids, OnRecords onRecords, OnFailure onFailure) {
    GiphyManager::Instance()->GetByIds(
        ids,
        [onRecords](const GiphyGetByIds::Response& reply) {
            std::vector<GifRecord> records;
            for (const GiphyGetByIds::Datum& gif : reply.data) {
                GifRecord record{gif.id, "", gif.bitly_gif_url};
                // The link of the original is filled in only when the reply has that image; a GIF
                // without it still gives a record with its id and short link.
                if (gif.images && gif.images->original) record.originalUrl = gif.images->original->url;
                records.push_back(std::move(record));
            }
            if (onRecords) onRecords(records);
        },
        onFailure);
}
