// The GIF library's cells and viewer: playing the previews through named players, the two disk
// caches, pausing and shaping the cells, taps and drags, and the full-size viewer.
#include <algorithm>
#include <memory>
#include <random>

#include "engine/Application.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "foundation/UM_Wrapper.h"
#include "gif/Lkp.h"
#include "gif/LoopkitPlayerRawImage.h"
#include "library/screen/GifCacheFolder.h"
#include "library/screen/GifLibrary.h"
#include "ui/DBubbleMessage.h"
#include "ui/DDraggableUIAdvanced.h"

namespace {

using FramePicking = LoopkitPlayerComponent::FramePickingMethod;

// This cap does two jobs in PlayTargetGif: it is handed to the preview cache folder, and it bounds
// how far down a list previews are cached at all. A change here moves both limits together.
constexpr int kPreviewCacheCap = 500;
constexpr int kFullsizeCacheCap = 50;
constexpr const char* kFullsizeCacheFolder = "Cached_Gifs_FullSize";
constexpr const char* kShareTitle = "Title";
constexpr const char* kShareDescription = "Say something....";

// The returned text becomes part of a cache folder name on disk ("Cached_Gifs_" plus this), so
// changing a string makes the cache look in a different folder and leaves the files under the old
// name behind.
const char* ApiTypeName(GifLibraryApiType type) {
    switch (type) {
        case GifLibraryApiType::Search: return "Search";
        case GifLibraryApiType::Trending: return "Trending";
        case GifLibraryApiType::Translate: return "Translate";
        case GifLibraryApiType::Random: return "Random";
        case GifLibraryApiType::Emoji: return "Emoji";
        case GifLibraryApiType::MyFavorites: return "MyFavorites";
        case GifLibraryApiType::EditorSelections: return "EditorSelections";
    }
    // Reached when the value matches no case, for instance a number cast to the enum; the caller
    // still gets a usable name instead of running off the end of the function.
    return "Search";
}

engine::Color RandomOpaqueColor() {
    // The generator is static so that it is seeded once and its sequence carries on from call to
    // call; cells coloured one after another then get different colours. Alpha is fixed at 1, so
    // the colour is opaque.
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_real_distribution<float> channel(0, 1);
    return {channel(generator), channel(generator), channel(generator), 1};
}

// Sets a toggle's state without running the action it has now, then gives it the new action.
void SetToggleQuietly(DToggle* toggle, bool on, DToggle::Action action) {
    if (!toggle) return;
    // The old action has to go before the state changes, because the toggle may report the change
    // to whatever action it holds. A null toggle is accepted above, so callers can pass optional
    // controls without checking them first.
    toggle->SetOnValueChangedAction({});
    toggle->SetToggle(on);
    toggle->SetOnValueChangedAction(std::move(action));
}

// The player that draws on a cell, taken from the cell itself so that it is the live one.
LoopkitPlayerRawImage* CellPlayer(engine::RawImage* cell) {
    return cell ? cell->gameObject()->GetComponent<LoopkitPlayerRawImage>() : nullptr;
}

}  // namespace

// Items and cells share one index: item 20 goes to cell 20, whatever the start is. Cells before
// the start keep playing what they have, which lets a caller refresh the tail of the grid without
// disturbing its beginning. A negative start counts as 0.
void GifLibrary::PlayGifs(const std::vector<GifItemData>& items, int startingDisplayIndex) {
    if (_rawImages.empty()) _SetupDisplays();
    const int cells = static_cast<int>(_rawImages.size());
    const int start = std::max(0, startingDisplayIndex);
    // The first pass stops and hides the cells from the start to the end of the grid, not just
    // those about to be reused. With 40 cells, 25 items and start 0, cells 25 to 39 therefore stay
    // hidden instead of showing results from an earlier list.
    for (int i = start; i < cells; ++i) {
        if (!_rawImages[i]) continue;
        ClearGifPlayer(_rawImages[i]->gameObject()->Name());
        _rawImages[i]->gameObject()->SetActive(false);
    }
    for (int i = start; i < cells && i < static_cast<int>(items.size()); ++i) {
        engine::RawImage* cell = _rawImages[i].Get();
        if (!cell) continue;
        cell->gameObject()->SetActive(true);
        // A random colour stands in for the picture while it loads. The first-frame callback in
        // PlayTargetGif sets the cell to white, so the colour does not tint the GIF.
        cell->color(RandomOpaqueColor());
        // The cell's object name doubles as its player name. PauseGifs, ResumeGifs and
        // ClearGifPlayer find the player by that name, so cells need distinct names that don't
        // change while they play.
        PlayTargetGif(items[i].m_PreviewPath, cell, cell->gameObject()->Name(), items[i].m_GifId, true, {}, true, true);
        if (auto* item = cell->gameObject()->GetComponent<GifDisplayItem>()) item->SetData(items[i]);
    }
}

