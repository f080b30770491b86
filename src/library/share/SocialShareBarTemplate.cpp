/*
 * Assembles the share bar's object tree in code and wires its buttons to SocialShareBar. Register
 * hands the builder to the resource system under the prefab's path, so whoever loads that path
 * gets a tree made by Build. Sizes, colours and the list of share sites sit in constants at the
 * top, and positions are computed from them. Build works from the outside in: root, container,
 * action row, then the site row and its menu, which needs the "more" button to exist already.
 */
#include "library/share/SocialShareBarTemplate.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gifcapture/CaptureUIParts.h"
#include "library/share/GifSocialShare.h"
#include "library/share/SocialShareBar.h"

namespace SocialShareBarTemplate {
namespace {

using engine::Color;
using engine::Vector2;
using namespace CaptureUIParts;
using Social = GifSocialShare::Social;

// One style table for the bar, in units of the 1080 x 1920 reference screen.
const Color kBarColor{0.1f, 0.11f, 0.14f, 0.95f};
const Color kActionColor{0.22f, 0.52f, 0.93f, 1};
const Color kSiteColor{0.3f, 0.34f, 0.42f, 1};
const Color kCloseColor{0.75f, 0.2f, 0.22f, 1};
constexpr Vector2 kBarSize{1040, 230};
constexpr float kBarY = 135;
constexpr Vector2 kActionSize{160, 90};
// Distance between button centres: 160 wide at a step of 170 leaves gaps of 10. Six buttons span 5
// * 170 + 160 = 1010, which fits the bar's 1040.
constexpr float kActionStep = 170;
constexpr float kActionRowY = 55;
constexpr Vector2 kSiteSize{108, 80};
// Gaps of 6 between sites. Nine slots span 8 * 114 + 108 = 1020 of the bar's 1040; a tenth would
// need 1134, so adding a site also means a smaller step or size.
constexpr float kSiteStep = 114;
constexpr float kSiteRowY = 165;

// One share button: its object name, the key of its label and the value passed to ShareGif_Giphy
// when it is clicked. The position in the table decides the slot.
struct Site {
    const char* name;
    const char* labelKey;
    Social site;
};
// The share sites the "more" menu offers, left to right.
constexpr Site kSites[] = {
    {"Btn_Facebook", "LABEL_GifPreview_Facebook", Social::Facebook},
    {"Btn_Twitter", "LABEL_GifPreview_Twitter", Social::Twitter_Mobile},
    {"Btn_Pinterest", "LABEL_GifPreview_Pinterest", Social::Pinterest},
    {"Btn_Tumblr", "LABEL_ShareBar_Tumblr", Social::Tumblr},
    {"Btn_Reddit", "LABEL_ShareBar_Reddit", Social::Reddit},
    {"Btn_LineMe", "LABEL_ShareBar_LineMe", Social::LineMe},
    {"Btn_Whatsapp", "LABEL_ShareBar_Whatsapp", Social::Whatsapp},
    {"Btn_Telegram", "LABEL_ShareBar_Telegram", Social::Telegram},
};

// Connects a click to a method of the bar. The reference is tested at click time, and the bar is
// passed in as an argument, so the actions given here need not capture it.
void Bind(DButton* button, const engine::Ref<SocialShareBar>& bar, std::function<void(SocialShareBar&)> action) {
    button->SetOnClickAction(DButton::Action([bar, action = std::move(action)](DButton*) {
        if (bar) action(*bar);
    }));
}

engine::Ref<engine::GameObject> Build() {
    const std::string name(ResourcesManager::PrefabLoader::NameOf(ResourcesManager::PrefabLoader::ID::SocialShareBar_Prefab));
    auto root = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
    auto* rootRect = static_cast<engine::RectTransform*>(root->transform());
    // Anchors in opposite corners with a zero size delta make the root fill its parent, whatever
    // size that has.
    rootRect->anchorMin({0, 0});
    rootRect->anchorMax({1, 1});
    rootRect->sizeDelta({0, 0});
    auto* bar = root->AddComponent<SocialShareBar>();
    const engine::Ref<SocialShareBar> self(bar);

    engine::RectTransform* container = Place(rootRect, "Container", kBarSize, {0.5f, 0}, {0, kBarY});
    container->gameObject()->AddComponent<engine::Image>()->color(kBarColor);
    bar->m_ContainerRT = container;

    // Six slots centred on the bar: index 0 lies at -2.5 * 170 = -425 and index 5 at +425. The 2.5
    // is half of the highest index, so a seventh button would need 3 to keep the row centred.
    auto action = [&](const std::string& buttonName, int index, const char* labelKey, Color color) {
        engine::RectTransform* rect =
            Place(container, buttonName, kActionSize, {0.5f, 0}, {(index - 2.5f) * kActionStep, kActionRowY});
        return Button(rect, labelKey, color);
    };
    Bind(action("Btn_CopyLink", 0, "LABEL_GifPreview_CopyLink", kActionColor), self, [](SocialShareBar& b) { b.Copy(); });
    // Kept in a field, unlike the copy and share sheet buttons, because the bar disables this
    // button after a save. The album button below is kept for the same reason.
    bar->m_DBtnInAppSave = action("Btn_InAppSave", 1, "LABEL_ShareBar_InAppSave", kActionColor);
    Bind(bar->m_DBtnInAppSave.Get(), self, [](SocialShareBar& b) { b.Save_InAppGallery(); });
    bar->m_DBtnSave = action("Btn_AlbumSave", 2, "LABEL_ShareBar_AlbumSave", kActionColor);
    Bind(bar->m_DBtnSave.Get(), self, [](SocialShareBar& b) { b.Save_DeviceGallery(); });
    Bind(action("Btn_ShareSheet", 3, "LABEL_ShareBar_Share", kActionColor), self,
         [](SocialShareBar& b) { b.MobileNativeShare(); });
    bar->m_DBtnMore = action("Btn_More", 4, "LABEL_ShareBar_More", kActionColor);
    Bind(bar->m_DBtnMore.Get(), self, [](SocialShareBar& b) { b.More(); });
    bar->m_DBtnClose = action("Btn_Close", 5, "LABEL_GifPreview_Close", kCloseColor);
    Bind(bar->m_DBtnClose.Get(), self, [](SocialShareBar& b) { b.Close(); });

    // The share sites and the mail fly out of the "more" button.
    engine::RectTransform* layer = Place(container, "SiteLayer", {kBarSize.x, kSiteSize.y}, {0.5f, 0}, {0, kSiteRowY});
    auto* menu = container->gameObject()->AddComponent<DButtonMenu>();
    menu->m_BtnPositionType = DButtonMenu::ButtonPositionType::PresetPosition;
    // The menu is driven by the engine button on the "more" object, so that button has to be built
    // before this line.
    menu->m_MainButton = bar->m_DBtnMore->GetComponent<engine::Button>();
    menu->m_Layer1_RT = layer;
    // The table's eight sites plus the mail button, which is added after the loop. A new table
    // entry is counted by itself.
    constexpr int kSiteCount = static_cast<int>(std::size(kSites)) + 1;
    auto siteSlot = [&](const std::string& buttonName, int index) {
        // Centres the row for any count: with nine slots the middle is 4, so index 0 lies at -456
        // and index 8 at +456. Dividing by 2.0f keeps the half step an even count needs, such as
        // 4.5 for ten.
        return Place(layer, buttonName, kSiteSize, {0.5f, 0.5f}, {(index - (kSiteCount - 1) / 2.0f) * kSiteStep, 0});
    };
    int index = 0;
    for (const Site& site : kSites) {
        DButton* button = Button(siteSlot(site.name, index++), site.labelKey, kSiteColor);
        // Taken out as a plain integer, the type ShareGif_Giphy expects, and captured by value,
        // because the click comes long after the loop.
        const auto value = static_cast<std::int32_t>(site.site);
        Bind(button, self, [value](SocialShareBar& b) { b.ShareGif_Giphy(value); });
        menu->m_Buttons_L1.emplace_back(button);
    }
    // The loop leaves index at 8, the last slot, so the mail stands to the right of the sites and
    // also comes last in the menu's list.
    DButton* mail = Button(siteSlot("Btn_Email", index), "LABEL_GifPreview_Email", kSiteColor);
    Bind(mail, self, [](SocialShareBar& b) { b.SendEmail(); });
    menu->m_Buttons_L1.emplace_back(mail);
    bar->m_DButtonMenu = menu;
    return root;
}

}  // namespace

// Passes on a function that builds the bar, not a finished bar. It has to run before the prefab's
// path is first loaded.
void Register() {
    engine::Resources::Register(
        ResourcesManager::PrefabLoader::PathOf(ResourcesManager::PrefabLoader::ID::SocialShareBar_Prefab),
        [] { return Build(); });
}

}  // namespace SocialShareBarTemplate
