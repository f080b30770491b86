/*
 * Asks the GIF client for links and plays one of them in a raw image. Enabling starts a short wait
 * that ends in Refresh, which takes the random or the trending path. The trending path fills the
 * link cache on its first useful reply and calls Refresh again, which then picks from the cache.
 * Both paths end in PlayGif, where the link check and the minimum interval apply.
 */
#include "library/background/RandomApiGifPlayer.h"

#include <random>

#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "gif/Lkp.h"
#include "gifcapture/WebAddress.h"
#include "library/giphy/GiphyManager.h"

namespace {

// Keeps the reply's order and skips entries whose images, original rendition or link is absent, so
// the result can be empty even when the reply lists GIFs.
template <class Response>
std::vector<std::string> OriginalLinksOf(const Response& reply) {
    std::vector<std::string> links;
    for (const auto& gif : reply.data)
        if (gif.images && gif.images->original && !gif.images->original->url.empty())
            links.push_back(gif.images->original->url);
    return links;
}

// The client, when the service settings let it ask.
GiphyManager* ReadyClient() {
    GiphyManager* client = GiphyManager::Instance();
    return client && client->IsSetUp() ? client : nullptr;
}

}  // namespace

void RandomApiGifPlayer::OnEnable() { LoadAndPlayGIF(0.1f); }

void RandomApiGifPlayer::OnDisable() {
    if (!Lkp::HasInstance()) return;
    if (std::shared_ptr<LoopkitPlayer> player = Lkp::iGetPlayer(m_PlayerName)) player->Clear();
}

void RandomApiGifPlayer::LoadAndPlayGIF(float delay) { StartRoutine(_RefreshAfter(delay)); }

engine::Routine RandomApiGifPlayer::_RefreshAfter(float delay) {
    co_await engine::WaitForSeconds{delay};
    Refresh();
}

void RandomApiGifPlayer::Refresh() {
    if (!m_TrendingGIF) return RandomGIF();
    if (cachedGifUrls.empty()) return TrendingGIF();
    // One generator, seeded once, serves all instances. The distribution includes both ends, hence
    // size - 1, which relies on the empty check above.
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, cachedGifUrls.size() - 1);
    PlayGif(cachedGifUrls[pick(generator)]);
}

void RandomApiGifPlayer::RandomGIF() {
    GiphyManager* client = ReadyClient();
    if (!client) return;
    const engine::Ref<RandomApiGifPlayer> self(this);
    // A generic lambda, because the GIF and sticker replies are different types with the same
    // field names. No failure callback is passed, so a failed request changes nothing here.
    auto play = [self](const auto& reply) {
        if (self && reply.data) self->PlayGif(reply.data->image_url);
    };
    if (m_IsSticker)
        client->Random_Sticker([play](const GiphyStickerRandom::Response& reply) { play(reply); }, {}, this);
    else
        client->Random([play](const GiphyRandom::Response& reply) { play(reply); }, {}, this);
}

void RandomApiGifPlayer::TrendingGIF() {
    GiphyManager* client = ReadyClient();
    if (!client || _trendingHasNoLinks) return;
    const engine::Ref<RandomApiGifPlayer> self(this);
    auto cache = [self](const auto& reply) {
        // A reply that lists no GIFs is ignored, so a later Refresh asks again; only listed GIFs
        // without links set the stop flag.
        if (self && !reply.data.empty()) self->_OnTrending(OriginalLinksOf(reply));
    };
    if (m_IsSticker)
        client->Trending_Sticker([cache](const GiphyStickerTrending::Response& reply) { cache(reply); }, {}, this);
    else
        client->Trending([cache](const GiphyTrending::Response& reply) { cache(reply); }, {}, this);
}

void RandomApiGifPlayer::_OnTrending(const std::vector<std::string>& links) {
    if (links.empty()) {
        _trendingHasNoLinks = true;
        return;
    }
    cachedGifUrls = links;
    // The cache is filled by now, so this call picks a link instead of asking the service again.
    Refresh();
}

void RandomApiGifPlayer::PlayGif(const std::string& url) {
    // Links come from the web: only web addresses are played, never a path on this device.
    if (!WebAddress::IsHttpOrHttps(url)) return;
    const float now = engine::Time::time();
    // With the default interval of 1, a play at 5.0 blocks calls up to and including 6.0. The
    // initial -1 lets the first play through, and a refused link does not use up the interval.
    if (now <= nextAvailablePlayTime) return;
    nextAvailablePlayTime = now + m_MinRefreshInterval;

    Lkp::iSetAdvancedPlayerDecodeSettings(Lkp::Decoder::Loopkit_MultiThreaded, -1,
                                          Lkp::FramePickingMethod::ContinuousFromBeginning, m_OptimizeMemoryUsage);
    Lkp::iPlayGif(url, m_Image.Get(), m_PlayerName, Lkp::OnProgress{}, false);
    std::shared_ptr<LoopkitPlayer> player = Lkp::iGetPlayer(m_PlayerName);
    if (!player) return;
    const engine::Ref<RandomApiGifPlayer> self(this);
    // The frame's size is known only once the first frame is decoded, possibly after this
    // component or its image is gone, so each is checked again.
    player->SetOnFirstFrameCallback([self](const LoopkitPlayerComponent::FirstGifFrame& frame) {
        if (self && self->m_ImageDisplayHandler && self->m_Image)
            self->m_ImageDisplayHandler->SetRawImage(self->m_Image.Get(), static_cast<float>(frame.width),
                                                     static_cast<float>(frame.height));
    });
}
