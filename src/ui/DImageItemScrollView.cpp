/*
 * Builds and runs a scrolling grid of tappable items. RegisterTemplate supplies the object trees,
 * Create clones the view, and Setup must follow, since it finds the scroll rect and sets the
 * direction. The Add methods go through NewItem, which clones an item, lists it in m_AllItems and
 * refits the content's length to that list. Update turns a press and release on the same item into
 * a click, which runs the caller's action and may open a pop-up, and it keeps the view's cross
 * size matched to its cells.
 */
#include "ui/DImageItemScrollView.h"

#include <cmath>
#include <filesystem>

#include "engine/codec/FileBytes.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/DButton.h"
#include "ui/UIRaycast.h"
#include "ui/templates/TemplateParts.h"

using ResourcesManager::PrefabLoader;

namespace {

// Reads and decodes on the calling thread and calls done exactly once before returning, with null
// if the file can't be read or decoded. A texture that decoded is handed to done and not destroyed
// here.
void LoadNow(const std::string& path, const std::function<void(engine::Texture2D*)>& done) {
    const auto bytes = engine::FileBytes::Read(path);
    if (!bytes) return done(nullptr);
    auto texture = engine::New<engine::Texture2D>(2, 2);
    if (!texture->LoadImage(*bytes)) {
        // The texture exists before the decode is tried, so a failed decode has to destroy it.
        engine::Object::Destroy(texture.Get());
        return done(nullptr);
    }
    done(texture.Get());
}

}  // namespace

engine::RectTransform* DImageItemScrollView::Rect() const { return dynamic_cast<engine::RectTransform*>(transform()); }

// Null for a view without a parent or under a plain transform; the sizing methods then leave the
// view as it is or keep its present length.
engine::RectTransform* DImageItemScrollView::ParentRect() const {
    return transform()->parent() ? dynamic_cast<engine::RectTransform*>(transform()->parent()) : nullptr;
}

engine::RectTransform* DImageItemScrollView::Content() const {
    return m_GridLayoutGroup_Content ? dynamic_cast<engine::RectTransform*>(m_GridLayoutGroup_Content->transform()) : nullptr;
}

DImageItemScrollView* DImageItemScrollView::Create(engine::Transform* parent) {
    auto* view = PrefabLoader::Load<DImageItemScrollView>(PrefabLoader::ID::Lenscore_DScrollView_ImageItem_Prefab);
    if (!view) return nullptr;
    // The view is re-parented first, so the position and scale set below are the ones that count
    // under the new parent. The pivot at the top left makes the position refer to that corner.
    view->transform()->SetParent(parent, true);
    if (engine::RectTransform* rt = view->Rect()) {
        rt->pivot({0, 1});
        rt->anchoredPosition({0, 0});
    }
    view->transform()->localScale(engine::Vector3::one());
    return view;
}

void DImageItemScrollView::Setup(ScrollDirectionType scrollDirectionType, int numberOfQueue) {
    m_ScrollDirection = _currentScrollDirection = scrollDirectionType;
    m_NumberOfQueue = numberOfQueue;
    // Needed before SetScrollDirection, because SetScrollable leaves the axes alone while
    // _scrollRect is null.
    _scrollRect = GetComponent<engine::ScrollRect>();
    // The list is rebuilt from the content's children, so calling Setup again does not list an
    // item twice. Inactive children are left out and take up no line in the content's length.
    m_AllItems.clear();
    if (engine::RectTransform* content = Content())
        for (int i = 0; i < content->childCount(); ++i)
            if (auto* item = content->GetChild(i)->gameObject()->GetComponent<Item>();
                item && item->gameObject()->activeSelf())
                m_AllItems.emplace_back(item);
    SetScrollDirection(scrollDirectionType);
}

