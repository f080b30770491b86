#pragma once

#include "gifcapture/GifShareBar.h"

// Makes the GIF library's share bar for the full-screen GIF viewer, from its template.
class LibraryGifShareBar : public GifShareBar {
public:
    engine::GameObject* Create(engine::Transform* parent, const std::string& gifPath,
                               std::function<void()> onClose) override;
    void Hide(engine::GameObject* bar, std::function<void()> onHidden) override;
};
