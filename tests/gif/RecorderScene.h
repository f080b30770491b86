/*
 * Builds a scene in which a captured pixel tells where it came from: the camera picture, the red
 * overlay above it, or an effect that sets blue to a known value. The RecorderScene constructor
 * sets the screen size, makes the camera and both canvases, starts the feed and then forces a
 * layout. After that the feed copies a newly read picture into its texture on Update, and tests
 * reach the parts through the references the struct holds.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/graphics/Texture2D.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "platform/camera/PixelBuffer.h"
#include "platform/camera/SyntheticFrameSource.h"

namespace giftest {

// Puts the synthetic camera's newest frame on a raw image every frame.
class SyntheticFeed : public engine::Behaviour {
public:
    // Gives the source, the frame buffer and the texture one common size, then pulls once so that
    // the image has its picture without waiting for the first Update.
    void Begin(engine::RawImage* target, int width, int height) {
        m_Target = target;
        m_Source = platform::SyntheticFrameSource({{width, height}}, false, 0.0);
        m_Source.Open({width, height}, 30, 0);
        m_Frame = platform::PixelBuffer(width, height);
        m_Texture = engine::New<engine::Texture2D>(width, height);
        target->texture(m_Texture.Get());
        Pull();
    }

protected:
    void Update() override { Pull(); }

private:
    void Pull() {
        // m_Texture stays null until Begin, so an earlier Update uploads nothing. When no frame is
        // read, the texture keeps the pixels it had.
        if (m_Source.ReadFrame(engine::Time::realtimeAsDouble() + 1.0, m_Frame) && m_Texture) {
            m_Texture->SetPixels32(m_Frame.pixels);
            m_Texture->Apply();
        }
    }

    platform::SyntheticFrameSource m_Source{{{64, 36}}, false, 0.0};
    platform::PixelBuffer m_Frame;
    engine::Ref<engine::Texture2D> m_Texture;
    engine::Ref<engine::RawImage> m_Target;
};

// Sets every blue channel to a mark, so a capture shows whether effects ran.
class BlueMark : public engine::ImageEffect {
public:
    static constexpr std::uint8_t kMark = 77;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override {
        if (!source || !destination || !destination->EnsurePixels()) return;
        auto in = source->Pixels();
        auto out = destination->Pixels();
        // Red and green pass through and alpha becomes opaque: {10, 20, 30, 40} turns into {10,
        // 20, 77, 255}. The loop is bounded by the destination, so the source must hold at least
        // as many pixels.
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = {in[i].r, in[i].g, kMark, 255};
        destination->MarkChanged();
    }
};

// The test scene: a screen of the given size, a main camera whose camera-space canvas shows the
// synthetic camera full screen, and an overlay canvas with a red square over everything.
struct RecorderScene {
    RecorderScene(int screenWidth, int screenHeight) {
        engine::Screen::SetResolution(screenWidth, screenHeight);
        cameraObject = engine::New<engine::GameObject>("Main Camera");
        cameraObject->tag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->backgroundColor(engine::Color::black());

        canvas = Canvas("Camera Canvas", engine::RenderMode::ScreenSpaceCamera);
        canvas->worldCamera(camera.Get());
        engine::RawImage* preview = Stretched(canvas.Get(), "Preview")->AddComponent<engine::RawImage>();
        feed = canvas->gameObject()->AddComponent<SyntheticFeed>();
        feed->Begin(preview, 64, 36);

        overlay = Canvas("Overlay", engine::RenderMode::ScreenSpaceOverlay);
        Stretched(overlay.Get(), "Red")->AddComponent<engine::Image>()->color(engine::Color::red());
        // Runs last, once both canvases have their children, so the layout covers the whole scene.
        engine::Canvas::ForceUpdateCanvases();
    }

    static engine::Ref<engine::Canvas> Canvas(const std::string& name, engine::RenderMode mode) {
        auto object = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
        engine::Canvas* made = object->AddComponent<engine::Canvas>();
        made->renderMode(mode);
        return made;
    }
    static engine::GameObject* Stretched(engine::Canvas* parent, const std::string& name) {
        auto object = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
        // The static cast holds because the object was created with a RectTransform just above.
        auto* rect = static_cast<engine::RectTransform*>(object->transform());
        rect->SetParent(parent->transform(), false);
        // Anchors on the parent's opposite corners with no extra size make the rectangle equal to
        // the parent's, whatever the screen size given to the constructor.
        rect->anchorMin({0, 0});
        rect->anchorMax({1, 1});
        rect->sizeDelta({0, 0});
        return object.Get();
    }

    engine::Ref<engine::GameObject> cameraObject;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Canvas> overlay;
    engine::Ref<SyntheticFeed> feed;
};

}  // namespace giftest