void DImageItemScrollView::SetScrollDirection(ScrollDirectionType direction) {
    // Set before SetScrollable and _SetContentContainerSize, which both read
    // _currentScrollDirection.
    m_ScrollDirection = _currentScrollDirection = direction;
    SetScrollable(_scrollable);
    const bool vertical = direction == ScrollDirectionType::Vertical;
    // The view stretches with its parent along the scroll direction and has a fixed size across
    // it. For vertical scrolling the anchors span the parent's height, so sizeDelta.y is a
    // difference from that height while sizeDelta.x is a real width.
    if (engine::RectTransform* rt = Rect()) {
        rt->anchorMin(vertical ? engine::Vector2{0, 0} : engine::Vector2{0, 1});
        rt->anchorMax(vertical ? engine::Vector2{0, 1} : engine::Vector2{1, 1});
    }
    // The content is the other way round: it stretches across the view and has its own length
    // along the scroll direction, which _SetContentContainerSize works out.
    if (engine::RectTransform* content = Content()) {
        content->anchorMin(vertical ? engine::Vector2{0, 1} : engine::Vector2{0, 0});
        content->anchorMax(vertical ? engine::Vector2{1, 1} : engine::Vector2{0, 1});
    }
    // Cells fill the cross direction first, so a vertical list completes a row before it starts
    // the next one.
    if (m_GridLayoutGroup_Content)
        m_GridLayoutGroup_Content->startAxis(vertical ? engine::GridAxis::Horizontal : engine::GridAxis::Vertical);
    _SetContentContainerSize();
}

void DImageItemScrollView::SetScrollable(bool enabled) {
    // The flag is stored even before Setup has found the scroll rect; Setup applies it later
    // through SetScrollDirection.
    _scrollable = enabled;
    if (!_scrollRect) return;
    // At most one axis is on, the one of the current direction; with scrolling disabled both are
    // off.
    _scrollRect->vertical(_currentScrollDirection == ScrollDirectionType::Vertical && _scrollable);
    _scrollRect->horizontal(_currentScrollDirection == ScrollDirectionType::Horizontal && _scrollable);
}

void DImageItemScrollView::SetGridLayout(engine::RectOffset padding, engine::Vector2 cellSize, engine::Vector2 spacing) {
    if (!m_GridLayoutGroup_Content) return;
    m_GridLayoutGroup_Content->padding(padding);
    m_GridLayoutGroup_Content->spacing(spacing);
    // Padding and spacing are already stored by now. Thumbnails depend on the cell size alone, so
    // they are refitted just when it really changes, here by more than 0.00001 in length.
    if ((m_GridLayoutGroup_Content->cellSize() - cellSize).sqrMagnitude() < 1e-10f) return;
    m_GridLayoutGroup_Content->cellSize(cellSize);
    if (!m_ThumbnailImageDisplayHandler) return;
    // The handler's box must have the new cell size before the items fit their pictures to it
    // again.
    m_ThumbnailImageDisplayHandler->m_Size = cellSize;
    for (const auto& item : m_AllItems)
        if (item) item->ResetDisplayImage(m_ThumbnailImageDisplayHandler.Get());
}

void DImageItemScrollView::SetScrollViewSpaceSize(engine::Vector2 space) {
    engine::RectTransform* rt = Rect();
    engine::RectTransform* parent = ParentRect();
    if (!rt || !parent) return;
    // space is the part of the parent left uncovered. With a 1000 x 800 parent and a space of 100
    // x 50, _scrollViewSize becomes 900 x 750. A vertical view then gets sizeDelta (900, -50): a
    // real width, and a height 50 short of the parent it stretches with.
    _scrollViewSize = parent->sizeDelta() - space;
    rt->sizeDelta(_currentScrollDirection == ScrollDirectionType::Horizontal ? engine::Vector2{-space.x, _scrollViewSize.y}
                                                                             : engine::Vector2{_scrollViewSize.x, -space.y});
}

void DImageItemScrollView::SetScrollViewSize(engine::Vector2 size) {
    // Turns the wanted size into the space around it; SetScrollViewSpaceSize subtracts that from
    // the parent again, so _scrollViewSize ends up equal to size.
    if (engine::RectTransform* parent = ParentRect()) SetScrollViewSpaceSize(parent->sizeDelta() - size);
}

