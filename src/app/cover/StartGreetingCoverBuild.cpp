/*
 * Assembles the cover's objects in code: a stretched background, three text widgets and the
 * component that drives them. The build scope stays open until the return, so the component's
 * Awake, which reads the texts and the countdown, runs after the assignments below it.
 */
#include "app/cover/StartGreetingCoverBuild.h"

#include "app/cover/StartGreetingCover.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

StartGreetingCover* BuildStartGreetingCover(engine::Transform* parent, const CoverStyle& style,
                                            const std::string& title, const std::string& subtitle,
                                            const std::string& studio) {
    using namespace TemplateParts;
    // The cover registers itself and arms its countdown on creation, so its fields come first.
    engine::BuildScope build;
    engine::RectTransform* root = UIChild(parent, "StartGreetingCover");
    Stretch(root);
    engine::Image* background = Fill(root, style.background);
    // The exit animates fillAmount, which has an effect only on a Filled image; the vertical
    // method makes the background wipe along its height.
    background->type(engine::Image::Type::Filled);
    background->fillMethod(engine::Image::FillMethod::Vertical);

    engine::RectTransform* titleRect = UIChild(root, "Text_AppTitle", style.titleSize);
    titleRect->anchoredPosition({0, style.titleY});
    engine::RectTransform* subtitleRect = UIChild(root, "Text_AppSubtitle", style.subtitleSize);
    subtitleRect->anchoredPosition({0, style.subtitleY});
    engine::RectTransform* studioRect = UIChild(root, "Text_Studio", style.studioSize);
    Pin(studioRect, {0.5f, 0}, {0, style.studioY});

    auto* cover = root->gameObject()->AddComponent<StartGreetingCover>();
    cover->img_CoverBG = background;
    // The widgets start empty and Awake copies the preset texts into them. An empty preset is
    // skipped there, so that line stays blank.
    cover->text_AppTitle = AddText(titleRect, "", style.title);
    cover->text_AppSubtitle = AddText(subtitleRect, "", style.subtitle);
    cover->text_Studio = AddText(studioRect, "", style.studio);
    cover->appTitle = title;
    cover->appSubtitle = subtitle;
    cover->studioName = studio;
    cover->forceStartByCountdown = style.forceStartByCountdown;
    cover->minAnimationDelay = style.minAnimationDelay;
    cover->disableRaycastTargetOnReady = style.disableRaycastTargetOnReady;
    return cover;
}
