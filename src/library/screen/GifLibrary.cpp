/*
 * Builds the GIF library screen or toolbar, lays out its grid of cells and turns buttons, sliders
 * and toggles into service requests. Create loads the prefab, and Setup must follow to wire the
 * controls and size the grid. Paging, the offset slider and the sticker toggle do not send
 * requests themselves: they start m_CallApiCountdown, and Update repeats the request of the
 * current _apiType once it runs out. The offset and limit live in the GiphyManager, shared by all
 * modes. Delayed callbacks hold a Ref to the library and test it first, since the library may be
 * gone by then.
 */
#include "library/screen/GifLibrary.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "foundation/UM_Wrapper.h"
#include "library/screen/GifLibraryShell.h"
#include "ui/DBubbleMessage.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"
#include "ui/DDraggableUIAdvanced.h"
#include "ui/DTopCanvas.h"
#include "ui/DUIOrientation.h"
#include "ui/DrovDemoControl.h"
#include "ui/Tween.h"

namespace {

using engine::Vector2;
using PrefabID = ResourcesManager::PrefabLoader::ID;

// Resting height of the hidden toolbar, below its shown position of 0; ShowToolbar starts here and
// HideToolbar ends here.
constexpr float kHiddenToolbarY = -960;
constexpr float kToolbarSlideTime = 0.2f;
constexpr float kBarSlideTime = 0.3f;
constexpr float kBarSlideDelay = 0.2f;
constexpr float kEmojiBarY = 150;
// Must be above 0, because Update treats 0 as idle. A value this small makes the request go out
// within the next few frames.
constexpr float kPagingDelay = 0.01f;
// Each slider change restarts this wait, so a drag leads to one request after it settles rather
// than one for each step.
constexpr float kSliderDelay = 0.5f;

// The generator is static, so it is seeded once and later calls continue its sequence. Alpha is
// fixed at 1, so the colour is never see-through.
engine::Color RandomOpaqueColor() {
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_real_distribution<float> channel(0, 1);
    return {channel(generator), channel(generator), channel(generator), 1};
}

float TopCanvasWidth() {
    DTopCanvas* top = DTopCanvas::Instance();
    // Without a top canvas the slides use 1080, the reference width that Create gives the canvas
    // scaler.
    return top ? top->SizeDeltaX() : 1080.0f;
}

void SetButtonState(DButton* button, DButton::ButtonState state) {
    if (button) button->SetButtonState(state);
}

// Marks the running animation as killed and then lets go of it. An empty handle is accepted, and
// the handle is empty afterwards, so a second call does nothing.
void Kill(DrovDemoAnimation::Control& control) {
    if (control) control->m_State = DrovDemoControl::State::Kill;
    control.reset();
}

}  // namespace

// Returns a library that is placed but not yet usable: Setup still has to run. The result is null
// when the prefab does not load, so callers must check it. Without a parent the library becomes a
// root object with its own canvas; with one it takes on the parent's rotation.
GifLibrary* GifLibrary::Create(engine::Transform* parent, bool isToolbar) {
    const PrefabID id = isToolbar ? PrefabID::GifToolbar_Prefab : PrefabID::GifLibrary_Prefab;
    auto* library = ResourcesManager::PrefabLoader::Load<GifLibrary>(id, parent, engine::Vector3::zero(),
                                                                     engine::Quaternion(0, 0, 0, 0));
    if (!library) return nullptr;
    engine::Transform* transform = library->transform();
    if (!parent) {
        // At the root of the screen, not under the template holder far out of view; its layers are
        // nested canvases, so the library brings the screen canvas they draw on.
        transform->SetParent(nullptr, false);
        library->gameObject()->AddComponent<engine::Canvas>();
        auto* scaler = library->gameObject()->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
        scaler->referenceResolution({1080, 1920});
        // Halfway between matching width and matching height, so both count equally when the
        // screen's shape differs from 1080 by 1920.
        scaler->matchWidthOrHeight(0.5f);
        library->gameObject()->AddComponent<engine::GraphicRaycaster>();
    }
    if (parent) transform->rotation(parent->rotation());
    // Set after the parent is final, so scale and position are relative to the place where the
    // library ends up.
    transform->localScale(engine::Vector3::one());
    transform->localPosition(engine::Vector3::zero());
    return library;
}

// Searches the scene once and remembers the outcome, a miss included. The warning is therefore
// logged once, and a GiphyManager added after a failed search is not picked up by this library.
GiphyManager* GifLibrary::_GiphyManager() {
    if (!_giphyManagerLooked) {
        _giphyManagerLooked = true;
        __giphyManager = engine::GameObject::FindObjectOfType<GiphyManager>();
        if (!__giphyManager)
            engine::Debug::LogWarning(
                "Can't find GiphyManager! Please add GiphyManager to the scene and config Giphy account & channel "
                "information.");
    }
    return __giphyManager.Get();
}