// Shared by grid cells and the viewer. It chooses decode settings, picks a cache, starts the named
// player on either the cached file or the given address, then leaves the rest to a first-frame
// callback: tint, shape, pausing and saving to the cache. The two check flags let the viewer opt
// out of the grid's square and pause toggles.
void GifLibrary::PlayTargetGif(const std::string& gifPath, engine::RawImage* targetDisplay, const std::string& playerName,
                               const std::string& gifIdForCache, bool isPreviewGif,
                               std::function<void(const LoopkitPlayerComponent::FirstGifFrame&)> onFirstFrame,
                               bool checkToggleSquare, bool checkTogglePause) {
    if (!targetDisplay) return;
    // A screen without a pause toggle counts as playing.
    const bool animate = !m_DTogglePause || m_DTogglePause->IsOn();
    // These settings are made before iPlayGif so that the player starts with them. With the pause
    // toggle off, a preview asks for one frame, enough for a still picture; _ResumeGif later
    // notices the differing count and decodes again.
    if (checkTogglePause)
        Lkp::iSetAdvancedPlayerDecodeSettings(decoderMethod, animate ? m_PreviewTargetDecodeFrameNum : 1,
                                              FramePicking::ContinuousFromBeginning, m_OptimizeMemoryUsage);
    else
        Lkp::iSetAdvancedPlayerDecodeSettings(decoderMethod, -1, FramePicking::ContinuousFromBeginning, true);

    // Which cache, if any: favourites and editor-selection previews near the list's start, and
    // every viewer GIF; never a typed address (no id) or an id that cannot name a file.
    std::unique_ptr<GifCacheFolder> cache;
    if (DPlayerPref::LumoraCacheGif() && GifCacheFolder::IsCacheableId(gifIdForCache)) {
        const std::filesystem::path data = engine::Application::PersistentDataPath();
        // The viewer's cache needs no test of the search card: a GIF with a usable id goes to the
        // full-size folder whichever list it came from.
        if (!isPreviewGif) {
            cache = std::make_unique<GifCacheFolder>(data / kFullsizeCacheFolder, kFullsizeCacheCap);
        } else if (_lastSearchCard &&
                   (_lastSearchCard->m_ApiType == ApiType::MyFavorites ||
                    _lastSearchCard->m_ApiType == ApiType::EditorSelections) &&
                   _lastSearchCard->m_ResultOffset <= kPreviewCacheCap - static_cast<int>(_rawImages.size())) {
            // The offset test leaves room for a whole grid under the cap. With 40 cells the
            // largest offset cached is 460, since 460 + 40 = 500; a page starting at 461 plays
            // straight from its address. Each of the two lists has its own folder, named after its
            // type.
            cache = std::make_unique<GifCacheFolder>(data / (std::string("Cached_Gifs_") + ApiTypeName(_lastSearchCard->m_ApiType)),
                                                     kPreviewCacheCap);
        }
    }
    // Without a cache the entry stays at its defaults and the address given by the caller is
    // played. With one, a hit swaps that address for the local file, while a miss still supplies
    // the file path that the callback writes to.
    GifCacheFolder::Entry entry;
    if (cache) entry = cache->Prepare(gifIdForCache);
    const std::string path = entry.hit ? entry.file.string() : gifPath;

    Lkp::iPlayGif(path, targetDisplay, playerName);
    // The first frame can arrive after the screen or the cell has been destroyed, so the callback
    // holds references it can test instead of bare pointers. The entry is captured by value for
    // the same reason: the local one is gone by then.
    const engine::Ref<GifLibrary> self(this);
    const engine::Ref<engine::RawImage> target(targetDisplay);
    const bool caching = static_cast<bool>(cache);
    Lkp::Instance().SetPlayerOnFirstFrame(
        playerName, [self, target, playerName, onFirstFrame = std::move(onFirstFrame), checkToggleSquare,
                     checkTogglePause, caching, entry](const LoopkitPlayerComponent::FirstGifFrame& frame) {
            if (!self || !target) return;
            target->color({1, 1, 1, 1});
            if (onFirstFrame) onFirstFrame(frame);
            // With no square toggle the cell is treated as square. Shaping waits for the first
            // frame because the unsquared shape is worked out from the cell's texture.
            if (checkToggleSquare)
                self->ToggleSquareTarget(target.Get(), !self->m_DToggleSquareDisplays || self->m_DToggleSquareDisplays->IsOn());
            // A still preview is paused here, once it has a picture to show, and not at start.
            // While the viewer is open this is skipped, so a cell feeding the viewer's images is
            // not stopped by the grid's toggle.
            if (!self->_isInFullsizeViewer && checkTogglePause && self->m_DTogglePause && !self->m_DTogglePause->IsOn())
                Lkp::iPausePlayer(playerName);
            if (!caching) return;
            // The bytes to save come from the player that has just loaded them, so caching needs
            // no second download. The player is looked up again by name because it may have been
            // cleared since, in which case nothing is saved.
            std::shared_ptr<LoopkitPlayer> player = Lkp::iGetPlayer(playerName);
            LoopkitPlayerComponent* component = player ? player->playerComponent() : nullptr;
            const LoopkitPlayerComponent::Bytes bytes = component ? component->GetBytes() : nullptr;
            if (!bytes) return;
            std::error_code ignored;
            // Three outcomes: a miss writes the file; a plain hit leaves it alone; a hit marked
            // for rewriting removes the file and writes it again from the bytes in memory. The
            // bytes must be in hand before the removal, since on a hit that file was their source.
            // A failed removal is ignored and the write is still tried.
            if (entry.rewrite) std::filesystem::remove(entry.file, ignored);
            if (!entry.hit || entry.rewrite) GifCacheFolder::Write(entry.file, *bytes);
        });
}

