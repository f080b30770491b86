/*
 * Builds the gallery window and its list row in code and registers both builders as resources, to
 * be loaded by path. The window builder puts the working components on the root; the header and
 * the list then fill a visual tree beneath it and hand their widgets to those components. Small
 * helpers place children and add texts, buttons, toggles and fields, with shared sizes and colours
 * from one table. The list loads the row template while it is being built, so the row must be
 * registered before a window is made.
 */
#include "media/gallery/FileBrowserTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "media/gallery/FileBrowser_Appearance.h"
#include "media/gallery/FileBrowser_Button.h"
#include "media/gallery/FileBrowser_Core.h"
#include "media/gallery/FileBrowser_History.h"
#include "media/gallery/FileBrowser_Search.h"
#include "media/gallery/FileBrowser_Thumbnails.h"
#include "media/gallery/FileBrowser_UI.h"
#include "media/gallery/VirtualView.h"
#include "ui/DButton.h"
#include "ui/DLabel.h"
#include "ui/DScrollbarWrapper.h"
#include "ui/DToggle.h"
#include "ui/DTransformRectStretch.h"
#include "ui/templates/TemplateParts.h"

namespace FileBrowserTemplate {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// The one style table of the window.
struct Style {
    // BuildHeader's lowest line starts at 230 and is 90 high, so it ends at 320 and leaves 10
    // free. BuildList insets the scroll view by this same height, so a taller header moves the
    // list down with it.
    static constexpr float kHeaderHeight = 330;
    // Used for the built row and for VirtualView's _fHeight; the two must agree, or rows would be
    // placed for a height they do not have.
    static constexpr float kRowHeight = 170;
    static constexpr float kRowSpacing = 12;
    static constexpr float kPicture = 150;
    // Taken off the viewport's right side, so that the bar has a column of its own, and off the
    // row's width as well.
    static constexpr float kScrollbarWidth = 24;
    static constexpr int kTitleSize = 56;
    static constexpr int kTextSize = 36;
    static constexpr int kRowTextSize = 34;
    inline static const Color kPanel{0.11f, 0.12f, 0.14f, 1};
    inline static const Color kHeader{0.16f, 0.17f, 0.2f, 1};
    inline static const Color kRow{0.2f, 0.21f, 0.25f, 1};
    inline static const Color kField{0.92f, 0.92f, 0.92f, 1};
    inline static const Color kInk{0.1f, 0.1f, 0.1f, 1};
    inline static const Color kLight{0.95f, 0.95f, 0.95f, 1};
    inline static const Color kAccent{0.25f, 0.55f, 0.95f, 1};
    inline static const Color kDelete{0.85f, 0.2f, 0.2f, 1};
    inline static const Color kScrollbar{0.3f, 0.31f, 0.35f, 1};
};

// A child by its top-left corner at `at` from the parent's top-left corner.
RectTransform* TopLeft(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 at) {
    RectTransform* rt = TemplateParts::Child(parent, name, size);
    rt->anchorMin({0, 1});
    rt->anchorMax({0, 1});
    rt->pivot({0, 1});
    // The offset counts downwards while anchored y grows upwards, hence the sign: {30, 125}
    // becomes {30, -125}.
    rt->anchoredPosition({at.x, -at.y});
    return rt;
}

// Anchored across the whole parent, so it follows the parent's size; the four numbers are insets
// from its edges.
RectTransform* Stretched(engine::Transform* parent, const std::string& name, float left = 0, float right = 0, float top = 0,
                         float bottom = 0) {
    RectTransform* rt = TemplateParts::Child(parent, name);
    DTransformRectStretch::SetStretch(rt, left, right, top, bottom);
    return rt;
}

engine::Text* AddText(engine::Transform* parent, const std::string& name, const std::string& text, int size, Color color,
                      engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter, float inset = 8) {
    RectTransform* rt = Stretched(parent, name, inset, inset);
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->text(text);
    label->fontSize(size);
    label->color(color);
    label->alignment(anchor);
    // Lets clicks pass through the text to the button or field behind it.
    label->raycastTarget(false);
    return label;
}

// A caption looked up in the user's language.
engine::Text* Caption(engine::Transform* parent, const std::string& key, int size, Color color,
                      engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    // The key itself is the first text, there until DLabel, which gets this same Text component,
    // puts the caption in its place.
    engine::Text* text = AddText(parent, "Label", key, size, color, anchor);
    auto* label = text->gameObject()->AddComponent<DLabel>();
    label->title = text;
    label->m_EnaleLocale = true;
    label->m_LocaleLabelKey = key;
    return text;
}

engine::Button* PlainButton(RectTransform* rt, Color color) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->color(color);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    // The image is both the button's visible face and the surface that takes the click;
    // WrappedButton fetches it again from the same object as its background.
    button->targetGraphic(image);
    return button;
}