void DImageItemScrollView::SetScrollViewPosition(engine::Vector2 position) {
    if (engine::RectTransform* rt = Rect()) rt->anchoredPosition(position);
}

void DImageItemScrollView::SetScrollViewPositionByAnchor(engine::TextAnchor anchor, engine::Vector2 offset) {
    engine::RectTransform* rt = Rect();
    if (!rt) return;
    if (anchor == engine::TextAnchor::UpperLeft) rt->anchoredPosition({0, 0});
    rt->anchoredPosition(rt->anchoredPosition() + offset);
}

// Shared by the Add methods. Returns null if the template, the content or the clone's Item
// component is absent, so callers check the result before they fill it.
DImageItemScrollView::Item* DImageItemScrollView::NewItem(std::function<void(Item*)> afterClick) {
    engine::RectTransform* content = Content();
    if (!m_ScrollViewItemPrefab || !content) return nullptr;
    engine::GameObject* go = engine::Instantiate(m_ScrollViewItemPrefab, content).Get();
    auto* item = go ? go->GetComponent<Item>() : nullptr;
    if (!item) return nullptr;
    go->SetActive(true);
    if (m_ThumbnailImageDisplayHandler) {
        // One handler serves the whole grid, and item textures come from the caller, so it must
        // not destroy a texture when a thumbnail is set. Its box is brought up to the present cell
        // size before the caller sets the picture.
        m_ThumbnailImageDisplayHandler->m_AutoClearTexture = false;
        if (m_GridLayoutGroup_Content) m_ThumbnailImageDisplayHandler->m_Size = m_GridLayoutGroup_Content->cellSize();
    }
    item->Setup(std::move(afterClick));
    // Listed before the refit, which counts the entries of m_AllItems.
    m_AllItems.emplace_back(item);
    _SetContentContainerSize();
    return item;
}

ImageItemPopupView* DImageItemScrollView::NewPopup() {
    if (!m_EnablePopup || !m_ImageItemPopupViewPrefab) return nullptr;
    // Without a layer of its own the pop-up becomes a sibling of the view, not a child, so it is
    // neither scrolled nor destroyed along with the view.
    engine::Transform* layer = m_PopupViewLayer ? m_PopupViewLayer.Get() : transform()->parent();
    engine::GameObject* go = engine::Instantiate(m_ImageItemPopupViewPrefab, layer).Get();
    return go ? go->GetComponent<ImageItemPopupView>() : nullptr;
}

DImageItemScrollView::Item* DImageItemScrollView::AddItem(ItemAction onClick,
                                                         std::function<void(Item*, ImageItemPopupView*)> onPopup) {
    engine::Ref<DImageItemScrollView> self(this);
    return NewItem([self, onClick = std::move(onClick), onPopup = std::move(onPopup)](Item* item) {
        // The caller's action runs first and may destroy the view, which is why self is tested
        // after it and not before.
        if (onClick) onClick(item);
        if (!self) return;
        ImageItemPopupView* popup = self->NewPopup();
        if (popup && onPopup) onPopup(item, popup);
    });
}

DImageItemScrollView::Item* DImageItemScrollView::AddImageItem(engine::Texture2D* preview, const std::string& filePath,
                                                              ItemAction onClick) {
    engine::Ref<DImageItemScrollView> self(this);
    // The full picture is loaded at the tap, not when the item is added, so the grid holds just
    // previews. The path is read from the tapped item, so a path changed in the meantime is
    // respected. An item with an empty path runs onClick and opens no pop-up.
    Item* item = NewItem([self, onClick = std::move(onClick)](Item* tapped) {
        if (onClick) onClick(tapped);
        if (!self || !self->m_EnablePopup || !self->m_ImageItemPopupViewPrefab || tapped->m_FilePath.empty()) return;
        // loadPicture may call back later, when the view could be gone, so self is tested again
        // here. The pop-up is created once the texture has arrived; a failed load therefore opens
        // nothing.
        auto deliver = [self](engine::Texture2D* texture) {
            if (!texture || !self) return;
            if (ImageItemPopupView* popup = self->NewPopup()) popup->Setup(texture);
        };
        if (loadPicture) loadPicture(tapped->m_FilePath, deliver);
        else LoadNow(tapped->m_FilePath, deliver);
    });
    if (item) item->SetLocalImage(preview, filePath, m_ThumbnailImageDisplayHandler.Get());
    return item;
}

