#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RawImage.h"
#include "ui/DImageDisplayHandler.h"

// Fills a raw image with an animated GIF from the GIF service: one random GIF, or one picked at
// random from the trending list (kept for the object's life), as GIFs or as stickers. It plays
// through the GIF engine's named player m_PlayerName; plays closer together than
// m_MinRefreshInterval are dropped. Web failures leave the picture as it was, and without service
// settings nothing is asked. Main thread only.
class RandomApiGifPlayer : public engine::Behaviour {
public:
    engine::Ref<DImageDisplayHandler> m_ImageDisplayHandler;
    engine::Ref<engine::RawImage> m_Image;
    bool m_TrendingGIF = false;
    bool m_IsSticker = false;
    bool m_OptimizeMemoryUsage = false;
    float m_MinRefreshInterval = 1;
    std::string m_PlayerName = "LobbyBG";

    // Shows another GIF.
    void Refresh();
    // Plays one link unless the last play was too recent.
    void PlayGif(const std::string& url);
    void RandomGIF();
    void TrendingGIF();
    // Refreshes after delay seconds.
    void LoadAndPlayGIF(float delay);

    const std::vector<std::string>& CachedGifUrls() const { return cachedGifUrls; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine _RefreshAfter(float delay);
    void _OnTrending(const std::vector<std::string>& links);

    float nextAvailablePlayTime = -1;
    std::vector<std::string> cachedGifUrls;
    // Set once a trending reply came without a single link: the list is not asked for again, so a
    // service that answers so cannot keep the player asking.
    bool _trendingHasNoLinks = false;
};