DButton* WrappedButton(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 at, const std::string& key) {
    RectTransform* rt = TopLeft(parent, name, size, at);
    engine::Button* button = PlainButton(rt, Style::kAccent);
    engine::Text* title = Caption(rt, key, Style::kTextSize, Color::white());
    auto* wrapper = rt->gameObject()->AddComponent<DButton>();
    wrapper->m_Button(button);
    wrapper->title = title;
    wrapper->background = rt->gameObject()->GetComponent<engine::Image>();
    return wrapper;
}

DToggle* WrappedToggle(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 at, const std::string& key) {
    RectTransform* rt = TopLeft(parent, name, size, at);
    auto* background = rt->gameObject()->AddComponent<engine::Image>();
    background->color(Style::kHeader);
    // For a height of 90 the box is 70 square with a margin of 10, so it ends at 80; the caption
    // is inset by size.y, that is 90, and stays clear of it.
    RectTransform* box = TopLeft(rt, "Box", {size.y - 20, size.y - 20}, {10, 10});
    box->gameObject()->AddComponent<engine::Image>()->color(Style::kField);
    RectTransform* check = Stretched(box, "Checkmark", 10, 10, 10, 10);
    auto* mark = check->gameObject()->AddComponent<engine::Image>();
    mark->color(Style::kDelete);
    mark->raycastTarget(false);
    RectTransform* caption = Stretched(rt, "Caption", size.y, 0);
    Caption(caption, key, Style::kTextSize, Style::kLight, engine::TextAnchor::MiddleLeft);
    auto* toggle = rt->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic(background);
    toggle->graphic(mark);
    // Starts switched off without calling listeners.
    toggle->SetIsOnWithoutNotify(false);
    auto* wrapper = rt->gameObject()->AddComponent<DToggle>();
    wrapper->m_Toggle(toggle);
    return wrapper;
}

engine::InputField* Field(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 at, const std::string& hintKey) {
    RectTransform* rt = TopLeft(parent, name, size, at);
    auto* background = rt->gameObject()->AddComponent<engine::Image>();
    background->color(Style::kField);
    // Starts empty; the field writes the typed text here and shows the placeholder while there is
    // none.
    engine::Text* text = AddText(rt, "Text", "", Style::kTextSize, Style::kInk, engine::TextAnchor::MiddleLeft, 20);
    RectTransform* hintT = Stretched(rt, "Placeholder");
    engine::Text* hint = Caption(hintT, hintKey, Style::kTextSize, {0.45f, 0.45f, 0.45f, 1}, engine::TextAnchor::MiddleLeft);
    auto* field = rt->gameObject()->AddComponent<engine::InputField>();
    field->targetGraphic(background);
    field->textComponent(text);
    field->placeholder(hint);
    return field;
}

// Flat pictures for the four kinds of row, drawn once.
engine::Ref<engine::Texture2D> Icon(Color body, Color mark, bool tab) {
    constexpr int kSide = 64;
    engine::Ref<engine::Texture2D> texture = engine::New<engine::Texture2D>(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // The body spans x 6 to 57 and y 8 to 57, or y 8 to 47 when there is a tab; the tab
            // then takes x 6 to 29 and y 48 to 55, joined to the body without a gap. Pixels in
            // neither stay transparent.
            const bool inBody = x >= 6 && x < kSide - 6 && y >= 8 && y < (tab ? 48 : kSide - 6);
            const bool inTab = tab && x >= 6 && x < 30 && y >= 48 && y < 56;
            const bool inMark = x >= 20 && x < 44 && y >= 22 && y < 34;
            Color c(0, 0, 0, 0);
            if (inBody || inTab) c = body;
            // Comes after the body colour so that the mark wins where both hold, at x 20 to 43 and
            // y 22 to 33.
            if (inBody && inMark) c = mark;
            texture->SetPixel(x, y, c);
        }
    texture->Apply();
    return texture;
}

struct Icons {
    engine::Ref<engine::Texture2D> drive, folder, file, gif;
};