DImageItemScrollView::Item* DImageItemScrollView::AddImageItem(engine::Sprite* sprite, ItemAction onClick) {
    engine::Ref<DImageItemScrollView> self(this);
    Item* item = NewItem([self, onClick = std::move(onClick)](Item* tapped) {
        if (onClick) onClick(tapped);
        if (!self) return;
        // Shows the sprite the item has at the moment of the tap, which may differ from the one it
        // was added with.
        if (ImageItemPopupView* popup = self->NewPopup()) popup->Setup(tapped->m_Image ? tapped->m_Image->sprite() : nullptr);
    });
    if (item) item->SetSprite(sprite, m_ThumbnailImageDisplayHandler.Get());
    return item;
}

DImageItemScrollView::Item* DImageItemScrollView::AddCloseItem(const std::string& title, std::function<void()> onClickCallback) {
    engine::Ref<DImageItemScrollView> self(this);
    Item* item = AddItem([self, onClickCallback = std::move(onClickCallback)](Item*) {
        if (onClickCallback) onClickCallback();
        if (self) self->Close();
    });
    if (item) item->SetTitle(title);
    return item;
}

engine::Button* DImageItemScrollView::SetBackgroundAsCloseButton(std::function<void()> onClickCallback,
                                                                 const std::string& onClickAudioId) {
    if (!m_Background) return nullptr;
    // The template turns this off, so without it the background would receive no clicks.
    m_Background->raycastTarget(true);
    engine::GameObject* go = m_Background->gameObject();
    auto* button = go->GetComponent<engine::Button>();
    // An existing button or sound component is reused, so repeated calls do not stack components.
    // The listener below is different: each call adds one more and the earlier ones stay.
    if (!button) button = go->AddComponent<engine::Button>();
    if (!onClickAudioId.empty()) {
        auto* cue = go->GetComponent<DButton>();
        if (!cue) cue = go->AddComponent<DButton>();
        cue->onClickAudioId = onClickAudioId;
    }
    engine::Ref<DImageItemScrollView> self(this);
    button->onClick().AddListener([self, onClickCallback = std::move(onClickCallback)] {
        // The callback runs while the view still exists; self is tested afterwards in case the
        // callback closed it.
        if (onClickCallback) onClickCallback();
        if (self) self->Close();
    });
    return button;
}

void DImageItemScrollView::RemoveItem(int index, bool deleteFile) {
    // An index out of range is ignored. A valid one is resolved to its item, and the overload
    // below does the work.
    if (index < 0 || index >= static_cast<int>(m_AllItems.size())) return;
    RemoveItem(m_AllItems[index].Get(), deleteFile);
}

void DImageItemScrollView::RemoveItem(Item* item, bool deleteFile) {
    const auto found = std::find(m_AllItems.begin(), m_AllItems.end(), engine::Ref<Item>(item));
    // Null, and items that are not in this view's list, are ignored before any file is touched.
    if (!item || found == m_AllItems.end()) return;
    std::error_code error;
    // Just regular files are deleted, so a path that names a directory is left alone. The error
    // code keeps a failed check or delete from throwing; the item is removed from the grid either
    // way.
    if (deleteFile && !item->m_FilePath.empty() && std::filesystem::is_regular_file(item->m_FilePath, error))
        std::filesystem::remove(item->m_FilePath, error);
    // Taken off the list before the refit at the end, so the content's length no longer counts it.
    m_AllItems.erase(found);
    item->Clear();
    Destroy(item->gameObject());
    _SetContentContainerSize();
}

