/*
 * Holds the state and entry points of a screen that turns a chosen mode into a request, the reply
 * into GifItemData records, and the records into playing cells. A GifLibrarySearchCard describes
 * the request and is handed on to the reply handlers, so a late reply can be read against what was
 * asked rather than against the current mode. Create yields the instance, and Setup then gives it
 * the canvas size, column minimum and close callback. The owner exchanges work with it through
 * replaceable callbacks and read-only accessors, while the viewer keeps its own record and images
 * beside the grid's list.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "gif/LoopkitPlayerComponent.h"
#include "gifrecords/GifDisplayItem.h"
#include "gifrecords/GifItemData.h"
#include "gifrecords/GifLibraryApiType.h"
#include "gifrecords/GifLibrarySearchCard.h"
#include "library/giphy/GiphyManager.h"
#include "library/screen/GifSearchResultOffsetSlider.h"
#include "library/share/SocialShareBar.h"
#include "ui/DButton.h"
#include "ui/DImageDisplayHandler.h"
#include "ui/DLabel.h"
#include "ui/DSlideButton.h"
#include "ui/DToggle.h"
#include "ui/DrovDemoAnimation.h"

// Both types appear below only inside Ref or as a pointer, so a declaration is enough here. Code
// that calls their members must include their own headers.
class DesignToolbar;
class LumoraLoopkitPreviewSharePanel;

// The GIF library: a grid of square cells playing previews of the web service's GIFs, with five
// modes (search, trending, emoji, my favourites, editor selections), paging by arrows and by the
// result-offset bar, a sticker toggle, option toggles, a full-size viewer, the in-app gallery and a
// quit button. Two templates build it: the full screen ("GifLibrary_Prefab") and the toolbar that
// slides up over the camera screen ("GifToolbar_Prefab"), whose cells can be dragged into a design.
// Main thread only; replies of the web client and first frames of the GIF engine arrive as
// callbacks on the main thread and are dropped once the library is gone.
class GifLibrary : public engine::Behaviour {
public:
    using ApiType = GifLibraryApiType;
    using OnGifDragAndDrop = std::function<void(GifDisplayItem*, const GifLibrarySearchCard*)>;
    using OnGalleryGifSelect = std::function<void(const std::string& path, engine::Transform* parent)>;
    using AddGifToSocialNotes = std::function<void(GifDisplayItem*)>;

    // One flag for the whole program, not one per library: a second instance would read and write
    // the same value. Being inline, it needs no definition in a source file.
    static inline bool IsShowing = false;

    // Records are stored by value, so growing or replacing the vector invalidates pointers and
    // references into it. Copy a record that has to outlive the current list.
    std::vector<GifItemData> m_GifItemDataList;
    int m_DisplayCount = 0;
    // Starting grid shape: 10 rows of 6 columns would give 60 cells. m_DisplayCount above starts
    // at 0, so it says nothing useful until the layout has run.
    int m_RowCount = 10;
    int m_ColCount = 6;
    int m_MinColumnCount = 5;
    float m_Gap = 5;
    float m_MinTopSpace = 0;
    bool m_CanDragGif = false;
    // The nested Decoder enum and its default value need the complete player class, which is why
    // its header is included rather than forward declared.
    LoopkitPlayerComponent::Decoder decoderMethod = LoopkitPlayerComponent::Decoder::Loopkit_Coroutines;
    int m_PreviewTargetDecodeFrameNum = 30;
    bool m_OptimizeMemoryUsage = true;
    // Typing and service calls have separate waits: 0.5 for the text field, 2 between calls.
    // m_CallApiCountdown starts at 0, so no wait is pending on a new library.
    float m_TypingCooldown = 0.5f;
    float m_ApiCooldown = 2;
    float m_CallApiCountdown = 0;
    bool m_UseSmallPreview = true;
    bool m_ShowAdOnSearch = false;
    std::vector<engine::Ref<engine::RawImage>> _rawImages;
    std::vector<engine::Ref<engine::Canvas>> m_Canvases;
    int m_MinCanvasSortOrder = 0;
    engine::Ref<engine::RectTransform> m_BasicUICanvasRT;
    engine::Ref<engine::RectTransform> m_MainPanelT;
    engine::Ref<engine::RectTransform> m_ComponentCanvasRT;
    engine::Ref<engine::RectTransform> m_DialogCanvasRT;
    engine::Ref<engine::RectTransform> m_DragContainerRT;
    bool m_BlockBackButton = false;
    engine::Ref<GifSearchResultOffsetSlider> m_ResultOffsetSearchBar;
    // One bar object for each of the five modes, in the same order as the five mode buttons
    // further down. A new mode needs an entry in both groups as well as a GifLibraryApiType value.
    engine::Ref<engine::GameObject> m_SearchBarGO, m_TrendingBarGO, m_EmojiBarGO, m_MyFavoritesBarGO,
        m_EditorSelectionsBarGO;
    engine::Ref<DButton> m_DBtn_EmojiBarBack;
    engine::Ref<DSlideButton> m_DSliderBtnFeature;
    engine::Ref<DSlideButton> m_DSliderBtnEmojiBar;
    engine::Ref<DButton> m_DBtnSearch, m_DBtnTrending, m_DBtnEmoji, m_DBtnMyFavorites, m_DBtnEditorSelections;
    engine::Ref<DButton> m_DBtnQuit;
    engine::Ref<DToggle> m_DToggleCacheGif, m_DTogglePause, m_DToggleSquareDisplays, m_DToggleSticker,
        m_DToggleMyFavorite, m_DTogglePlayDirection;
    engine::Ref<engine::InputField> m_InputField;
    engine::Ref<DButton> m_DBtnSearchEnter;
    engine::Ref<DButton> m_DBtnLeftArrow, m_DBtnRightArrow;
    engine::Ref<DButton> m_DBtnCloseShowGifPanel;
    engine::Ref<DButton> m_DBtnSocialNotes;
    engine::Ref<DLabel> m_LabelTopBarInfo;
    engine::Ref<SocialShareBar> m_SocialShareBar;
    engine::Ref<DImageDisplayHandler> m_FullsizeDisplayHandler, m_PreviewDisplayHandler, m_AllPreviewDisplaysHandler;
    bool m_CheckUIOrientation = true;
    engine::Ref<engine::RectTransform> m_TopPoint, m_BottomPoint;
    // The viewer's own controls (close button, switches), shown while it is open.
    engine::Ref<engine::GameObject> m_ShowGifPanelGO;
    // Shown instead of the grid when the web service has no address or key.
    engine::Ref<engine::GameObject> m_NotSetUpNoticeGO;
    // The design that ShowSocialNotes brings in; its owner sets it.
    engine::Ref<DesignToolbar> m_SocialNotes;

    // All three callbacks are empty until their setters run, and calling an empty std::function
    // throws, so each must be tested before use.
    OnGifDragAndDrop _onGifDragAndDrop;
    OnGalleryGifSelect _onGalleryGifSelect;
    AddGifToSocialNotes _addGifToSocialNotesCallback;

    // Initial value of _fullsizePlayerName. The member is a separate string that can change at run
    // time, so code that addresses the viewer's current player should read the member and not this
    // constant.
    static constexpr const char* kFullsizePlayerName = "GifLib_FullSizeGIF";
    static constexpr const char* kPreviewImageName = "GifLib_PreviewGIF";
    static constexpr const char* kGalleryName = "GifLibraryGallery";
    // Keys are compared letter by letter, so the mixed case of "My" is part of the key. Respelling
    // it would name a different entry and leave existing favourites unread.
    static constexpr const char* kFavoritesKey = "GIF_LIBRARY_My_FAVORITES";

    // Set-up, layout, modes and paging.
    static GifLibrary* Create(engine::Transform* parent, bool isToolbar);
    // Takes what Create does not: the canvas dimensions, the lower limit on columns and the action
    // to run on closing. onClose may be empty.
    void Setup(float canvasWidth, float canvasHeight, int minColumnCount, std::function<void()> onClose);
    void SetQuitButton(const std::string& btnType);
    void ShowToolbar(bool isTop);
    void HideToolbar(bool destroy);
    void QuitApp();
    // Each of these setters moves the new function over the previous one, so there is a single
    // listener per event. Passing an empty function removes it.
    void SetOnGifDragAndDropCallback(OnGifDragAndDrop callback) { _onGifDragAndDrop = std::move(callback); }
    void SetOnGalleryGifSelectCallback(OnGalleryGifSelect callback) { _onGalleryGifSelect = std::move(callback); }
    void SetAddGifToSocialNotesCallback(AddGifToSocialNotes callback) {
        _addGifToSocialNotesCallback = std::move(callback);
    }
    // Limit and offset are overloaded pairs: without an argument the call reads and is const, with
    // an argument it writes. The limit is the size of a page and the offset is where it starts, so
    // with a limit of 20, an offset of 40 begins the third page.
    int CurrentApiResultLimit() const;
    void CurrentApiResultLimit(int limit);
    int CurrentApiResultOffset() const;
    void CurrentApiResultOffset(int offset);

    void SwitchFeatureBar(DButton* button);
    void PreviousPage();
    void NextPage();
    // total and offset are both int and adjacent, so swapped arguments compile silently.
    void SetResultOffsetSliderBar(int total, int offset);
    void OnResultOffsetSlider(float value);
    void ResultOffsetSearchBarInOut(bool showBar, bool hasLeftCoverBg);
    void EmojiBarInOut(bool showBar);
    void OnToggleStickerChange();
    void OnTogglePauseAndResume();
    void OnToggleSquareDisplays();
    void OnToggleShowGifPanelBackgroundColor(DToggle* toggle);
    void OnInputFieldValueChange();
    void ShowSettingPanel();
    // Activates and shows m_SocialNotes; onShown runs once it has scaled in.
    void ShowSocialNotes(std::function<void()> onShown = {});

    // Searches, favourites and editor selections.
    void SearchEnter(bool isEnterButton);
    // Enters the search with isEnterButton false, which lets SearchEnter tell this path from a
    // press of the enter button.
    void SearchBarEnter() { SearchEnter(false); }
    // Starts a fresh request: it is not a sub-call, and its results begin at display index 0.
    void Trending() { _Trending(false, 0); }
    void SearchEmoji(const std::string& keyword);
    // Only remembers which emoji button was pressed. It starts no search; that takes a separate
    // call to SearchEmoji with the keyword.
    void SpecificEmojiButtonClicked(DButton* button) { _lastClickedEmojiDButton = button; }
    void MyFavorites();
    void EditorSelections();
    // This and the next getter return references, not snapshots. Copy the list before calling
    // anything that may change it, such as SetMyFavoriteGifs, because iterators do not survive a
    // change to the vector.
    const std::vector<std::string>& GetMyFavoriteGifs();
    const std::vector<std::string>& GetEditorSelectionGifs();
    void SetMyFavoriteGifs(const std::string& giphyGifId);
    // The keywords a search text is sent as, after the clean-up of separators.
    static std::vector<std::string> SearchKeywords(const std::string& inputText);

    // Cells, caches, viewer, gallery and editor.
    void PlayGifs(const std::vector<GifItemData>& items, int startingDisplayIndex);
    // playerName identifies the player and is the same kind of name ClearGifPlayer takes, so
    // whoever starts a player must keep its name to clear it later. The frame reaches onFirstFrame
    // by const reference; copy whatever has to last beyond the callback.
    void PlayTargetGif(const std::string& gifPath, engine::RawImage* targetDisplay, const std::string& playerName,
                       const std::string& gifIdForCache, bool isPreviewGif,
                       std::function<void(const LoopkitPlayerComponent::FirstGifFrame&)> onFirstFrame,
                       bool checkToggleSquare, bool checkTogglePause);
    void ClearGifPlayer(const std::string& playerName);
    void PauseGifs();
    void ResumeGifs();
    void ToggleSquareTarget(engine::RawImage* cell, bool isSquare);
    // playGifUrl is treated as a web address unless isLocalFile is passed as true, so callers with
    // a file path must set the flag themselves.
    void ShowGif(GifDisplayItem* item, const std::string& playGifUrl, bool isLocalFile = false);
    void CloseGif();
    void ShowInAppGifGallery();
    void _OpenGifInLoopkitEditor(const std::string& gifPath, std::function<void()> onClose);
    const std::string& Locale_Selected();

    // What the owners and the tests read.
    ApiType apiType() const { return _apiType; }
    bool isEndOfResult() const { return _isEndOfResult; }
    bool apiCalled() const { return _apiCalled; }
    bool isInFullsizeViewer() const { return _isInFullsizeViewer; }
    // Null until a first card has been stored. The library keeps ownership, so the caller must not
    // delete the pointer or hold it across a later request, which can replace the card.
    const GifLibrarySearchCard* lastSearchCard() const { return _lastSearchCard.get(); }
    const GifItemData& viewerRecord() const { return _viewerRecord; }
    engine::GameObject* fullSizeGifImage() const { return _fullSizeGifImageGO.Get(); }
    engine::GameObject* previewGifImage() const { return _previewGifImageGO.Get(); }
    int sliderDisplayMaxValue() const { return slider_display_max_value; }
    LumoraLoopkitPreviewSharePanel* previewSharePanel() const;
    // Not const, unlike the accessors above, because it goes through _GiphyManager, which may
    // update the stored manager and its lookup flag.
    GiphyManager* giphyManager() { return _GiphyManager(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    GiphyManager* _GiphyManager();
    void _SetupDisplays();
    void _SetupCell(int index, float size, engine::Vector2 centre);
    void _CallingApiAnimation(DButton* button);
    // Takes the mode as an argument, so a reply can be judged by the mode it was requested in even
    // if _apiType has since moved on.
    void _CheckIfBeginOrEndOfApiResult(int count, ApiType type);
    void _RunDeferredRequest();
    void _AnimationInOut(engine::RectTransform* rect, engine::Vector2 from, engine::Vector2 to, float duration,
                         float delay, std::function<void()> onComplete);
    void _ShowFavoritesCount();
    void _ShowAdBanner();
    void _OnCacheToggle(DToggle* toggle);
    void _OnCellTapped(engine::RawImage* cell);
    void _OnCellDragComplete(engine::RawImage* cell, bool isDragAndDrop);
    void _OnViewerFavoriteToggle(DToggle* toggle);

    // Builds and returns a new card by value and, being const, leaves _lastSearchCard untouched.
    // Storing a card is the separate job of _SetLastCard.
    GifLibrarySearchCard _Card(ApiType type, const std::string& keyword, int displayIndexOffset) const;
    // The card is passed by non-const reference, so preparation may alter the caller's copy. Use
    // that same card afterwards, not one built earlier, so that the request and its reply handler
    // agree.
    bool _PrepareRequest(GifLibrarySearchCard& card, bool isSubCalls);
    void _SearchAPI(const std::string& inputText, bool isSubCalls, int displayIndexOffset);
    void _Trending(bool isSubCalls, int displayIndexOffset);
    // The reply handlers are templates so that one body can serve different response types. Their
    // definitions must be visible wherever they are instantiated, since only declarations stand
    // here. card, isSubCalls and displayIndexOffset are the values of the original request,
    // carried along with the reply.
    template <class Response>
    void _OnSearchReply(const Response& reply, const GifLibrarySearchCard& card, const std::string& cleanText,
                        bool isSubCalls, int displayIndexOffset);
    template <class Response>
    void _OnTrendingReply(const Response& reply, const GifLibrarySearchCard& card, bool isSubCalls,
                          int displayIndexOffset);
    template <class Item>
    void _AddReplyItems(const std::vector<Item>& items);
    void _RunIdListMode(ApiType type);
    void _GetGifByIDs(const std::vector<std::string>& ids, const GifLibrarySearchCard& card);
    void _AddMediaItem(const std::string& id);
    // Six neighbouring string parameters: the compiler cannot catch a swapped pair, so keep to the
    // order id, width 100, width 200, full size, preview, short link.
    void _SetGifUrls(const std::string& gifId, const std::string& urlW100, const std::string& urlW200,
                     const std::string& urlFullsize, const std::string& urlPreview, const std::string& bitlyUrl);
    void _SetLastCard(const GifLibrarySearchCard& card, bool replaceList);
    void _ResultNotFound();
    void _ShowMessage(const std::string& title, const std::string& message, const std::string& button);

    void _ResumeGif(engine::RawImage* cell, int frameCount);
    void _OpenViewerImages(GifDisplayItem* item, const std::string& cellPlayer);
    engine::RawImage* _NewViewerImage(DImageDisplayHandler* handler, const std::string& name);
    void _PointShareAt(const std::string& address, const std::string& playerName, engine::RawImage* image);
    void _OnGalleryItem(const std::string& path, int icon);
    void _ShowGalleryFileDialog(const std::string& path, const std::string& message);

    engine::Ref<GiphyManager> __giphyManager;
    // Separate from the manager reference so that "already looked, found nothing" can be told from
    // "not looked yet", which an unset reference alone cannot express.
    bool _giphyManagerLooked = false;
    std::unique_ptr<GifLibrarySearchCard> _lastSearchCard;
    bool _isEndOfResult = false;
    bool _enoughSpaceForBannerAd = false;
    ApiType _apiType = ApiType::Search;
    bool _apiCalled = false;
    std::function<void()> _onClose;
    bool _callApiAnimating = false;
    bool _isNextOrPreviousButton = false;
    int slider_display_max_value = 0;
    std::string _emojiKeyword = "emojis";
    engine::Ref<DButton> _lastClickedEmojiDButton;
    int _currToEndCount = 0;
    // Pointers to vectors give each list three states: null for not loaded, empty for loaded
    // without entries, and filled. Check for null before dereferencing.
    std::unique_ptr<std::vector<std::string>> _editorSelectionGiphyGifIds, _myFavoriteGiphyGifIds;
    engine::Ref<LumoraLoopkitPreviewSharePanel> gifPreviewSharePlayer;
    std::string _locale_selected;
    bool _isInFullsizeViewer = false;
    engine::Ref<engine::GameObject> _fullSizeGifImageGO, _previewGifImageGO;
    std::string _fullsizePlayerName = kFullsizePlayerName;
    bool _isAnimating = false;
    // A copy of its own rather than a pointer into m_GifItemDataList, so replacing the grid's list
    // does not disturb the GIF open in the viewer. Before the viewer is first used it is a default
    // record.
    GifItemData _viewerRecord;
    engine::Ref<engine::RawImage> _viewerCell;
    // Declared last, so these handles are destroyed before the other members.
    DrovDemoAnimation::Control _cooldownLoop, _stickerLoop;
};