void GifLibrary::ClearGifPlayer(const std::string& playerName) { Lkp::iClearPlayer(playerName); }

void GifLibrary::PauseGifs() {
    for (auto& cell : _rawImages)
        if (cell) Lkp::iPausePlayer(cell->gameObject()->Name());
}

void GifLibrary::ResumeGifs() {
    for (auto& cell : _rawImages)
        if (cell) _ResumeGif(cell.Get(), m_PreviewTargetDecodeFrameNum);
}

// A cell whose player decoded a different positive number of frames is decoded again from the
// bytes it already holds; other cells just continue. For example, a cell started with the pause
// toggle off holds 1 frame, so resuming it with a count of 20 decodes again, while one that
// already has 20 is simply resumed.
void GifLibrary::_ResumeGif(engine::RawImage* cell, int frameCount) {
    if (!cell) return;
    const std::string name = cell->gameObject()->Name();
    auto* component = cell->gameObject()->GetComponent<LoopkitPlayerComponent>();
    if (component && component->targetDecodeFrameNum > 0 && component->targetDecodeFrameNum != frameCount) {
        component->SetAdvancedDecodeSettings(decoderMethod, frameCount, FramePicking::ContinuousFromBeginning,
                                             m_OptimizeMemoryUsage);
        component->PlayWithLoadedBytes(false);
    } else {
        Lkp::iResumePlayer(name);
    }
}

