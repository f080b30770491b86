/*
 * Builds the language pop-up from code and opens and closes it by changing the height of a mask
 * over its three buttons. Create loads and places a panel, and Setup adds it to the open dialogs
 * and starts the opening tween. A button click stores the language, runs the gallery's reset hook
 * and starts the closing tween, whose completion removes the dialog and destroys the panel.
 * Opening and closing share the same two tween callbacks and differ in the start height held in
 * _fromPanelHeight.
 */
#include "ui/LanguagePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "foundation/CSVManager.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "foundation/UM_Wrapper.h"
#include "ui/AudioPlayer.h"
#include "ui/DDialogManager.h"
#include "ui/DTransformRectStretch.h"
#include "ui/templates/TemplateParts.h"
#include "ui/Tween.h"

using ResourcesManager::PrefabLoader;

LanguagePanel* LanguagePanel::Create(engine::Transform* parent) {
    auto* panel = PrefabLoader::Load<LanguagePanel>(PrefabLoader::ID::LanguagePanel_Prefab);
    if (!panel) return nullptr;
    engine::Transform* t = panel->transform();
    t->SetParent(parent, true);
    // Taking the parent's world rotation leaves the panel unrotated relative to it. Without a
    // parent the panel gets the identity. Together with the scale and position set next, this
    // replaces the pose left by the reparenting.
    t->rotation(parent ? parent->rotation() : engine::Quaternion::identity());
    t->localScale(engine::Vector3::one());
    t->localPosition(engine::Vector3::zero());
    PrefabLoader::SetRectTransform(panel->gameObject());
    return panel;
}

void LanguagePanel::Setup() {
    DDialogManager::AddDialog(gameObject(), false, -1);
    Show();
}

void LanguagePanel::Show() {
    // Set before the tween is requested, since _OnInitCallback reads it to size the mask: opening
    // starts from a closed mask.
    _fromPanelHeight = 0;
    engine::Ref<LanguagePanel> self(this);
    Tween::ObjectInOut(
        true, gameObject(), [self] { if (self) self->_OnInitCallback(); },
        [self](float v) { if (self) self->_OnUpdateCallback(v); }, {});
    UM_Wrapper::iShowBanner(0);
}

// The language is stored before onResetLocale runs, so captions rebuilt after the reset use the
// new choice. The hook is optional; the panel closes with or without it.
void LanguagePanel::OnButtonClicked(int btnIndex) {
    AudioPlayer::Play("di");
    CSVManager::Instance()->SetLanguage(static_cast<DPlayerPref::Language>(btnIndex), false);
    if (onResetLocale) onResetLocale();
    Hide();
}

void LanguagePanel::Hide() {
    // Closing starts from the full height, not from the mask's current one.
    _fromPanelHeight = panelHeight;
    engine::Ref<LanguagePanel> self(this);
    Tween::ObjectInOut(
        false, gameObject(), [self] { if (self) self->_OnInitCallback(); },
        [self](float v) { if (self) self->_OnUpdateCallback(v); },
        [self] {
            if (!self) return;
            // Undoes the AddDialog of Setup while the object still exists. Both steps wait for the
            // tween to complete, so the panel stays registered as a dialog until then.
            DDialogManager::RemoveDialog(self->gameObject(), false);
            Destroy(self->gameObject());
        });
    UM_Wrapper::iHideBanner();
}

void LanguagePanel::_OnInitCallback() {
    if (m_BgMaskRectT) m_BgMaskRectT->sizeDelta({static_cast<float>(panelWidth), static_cast<float>(_fromPanelHeight)});
}

// val is the open fraction of the full height: 0.5 gives 275 of 550. The width stays constant, so
// the panel changes only vertically.
void LanguagePanel::_OnUpdateCallback(float val) {
    if (m_BgMaskRectT)
        m_BgMaskRectT->sizeDelta({static_cast<float>(panelWidth), static_cast<float>(panelHeight) * val});
}

// Registers a maker under the path that Create loads from, so this has to run before the first
// Create. The maker builds a new object tree on each call.
void LanguagePanel::RegisterTemplate() {
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::LanguagePanel_Prefab), [] {
        auto root = engine::New<engine::GameObject>("LanguagePanel_Prefab", std::make_unique<engine::RectTransform>());
        auto* panel = root->AddComponent<LanguagePanel>();
        auto child = [](engine::Transform* parent, const std::string& name) { return TemplateParts::Child(parent, name); };
        engine::RectTransform* dim = child(root->transform(), "Dim");
        DTransformRectStretch::SetStretch(dim);
        dim->gameObject()->AddComponent<engine::Image>()->color({0, 0, 0, 0.35f});
        engine::RectTransform* mask = child(root->transform(), "BgMask");
        // With the pivot on the top edge, a change of height moves only the bottom edge, so the
        // panel unrolls downwards. The offset of 275 is half the full height of 550.
        mask->pivot({0.5f, 1});
        mask->anchoredPosition({0, 275});
        mask->sizeDelta({320, 550});
        mask->gameObject()->AddComponent<engine::Image>()->color({1, 1, 1, 1});
        mask->gameObject()->AddComponent<engine::Mask>();
        panel->m_BgMaskRectT = mask;
        const char* names[] = {"English", "中文（繁體）", "中文（简体）"};
        for (int i = 0; i < 3; ++i) {
            engine::RectTransform* rt = child(mask, std::string("Language") + std::to_string(i + 1));
            rt->anchorMin({0.5f, 1});
            rt->anchorMax({0.5f, 1});
            rt->pivot({0.5f, 1});
            rt->sizeDelta({260, 110});
            // The rows hang from the mask's top edge, so they keep their places while the mask
            // below them opens. Their tops lie at -60, -210 and -360; at 110 high they leave gaps
            // of 40, and the last ends at -470, inside the 550.
            rt->anchoredPosition({0, -60.0f - 150.0f * static_cast<float>(i)});
            auto* image = rt->gameObject()->AddComponent<engine::Image>();
            image->color({0.22f, 0.52f, 0.93f, 1});
            auto* button = rt->gameObject()->AddComponent<engine::Button>();
            button->targetGraphic(image);
            engine::Ref<LanguagePanel> self(panel);
            // i is copied into the listener. Languages count from 1, so row 0 passes 1.
            button->onClick().AddListener([self, i] {
                if (self) self->OnButtonClicked(i + 1);
            });
            engine::RectTransform* label = child(rt, "Label");
            DTransformRectStretch::SetStretch(label);
            auto* text = label->gameObject()->AddComponent<engine::Text>();
            text->text(names[i]);
            text->fontSize(30);
            text->color(engine::Color::white());
            text->alignment(engine::TextAnchor::MiddleCenter);
            // Keeps the label, which covers the whole button, from taking the clicks meant for the
            // image below it.
            text->raycastTarget(false);
        }
        return root;
    });
}