// Reads the remembered client without searching for it, so the answer is 0 until _GiphyManager has
// found one. The setters do search.
int GifLibrary::CurrentApiResultLimit() const {
    return __giphyManager ? __giphyManager->m_ResultLimit : 0;
}

void GifLibrary::CurrentApiResultLimit(int limit) {
    if (GiphyManager* client = _GiphyManager()) client->m_ResultLimit = limit;
}

int GifLibrary::CurrentApiResultOffset() const {
    return __giphyManager ? __giphyManager->m_ResultOffset : 0;
}

// Negative offsets become 0. Going back a page of 12 from offset 10 gives -2, which is stored as
// 0, the first page. Without a client the value is dropped.
void GifLibrary::CurrentApiResultOffset(int offset) {
    if (GiphyManager* client = _GiphyManager()) client->m_ResultOffset = std::max(0, offset);
}

// Prepares the library for use. The column count has to be settled and the panel sized before
// _SetupDisplays, which derives the cell size from both. onClose is kept for HideToolbar and
// QuitApp.
void GifLibrary::Setup(float canvasWidth, float canvasHeight, int minColumnCount, std::function<void()> onClose) {
    _onClose = std::move(onClose);
    m_MinColumnCount = minColumnCount;
    m_ColCount = DPlayerPref::LumoraGifDisplayColumn();
    // A saved count below the minimum is raised and saved again. ShowSettingPanel later compares
    // the saved count with m_ColCount, so the two must agree here or it would report a change
    // nobody made.
    if (m_ColCount < m_MinColumnCount) {
        m_ColCount = m_MinColumnCount;
        DPlayerPref::LumoraGifDisplayColumn(m_MinColumnCount);
    }
    // The test is on the squared length, so a size of zero or nearly zero leaves the panel as the
    // prefab has it.
    if (m_MainPanelT && canvasWidth * canvasWidth + canvasHeight * canvasHeight >= 1e-10f)
        m_MainPanelT->sizeDelta({canvasWidth, canvasHeight});

    if (m_ComponentCanvasRT)
        if (auto* backdrop = m_ComponentCanvasRT->gameObject()->GetComponent<engine::Image>()) backdrop->enabled(false);
    if (m_SocialShareBar) m_SocialShareBar->gameObject()->SetActive(false);
    SetButtonState(m_DBtnLeftArrow.Get(), DButton::ButtonState::Disabled);
    SetButtonState(m_DBtnRightArrow.Get(), DButton::ButtonState::Disabled);
    if (m_LabelTopBarInfo) m_LabelTopBarInfo->gameObject()->SetActive(false);

    // Captured by value in the callbacks below, which can outlive the library; each one tests it
    // before use.
    const engine::Ref<GifLibrary> self(this);
    if (m_DToggleCacheGif) {
        // The saved value goes in before the handler is attached, so on a first Setup this step
        // does not run _OnCacheToggle and show its bubble.
        m_DToggleCacheGif->SetToggle(DPlayerPref::LumoraCacheGif());
        m_DToggleCacheGif->SetOnValueChangedAction(DToggle::Action([self](DToggle* toggle) {
            if (self) self->_OnCacheToggle(toggle);
        }));
    }
    if (m_ResultOffsetSearchBar) {
        if (m_ResultOffsetSearchBar->m_Slider)
            m_ResultOffsetSearchBar->m_Slider->onValueChanged().AddListener([self](float value) {
                if (self) self->OnResultOffsetSlider(value);
            });
        if (m_ResultOffsetSearchBar->m_DButtonBack)
            m_ResultOffsetSearchBar->m_DButtonBack->SetOnClickAction(DButton::Action([self](DButton*) {
                if (self) self->ResultOffsetSearchBarInOut(false, true);
            }));
    }
    if (m_DBtn_EmojiBarBack)
        m_DBtn_EmojiBarBack->SetOnClickAction(DButton::Action([self](DButton*) {
            if (self) self->EmojiBarInOut(false);
        }));
    // Layers are stacked in list order: with a minimum of 10, the first canvas gets 10, the next
    // 11 and so on.
    for (std::size_t i = 0; i < m_Canvases.size(); ++i)
        if (m_Canvases[i]) m_Canvases[i]->sortingOrder(m_MinCanvasSortOrder + static_cast<int>(i));

    _SetupDisplays();

    // Without a service address and key the library says so instead of asking.
    GiphyManager* client = _GiphyManager();
    const bool setUp = client && client->IsSetUp();
    if (m_NotSetUpNoticeGO) m_NotSetUpNoticeGO->SetActive(!setUp);
    if (setUp)
        DrovDemoAnimation::Wait(2, [self] {
            // The opening Trending request is skipped when the library is gone or a request was
            // already made during the wait.
            if (!self || self->_apiCalled) return;
            // The first layout can yield no cells, for instance when the panel had no height yet,
            // so it is tried once more before asking for GIFs.
            if (self->_rawImages.empty()) self->_SetupDisplays();
            if (self->m_DSliderBtnFeature && self->m_DBtnTrending)
                self->m_DSliderBtnFeature->SetSelection_WithoutOnClickEvent(self->m_DBtnTrending->m_Button());
            // The selection above is made without its click event, so the bar switch and its
            // request are started directly.
            self->SwitchFeatureBar(self->m_DBtnTrending.Get());
        });

    // The flag is static, one for all libraries, so it says that a library is showing but not
    // which one.
    IsShowing = true;
    // Paired with the RemoveDialog calls in HideToolbar and OnDestroy.
    if (m_BlockBackButton) DDialogManager::AddDialog(gameObject(), false, -1);
}

