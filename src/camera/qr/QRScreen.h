#pragma once

#include <vector>

#include "camera/qr/LenscoreQRCodeManager.h"
#include "engine/core/Behaviour.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/RectTransform.h"

// The scene "QR": the reader and the creator panel on one canvas, the manager switching them, and
// the permission handler the creator asks for gallery access through. Built in code; the panel
// objects carry the names the tests and the screen's wiring look for. The component owns the
// screen's own pictures (torch icons, logo placeholder) and destroys them with the scene.
class QRScreen : public engine::Behaviour {
public:
    static constexpr const char* kSceneName = "QR";
    // Where the reader's back button goes.
    static constexpr const char* kBackSceneName = "Lobby";

    static void Register();

    LenscoreQRCodeManager* manager() const { return m_Manager.Get(); }

protected:
    void OnDestroy() override;

private:
    static void Build();
    static void BuildTopCanvas();
    static void BuildReader(engine::RectTransform* canvas, LenscoreQRCode& reader, LenscoreQRCodeManager& manager,
                            QRScreen& screen);
    static void BuildCreator(engine::RectTransform* canvas, LenscoreQREncode& creator, LenscoreQRCodeManager& manager,
                             QRScreen& screen);

    engine::Ref<LenscoreQRCodeManager> m_Manager;
    std::vector<engine::Ref<engine::Texture2D>> m_OwnTextures;
};
