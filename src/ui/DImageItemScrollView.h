#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/text/TextTypes.h"
#include "ui/DImageDisplayHandler.h"
#include "ui/DScrollViewImageItem.h"
#include "ui/ImageItemPopupView.h"

// A scrolling grid of items cloned from one item template. It tells taps from scroll drags
// itself, keeps its cross size in step with the cells across, can make its background a close
// button, end with a close item, and open an enlarged pop-up of an item.
class DImageItemScrollView : public engine::Behaviour {
public:
    enum class ScrollDirectionType { Vertical = 0, Horizontal = 1 };
    using Item = DScrollViewImageItem;
    using ItemAction = std::function<void(Item*)>;

    engine::Ref<engine::Image> m_Background;
    engine::Ref<DImageDisplayHandler> m_ThumbnailImageDisplayHandler;
    const engine::Template* m_ScrollViewItemPrefab = nullptr;
    std::vector<engine::Ref<Item>> m_AllItems;
    bool m_EnablePopup = true;
    const engine::Template* m_ImageItemPopupViewPrefab = nullptr;
    engine::Ref<engine::Transform> m_PopupViewLayer;
    engine::Ref<engine::GridLayoutGroup> m_GridLayoutGroup_Content;
    engine::Ref<engine::Scrollbar> m_ScrollBar_V, m_ScrollBar_H;
    ScrollDirectionType m_ScrollDirection = ScrollDirectionType::Vertical;
    ScrollDirectionType _currentScrollDirection = ScrollDirectionType::Vertical;
    int m_NumberOfQueue = 1;
    float m_DragThresholdDistance = 50;
    engine::Vector2 _scrollViewSize;
    bool _scrollable = true;

    // Full-size pictures for pop-ups: (path, callback with the texture or null). The picture
    // loaders install theirs; by default the file is read and decoded at once.
    static inline std::function<void(const std::string&, std::function<void(engine::Texture2D*)>)> loadPicture;

    static DImageItemScrollView* Create(engine::Transform* parent);
    void Setup(ScrollDirectionType scrollDirectionType, int numberOfQueue);
    void SetScrollDirection(ScrollDirectionType direction);
    void SetScrollable(bool enabled);
    void SetGridLayout(engine::RectOffset padding, engine::Vector2 cellSize, engine::Vector2 spacing);
    void SetScrollViewSpaceSize(engine::Vector2 space);
    void SetScrollViewSize(engine::Vector2 size);
    void SetScrollViewPosition(engine::Vector2 position);
    void SetScrollViewPositionByAnchor(engine::TextAnchor anchor, engine::Vector2 offset = {0, 0});
    Item* AddItem(ItemAction onClick, std::function<void(Item*, ImageItemPopupView*)> onPopup = {});
    Item* AddImageItem(engine::Texture2D* preview, const std::string& filePath, ItemAction onClick);
    Item* AddImageItem(engine::Sprite* sprite, ItemAction onClick);
    Item* AddCloseItem(const std::string& title, std::function<void()> onClickCallback = {});
    engine::Button* SetBackgroundAsCloseButton(std::function<void()> onClickCallback = {}, const std::string& onClickAudioId = "");
    void RemoveItem(int index, bool deleteFile = false);
    void RemoveItem(Item* item, bool deleteFile = false);
    void Close();
    Item* RaycastItem();

    static void RegisterTemplate();

protected:
    void Update() override;

private:
    Item* NewItem(std::function<void(Item*)> afterClick);
    ImageItemPopupView* NewPopup();
    void _SetContentContainerSize();
    engine::RectTransform* Rect() const;
    engine::RectTransform* ParentRect() const;
    engine::RectTransform* Content() const;

    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::PointerEventData cursor;
    std::vector<engine::RaycastResult> objectsHit;
    engine::Ref<Item> _PressedItem;
    engine::Vector3 _mouseDownPosition;
};