void GifLibrary::_OnCacheToggle(DToggle* toggle) {
    const bool on = toggle->IsOn();
    DPlayerPref::LumoraCacheGif(on);
    DTopCanvas* top = DTopCanvas::Instance();
    DBubbleMessage::ShowBubble(Locale::t("LABEL_163") + " : " + (on ? "ON" : "OFF"), top ? top->transform() : transform(),
                               5, 2000, 0, true);
}

// Rebuilds the grid from scratch: square cells fill the panel row by row from the bottom, then the
// panel is cut down to the rows used. Any earlier cells are destroyed first, so it can be called
// again.
void GifLibrary::_SetupDisplays() {
    if (!m_MainPanelT) return;
    for (auto& cell : _rawImages)
        if (cell) engine::Object::Destroy(cell->gameObject());
    _rawImages.clear();
    m_DisplayCount = 0;

    // The panel's size follows the canvas scaler, which may not have run yet on a new screen.
    engine::Canvas::ForceUpdateCanvases();
    const engine::Rect panel = m_MainPanelT->rect();
    const float width = panel.width, height = panel.height;
    const int columns = std::max(1, m_ColCount);
    // One gap stands on each side of every column, hence columns + 1 gaps. A width of 1080 with 3
    // columns and a gap of 30 gives (1080 - 120) / 3 = 320.
    const float size = (width - m_Gap * (columns + 1)) / columns;
    for (int row = 0;; ++row) {
        const float y = m_Gap + size / 2 + (size + m_Gap) * row;
        // Stops at the row limit or when the next row's centre would be too high. With size 320,
        // gap 30, height 1500 and a top space of 200, the limit is 1340: rows at 190, 540, 890 and
        // 1240 fit, and 1590 does not.
        if (row >= m_RowCount || y > height - m_MinTopSpace / 2 - 2 * m_Gap) {
            // Four such rows need 30 + 4 * 350 = 1430, so the top edge comes down by the 70 left
            // over. The bottom edge keeps its height, as the cells are placed from there.
            const float newHeight = m_Gap + (size + m_Gap) * row;
            Vector2 offsetMax = m_MainPanelT->offsetMax();
            offsetMax.y -= height - newHeight;
            offsetMax.x = 0;
            m_MainPanelT->offsetMax(offsetMax);
            Vector2 offsetMin = m_MainPanelT->offsetMin();
            offsetMin.x = 0;
            m_MainPanelT->offsetMin(offsetMin);
            // _ShowAdBanner reads this flag; it needs the panel's top edge to be at least 180 away
            // from its anchor.
            _enoughSpaceForBannerAd = std::fabs(m_MainPanelT->offsetMax().y) >= 180;
            break;
        }
        // _SetupCell raises m_DisplayCount itself, so each pass hands over the next free index.
        for (int column = 0; column < columns; ++column)
            _SetupCell(m_DisplayCount, size, {m_Gap + size / 2 + (size + m_Gap) * column, y});
    }
    if (m_CheckUIOrientation) DUIOrientation::SetCurrentUIOrientation();
    // Asks for two rows more than fit: 12 cells in 3 columns give a limit of 18.
    // _CheckIfBeginOrEndOfApiResult takes a count above the number of cells as a sign that another
    // page exists.
    CurrentApiResultLimit(m_DisplayCount + 2 * m_ColCount);
}