// Square means the cell's stored default size, whatever the picture's proportions. Otherwise the
// display handler fits the texture using that same size as its setting. Cells without a
// GifDisplayItem have no stored size and are left alone.
void GifLibrary::ToggleSquareTarget(engine::RawImage* cell, bool isSquare) {
    if (!cell) return;
    auto* item = cell->gameObject()->GetComponent<GifDisplayItem>();
    if (!item) return;
    const engine::Vector2 size{item->m_DisplayDefaultWidth, item->m_DisplayDefaultHeight};
    if (isSquare) {
        cell->rectTransform()->sizeDelta(size);
    } else if (cell->texture() && m_AllPreviewDisplaysHandler) {
        // One handler serves the whole grid, so the size must be set for this cell before
        // SetRawImage is called. Automatic clearing is turned off because the texture is the one
        // the cell's player is drawing with.
        m_AllPreviewDisplaysHandler->m_Size = size;
        m_AllPreviewDisplaysHandler->m_AutoClearTexture = false;
        m_AllPreviewDisplaysHandler->SetRawImage(cell, cell->texture());
    }
}

void GifLibrary::_OnCellTapped(engine::RawImage* cell) {
    auto* item = cell->gameObject()->GetComponent<GifDisplayItem>();
    // A pending social-notes callback takes over the tap, and the viewer does not open.
    if (_addGifToSocialNotesCallback) {
        // One tap adds one GIF.
        const AddGifToSocialNotes add = std::move(_addGifToSocialNotesCallback);
        // The member is emptied before the call, for two reasons: a moved-from callback is not
        // guaranteed to be empty, and the callback may itself set a new one, which clearing
        // afterwards would wipe out.
        _addGifToSocialNotesCallback = nullptr;
        add(item);
        UM_Wrapper::iHideBanner();
        return;
    }
    ShowGif(item, "");
}

void GifLibrary::_OnCellDragComplete(engine::RawImage* cell, bool isDragAndDrop) {
    if (!isDragAndDrop) return;
    auto* drag = cell->gameObject()->GetComponent<DDraggableUIAdvanced>();
    // The drop is reported before the dragged object is moved by the last line, so the receiver
    // runs while that move is still to come. It is reported even if the cell has no drag
    // component.
    if (_onGifDragAndDrop) _onGifDragAndDrop(cell->gameObject()->GetComponent<GifDisplayItem>(), _lastSearchCard.get());
    if (!drag) return;
    engine::GameObject* dragged = drag->m_TargetUIObject ? drag->m_TargetUIObject.Get() : cell->gameObject();
    dragged->transform()->position(drag->GetLastPosition());
}

// Builds a tappable image under the given handler, or under the component canvas if there is none.
// The caller owns what follows: it stores the object for CloseGif to destroy, sets the tap action
// and feeds the image from a player.
engine::RawImage* GifLibrary::_NewViewerImage(DImageDisplayHandler* handler, const std::string& name) {
    auto imageGO = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
    // The cast holds because the object was just created with a RectTransform as its transform.
    auto* rect = static_cast<engine::RectTransform*>(imageGO->transform());
    rect->SetParent(handler ? handler->transform() : m_ComponentCanvasRT.Get(), false);
    // Nothing is drawn at zero scale, so the image stays out of sight while it has no picture.
    rect->localScale(engine::Vector3::zero());
    rect->anchoredPosition({0, 0});
    auto* image = imageGO->AddComponent<engine::RawImage>();
    auto* button = imageGO->AddComponent<engine::Button>();
    auto* dButton = imageGO->AddComponent<DButton>();
    dButton->m_Button(button);
    return image;
}