const Icons& RowIcons() {
    static Icons icons;
    // gif is assigned last, so its presence means the whole set has been drawn. The rows share
    // these textures; a missing gif has all four drawn again.
    if (!icons.gif) {
        icons.drive = Icon({0.6f, 0.62f, 0.66f, 1}, {0.3f, 0.85f, 0.4f, 1}, false);
        icons.folder = Icon({0.98f, 0.78f, 0.25f, 1}, {0.85f, 0.62f, 0.1f, 1}, true);
        icons.file = Icon({0.9f, 0.9f, 0.92f, 1}, {0.6f, 0.6f, 0.65f, 1}, false);
        icons.gif = Icon({0.55f, 0.35f, 0.9f, 1}, {1, 1, 1, 1}, false);
    }
    return icons;
}

// Makes the template for one list row and hands its widgets to FileBrowser_Button through that
// component's fields. The label's text and the picture's texture are left unset here.
engine::Ref<engine::GameObject> BuildRow() {
    auto root = engine::New<engine::GameObject>("FileBrowser_Button", std::make_unique<RectTransform>());
    auto* rt = static_cast<RectTransform*>(root->transform());
    rt->anchorMin({0, 1});
    rt->anchorMax({1, 1});
    rt->pivot({0.5f, 1});
    // The anchors span the parent's width, so x is a difference from it: -2 * 12 - 24 = -48, and a
    // parent 1000 wide gives a row of 952, centred by the pivot.
    rt->sizeDelta({-2 * Style::kRowSpacing - Style::kScrollbarWidth, Style::kRowHeight});
    engine::Button* main = PlainButton(rt, Style::kRow);
    auto* row = root->AddComponent<FileBrowser_Button>();
    const Icons& icons = RowIcons();
    row->_tDrive = icons.drive;
    row->_tFolder = icons.folder;
    row->_tFile = icons.file;
    row->_tGifFile = icons.gif;
    row->_tButton = main;

    RectTransform* picture = TemplateParts::Child(rt, "SubImage", {Style::kPicture, Style::kPicture});
    picture->anchorMin({0, 0.5f});
    picture->anchorMax({0, 0.5f});
    picture->pivot({0, 0.5f});
    picture->anchoredPosition({10, 0});
    auto* image = picture->gameObject()->AddComponent<engine::RawImage>();
    image->raycastTarget(false);
    row->_tSubImage = image;

    // The picture covers 10 to 160 from the left, so the label starts at 180; on the right it
    // stops 330 short of the edge, clear of Btn_Open, whose far side is at 310.
    RectTransform* labelT = Stretched(rt, "Label", Style::kPicture + 30, 330, 6, 6);
    auto* label = labelT->gameObject()->AddComponent<engine::Text>();
    label->fontSize(Style::kRowTextSize);
    label->color(Style::kLight);
    label->alignment(engine::TextAnchor::MiddleLeft);
    label->raycastTarget(false);
    row->_sLabel = label;

    struct Side {
        const char* name;
        const char* caption;
        // Distance of the button's right edge from the row's right edge. With buttons 90 wide, the
        // values 20, 120 and 220 cover 20 to 110, 120 to 210 and 220 to 310, with gaps of 10.
        float right;
        Color color;
    };
    const Side sides[] = {{"Btn_Open", ">", 220, Style::kAccent}, {"Btn_Info", "i", 120, Style::kAccent},
                          {"Btn_Delete", "X", 20, Style::kDelete}};
    for (const Side& side : sides) {
        RectTransform* b = TemplateParts::Child(rt, side.name, {90, 90});
        b->anchorMin({1, 0.5f});
        b->anchorMax({1, 0.5f});
        b->pivot({1, 0.5f});
        b->anchoredPosition({-side.right, 0});
        engine::Button* button = PlainButton(b, side.color);
        // The delete button takes the row's tint (white, or a sample's colour), so its mark is dark.
        const bool isDelete = std::string(side.name) == "Btn_Delete";
        AddText(b, "Label", side.caption, 40, isDelete ? Style::kInk : Color::white());
        // Delete has a field of its own; the other two go into iconButtons with an id, 0 for
        // Btn_Open and 1 for Btn_Info, and are listed for Gif content.
        if (std::string(side.name) == "Btn_Delete") row->btn_Delete = button;
        else
            row->iconButtons.push_back({button, std::string(side.name) == "Btn_Open" ? 0 : 1,
                                        {FileBrowserTypes::LenscoreContentType::Gif}});
    }
    return root;
}