void GifLibrary::_SetupCell(int index, float size, Vector2 centre) {
    auto cellGO = engine::New<engine::GameObject>("Display-" + std::to_string(index),
                                                  std::make_unique<engine::RectTransform>());
    auto* rect = static_cast<engine::RectTransform*>(cellGO->transform());
    rect->SetParent(m_MainPanelT.Get(), false);
    // Both anchors sit in the panel's bottom left corner, so centre is measured from there and row
    // 0 is the lowest.
    rect->anchorMin({0, 0});
    rect->anchorMax({0, 0});
    rect->pivot({0.5f, 0.5f});
    rect->sizeDelta({size, size});
    rect->localScale(engine::Vector3::one());
    rect->anchoredPosition(centre);
    auto* cell = cellGO->AddComponent<engine::RawImage>();
    cell->color(RandomOpaqueColor());
    _rawImages.emplace_back(cell);
    if (m_CheckUIOrientation) DUIOrientation::Add(cellGO.Get());

    auto* item = cellGO->AddComponent<GifDisplayItem>();
    item->AddDisplayDefaultSize(size, size);
    auto* button = cellGO->AddComponent<engine::Button>();
    auto* dButton = cellGO->AddComponent<DButton>();
    dButton->m_Button(button);
    dButton->background = nullptr;
    const engine::Ref<GifLibrary> self(this);
    // A rebuild destroys the cells, so the tap and drag callbacks keep a Ref and ignore a cell
    // that no longer exists.
    const engine::Ref<engine::RawImage> cellRef(cell);
    dButton->SetOnClickAction(DButton::Action([self, cellRef](DButton*) {
        if (self && cellRef) self->_OnCellTapped(cellRef.Get());
    }));
    if (m_CanDragGif) {
        DDraggableUIAdvanced::SetDraggable(cellGO.Get(), true);
        if (auto* drag = cellGO->GetComponent<DDraggableUIAdvanced>())
            drag->SetOnDragCompleteCallback([self, cellRef](bool isDragAndDrop) {
                if (self && cellRef) self->_OnCellDragComplete(cellRef.Get(), isDragAndDrop);
            });
    }
    // Serves as the next cell's index while the grid is built, and as the page size for paging
    // afterwards.
    ++m_DisplayCount;
}

// Accepts "quit", "hide" or "destroy" in any mix of case; other text adds no action. Hide and
// destroy both go through HideToolbar and differ only in what happens to the object once it has
// slid out.
void GifLibrary::SetQuitButton(const std::string& btnType) {
    if (!m_DBtnQuit) return;
    std::string type = btnType;
    // The character is taken as unsigned because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    const engine::Ref<GifLibrary> self(this);
    if (type == "quit")
        m_DBtnQuit->AddOnClickAction(DButton::Action([self](DButton*) {
            if (self) self->QuitApp();
        }));
    else if (type == "hide" || type == "destroy") {
        const bool destroy = type == "destroy";
        m_DBtnQuit->AddOnClickAction(DButton::Action([self, destroy](DButton*) {
            if (self) self->HideToolbar(destroy);
        }));
    }
}

// Changes the mode: hides all bars, then shows the one belonging to the button. Trending,
// favourites and editor selections send their request at once, the emoji bar starts by restoring
// its last selection after sliding in, and search waits for the user to enter something.
void GifLibrary::SwitchFeatureBar(DButton* button) {
    for (auto* bar : {&m_SearchBarGO, &m_TrendingBarGO, &m_EmojiBarGO, &m_MyFavoritesBarGO, &m_EditorSelectionsBarGO})
        if (*bar) (*bar)->SetActive(false);
    bool showOffsetBar = true;
    bool leftCover = false;
    if (button == m_DBtnEmoji.Get()) {
        EmojiBarInOut(true);
        _lastClickedEmojiDButton = m_DBtnEmoji;
        // The emoji bar needs a way back, so the offset bar is shown with its back button.
        leftCover = true;
    } else if (button == m_DBtnTrending.Get()) {
        if (m_TrendingBarGO) m_TrendingBarGO->SetActive(true);
        Trending();
    } else if (button == m_DBtnSearch.Get()) {
        if (m_SearchBarGO) m_SearchBarGO->SetActive(true);
        showOffsetBar = false;
    } else if (button == m_DBtnMyFavorites.Get()) {
        if (m_MyFavoritesBarGO) m_MyFavoritesBarGO->SetActive(true);
        MyFavorites();
    } else if (button == m_DBtnEditorSelections.Get()) {
        if (m_EditorSelectionsBarGO) m_EditorSelectionsBarGO->SetActive(true);
        EditorSelections();
    }
    // Drops a request still waiting from paging, the slider or the sticker toggle, so it does not
    // follow the new mode's own request.
    m_CallApiCountdown = 0;
    ResultOffsetSearchBarInOut(showOffsetBar, leftCover);
}

// Counts down to the deferred request. Zero or less means idle, and setting a new value while it
// runs restarts the wait. At 0.016 a frame, a delay of 0.5 runs out on the 32nd frame.
void GifLibrary::Update() {
    if (m_CallApiCountdown <= 0) return;
    m_CallApiCountdown -= engine::Time::deltaTime();
    if (m_CallApiCountdown <= 0) _RunDeferredRequest();
}

