/*
 * Shows one picture enlarged and fades it in. Each Setup overload switches on one of the two image
 * components, hands the picture to the display handler and ends in _Setup, which resets the pose,
 * runs the fade and connects the close button when the fade completes.
 */
#include "ui/ImageItemPopupView.h"

#include "engine/core/GameObject.h"
#include "ui/DrovDemoAnimation.h"

void ImageItemPopupView::Setup(engine::Sprite* sprite) {
    if (m_RawImage) m_RawImage->gameObject()->SetActive(false);
    if (m_Image) {
        m_Image->gameObject()->SetActive(true);
        if (m_ImageDisplayHandler) m_ImageDisplayHandler->SetImage(m_Image.Get(), sprite);
    }
    _Setup();
}

void ImageItemPopupView::Setup(engine::Texture2D* texture) {
    if (m_Image) m_Image->gameObject()->SetActive(false);
    if (m_RawImage) {
        m_RawImage->gameObject()->SetActive(true);
        if (m_ImageDisplayHandler) m_ImageDisplayHandler->SetRawImage(m_RawImage.Get(), static_cast<engine::Texture*>(texture));
    }
    _Setup();
}

void ImageItemPopupView::_Setup() {
    if (!m_RectTransform) m_RectTransform = dynamic_cast<engine::RectTransform*>(transform());
    if (m_RectTransform) m_RectTransform->anchoredPosition({0, 0});
    transform()->localScale(engine::Vector3::one());
    engine::Image* backdrop = GetComponent<engine::Image>();
    // Taken before the fade starts, because the fade overwrites this alpha. The backdrop then ends
    // at its own dimming instead of at full opacity: with a0 at 0.6, a fade value of 0.5 gives it
    // 0.3.
    const float a0 = backdrop ? backdrop->color().a : 1;
    // The popup can be destroyed while the fade still runs, so each callback tests this reference
    // before it touches a member.
    engine::Ref<ImageItemPopupView> self(this);
    auto alphas = [self, a0](float v) {
        if (!self) return;
        if (auto* back = self->GetComponent<engine::Image>()) {
            engine::Color c = back->color();
            c.a = a0 * v;
            back->color(c);
        }
        if (self->m_RawImage) {
            engine::Color c = self->m_RawImage->color();
            c.a = v;
            self->m_RawImage->color(c);
        }
    };
    DrovDemoAnimation::FloatTo(0, 1, 0.35f, alphas, DrovDemoAnimation::LoopType::None, [self, alphas] {
        if (!self) return;
        alphas(1);
        if (!self->m_Button) return;
        self->m_Button->onClick().AddListener([self] {
            if (!self) return;
            // The raw image is cleared through the handler first, while the component still
            // exists.
            if (self->m_ImageDisplayHandler && self->m_RawImage) self->m_ImageDisplayHandler->Clear(self->m_RawImage.Get());
            Destroy(self->gameObject());
        });
    });
}
