/*
 * Places a text box at a target, slides and fades it in, holds it, fades it out and destroys it.
 * ShowBubble limits the width, loads the template and positions it; Setup then sizes the parts,
 * pushes the box back inside the canvas and picks the slide direction, and _Fade runs two tweens
 * in a row. The position must be set before Setup, because both the push and the direction read
 * it. The tweens outlive the call that starts them, so their callbacks hold a Ref and do nothing
 * once the bubble is gone.
 */
#include "ui/DBubbleMessage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/DTopCanvas.h"
#include "ui/DrovDemoAnimation.h"
#include "ui/templates/TemplateParts.h"

using ResourcesManager::PrefabLoader;

DBubbleMessage* DBubbleMessage::ShowBubble(const std::string& text, engine::Transform* target, float displayTime,
                                           int width, int extraOffsetY, bool moveAnimation) {
    DTopCanvas* top = DTopCanvas::Instance();
    // With no top canvas the parent is null, and the bubble is still created.
    return ShowBubble(text, target, top ? top->transform() : nullptr, displayTime, width, extraOffsetY, moveAnimation);
}

DBubbleMessage* DBubbleMessage::ShowBubble(const std::string& text, engine::Transform* target,
                                           engine::Transform* parentT, float displayTime, int width, int extraOffsetY,
                                           bool moveAnimation) {
    // Leaves room for the 20 units Setup adds to the background: on a canvas 1000 wide the text
    // gets at most 960 and the box 980.
    if (DTopCanvas* top = DTopCanvas::Instance(); top && width > 0.96f * top->SizeDeltaX())
        width = static_cast<int>(0.96f * top->SizeDeltaX());
    auto* bubble = PrefabLoader::Load<DBubbleMessage>(PrefabLoader::ID::DBubbleMessage_Prefab);
    if (!bubble) return nullptr;
    engine::Transform* t = bubble->transform();
    t->SetParent(parentT, true);
    t->localScale(engine::Vector3::one());
    // Copied after parenting, so that attaching the bubble can't shift it off the target. Without
    // a target it stays where parenting left it.
    if (target) {
        t->rotation(target->rotation());
        t->position(target->position());
    }
    bubble->Setup(text, displayTime, width, extraOffsetY, moveAnimation);
    return bubble;
}

void DBubbleMessage::Setup(const std::string& text, float displayTime, int width, int extraOffsetY, bool moveAnimation) {
    const float w = static_cast<float>(width);
    // Stays 0 when there is no label; the slide is then extraOffsetY alone.
    float h = 0;
    if (label_Message && label_Message->title) {
        engine::RectTransform* labelRect = label_Message->title->rectTransform();
        // The width goes in before the height is measured, since the height depends on where the
        // lines wrap. With w 300 and a measured h of 40, the label becomes 300 x 50 and the
        // background 320 x 70.
        labelRect->sizeDelta({w, labelRect->sizeDelta().y});
        label_Message->SetText(text);
        h = label_Message->LabelHeight();
        labelRect->sizeDelta({w, h + 10});
    }
    if (image_Background && image_Background->rectTransform()) image_Background->rectTransform()->sizeDelta({w + 20, h + 30});
    // Keep the box inside the canvas horizontally.
    if (DTopCanvas* top = DTopCanvas::Instance()) {
        // Local x counts from the canvas centre, so the edges lie at plus and minus W / 2. With W
        // 1000 and w 300, half is 160, and a bubble at x 450 would reach 610, so it moves to 340.
        const float half = (w + 20) / 2, W = top->SizeDeltaX();
        engine::Vector3 local = transform()->localPosition();
        if (local.x + half > W / 2) local.x = W / 2 - half;
        else if (local.x - half < -W / 2) local.x = half - W / 2;
        transform()->localPosition(local);
    }
    // The slide is as long as the text is high, plus the extra. With h 40 and no extra, a bubble
    // at y -100 rises to -60 and one at y 100 sinks to 60.
    float offsetY = h + static_cast<float>(extraOffsetY);
    if (transform()->localPosition().y > 0) offsetY = -offsetY;  // from the upper half, slide down
    _Fade(displayTime, offsetY, moveAnimation);
}

void DBubbleMessage::_Fade(float displayTime, float offsetY, bool moveAnimation) {
    // The colours are read once, before the first tween changes them, and serve as full strength.
    // A background alpha of 0.85 is thus 0.425 halfway through a fade and returns to 0.85, not to
    // 1.
    const engine::Color c1 = image_Background ? image_Background->color() : engine::Color::white();
    const engine::Color c2 = label_Message && label_Message->title ? label_Message->title->color() : engine::Color::white();
    const engine::Vector3 start = transform()->localPosition();
    const engine::Vector3 end = start + engine::Vector3{0, offsetY, 0};
    engine::Ref<DBubbleMessage> self(this);
    auto paint = [self, c1, c2](float v) {
        if (!self) return;
        if (self->image_Background) self->image_Background->color({c1.r, c1.g, c1.b, c1.a * v});
        if (self->label_Message) self->label_Message->SetColor({c2.r, c2.g, c2.b, c2.a * v});
    };
    DrovDemoAnimation::FloatTo(
        0, 1, 0.5f,
        [self, paint, start, end, moveAnimation](float v) {
            paint(v);
            // The clamp keeps the box between start and end even if the tween value overshoots;
            // the colours take the value as it comes.
            if (self && moveAnimation) self->transform()->localPosition(start + (end - start) * std::clamp(v, 0.0f, 1.0f));
        },
        DrovDemoAnimation::LoopType::None,
        [self, paint, displayTime] {
            if (!self) return;
            // Started only when the fade-in has completed, with displayTime as its delay, so the
            // full display time counts from the moment the bubble is fully visible.
            DrovDemoAnimation::FloatTo(1, 0, 0.5f, displayTime, paint, DrovDemoAnimation::LoopType::None, [self] {
                if (self) self->_Destroy();
            });
        });
}

void DBubbleMessage::_Destroy() { Destroy(gameObject()); }

void DBubbleMessage::RegisterTemplate() {
    // Both parts have raycastTarget off, so the bubble does not catch touches meant for what lies
    // under it. The label's 300 x 40 is only a starting size that Setup replaces.
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::DBubbleMessage_Prefab), [] {
        auto root = engine::New<engine::GameObject>("DBubbleMessage_Prefab", std::make_unique<engine::RectTransform>());
        auto* bubble = root->AddComponent<DBubbleMessage>();
        engine::RectTransform* box = TemplateParts::Child(root->transform(), "Background");
        bubble->image_Background = box->gameObject()->AddComponent<engine::Image>();
        bubble->image_Background->color({0.1f, 0.1f, 0.1f, 0.85f});
        bubble->image_Background->raycastTarget(false);
        engine::RectTransform* label = TemplateParts::Child(root->transform(), "Message", {300, 40});
        auto* text = label->gameObject()->AddComponent<engine::Text>();
        text->fontSize(24);
        text->color(engine::Color::white());
        text->alignment(engine::TextAnchor::MiddleCenter);
        text->raycastTarget(false);
        bubble->label_Message = label->gameObject()->AddComponent<DLabel>();
        bubble->label_Message->title = text;
        return root;
    });
}