// Repeats the request of the current mode with the offset now stored in the client, then brings
// the feature selector in line with that mode. Translate and Random have nothing to repeat here,
// and Emoji leaves the selector alone.
void GifLibrary::_RunDeferredRequest() {
    DButton* modeButton = nullptr;
    switch (_apiType) {
        case ApiType::Search:
            SearchEnter(false);
            modeButton = m_DBtnSearch.Get();
            break;
        case ApiType::Trending:
            Trending();
            modeButton = m_DBtnTrending.Get();
            break;
        case ApiType::Emoji:
            SearchEmoji(_emojiKeyword);
            break;
        case ApiType::MyFavorites:
            MyFavorites();
            modeButton = m_DBtnMyFavorites.Get();
            break;
        case ApiType::EditorSelections:
            EditorSelections();
            modeButton = m_DBtnEditorSelections.Get();
            break;
        case ApiType::Translate:
        case ApiType::Random:
            break;
    }
    if (modeButton && m_DSliderBtnFeature && modeButton->m_Button() &&
        !m_DSliderBtnFeature->IsSelectedButton(modeButton->m_Button()))
        m_DSliderBtnFeature->SetSelection(modeButton->m_Button());
    // PreviousPage and NextPage set this for one request, so it is cleared once that request has
    // been started.
    _isNextOrPreviousButton = false;
    // Cleared last, so the timer ends up idle even if the calls above set it.
    m_CallApiCountdown = 0;
}

// Disables the pressed paging button for m_ApiCooldown, then checks every 0.1 whether the time is
// over. While it runs, _callApiAnimating keeps _CheckIfBeginOrEndOfApiResult from changing either
// arrow.
void GifLibrary::_CallingApiAnimation(DButton* button) {
    if (!button) return;
    _callApiAnimating = true;
    button->SetButtonState(DButton::ButtonState::Disabled);
    const float end = engine::Time::time() + m_ApiCooldown;
    const engine::Ref<GifLibrary> self(this);
    const engine::Ref<DButton> buttonRef(button);
    // The callback has to stop the loop it runs in, but the control exists only once Wait returns.
    // The shared holder lets it reach the control that is stored afterwards.
    auto loop = std::make_shared<DrovDemoAnimation::Control>();
    *loop = DrovDemoAnimation::Wait(
        0.1f,
        [self, buttonRef, end, loop] {
            if (engine::Time::time() < end) return;
            if (buttonRef) buttonRef->SetButtonState(DButton::ButtonState::Normal);
            // Done before the library is tested, so the loop also ends when the library has been
            // destroyed.
            Kill(*loop);
            if (!self) return;
            // Has to come before the next call, which returns early while the flag is set and
            // would leave the arrows as they are.
            self->_callApiAnimating = false;
            self->_CheckIfBeginOrEndOfApiResult(static_cast<int>(self->m_GifItemDataList.size()), self->_apiType);
        },
        DrovDemoAnimation::LoopType::Loop);
}

void GifLibrary::_CheckIfBeginOrEndOfApiResult(int count, ApiType type) {
    // With 12 cells and nothing in _currToEndCount, 18 results mean another page, while 12 or
    // fewer mean the end. Set before the early return, so NextPage has the current answer even
    // during a cooldown.
    _isEndOfResult = !(m_DisplayCount < count + _currToEndCount);
    if (_callApiAnimating) return;
    SetButtonState(m_DBtnRightArrow.Get(), _isEndOfResult ? DButton::ButtonState::Disabled : DButton::ButtonState::Normal);
    SetButtonState(m_DBtnLeftArrow.Get(),
                   CurrentApiResultOffset() <= 0 ? DButton::ButtonState::Disabled : DButton::ButtonState::Normal);
    if (type == ApiType::MyFavorites) {
        _ShowFavoritesCount();
    } else if (m_LabelTopBarInfo) {
        m_LabelTopBarInfo->SetText("");
        m_LabelTopBarInfo->gameObject()->SetActive(false);
    }
}

// Shows the favourites in use against the slots available, for example "Fav. : 7/50".
void GifLibrary::_ShowFavoritesCount() {
    if (!m_LabelTopBarInfo) return;
    m_LabelTopBarInfo->gameObject()->SetActive(true);
    m_LabelTopBarInfo->SetText("Fav. : " + std::to_string(GetMyFavoriteGifs().size()) + "/" +
                               std::to_string(DPlayerPref::LumoraFavoriteGifSlotNum()));
}

// Goes back one page and does nothing at offset 0. The offset is stored at once, while the request
// follows through the countdown.
void GifLibrary::PreviousPage() {
    if (CurrentApiResultOffset() <= 0) return;
    _isNextOrPreviousButton = true;
    _CallingApiAnimation(m_DBtnLeftArrow.Get());
    CurrentApiResultOffset(CurrentApiResultOffset() - m_DisplayCount);
    m_CallApiCountdown = kPagingDelay;
}