void DImageItemScrollView::Close() { Destroy(gameObject()); }

DImageItemScrollView::Item* DImageItemScrollView::RaycastItem() {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    UIRaycast::At({pointer.x, pointer.y}, cursor, objectsHit);
    // Just the front hit counts, so whatever lies over an item blocks it. The component is looked
    // up on the hit object itself, not on its parents, so an item's child elements must not be
    // raycast targets.
    return objectsHit.empty() ? nullptr : objectsHit.front().gameObject->GetComponent<Item>();
}

void DImageItemScrollView::_SetContentContainerSize() {
    engine::RectTransform* content = Content();
    if (!content || !m_GridLayoutGroup_Content) return;
    // Clearing both offsets puts the content flush with its anchors, so the cross size read back
    // below stretches with the view and only the length is added.
    content->offsetMin({0, 0});
    content->offsetMax({0, 0});
    // At least one cell across, which keeps the division below from dividing by zero.
    const int n = std::max(1, m_NumberOfQueue);
    // A partly filled last line counts as a whole one: 7 items with 3 across make 3 lines. With
    // cells 100 high and a spacing of 10, the height is 2 * 10 + 3 * 100 = 320 plus the padding.
    const int lines = static_cast<int>(std::ceil(static_cast<float>(m_AllItems.size()) / static_cast<float>(n)));
    const engine::RectOffset p = m_GridLayoutGroup_Content->padding();
    const engine::Vector2 c = m_GridLayoutGroup_Content->cellSize(), s = m_GridLayoutGroup_Content->spacing();
    const float L = static_cast<float>(lines);
    if (_currentScrollDirection == ScrollDirectionType::Horizontal)
        content->sizeDelta({(L - 1) * s.x + c.x * L + static_cast<float>(p.left + p.right), content->sizeDelta().y});
    else
        content->sizeDelta({content->sizeDelta().x, (L - 1) * s.y + c.y * L + static_cast<float>(p.top + p.bottom)});
}

void DImageItemScrollView::Update() {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        _mouseDownPosition = pointer;
        // Null if the press did not land on an item, and then the release can't click anything.
        _PressedItem = RaycastItem();
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        // A release at or beyond the threshold is taken as a scroll drag. With the default of 50,
        // a move of 30 across and 40 up is exactly 50 long and no longer a tap.
        if (engine::Vector3::Distance(_mouseDownPosition, pointer) < m_DragThresholdDistance) {
            Item* released = RaycastItem();
            // The Ref is tested first, so a press outside the items, where both sides would be
            // null, is not taken for a match.
            if (_PressedItem && released == _PressedItem.Get()) _PressedItem->OnClick();
        }
    }
    engine::RectTransform* rt = Rect();
    if (rt && m_GridLayoutGroup_Content) {
        const float N = static_cast<float>(m_NumberOfQueue);
        const engine::RectOffset p = m_GridLayoutGroup_Content->padding();
        const engine::Vector2 c = m_GridLayoutGroup_Content->cellSize(), s = m_GridLayoutGroup_Content->spacing();
        const engine::Vector2 size = rt->sizeDelta();
        const bool unset = _scrollViewSize.x == 0 && _scrollViewSize.y == 0;
        if (_currentScrollDirection == ScrollDirectionType::Horizontal) {
            // Cross size for N cells with N - 1 gaps, plus padding and the thickness of a visible
            // bar. Two cells of 100 with a spacing of 10 give 210, or 222 with a bar 12 thick.
            float H = static_cast<float>(p.top + p.bottom) + N * c.y + s.y * (N - 1);
            if (m_ScrollBar_H && m_ScrollBar_H->gameObject()->activeSelf())
                if (auto* bar = dynamic_cast<engine::RectTransform*>(m_ScrollBar_H->transform())) H += bar->sizeDelta().y;
            // Compared as whole numbers, so fractions of a unit do not cause a new layout on every
            // frame.
            if (static_cast<int>(H) != static_cast<int>(size.y)) {
                // The scroll direction is stretched, so its size goes in as a difference from the
                // parent: a wanted width of 900 in a 1000 wide parent is -100. If no size was ever
                // set, the present value stays.
                const float width = unset || !ParentRect() ? size.x : _scrollViewSize.x - ParentRect()->sizeDelta().x;
                rt->sizeDelta({width, H});
                _SetContentContainerSize();
            }
        } else {
            float W = static_cast<float>(p.left + p.right) + N * c.x + s.x * (N - 1);
            if (m_ScrollBar_V && m_ScrollBar_V->gameObject()->activeSelf())
                if (auto* bar = dynamic_cast<engine::RectTransform*>(m_ScrollBar_V->transform())) W += bar->sizeDelta().x;
            if (static_cast<int>(W) != static_cast<int>(size.x)) {
                // The same conversion for the height, for example 750 - 800 = -50. It gives back
                // the value SetScrollViewSpaceSize wrote, so just the cross size changes here.
                const float height = unset || !ParentRect() ? size.y : _scrollViewSize.y - ParentRect()->sizeDelta().y;
                rt->sizeDelta({W, height});
                _SetContentContainerSize();
            }
        }
    }
    // SetScrollable switches on one axis or none, so the expression follows _scrollable, and the
    // component is written just when its state differs.
    if (_scrollRect && _scrollRect->enabled() != _scrollable)
        _scrollRect->enabled(_scrollRect->vertical() || _scrollRect->horizontal());
}

