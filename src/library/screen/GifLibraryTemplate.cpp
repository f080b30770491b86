/*
 * Builds the GIF library's object tree in code, in a full-screen form and a toolbar form, and
 * registers a factory for each under its prefab path. Build creates the root with its GifLibrary
 * component, and the helper functions then add the bars, grid area, viewer and dialog layer,
 * storing the parts in the component's fields. Controls call back into the library through a
 * reference checked at the time of the event. Sub-bars, viewer and notice start inactive, so the
 * library decides what is shown. The order in which the layers are made matters, because the
 * library numbers their drawing order.
 */
#include "library/screen/GifLibraryTemplate.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gifcapture/CaptureUIParts.h"
#include "gifcapture/GifCaptureParts.h"
#include "library/screen/GifLibrary.h"
#include "ui/DLabel.h"

namespace GifLibraryTemplate {
namespace {

using engine::Color;
using engine::Vector2;
using namespace CaptureUIParts;
using PrefabID = ResourcesManager::PrefabLoader::ID;
using LibraryRef = engine::Ref<GifLibrary>;

// One style table for both forms.
const Color kBackground{0.07f, 0.08f, 0.1f, 1};
const Color kBarColor{0.13f, 0.14f, 0.17f, 1};
const Color kModeColor{0.22f, 0.52f, 0.93f, 1};
const Color kActionColor{0.18f, 0.62f, 0.45f, 1};
const Color kQuitColor{0.75f, 0.2f, 0.22f, 1};
const Color kEmojiColor{0.55f, 0.36f, 0.85f, 1};
// Black at about 90 percent opacity.
const Color kBackdrop{0, 0, 0, 230.0f / 255.0f};
constexpr float kTopSpace = 420;     // title row, feature selector and the sub-bar area
constexpr float kBottomSpace = 160;  // paging arrows and option toggles
// The lower part of the top bar. Bars 90 high centred at 150 and 50 cover 105 to 195 and 5 to 95,
// so both rows fit without touching.
constexpr float kSubBarAreaHeight = 200;
constexpr float kSubBarY = 150;      // the sub-bars' row inside their area (the emoji bar slides here)
constexpr float kOffsetBarY = 50;    // the offset bar's row, below the sub-bars
constexpr Vector2 kModeButton{200, 80};
// Leaves a gap of 10 between buttons 200 wide. Five steps make a row of 1050, which fits the 1080
// of the top bar.
constexpr float kModeStep = 210;
constexpr int kFontSize = 30;

// The keyword is the text searched for and the label key names the caption, so changing the
// language does not change the search.
struct EmojiKeyword {
    const char* keyword;
    const char* labelKey;
};
// BuildEmojiBar lays out its row for exactly six entries; another entry needs a new centre offset
// and row width there.
constexpr EmojiKeyword kEmojis[] = {{"emojis", "LABEL_GifLib_EmojiAll"}, {"happy", "LABEL_GifLib_EmojiHappy"},
                                    {"love", "LABEL_GifLib_EmojiLove"},  {"sad", "LABEL_GifLib_EmojiSad"},
                                    {"lol", "LABEL_GifLib_EmojiLol"},    {"wow", "LABEL_GifLib_EmojiWow"}};

// Wires a tap to the library and returns the button, so that creating, wiring and storing fit in
// one expression. The reference is tested on each tap, so a button that outlives the library does
// nothing.
DButton* OnTap(DButton* button, LibraryRef library, std::function<void(GifLibrary*, DButton*)> action) {
    button->SetOnClickAction(DButton::Action([library, action = std::move(action)](DButton* pressed) {
        if (library) action(library.Get(), pressed);
    }));
    return button;
}

// The same guard for toggles. The handler is attached to a finished toggle, so giving it its first
// state does not reach the library.
DToggle* OnChange(DToggle* toggle, LibraryRef library, std::function<void(GifLibrary*, DToggle*)> action) {
    toggle->SetOnValueChangedAction(DToggle::Action([library, action = std::move(action)](DToggle* changed) {
        if (library) action(library.Get(), changed);
    }));
    return toggle;
}

// A layer of its own drawing order; the library numbers the orders from m_MinCanvasSortOrder.
engine::RectTransform* Layer(engine::Transform* parent, const std::string& name, GifLibrary* library) {
    engine::RectTransform* rect = StretchedChild(parent, name);
    auto* canvas = rect->gameObject()->AddComponent<engine::Canvas>();
    canvas->overrideSorting(true);
    rect->gameObject()->AddComponent<engine::GraphicRaycaster>();
    // The list grows in the order of the calls: basic, component, dialog. Making the layers in
    // another order would change which one is drawn on top.
    library->m_Canvases.emplace_back(canvas);
    return rect;
}

engine::RectTransform* Bar(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 anchor, Vector2 at,
                           Color color = kBarColor) {
    engine::RectTransform* bar = Place(parent, name, size, anchor, at);
    bar->gameObject()->AddComponent<engine::Image>()->color(color);
    return bar;
}

// Returns the text so that the caller can restyle it, as the search hint does with its alignment
// and colour.
engine::Text* Caption(engine::Transform* parent, const std::string& labelKey, int fontSize = kFontSize) {
    engine::Text* text = StretchedText(parent, "Caption", labelKey, {fontSize});
    TemplateParts::Localise(TemplateParts::LabelOver(text), labelKey);
    return text;
}

// The gallery and settings buttons are wired here; the quit and design buttons are just stored,
// for others to give them an action. In the toolbar form m_DBtnSocialNotes stays unset, so code
// using it has to check.
void BuildTitleRow(engine::Transform* top, GifLibrary* library, LibraryRef self, bool isToolbar) {
    library->m_DBtnQuit = Button(Place(top, "DBtn_Quit", {160, 80}, {0, 1}, {100, -60}), "LABEL_Quit", kQuitColor);
    // The full screen's design; its screen binds the button. Over the camera screen the camera's
    // own design layer takes the GIFs.
    if (!isToolbar)
        library->m_DBtnSocialNotes =
            Button(Place(top, "DBtn_SocialNotes", {160, 80}, {0, 1}, {280, -60}), "LABEL_GifLib_Design", kActionColor);
    engine::RectTransform* info = Place(top, "Label_TopBarInfo", {260, 70}, {0.5f, 1}, {-45, -60});
    engine::Text* infoText = StretchedText(info, "Text", "", {kFontSize});
    auto* infoLabel = info->gameObject()->AddComponent<DLabel>();
    // The label is told which text it writes to before the library receives it.
    infoLabel->title = infoText;
    library->m_LabelTopBarInfo = infoLabel;
    OnTap(Button(Place(top, "DBtn_Gallery", {200, 80}, {1, 1}, {-340, -60}), "LABEL_44", kActionColor), self,
          [](GifLibrary* l, DButton*) { l->ShowInAppGifGallery(); });
    OnTap(Button(Place(top, "DBtn_Settings", {200, 80}, {1, 1}, {-120, -60}), "LABEL_Settings", kActionColor), self,
          [](GifLibrary* l, DButton*) { l->ShowSettingPanel(); });
}

// The five mode buttons share one action, and SwitchFeatureBar gets the pressed button to tell
// them apart. That makes the fields filled below essential to the switching.
void BuildFeatureSelector(engine::Transform* top, GifLibrary* library, LibraryRef self) {
    engine::RectTransform* row = Place(top, "DSlider_Feature", {kModeStep * 5, kModeButton.y}, {0.5f, 1}, {0, -165});
    auto* selector = row->gameObject()->AddComponent<DSlideButton>();
    const char* keys[] = {"LABEL_GifLib_Search", "LABEL_GifLib_Trending", "LABEL_GifLib_Emoji",
                          "LABEL_GifLib_Favorites", "LABEL_GifLib_Editor"};
    // Runs parallel to keys: entry i of both belongs to the same button. A mode added or moved in
    // one has to be changed in the other, and in the loop's count and centring.
    engine::Ref<DButton>* fields[] = {&library->m_DBtnSearch, &library->m_DBtnTrending, &library->m_DBtnEmoji,
                                      &library->m_DBtnMyFavorites, &library->m_DBtnEditorSelections};
    for (int i = 0; i < 5; ++i) {
        // Adding 13 skips "LABEL_GifLib_", so the first object is called "DBtn_Search"; a key with
        // another prefix would give a wrong name. With i - 2 the buttons sit at -420, -210, 0, 210
        // and 420.
        engine::RectTransform* rect =
            Place(row, std::string("DBtn_") + (keys[i] + 13), kModeButton, {0.5f, 0.5f}, {(i - 2) * kModeStep, 0});
        DButton* button = OnTap(Button(rect, keys[i], kModeColor), self, [](GifLibrary* l, DButton* pressed) {
            l->SwitchFeatureBar(pressed);
        });
        *fields[i] = button;
        selector->buttons.emplace_back(rect->gameObject()->GetComponent<engine::Button>());
        // Places the marker just under its button: the button reaches 40 below its centre, and the
        // marker, 8 high, covers 42 to 50.
        selector->positionOffsets.push_back({0, -46, 0});
    }
    engine::RectTransform* marker = Place(row, "Selected", {kModeButton.x, 8}, {0.5f, 0.5f});
    selector->selected = marker->gameObject()->AddComponent<engine::Image>();
    selector->selected->color({1, 1, 1, 1});
    // The marker is decoration and must not catch taps meant for the buttons.
    selector->selected->raycastTarget(false);
    selector->animationTime = 0.2f;
    selector->triggerEventOnStart = false;
    selector->m_OnButtonClickAudioId = "";
    library->m_DSliderBtnFeature = selector;
}

// A bar with nothing but a caption, for the modes that need no input. It lies in the same row as
// the search bar, so two of them active at once would cover each other.
engine::GameObject* InfoBar(engine::Transform* area, const std::string& name, const std::string& labelKey) {
    engine::RectTransform* bar = Bar(area, name, {1060, 90}, {0.5f, 0}, {0, kSubBarY});
    Caption(bar, labelKey);
    bar->gameObject()->SetActive(false);
    return bar->gameObject();
}

// Builds the input field with its text and hint, and the button that starts a search. The library
// receives the field and the bar as a whole, to read the text and to show or hide the bar.
void BuildSearchBar(engine::Transform* area, GifLibrary* library, LibraryRef self) {
    engine::RectTransform* bar = Bar(area, "SearchBar", {1060, 90}, {0.5f, 0}, {0, kSubBarY});
    engine::RectTransform* fieldRect = Place(bar, "InputField", {780, 76}, {0, 0.5f}, {400, 0});
    auto* back = fieldRect->gameObject()->AddComponent<engine::Image>();
    back->color({0.95f, 0.95f, 0.97f, 1});
    auto* field = fieldRect->gameObject()->AddComponent<engine::InputField>();
    field->targetGraphic(back);
    engine::RectTransform* textRect = StretchedChild(fieldRect, "Text");
    // Indents the typed text by 16 from the left edge; the hint gets the same inset, so both start
    // at the same place.
    textRect->offsetMin({16, 0});
    engine::Text* text = StretchedText(textRect, "Text", "", {kFontSize, engine::Color::white(), engine::TextAnchor::MiddleLeft});
    // Replaces the white given in the style above, which would hardly show on the near-white
    // field.
    text->color({0.1f, 0.1f, 0.12f, 1});
    field->textComponent(text);
    engine::RectTransform* hintRect = StretchedChild(fieldRect, "Placeholder");
    hintRect->offsetMin({16, 0});
    engine::Text* hint = Caption(hintRect, "LABEL_GifLib_SearchHint");
    hint->alignment(engine::TextAnchor::MiddleLeft);
    hint->color({0.5f, 0.5f, 0.55f, 1});
    field->placeholder(hint);
    field->onValueChanged().AddListener([self](const std::string&) {
        if (self) self->OnInputFieldValueChange();
    });
    // Ending the edit goes to SearchBarEnter, while the button below calls SearchEnter directly.
    field->onEndEdit().AddListener([self](const std::string&) {
        if (self) self->SearchBarEnter();
    });
    library->m_InputField = field;

    DButton* enter = OnTap(Button(Place(bar, "DBtn_SearchEnter", {230, 76}, {1, 0.5f}, {-125, 0}), "LABEL_Go", kActionColor),
                           self, [](GifLibrary* l, DButton*) { l->SearchEnter(true); });
    enter->icon = enter->background;
    library->m_DBtnSearchEnter = enter;
    library->m_SearchBarGO = bar->gameObject();
    bar->gameObject()->SetActive(false);
}

// Builds the row of emoji searches and a back button, which is stored here without an action.
void BuildEmojiBar(engine::Transform* area, GifLibrary* library, LibraryRef self) {
    engine::RectTransform* bar = Bar(area, "EmojiBar", {1080, 90}, {0.5f, 0}, {0, kSubBarY});
    library->m_DBtn_EmojiBarBack =
        Button(Place(bar, "DBtn_EmojiBack", {120, 76}, {0, 0.5f}, {70, 0}), "LABEL_Back", kQuitColor);
    // Centred at 590 and 900 wide, the row covers 140 to 1040 and so clears the back button, which
    // ends at 130.
    engine::RectTransform* row = Place(bar, "DSlider_Emoji", {900, 76}, {0, 0.5f}, {590, 0});
    auto* selector = row->gameObject()->AddComponent<DSlideButton>();
    constexpr float kStep = 150;
    for (int i = 0; i < static_cast<int>(std::size(kEmojis)); ++i) {
        // Centres six buttons: i - 2.5 times 150 runs from -375 to 375, with gaps of 10 between
        // them.
        engine::RectTransform* rect = Place(row, std::string("DBtn_Emoji_") + kEmojis[i].keyword, {140, 70},
                                            {0.5f, 0.5f}, {(i - 2.5f) * kStep, 0});
        // Captured by value, as the tap comes long after this loop has ended.
        const std::string keyword = kEmojis[i].keyword;
        // The library learns of the pressed button first. SearchEmoji then waits a frame before it
        // animates the last clicked button and sends the request.
        OnTap(Button(rect, kEmojis[i].labelKey, kEmojiColor), self, [keyword](GifLibrary* l, DButton* pressed) {
            l->SpecificEmojiButtonClicked(pressed);
            l->SearchEmoji(keyword);
        });
        selector->buttons.emplace_back(rect->gameObject()->GetComponent<engine::Button>());
        // Half the button height is 35, so the marker, 6 high, lies just below it at 37 to 43.
        selector->positionOffsets.push_back({0, -40, 0});
    }
    engine::RectTransform* marker = Place(row, "Selected", {140, 6}, {0.5f, 0.5f});
    selector->selected = marker->gameObject()->AddComponent<engine::Image>();
    selector->selected->raycastTarget(false);
    selector->animationTime = 0.2f;
    selector->triggerEventOnStart = false;
    selector->m_OnButtonClickAudioId = "";
    library->m_DSliderBtnEmojiBar = selector;
    library->m_EmojiBarGO = bar->gameObject();
    bar->gameObject()->SetActive(false);
}

// Builds the bar that shows and moves the result offset. Its parts go into the
// GifSearchResultOffsetSlider component, and the library holds that component alone.
void BuildOffsetBar(engine::Transform* area, GifLibrary* library) {
    engine::RectTransform* bar = Bar(area, "ResultOffsetBar", {1080, 90}, {0.5f, 0}, {0, kOffsetBarY});
    auto* offsetBar = bar->gameObject()->AddComponent<GifSearchResultOffsetSlider>();
    // The component gets the same height the bar was placed at, so the two values have to change
    // together.
    offsetBar->m_AnimationPosY = kOffsetBarY;
    offsetBar->m_DButtonBack = Button(Place(bar, "DBtn_Back", {120, 76}, {0, 0.5f}, {70, 0}), "LABEL_Back", kQuitColor);
    // The texts are measured from the bar's left edge and start out as "0".
    auto text = [&](const std::string& name, Vector2 size, Vector2 at) {
        return StretchedText(Place(bar, name, size, {0, 0.5f}, at), "Text", "0", {28});
    };
    offsetBar->m_Min = text("Text_Range", {200, 76}, {250, 0});
    offsetBar->m_Current = text("Text_Current", {120, 40}, {620, 28});
    offsetBar->m_Max = text("Text_Max", {120, 76}, {1010, 0});
    GifCaptureParts::SliderStyle style;
    style.size = {560, 30};
    engine::Slider* slider = GifCaptureParts::AddSliderControl(bar, "Slider_Offset", style, 0, 0, true, 0);
    auto* sliderRect = static_cast<engine::RectTransform*>(slider->transform());
    // Moves the anchors to the left edge, so that the position below counts from there like the
    // texts do. Centred at 650 and 560 wide, the slider covers 370 to 930, between the range text
    // ending at 350 and the maximum starting at 950.
    sliderRect->anchorMin({0, 0.5f});
    sliderRect->anchorMax({0, 0.5f});
    sliderRect->anchoredPosition({650, -10});
    offsetBar->m_Slider = slider;
    library->m_ResultOffsetSearchBar = offsetBar;
    bar->gameObject()->SetActive(false);
}

// Builds the paging arrows at both ends and the four option toggles between them. The bar's height
// is the space BuildGrid leaves free at the bottom.
void BuildBottomRow(engine::Transform* container, GifLibrary* library, LibraryRef self) {
    engine::RectTransform* bottom = Bar(container, "BottomBar", {1080, kBottomSpace}, {0.5f, 0}, {0, kBottomSpace / 2});
    library->m_DBtnLeftArrow = OnTap(Button(Place(bottom, "DBtn_LeftArrow", {130, 110}, {0, 0.5f}, {80, 0}),
                                            "LABEL_GifLib_Previous", kModeColor),
                                     self, [](GifLibrary* l, DButton*) { l->PreviousPage(); });
    library->m_DBtnRightArrow = OnTap(Button(Place(bottom, "DBtn_RightArrow", {130, 110}, {1, 0.5f}, {-80, 0}),
                                             "LABEL_GifLib_Next", kModeColor),
                                      self, [](GifLibrary* l, DButton*) { l->NextPage(); });
    // Slots 0 to 3 sit at -300, -100, 100 and 300 from the middle. At 190 wide, the outer toggles
    // just reach the arrows, so there is no room for a fifth at this size.
    auto toggle = [&](const std::string& name, const char* key, int slot, bool on) {
        DToggle* made = Toggle(Place(bottom, name, {190, 70}, {0.5f, 0.5f}, {(slot - 1.5f) * 200, 0}), key, on);
        // The title flashes while a sticker change waits; it keeps its caption in both states.
        if (auto* caption = made->gameObject()->GetComponentInChildren<DLabel>()) {
            made->m_LabelTitle = caption;
            made->m_EnaleLocale = true;
            made->m_LocaleLabelKey_On = made->m_LocaleLabelKey_Off = key;
        }
        return made;
    };
    library->m_DToggleSticker = OnChange(toggle("DToggle_Sticker", "LABEL_GifLib_Sticker", 0, false), self,
                                         [](GifLibrary* l, DToggle*) { l->OnToggleStickerChange(); });
    library->m_DTogglePause = OnChange(toggle("DToggle_Pause", "LABEL_GifLib_Animate", 1, true), self,
                                       [](GifLibrary* l, DToggle*) { l->OnTogglePauseAndResume(); });
    library->m_DToggleSquareDisplays = OnChange(toggle("DToggle_Square", "LABEL_GifLib_Square", 2, true), self,
                                                [](GifLibrary* l, DToggle*) { l->OnToggleSquareDisplays(); });
    // The one toggle in this row without a change handler; its state is there to be read from the
    // field.
    library->m_DToggleCacheGif = toggle("DToggle_Cache", "LABEL_GifLib_Cache", 3, true);
}

// The grid panel stretches with the container but leaves the top and bottom bars free. At a height
// of 1920 that gives it 1920 - 420 - 160 = 1340.
void BuildGrid(engine::Transform* container, GifLibrary* library) {
    engine::RectTransform* panel = StretchedChild(container, "MainPanel");
    panel->offsetMin({0, kBottomSpace});
    panel->offsetMax({0, -kTopSpace});
    library->m_MainPanelT = panel;
    library->m_MinTopSpace = 20;
    // Starts hidden; the library gets the object so that it can show the notice when the service
    // is not set up.
    engine::RectTransform* notice = Place(container, "NotSetUpNotice", {900, 400}, {0.5f, 0.5f});
    notice->gameObject()->AddComponent<engine::Image>()->color(kBarColor);
    Caption(notice, "LABEL_GifLib_NotSetUp", 40);
    notice->gameObject()->SetActive(false);
    library->m_NotSetUpNoticeGO = notice->gameObject();
}

// Builds the layer above the grid: a backdrop, the viewer for one GIF with its switches, and the
// share bar.
void BuildViewer(engine::Transform* root, GifLibrary* library, const LibraryRef& self) {
    engine::RectTransform* layer = Layer(root, "ComponentCanvas", library);
    auto* backdrop = layer->gameObject()->AddComponent<engine::Image>();
    backdrop->color(kBackdrop);
    // It spans the whole layer, so leaving it on would darken the grid while no GIF is open.
    backdrop->enabled(false);
    library->m_ComponentCanvasRT = layer;

    engine::RectTransform* viewer = StretchedChild(layer, "ShowGifPanel");
    library->m_ShowGifPanelGO = viewer->gameObject();
    // Makes a display whose box is also its size limit, bounded in width and height, so the two
    // cannot drift apart.
    auto handler = [&](const std::string& name, Vector2 box, Vector2 anchor, Vector2 at) {
        engine::RectTransform* rect = Place(viewer, name, box, anchor, at);
        auto* made = rect->gameObject()->AddComponent<DImageDisplayHandler>();
        made->m_Size = box;
        made->m_BoundingType = DImageDisplayHandler::BoundingType::WidthAndHeight;
        made->m_AutoClearTexture = false;
        return made;
    };
    library->m_FullsizeDisplayHandler = handler("FullsizeDisplay", {1040, 1040}, {0.5f, 0.5f}, {0, 60});
    library->m_PreviewDisplayHandler = handler("PreviewDisplay", {240, 240}, {0, 1}, {150, -300});
    // Attached to the root and not to the viewer, which is set inactive below; this handler stays
    // active while the viewer is closed.
    engine::RectTransform* cells = Place(root, "AllPreviewDisplays", {10, 10}, {0.5f, 0.5f});
    library->m_AllPreviewDisplaysHandler = cells->gameObject()->AddComponent<DImageDisplayHandler>();
    library->m_AllPreviewDisplaysHandler->m_BoundingType = DImageDisplayHandler::BoundingType::WidthAndHeight;

    library->m_DBtnCloseShowGifPanel =
        Button(Place(viewer, "DBtn_CloseShowGifPanel", {180, 90}, {1, 1}, {-120, -80}), "LABEL_GifPreview_Close", kQuitColor);
    engine::RectTransform* switches = Bar(viewer, "ViewerSwitches", {1080, 110}, {0.5f, 0}, {0, 420});
    // This toggle and the direction toggle are stored without a handler. The grey one is wired at
    // once and not stored, since its handler is given the toggle itself.
    library->m_DToggleMyFavorite = Toggle(Place(switches, "DToggle_MyFavorite", {300, 80}, {0.5f, 0.5f}, {-340, 0}),
                                          "LABEL_GifLib_Favorite", false);
    library->m_DTogglePlayDirection = Toggle(Place(switches, "DToggle_PlayDirection", {300, 80}, {0.5f, 0.5f}, {0, 0}),
                                             "LABEL_GifPreview_Direction", true);
    OnChange(Toggle(Place(switches, "DToggle_GreyBackdrop", {300, 80}, {0.5f, 0.5f}, {340, 0}), "LABEL_GifLib_Grey", false),
             self, [](GifLibrary* l, DToggle* toggle) { l->OnToggleShowGifPanelBackgroundColor(toggle); });
    // Hides everything placed under the viewer. The share bar is a child of the layer and is not
    // covered by this.
    viewer->gameObject()->SetActive(false);
    // The share bar sits on the component layer, above the viewer's backdrop.
    library->m_SocialShareBar = ResourcesManager::PrefabLoader::Load<SocialShareBar>(PrefabID::SocialShareBar_Prefab, layer);
    // Loading may yield no bar, and the viewer is then built without one.
    if (library->m_SocialShareBar)
        library->m_SocialShareBar->SetCloseAction([self] {
            if (self) self->CloseGif();
        });
}

// Assembles one form and returns its root. The forms share all their parts except the design
// button, present in the full screen, and the two end points, present in the toolbar.
engine::Ref<engine::GameObject> Build(const std::string& name, bool isToolbar) {
    auto root = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
    auto* rootRect = static_cast<engine::RectTransform*>(root->transform());
    // Anchored to all four corners with no extra size, the root fills whatever parent it is put
    // under.
    rootRect->anchorMin({0, 0});
    rootRect->anchorMax({1, 1});
    rootRect->sizeDelta({0, 0});
    auto* library = root->AddComponent<GifLibrary>();
    const LibraryRef self(library);
    // The toolbar form lets GIFs be dragged; the full screen sets the back-button flag instead.
    library->m_CanDragGif = isToolbar;
    library->m_BlockBackButton = !isToolbar;

    engine::RectTransform* basic = Layer(root->transform(), "BasicCanvas", library);
    library->m_BasicUICanvasRT = basic;
    engine::RectTransform* container = StretchedChild(basic, "DragContainer");
    library->m_DragContainerRT = container;
    container->gameObject()->AddComponent<engine::Image>()->color(kBackground);
    BuildGrid(container, library);
    BuildBottomRow(container, library, self);

    // Centred half its height below the top edge, so the bar fills exactly the kTopSpace that the
    // grid panel leaves free.
    engine::RectTransform* top = Bar(container, "TopBar", {1080, kTopSpace}, {0.5f, 1}, {0, -kTopSpace / 2});
    BuildTitleRow(top, library, self, isToolbar);
    BuildFeatureSelector(top, library, self);
    engine::RectTransform* area = Place(top, "SubBarArea", {1080, kSubBarAreaHeight}, {0.5f, 0}, {0, kSubBarAreaHeight / 2});
    BuildSearchBar(area, library, self);
    library->m_TrendingBarGO = InfoBar(area, "TrendingBar", "LABEL_GifLib_Trending");
    library->m_MyFavoritesBarGO = InfoBar(area, "MyFavoritesBar", "LABEL_GifLib_Favorites");
    library->m_EditorSelectionsBarGO = InfoBar(area, "EditorSelectionsBar", "LABEL_GifLib_Editor");
    BuildEmojiBar(area, library, self);
    BuildOffsetBar(area, library);
    // These two fields stay unset in the full-screen form, so code using them has to allow for
    // that.
    if (isToolbar) {
        library->m_TopPoint = Place(top, "TopPoint", {10, 10}, {0.5f, 1});
        library->m_BottomPoint = Place(container, "BottomPoint", {10, 10}, {0.5f, 0});
    }

    BuildViewer(root->transform(), library, self);
    // Made last, so it comes last in the library's list of layers. _ShowMessage puts its dialogs
    // here.
    library->m_DialogCanvasRT = Layer(root->transform(), "DialogCanvas", library);
    return root;
}

}  // namespace

// Has to run before either form is loaded by its path. Each factory keeps its own copy of the name
// and the flag, because it runs after this loop has ended.
void Register() {
    for (const bool isToolbar : {false, true}) {
        const PrefabID id = isToolbar ? PrefabID::GifToolbar_Prefab : PrefabID::GifLibrary_Prefab;
        const std::string name(ResourcesManager::PrefabLoader::NameOf(id));
        engine::Resources::Register(ResourcesManager::PrefabLoader::PathOf(id),
                                    [name, isToolbar] { return Build(name, isToolbar); });
    }
}

}  // namespace GifLibraryTemplate