void GifLibrary::NextPage() {
    // The offset has no upper limit of its own here; this flag is what stops paging past the last
    // result.
    if (_isEndOfResult) {
        engine::Debug::Log("NextPage() End of result!");
        return;
    }
    _isNextOrPreviousButton = true;
    _CallingApiAnimation(m_DBtnRightArrow.Get());
    CurrentApiResultOffset(CurrentApiResultOffset() + m_DisplayCount);
    m_CallApiCountdown = kPagingDelay;
}

// Fits the offset slider to a new result. With 12 cells, 100 results and a ceiling of 50, the
// slider runs from 0 to 38 and the highest number shown is 50; at offset 24 the range reads
// "24-36". With only 8 results there is nothing to page, so the slider's maximum is 0 and the
// range reads "0-8".
void GifLibrary::SetResultOffsetSliderBar(int total, int offset) {
    const bool morePages = m_DisplayCount < total;
    const int shown = morePages ? m_DisplayCount : 0;
    // The outer max keeps the range from going negative when the ceiling is smaller than one page.
    const int reachable = std::max(0, std::min(DPlayerPref::LumoraGiphyGifTotalCountMax(), total) - shown);
    slider_display_max_value = shown + reachable;
    GifSearchResultOffsetSlider* bar = m_ResultOffsetSearchBar.Get();
    if (!bar) return;
    if (bar->m_Max) bar->m_Max->text(std::to_string(slider_display_max_value));
    if (bar->m_Min) bar->m_Min->text(std::to_string(offset) + "-" + std::to_string(morePages ? offset + shown : total));
    if (bar->m_Current) bar->m_Current->text(std::to_string(offset));
    if (bar->m_Slider) {
        bar->m_Slider->maxValue(morePages ? static_cast<float>(reachable) : 0.0f);
        // Set without notifying, because a change event would reach OnResultOffsetSlider and start
        // another request.
        bar->m_Slider->SetValueWithoutNotify(static_cast<float>(offset));
    }
}

// Updates the labels at once but delays the request. Fractions are cut off, so 38.9 counts as 38;
// with a maximum of 50 and 12 cells the range then reads "38-50".
void GifLibrary::OnResultOffsetSlider(float value) {
    const int offset = static_cast<int>(value);
    if (GifSearchResultOffsetSlider* bar = m_ResultOffsetSearchBar.Get()) {
        if (bar->m_Min)
            bar->m_Min->text(std::to_string(offset) + "-" +
                             std::to_string(std::min(slider_display_max_value, m_DisplayCount + offset)));
        if (bar->m_Current) bar->m_Current->text(std::to_string(offset));
    }
    CurrentApiResultOffset(offset);
    m_CallApiCountdown = kSliderDelay;
}

// Moves a panel between two positions and runs onComplete at the end. With a null rect it returns
// at once and onComplete is not run, so callers that depend on it must handle that case
// themselves.
void GifLibrary::_AnimationInOut(engine::RectTransform* rect, Vector2 from, Vector2 to, float duration, float delay,
                                 std::function<void()> onComplete) {
    if (!rect) return;
    _isAnimating = true;
    // Placed at the start right away, so the panel does not show at its old position during the
    // delay.
    rect->anchoredPosition(from);
    const engine::Ref<GifLibrary> self(this);
    const engine::Ref<engine::RectTransform> rectRef(rect);
    Tween::ValueTo(
        rect->gameObject(), from, to, duration,
        [rectRef](Vector2 position) {
            if (rectRef) rectRef->anchoredPosition(position);
        },
        [self, rectRef, to, onComplete = std::move(onComplete)] {
            // The flag is cleared and the end position set before onComplete, which may start
            // another slide or destroy the object.
            if (self) self->_isAnimating = false;
            if (rectRef) rectRef->anchoredPosition(to);
            if (onComplete) onComplete();
        },
        delay, engine::Ease::InOutSine);
}

// Slides the offset bar in from the right or back out. It acts only when the bar's active state
// differs from the request, so switching between modes that both show it causes no new slide. The
// back button is updated in either case.
void GifLibrary::ResultOffsetSearchBarInOut(bool showBar, bool hasLeftCoverBg) {
    GifSearchResultOffsetSlider* bar = m_ResultOffsetSearchBar.Get();
    if (!bar) return;
    if (bar->m_DButtonBack) bar->m_DButtonBack->gameObject()->SetActive(hasLeftCoverBg);
    auto* rect = static_cast<engine::RectTransform*>(bar->transform());
    engine::GameObject* barGO = bar->gameObject();
    const float width = TopCanvasWidth();
    const float y = bar->m_AnimationPosY;
    if (showBar && !barGO->activeSelf()) {
        barGO->SetActive(true);
        _AnimationInOut(rect, {width, y}, {0, y}, kBarSlideTime, kBarSlideDelay, [] { DUIOrientation::SetCurrentUIOrientation(); });
    } else if (!showBar && barGO->activeSelf()) {
        const engine::Ref<engine::GameObject> barRef(barGO);
        // The bar is switched off only after the slide, as it would otherwise vanish at once.
        _AnimationInOut(rect, {0, y}, {width, y}, kBarSlideTime, kBarSlideDelay, [barRef] {
            if (barRef) barRef->SetActive(false);
        });
    }
}