// Tapping one of the viewer's images chooses what the share bar offers: the record stays the same,
// but the address and player name become those of the tapped image. A bubble on the image confirms
// the choice.
void GifLibrary::_PointShareAt(const std::string& address, const std::string& playerName, engine::RawImage* image) {
    if (m_SocialShareBar)
        m_SocialShareBar->SetGifDataAndShareInfo(_viewerRecord, address, kShareTitle, kShareDescription, playerName);
    DBubbleMessage::ShowBubble(Locale_Selected(), image->transform(),
                               m_ComponentCanvasRT ? m_ComponentCanvasRT.Get() : transform(), 0.2f, 190);
}

void GifLibrary::ShowGif(GifDisplayItem* item, const std::string& playGifUrl, bool) {
    _isInFullsizeViewer = true;
    // The loop goes over pointers to the two members so that it can reset the members themselves.
    // Images from a GIF shown earlier are removed first, which lets ShowGif be called again
    // without an intervening CloseGif.
    for (auto* image : {&_fullSizeGifImageGO, &_previewGifImageGO}) {
        if (*image) engine::Object::Destroy(image->Get());
        *image = nullptr;
    }
    UM_Wrapper::iHideBanner();
    // The whole grid stops while the viewer is open; the tapped cell alone is started again below,
    // because it supplies the picture for the preview.
    PauseGifs();

    const engine::Ref<GifLibrary> self(this);
    // The direction toggle is put back to on for the new GIF. Doing it quietly matters, as its
    // action reverses whatever is playing under the viewer's player name at that moment.
    SetToggleQuietly(m_DTogglePlayDirection.Get(), true, DToggle::Action([self](DToggle*) {
        if (!self) return;
        if (std::shared_ptr<LoopkitPlayer> player = Lkp::iGetPlayer(self->_fullsizePlayerName)) player->Reverse();
    }));

    engine::RawImage* cell = item ? item->gameObject()->GetComponent<engine::RawImage>() : nullptr;
    // Null when the viewer was opened from an address and not from a cell. CloseGif reads this
    // member later and skips the cell's clean-up in that case.
    _viewerCell = cell;
    const std::string cellPlayer = cell ? cell->gameObject()->Name() : std::string();
    if (item) {
        _viewerRecord = {item->m_GifId, item->m_PreviewPath, item->m_FullsizePath, item->m_BitlyUrl};
        const std::vector<std::string>& favorites = GetMyFavoriteGifs();
        // The heart must show the stored state on opening without counting as a tap, or opening
        // the viewer would itself change the favourites.
        const bool favorite = std::find(favorites.begin(), favorites.end(), item->m_GifId) != favorites.end();
        SetToggleQuietly(m_DToggleMyFavorite.Get(), favorite, DToggle::Action([self](DToggle* toggle) {
            if (self) self->_OnViewerFavoriteToggle(toggle);
        }));
        Lkp::iResumePlayer(cellPlayer);
    } else {
        // A typed address has no id and no preview. The empty id keeps it out of the disk cache
        // and the favourites, and with no item no preview image is made.
        _viewerRecord = {"", "", playGifUrl, ""};
    }
    _OpenViewerImages(item, cellPlayer);

    if (m_ComponentCanvasRT)
        if (auto* backdrop = m_ComponentCanvasRT->gameObject()->GetComponent<engine::Image>()) backdrop->enabled(true);
    if (m_ShowGifPanelGO) m_ShowGifPanelGO->SetActive(true);
    if (m_SocialShareBar) {
        m_SocialShareBar->gameObject()->SetActive(true);
        m_SocialShareBar->Show();
        m_SocialShareBar->SetGifDataAndShareInfo(_viewerRecord, _viewerRecord.m_FullsizePath, kShareTitle,
                                                 kShareDescription, _fullsizePlayerName);
    }
    UM_Wrapper::iShowBanner();
    if (m_DBtnCloseShowGifPanel)
        m_DBtnCloseShowGifPanel->SetOnClickAction(DButton::Action([self](DButton*) {
            if (self) self->CloseGif();
        }));
}

