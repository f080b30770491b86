// The hub's full-screen player of a list of frames.
#include "camera/LenscoreManager.h"
#include "engine/core/GameObject.h"
#include "gif/LoopkitPlayerImage.h"
#include "gifcapture/GifCaptureParts.h"
#include "gifcapture/GifCaptureScreen.h"
#include "gifcapture/GifPanel.h"
#include "ui/DBlockLayerComponent.h"
#include "ui/DButton.h"
#include "ui/DImageDisplayHandler.h"
#include "ui/DTopCanvas.h"

namespace {

constexpr engine::Vector2 kCloseSize{80, 80};
constexpr float kCloseBottom = 40;

// Gives the turn in degrees for the z rotation at the end of PreviewGif. Left and Right are
// opposite quarter turns, 90 and 270; None, like any value not listed, gives 0.
float TurnOf(ImageRotator::Rotation rotation) {
    switch (rotation) {
        case ImageRotator::Rotation::Left: return 90;
        case ImageRotator::Rotation::Right: return 270;
        case ImageRotator::Rotation::HalfCircle: return 180;
        default: return 0;
    }
}

// The camera screen's controls and the rig, shown or hidden together.
void ShowCameraScreen(bool show) {
    GifCaptureScreen& screen = GifCaptureScreen::Current();
    // The controls and the rig are tested separately, so if one is missing the other is still
    // switched.
    if (engine::Transform* controls = screen.cameraUIContainerT()) controls->gameObject()->SetActive(show);
    if (LenscoreManager* rig = screen.lenscoreManager()) rig->gameObject()->SetActive(show);
}

}  // namespace

void GifPanel::PreviewGif(const std::vector<engine::Ref<engine::RenderTexture>>& frames, int customWidth,
                          int customHeight, float fps, ImageRotator::Rotation rotation,
                          engine::Transform* parentTransform) {
    namespace P = GifCaptureParts;
    // Everything the preview adds hangs under this container, so destroying it removes the
    // picture, the backdrop and the close button together.
    engine::RectTransform* container = P::UIChild(parentTransform, "[GIF Container]");
    P::Stretch(container);
    container->localScale(engine::Vector3::one());
    P::Fill(container, engine::Color::black());
    container->gameObject()->AddComponent<DBlockLayerComponent>();
    auto* display = container->gameObject()->AddComponent<DImageDisplayHandler>();
    // The bounds are a square as wide as the top canvas, or 1080 without one. A square bounds a
    // picture equally well after a quarter turn, so the rotation needs no separate size.
    const float side = DTopCanvas::Instance() ? DTopCanvas::Instance()->SizeDeltaX() : 1080;
    display->m_Size = {side, side};
    display->m_BoundingType = DImageDisplayHandler::BoundingType::WidthAndHeight;

    engine::RectTransform* previewRect = P::UIChild(container, "[Preview GIF]");
    engine::Image* preview = previewRect->gameObject()->AddComponent<engine::Image>();
    auto* player = previewRect->gameObject()->AddComponent<LoopkitPlayerImage>();
    player->destinationImage = preview;
    player->Play(frames, fps, true, customWidth, customHeight, true);
    // Refs are captured because the first frame may arrive after the preview has been closed; the
    // callback then does nothing.
    engine::Ref<DImageDisplayHandler> handler(display);
    engine::Ref<engine::Image> image(preview);
    // The image is fitted from the first frame's own width and height, not from the custom size
    // passed in.
    player->SetOnFirstFrameCallback([handler, image](const LoopkitPlayerComponent::FirstGifFrame& first) {
        if (handler && image)
            handler->SetImage(image.Get(), static_cast<float>(first.width), static_cast<float>(first.height));
    });
    // Only the close action below undoes this, so the button must exist for the camera screen to
    // come back.
    ShowCameraScreen(false);

    DButton* close = P::AddButton(container, "CloseButton", kCloseSize, engine::Color::white(), P::TextStyle{32});
    P::Pin(close->rectTransform.Get(), {0.5f, 0}, {0, kCloseBottom});
    if (m_SpriteClose) close->background->sprite(m_SpriteClose.Get());
    engine::Ref<LoopkitPlayerImage> played(player);
    engine::Ref<engine::GameObject> containerObject(container->gameObject());
    // The hub is not captured, so closing works even if the hub has been destroyed meanwhile.
    close->SetOnClickAction([played, containerObject](DButton*) {
        ShowCameraScreen(true);
        // The player sits on a child of the container, so it has to be cleared before the
        // container is destroyed.
        if (played) played->Clear(true, true);
        if (containerObject) engine::Object::Destroy(containerObject.Get());
    });
    // Only the picture is turned; the backdrop and the close button are outside previewRect and
    // stay upright.
    previewRect->localRotation(engine::Quaternion::Euler(0, 0, TurnOf(rotation)));
}