// Unlike the offset bar, this one does not check whether it is already shown, so each call plays
// the slide. The last emoji selection is restored only after the bar has arrived.
void GifLibrary::EmojiBarInOut(bool showBar) {
    if (!m_EmojiBarGO) return;
    auto* rect = static_cast<engine::RectTransform*>(m_EmojiBarGO->transform());
    const float width = TopCanvasWidth();
    const engine::Ref<engine::GameObject> barRef(m_EmojiBarGO);
    const engine::Ref<DSlideButton> selector(m_DSliderBtnEmojiBar);
    if (showBar) {
        m_EmojiBarGO->SetActive(true);
        _AnimationInOut(rect, {width, kEmojiBarY}, {0, kEmojiBarY}, kBarSlideTime, kBarSlideDelay, [selector] {
            if (selector) selector->SetLastSelection();
        });
    } else {
        _AnimationInOut(rect, {0, kEmojiBarY}, {width, kEmojiBarY}, kBarSlideTime, kBarSlideDelay, [barRef] {
            if (barRef) barRef->SetActive(false);
        });
    }
}

// Slides the toolbar up from below, or down from above when isTop is set and both marker points
// exist. A call during a running slide is ignored.
void GifLibrary::ShowToolbar(bool isTop) {
    if (_isAnimating) return;
    IsShowing = true;
    gameObject()->SetActive(true);
    Vector2 from{0, kHiddenToolbarY}, to{0, 0};
    if (isTop && m_TopPoint && m_BottomPoint) {
        // Anchored positions can be compared only under the same parent, so the top marker joins
        // the bottom one, keeping its place on screen.
        m_TopPoint->SetParent(m_BottomPoint->parent(), true);
        from = {0, 2000};
        // The distance between the markers is the toolbar's height: at 400 it stops at 1920 - 400
        // = 1520, after starting from 2000.
        to = {0, 1920 - std::fabs(m_TopPoint->anchoredPosition().y - m_BottomPoint->anchoredPosition().y)};
    }
    _AnimationInOut(m_DragContainerRT.Get(), from, to, kToolbarSlideTime, 0, {});
}

// Slides the toolbar out, then hides or destroys it. IsShowing turns false at the start, not when
// the slide ends. A call during a running slide is ignored, so the close callback is not run for
// it.
void GifLibrary::HideToolbar(bool destroy) {
    if (_isAnimating) return;
    IsShowing = false;
    const engine::Ref<GifLibrary> self(this);
    auto finish = [self, destroy] {
        if (!self) return;
        UM_Wrapper::iHideBanner();
        if (self->m_BlockBackButton) DDialogManager::RemoveDialog(self->gameObject());
        // Called before the object is destroyed or switched off. The callback is kept, so a
        // library that is shown and hidden again reports each time.
        if (self->_onClose) self->_onClose();
        if (destroy)
            engine::Object::Destroy(self->gameObject());
        else
            self->gameObject()->SetActive(false);
    };
    if (m_DragContainerRT)
        _AnimationInOut(m_DragContainerRT.Get(), {0, 0}, {0, kHiddenToolbarY}, kToolbarSlideTime, 0, finish);
    else
        finish();
}

// Asks before quitting. Confirming waits 0.5, reports the close and then quits, even if the
// library is gone by then; in that case only the close callback is skipped.
void GifLibrary::QuitApp() {
    DDialog* dialog = DDialog::Create(m_DialogCanvasRT ? m_DialogCanvasRT.Get() : transform());
    dialog->Setup(Locale::t("LABEL_5"), Locale::t("LABEL_6"), engine::TextAnchor::UpperCenter);
    const engine::Ref<GifLibrary> self(this);
    dialog->AddButton(Locale::t("LABEL_Quit"), DButton::Action([self](DButton*) {
        DrovDemoAnimation::Wait(0.5f, [self] {
            IsShowing = false;
            if (self && self->_onClose) {
                // Moved out and cleared before the call, so it cannot run a second time if the
                // callback leads back to a close.
                auto onClose = std::move(self->_onClose);
                self->_onClose = nullptr;
                onClose();
            }
            engine::Application::Quit();
        });
    }));
    dialog->AddButton(Locale::t("LABEL_Cancel"));
    dialog->Show();
}