// Makes up to two images. The preview borrows the cell's own player as an extra destination, so it
// needs no player of its own. The full-size image starts the same way and then switches to a
// separate player once that has its first frame.
void GifLibrary::_OpenViewerImages(GifDisplayItem* item, const std::string& cellPlayer) {
    const engine::Ref<GifLibrary> self(this);
    engine::RawImage* cell = _viewerCell.Get();
    if (item && cell && !item->m_PreviewPath.empty()) {
        engine::RawImage* preview = _NewViewerImage(m_PreviewDisplayHandler.Get(), kPreviewImageName);
        _previewGifImageGO = preview->gameObject();
        const engine::Ref<engine::RawImage> previewRef(preview);
        const std::string previewAddress = item->m_PreviewPath;
        preview->gameObject()->GetComponent<DButton>()->SetOnClickAction(
            DButton::Action([self, previewRef, previewAddress, cellPlayer](DButton*) {
                if (self && previewRef) self->_PointShareAt(previewAddress, cellPlayer, previewRef.Get());
            }));
        // A grid cell decoded with a positive frame count is decoded again with -1 for the viewer;
        // a cell already at -1 just continues. Closing the viewer with the pause toggle on goes
        // through ResumeGifs, which compares against the grid's count again.
        _ResumeGif(cell, -1);
        if (LoopkitPlayerRawImage* player = CellPlayer(cell)) {
            player->AddExtraDestination(preview);
            // The flag is shared through a pointer because the callback may be copied, and its
            // copies must agree that fitting has been done. The callback fires repeatedly during
            // playback, yet the preview is sized once, on the first call at which it has a
            // texture.
            auto fitted = std::make_shared<bool>(false);
            const engine::Ref<engine::RawImage> cellRef(cell);
            player->OnPlayingCallback.Set([self, previewRef, cellRef, fitted](const std::shared_ptr<GifTexture>&) {
                if (*fitted || !self || !previewRef || !cellRef || !previewRef->texture()) return;
                *fitted = true;
                if (self->m_PreviewDisplayHandler)
                    self->m_PreviewDisplayHandler->SetRawImage(previewRef.Get(), cellRef->texture()->width(),
                                                               cellRef->texture()->height());
            });
        }
    }
    if (_viewerRecord.m_FullsizePath.empty()) return;
    const engine::Ref<engine::RawImage> cellRef(cell);
    // The viewer may be closed during the one-frame wait, so the flag is tested again before
    // anything is built; otherwise an image could appear on the grid with nobody left to destroy
    // it.
    DrovDemoAnimation::WaitFrames(1, [self, cellRef] {
        if (!self || !self->_isInFullsizeViewer) return;
        engine::RawImage* full = self->_NewViewerImage(self->m_FullsizeDisplayHandler.Get(), kFullsizePlayerName);
        self->_fullSizeGifImageGO = full->gameObject();
        const engine::Ref<engine::RawImage> fullRef(full);
        // The address is copied into the button's action, so a later change to the viewer's record
        // does not alter what this image shares.
        const std::string address = self->_viewerRecord.m_FullsizePath;
        full->gameObject()->GetComponent<DButton>()->SetOnClickAction(DButton::Action([self, fullRef, address](DButton*) {
            if (self && fullRef) self->_PointShareAt(address, kFullsizePlayerName, fullRef.Get());
        }));
        if (LoopkitPlayerRawImage* cellPlayer = CellPlayer(cellRef.Get())) {
            // The preview shows large while the full GIF loads.
            cellPlayer->AddExtraDestination(full);
            // The first fit uses the preview's dimensions, the only ones known so far. The
            // first-frame callback below fits again with the full GIF's own width and height.
            if (self->m_FullsizeDisplayHandler)
                self->m_FullsizeDisplayHandler->SetRawImage(full, static_cast<float>(cellPlayer->width),
                                                            static_cast<float>(cellPlayer->height));
        }
        self->PlayTargetGif(
            address, full, kFullsizePlayerName, self->_viewerRecord.m_GifId, false,
            [self, fullRef, cellRef](const LoopkitPlayerComponent::FirstGifFrame& frame) {
                if (!self || !fullRef) return;
                // From here the full-size player draws on this image. If the cell's player kept it
                // as a destination, both would write to it and the picture would alternate between
                // the two.
                if (LoopkitPlayerRawImage* player = CellPlayer(cellRef.Get())) player->RemoveFromExtraDestination(fullRef.Get());
                if (self->m_FullsizeDisplayHandler)
                    self->m_FullsizeDisplayHandler->SetRawImage(fullRef.Get(), static_cast<float>(frame.width),
                                                                static_cast<float>(frame.height));
            },
            false, false);
    });
}