namespace {

using TemplateParts::Child;

// Anchors at the parent's opposite corners with no size difference make the rectangle as large as
// its parent and keep it so.
void Fill(engine::RectTransform* rt) {
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    rt->sizeDelta({0, 0});
}

constexpr const char* kItemPath = "Prefabs/Lenscore_DScrollView_ImageItem_Prefab/Item";
constexpr const char* kPopupPath = "Prefabs/Lenscore_DScrollView_ImageItem_Prefab/Popup";

}  // namespace

// Registers builders for the item, the pop-up and the view under their resource paths. The view's
// builder loads the other two by path, so those are registered first. It has to run before Create
// can find the view.
void DImageItemScrollView::RegisterTemplate() {
    engine::Resources::Register(kItemPath, [] {
        auto root = engine::New<engine::GameObject>("ImageItem", std::make_unique<engine::RectTransform>());
        auto* rt = static_cast<engine::RectTransform*>(root->transform());
        rt->anchorMin({0, 1});
        rt->anchorMax({0, 1});
        rt->pivot({0, 1});
        auto* item = root->AddComponent<Item>();
        // The background is the item's one raycast target. The image, raw image, title and message
        // all switch theirs off, so a hit lands on the root, where RaycastItem looks for the Item
        // component.
        item->m_Background = root->AddComponent<engine::Image>();
        item->m_Background->color({0.95f, 0.95f, 0.95f, 1});
        item->m_OnClickAudioId = "di";
        item->m_RectMask2D = root->AddComponent<engine::RectMask2D>();
        engine::RectTransform* image = Child(rt, "Image");
        Fill(image);
        item->m_Image = image->gameObject()->AddComponent<engine::Image>();
        item->m_Image->raycastTarget(false);
        engine::RectTransform* raw = Child(rt, "RawImage");
        Fill(raw);
        item->m_RawImage = raw->gameObject()->AddComponent<engine::RawImage>();
        item->m_RawImage->raycastTarget(false);
        engine::RectTransform* title = Child(rt, "Title");
        Fill(title);
        item->m_Title = title->gameObject()->AddComponent<engine::Text>();
        item->m_Title->fontSize(28);
        item->m_Title->color({0.1f, 0.1f, 0.1f, 1});
        item->m_Title->alignment(engine::TextAnchor::MiddleCenter);
        item->m_Title->raycastTarget(false);
        engine::RectTransform* message = Child(rt, "Message");
        Fill(message);
        auto* messageText = message->gameObject()->AddComponent<engine::Text>();
        messageText->fontSize(18);
        messageText->alignment(engine::TextAnchor::LowerCenter);
        messageText->raycastTarget(false);
        item->m_Messages.emplace_back(messageText);
        return root;
    });
    engine::Resources::Register(kPopupPath, [] {
        auto root = engine::New<engine::GameObject>("ImageItemPopupView", std::make_unique<engine::RectTransform>());
        Fill(static_cast<engine::RectTransform*>(root->transform()));
        // The dimming image sits on the root, on the same object as the button, so the whole
        // filled area belongs to the button; the pictures above it take no hits.
        root->AddComponent<engine::Image>()->color({0, 0, 0, 0.7f});
        auto* popup = root->AddComponent<ImageItemPopupView>();
        popup->m_Button = root->AddComponent<engine::Button>();
        popup->m_ImageDisplayHandler = root->AddComponent<DImageDisplayHandler>();
        popup->m_ImageDisplayHandler->m_BoundingTarget = DImageDisplayHandler::BoundingTarget::Screen;
        popup->m_ImageDisplayHandler->m_BoundingType = DImageDisplayHandler::BoundingType::WidthAndHeight;
        // Leaves a margin around the fitted picture: an element fitted to a height of 1080 shows
        // at 972.
        popup->m_ImageDisplayHandler->m_ScaleFactor = 0.9f;
        popup->m_Image = Child(root->transform(), "Image")->gameObject()->AddComponent<engine::Image>();
        popup->m_Image->raycastTarget(false);
        popup->m_RawImage = Child(root->transform(), "RawImage")->gameObject()->AddComponent<engine::RawImage>();
        popup->m_RawImage->raycastTarget(false);
        return root;
    });
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::Lenscore_DScrollView_ImageItem_Prefab), [] {
        auto root = engine::New<engine::GameObject>("Lenscore_DScrollView_ImageItem_Prefab",
                                                    std::make_unique<engine::RectTransform>());
        auto* view = root->AddComponent<DImageItemScrollView>();
        view->m_Background = root->AddComponent<engine::Image>();
        view->m_Background->color({0.2f, 0.2f, 0.2f, 0.85f});
        view->m_Background->raycastTarget(false);
        auto* scroll = root->AddComponent<engine::ScrollRect>();
        view->m_ThumbnailImageDisplayHandler = root->AddComponent<DImageDisplayHandler>();
        view->m_ThumbnailImageDisplayHandler->m_BoundingType = DImageDisplayHandler::BoundingType::WidthAndHeight;
        engine::RectTransform* content = Child(root->transform(), "Content");
        // With the pivot at the top left, a larger size extends the content down and to the right,
        // and the first line stays in place.
        content->pivot({0, 1});
        auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize({300, 100});
        grid->spacing({10, 10});
        view->m_GridLayoutGroup_Content = grid;
        scroll->content(content);
        scroll->movementType(engine::ScrollRect::MovementType::Clamped);
        for (auto* bar : {&view->m_ScrollBar_V, &view->m_ScrollBar_H}) {
            engine::RectTransform* rt = Child(root->transform(), bar == &view->m_ScrollBar_V ? "ScrollbarV" : "ScrollbarH",
                                              {12, 12});
            *bar = rt->gameObject()->AddComponent<engine::Scrollbar>();
            // Both bars start hidden, and Update adds a bar's thickness to the cross size just
            // while the bar is active.
            rt->gameObject()->SetActive(false);
        }
        view->m_ScrollViewItemPrefab = engine::Resources::Load(kItemPath);
        view->m_ImageItemPopupViewPrefab = engine::Resources::Load(kPopupPath);
        return root;
    });
}