// Also covers a library destroyed without HideToolbar, which would otherwise leave its dialog
// entry behind.
void GifLibrary::OnDestroy() {
    IsShowing = false;
    Kill(_cooldownLoop);
    Kill(_stickerLoop);
    if (m_BlockBackButton) DDialogManager::RemoveDialog(gameObject());
}

// Schedules a new request for the current mode and locks the toggle for m_ApiCooldown. The title
// changes colour every 0.1 during the lock and returns to white when it ends.
void GifLibrary::OnToggleStickerChange() {
    m_CallApiCountdown = m_TypingCooldown;
    if (!m_DToggleSticker) return;
    m_DToggleSticker->SetInteractable(false);
    const float end = engine::Time::time() + m_ApiCooldown;
    const engine::Ref<GifLibrary> self(this);
    // A second change would otherwise leave two loops working on the same toggle.
    Kill(_stickerLoop);
    _stickerLoop = DrovDemoAnimation::Wait(
        0.1f,
        [self, end] {
            if (!self || !self->m_DToggleSticker) return;
            DLabel* title = self->m_DToggleSticker->m_LabelTitle.Get();
            if (engine::Time::time() < end) {
                if (title) title->SetColor(RandomOpaqueColor());
                return;
            }
            self->m_DToggleSticker->SetInteractable(true);
            if (title) title->SetColor({1, 1, 1, 1});
            Kill(self->_stickerLoop);
            self->_CheckIfBeginOrEndOfApiResult(static_cast<int>(self->m_GifItemDataList.size()), self->_apiType);
        },
        DrovDemoAnimation::LoopType::Loop);
}

void GifLibrary::OnTogglePauseAndResume() {
    // On means playing: the toggle resumes the GIFs when on and pauses them when off or missing.
    if (m_DTogglePause && m_DTogglePause->IsOn())
        ResumeGifs();
    else
        PauseGifs();
}

void GifLibrary::OnToggleSquareDisplays() {
    const bool square = m_DToggleSquareDisplays && m_DToggleSquareDisplays->IsOn();
    for (auto& cell : _rawImages)
        if (cell) ToggleSquareTarget(cell.Get(), square);
}

void GifLibrary::OnToggleShowGifPanelBackgroundColor(DToggle* toggle) {
    if (!m_ComponentCanvasRT) return;
    auto* backdrop = m_ComponentCanvasRT->gameObject()->GetComponent<engine::Image>();
    if (!backdrop) return;
    // Mid grey when on and black when off or when no toggle is given. Alpha is about 0.9 in both
    // cases, so what lies behind shows through slightly.
    const float grey = toggle && toggle->IsOn() ? 0.5f : 0.0f;
    backdrop->color({grey, grey, grey, 230.0f / 255.0f});
}

// Typing only recolours the search icon; no request is started from here.
void GifLibrary::OnInputFieldValueChange() {
    if (m_DBtnSearchEnter && m_DBtnSearchEnter->icon) m_DBtnSearchEnter->icon->color(RandomOpaqueColor());
}

// Opens the panel through a function set in GifLibraryShell and does nothing when none is set. The
// callback offers a scene reload only if the saved column count now differs from the one in use.
void GifLibrary::ShowSettingPanel() {
    if (!GifLibraryShell::showSettingPanel || !m_ComponentCanvasRT) return;
    const engine::Ref<GifLibrary> self(this);
    GifLibraryShell::showSettingPanel(m_ComponentCanvasRT.Get(), m_MinColumnCount, [self] {
        if (!self || DPlayerPref::LumoraGifDisplayColumn() == self->m_ColCount) return;
        DDialog* dialog = DDialog::Create(self->m_DialogCanvasRT ? self->m_DialogCanvasRT.Get() : self->transform());
        dialog->Setup("", Locale::t("LABEL_101"));
        dialog->AddButton(Locale::t("LABEL_Ok"), DButton::Action([](DButton*) {
            // Setup reads the column count, so reloading the scene applies it. Answering no keeps
            // the saved value for the next Setup.
            engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
        }));
        dialog->AddButton(Locale::t("LABEL_No"));
        dialog->Show();
    });
}

void GifLibrary::_ShowAdBanner() {
    if (!m_ShowAdOnSearch || !_enoughSpaceForBannerAd) return;
    // Hides the banner before showing it again, so each search starts from a hidden one.
    UM_Wrapper::iHideBanner();
    UM_Wrapper::iShowBanner();
}

// Looks the text up on first use and keeps it, so a later language change does not alter what is
// returned while the stored text is not empty.
const std::string& GifLibrary::Locale_Selected() {
    if (_locale_selected.empty()) _locale_selected = Locale::t("LABEL_38");
    return _locale_selected;
}