// Lays out three lines from the top: title and close button at 10, the controls at 125 and the
// search at 230. It writes into ui and search and links listeners to them, so both must exist
// already.
void BuildHeader(FileBrowser_UI* ui, FileBrowser_Search* search, RectTransform* container) {
    RectTransform* header = TemplateParts::Child(container, "Header", {0, Style::kHeaderHeight});
    header->anchorMin({0, 1});
    header->anchorMax({1, 1});
    header->pivot({0.5f, 1});
    header->anchoredPosition({0, 0});
    header->gameObject()->AddComponent<engine::Image>()->color(Style::kHeader);

    RectTransform* titleT = TopLeft(header, "Title", {700, 100}, {30, 10});
    Caption(titleT, "LABEL_FB_Title", Style::kTitleSize, Style::kLight, engine::TextAnchor::MiddleLeft);

    // Anchored to the right edge, so it follows the container's width, while the other widgets are
    // measured from the left.
    RectTransform* closeT = TemplateParts::Child(header, "Btn_Close", {100, 100});
    closeT->anchorMin({1, 1});
    closeT->anchorMax({1, 1});
    closeT->pivot({1, 1});
    closeT->anchoredPosition({-20, -10});
    engine::Button* close = PlainButton(closeT, Style::kRow);
    AddText(closeT, "Label", "X", 48, Style::kLight);
    // The listener keeps a Ref and tests it, so a click after the window is gone does nothing.
    engine::Ref<FileBrowser_UI> window(ui);
    close->onClick().AddListener([window] {
        if (window) window->HideWindow("");
    });

    // Across this line the import button covers 30 to 330, the delete toggle 350 to 630 and the
    // filter list 650 to 1030, with gaps of 20.
    ui->m_DBtnImportFile = WrappedButton(header, "Btn_ImportFile", {300, 90}, {30, 125}, "LABEL_FB_Import");
    ui->m_DTogEnableDelete = WrappedToggle(header, "Tog_EnableDelete", {280, 90}, {350, 125}, "LABEL_FB_Delete");

    RectTransform* filtersT = TopLeft(header, "Dropdown_Filters", {380, 90}, {650, 125});
    auto* filtersImage = filtersT->gameObject()->AddComponent<engine::Image>();
    filtersImage->color(Style::kField);
    engine::Text* filterCaption = AddText(filtersT, "Label", "", Style::kTextSize, Style::kInk, engine::TextAnchor::MiddleLeft, 20);
    auto* filters = filtersT->gameObject()->AddComponent<engine::Dropdown>();
    filters->targetGraphic(filtersImage);
    filters->captionText(filterCaption);
    ui->_tFiltersList = filters;
    ui->hasFilter = true;
    // Extensions are written in lower case with their dot. Images leaves out .gif, which has an
    // entry of its own.
    ui->_tFilters = {{"Images", {".jpg", ".jpeg", ".png"}}, {"GIF", {".gif"}}};

    engine::InputField* field = Field(header, "InputField_Search", {880, 90}, {30, 230}, "LABEL_FB_Search");
    engine::Ref<FileBrowser_Search> searcher(search);
    engine::Ref<engine::InputField> fieldRef(field);
    // Searches when editing ends, not on each key.
    field->onEndEdit().AddListener([searcher](const std::string& text) {
        if (searcher) searcher->Search(text);
    });
    RectTransform* indicatorT = TopLeft(header, "Img_Searching", {90, 90}, {940, 230});
    auto* indicator = indicatorT->gameObject()->AddComponent<engine::Image>();
    indicator->color(Style::kAccent);
    indicator->raycastTarget(false);
    search->_tSearching = indicator;
}