// Undoes ShowGif in a fixed order: the flag first, so that a pending full-size start gives up;
// then players let go of the viewer's images; and those images are destroyed last.
void GifLibrary::CloseGif() {
    _isInFullsizeViewer = false;
    ClearGifPlayer(_fullsizePlayerName);
    const std::string cellPlayer = _viewerCell ? _viewerCell->gameObject()->Name() : std::string();
    if (LoopkitPlayerRawImage* player = CellPlayer(_viewerCell.Get())) {
        // The cell's player outlives the viewer, so it must drop both images and the fitting
        // callback before the images go away, or it would keep drawing to destroyed objects.
        for (auto* image : {&_fullSizeGifImageGO, &_previewGifImageGO})
            if (*image)
                if (auto* raw = (*image)->GetComponent<engine::RawImage>()) player->RemoveFromExtraDestination(raw);
        player->OnPlayingCallback.Clear();
    }
    // With the toggle on the whole grid starts again. With it off the other cells are still paused
    // from ShowGif, so just the cell that was woken for the viewer needs pausing.
    if (m_DTogglePause && m_DTogglePause->IsOn())
        ResumeGifs();
    else if (!cellPlayer.empty())
        Lkp::iPausePlayer(cellPlayer);
    if (m_ComponentCanvasRT)
        if (auto* backdrop = m_ComponentCanvasRT->gameObject()->GetComponent<engine::Image>()) backdrop->enabled(false);
    if (m_ShowGifPanelGO) m_ShowGifPanelGO->SetActive(false);
    if (m_SocialShareBar) {
        const engine::Ref<SocialShareBar> bar(m_SocialShareBar);
        // The bar is deactivated in Hide's completion callback, not straight away, so that hiding
        // can finish on an active object. The reference is tested because the bar may be gone by
        // then.
        m_SocialShareBar->Hide([bar] {
            if (bar) bar->gameObject()->SetActive(false);
        });
    }
    UM_Wrapper::iHideBanner();
    for (auto* image : {&_fullSizeGifImageGO, &_previewGifImageGO}) {
        if (*image) engine::Object::Destroy(image->Get());
        *image = nullptr;
    }
}

void GifLibrary::_OnViewerFavoriteToggle(DToggle* toggle) {
    const std::string& id = _viewerRecord.m_GifId;
    // A typed address has no id to keep.
    if (id.empty()) return;
    // Turning the heart off needs no slot check, so a full list never blocks a removal.
    if (!toggle->IsOn()) {
        SetMyFavoriteGifs(id);
        return;
    }
    // The comparison is made before adding. With 10 slots, 9 stored favourites leave room for one
    // more, while 10 stored lead to the refusal below.
    if (static_cast<int>(GetMyFavoriteGifs().size()) < DPlayerPref::LumoraFavoriteGifSlotNum()) {
        SetMyFavoriteGifs(id);
        return;
    }
    const engine::Ref<GifLibrary> self(this);
    // The heart goes back to off because nothing was stored. Done loudly, the change would
    // re-enter this method through the off branch and touch an id that was never added. The same
    // action is then installed again so the next tap works.
    SetToggleQuietly(toggle, false, DToggle::Action([self](DToggle* changed) {
        if (self) self->_OnViewerFavoriteToggle(changed);
    }));
    _ShowMessage(Locale::t("LABEL_110"), Locale::t("LABEL_111"), Locale::t("LABEL_Ok"));
}
