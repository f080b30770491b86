#pragma once

#include "camera/CamportWrapper.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/RawImage.h"

// The screen `lumora` opens with until the lobby and the camera screen take its place: the live
// preview of the camera object, filling the screen, under the product name. The camera object asks
// for the camera permission and starts the preferred camera; without a camera the screen stays
// dark under its title.
class StartScreen : public engine::Behaviour {
public:
    static constexpr const char* kSceneName = "Start";
    // Registers the scene under kSceneName.
    static void Register();

    engine::RawImage* preview() const { return m_Preview.Get(); }
    CamportWrapper* camera() const { return m_Camera.Get(); }

protected:
    void Awake() override;

private:
    static void Build();
    void OnCameraStarted();

    engine::Ref<engine::RawImage> m_Preview;
    engine::Ref<CamportWrapper> m_Camera;
};