void BuildList(FileBrowser_UI* ui, VirtualView* view, RectTransform* container) {
    RectTransform* scrollT = Stretched(container, "ScrollView", 0, 0, Style::kHeaderHeight, 0);
    scrollT->gameObject()->AddComponent<engine::Image>()->color(Style::kPanel);
    auto* scroll = scrollT->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->horizontal(false);
    RectTransform* viewport = Stretched(scrollT, "Viewport", 0, Style::kScrollbarWidth, 0, 0);
    viewport->gameObject()->AddComponent<engine::Image>()->color(Style::kPanel);
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // Starts with no height; with anchors and pivot at the top, a height given to it later extends
    // downwards.
    RectTransform* content = TemplateParts::Child(viewport, "Content", {0, 0});
    content->anchorMin({0, 1});
    content->anchorMax({1, 1});
    content->pivot({0.5f, 1});
    content->anchoredPosition({0, 0});
    scroll->viewport(viewport);
    scroll->content(content);

    RectTransform* barT = TemplateParts::Child(scrollT, "Scrollbar", {Style::kScrollbarWidth, 0});
    barT->anchorMin({1, 0});
    barT->anchorMax({1, 1});
    barT->pivot({1, 0.5f});
    barT->anchoredPosition({0, 0});
    barT->gameObject()->AddComponent<engine::Image>()->color(Style::kScrollbar);
    RectTransform* handle = Stretched(barT, "Handle");
    auto* handleImage = handle->gameObject()->AddComponent<engine::Image>();
    handleImage->color(Style::kLight);
    auto* bar = barT->gameObject()->AddComponent<engine::Scrollbar>();
    bar->handleRect(handle);
    bar->targetGraphic(handleImage);
    // Bottom to top means that value 1 is the top, so the list starts at its first row.
    bar->direction(engine::Scrollbar::Direction::BottomToTop);
    bar->value(1);
    scroll->verticalScrollbar(bar);
    // FileBrowserManager reads and sets the scroll position through this wrapper, which is how a
    // gallery returns to where it was left.
    auto* wrapper = barT->gameObject()->AddComponent<DScrollbarWrapper>();
    wrapper->m_Scrollbar = bar;
    ui->_tScrollbarWrapper = wrapper;

    view->itemContainerT = content;
    view->_tTemplate = engine::Resources::Load(kRowTemplate);
    view->_fHeight = Style::kRowHeight;
    view->_fSpacing = Style::kRowSpacing;
    view->_tScrollRect = scroll;
    view->_tUI = ui;
}

// The components sit together on the root object, which lets FileBrowserManager find
// FileBrowser_UI from the loaded FileBrowser_Core.
engine::Ref<engine::GameObject> BuildWindow() {
    auto root = engine::New<engine::GameObject>("FileBrowser_Mobile", std::make_unique<RectTransform>());
    auto* rootT = static_cast<RectTransform*>(root->transform());
    DTransformRectStretch::SetStretch(rootT);
    auto* ui = root->AddComponent<FileBrowser_UI>();
    auto* core = root->AddComponent<FileBrowser_Core>();
    core->_tUI = ui;
    auto* search = root->AddComponent<FileBrowser_Search>();
    search->_tUI = ui;
    auto* thumbnails = root->AddComponent<FileBrowser_Thumbnails>();
    root->AddComponent<FileBrowser_History>()->_tUI = ui;
    root->AddComponent<FileBrowser_Appearance>()->_tUI = ui;

    // The visible part is a child of its own, so it can start switched off, as it does at the end,
    // while the root with its components is left active.
    RectTransform* visual = Stretched(rootT, "Root");
    ui->_tRoot = visual->gameObject();
    // Fully transparent, and created before the container so that it lies behind it.
    RectTransform* blockT = Stretched(visual, "BlockLayer");
    auto* block = blockT->gameObject()->AddComponent<engine::Image>();
    block->color({0, 0, 0, 0});
    ui->_tBlockLayer = block;
    RectTransform* container = Stretched(visual, "Container");
    container->gameObject()->AddComponent<engine::Image>()->color(Style::kPanel);
    ui->_tContainer = container;

    BuildHeader(ui, search, container);
    auto* view = root->AddComponent<VirtualView>();
    BuildList(ui, view, container);
    ui->_tVirtualView = view;
    engine::Ref<FileBrowser_Thumbnails> thumbs(thumbnails);
    // Links each row the view creates to the one FileBrowser_Thumbnails on the root: when a row
    // raises _tGenThumnail, it is passed on to GenerateThumbnails. The Ref is tested at that
    // moment, so a row that asks after the component is gone gets no call.
    view->onRowCreated.Add([thumbs](engine::GameObject* rowObject) {
        if (auto* row = rowObject->GetComponent<FileBrowser_Button>())
            row->_tGenThumnail.Add([thumbs](FileBrowser_Button* asking) {
                if (thumbs) thumbs->GenerateThumbnails(asking);
            });
    });
    ui->_eToDisplay = FileBrowserTypes::ToDisplay::File;
    ui->_eFetchMode = FileBrowserTypes::FetchMode::SelectFile;
    ui->_bOpenWithOneClick = false;
    ui->_fDoubleClickDelay = 0.5f;
    visual->gameObject()->SetActive(false);
    return root;
}

}  // namespace

// Must run before the window is first loaded. The row is registered first because BuildWindow
// loads kRowTemplate through BuildList.
void Register() {
    engine::Resources::Register(kRowTemplate, BuildRow);
    engine::Resources::Register(ResourcesManager::PrefabLoader::PathOf(ResourcesManager::PrefabLoader::ID::FileBrowser_Mobile_Prefab),
                                BuildWindow);
}

}  // namespace FileBrowserTemplate
