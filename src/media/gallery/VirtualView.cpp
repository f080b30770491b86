/*
 * Shows a long list with a small set of row objects that move as the user scrolls. CreateView
 * schedules a build at the end of the frame, which clears the old rows and makes new ones; after
 * that UpdateView moves rows between the two ends of _tView and refills them. _tView stays ordered
 * by data index without gaps, and the recycling reads the next index from its ends. Positions
 * count in slots, with the active header children of the content taking the first
 * _iStartSiblingIndex ones. Builds and scrolls also arm a countdown, after which Update asks the
 * rows for their thumbnails.
 */
#include "media/gallery/VirtualView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"
#include "media/gallery/FileBrowser_Button.h"
#include "media/gallery/FileBrowser_UI.h"

namespace {

engine::RectTransform* RectOf(engine::GameObject* object) {
    return object ? dynamic_cast<engine::RectTransform*>(object->transform()) : nullptr;
}

}  // namespace

void VirtualView::Awake() {
    engine::Ref<VirtualView> self(this);
    if (_tScrollRect) _tScrollRect->onValueChanged().AddListener([self](engine::Vector2 value) {
        if (self) self->UpdateView(value);
    });
    if (_tUI && _tUI->m_DTogEnableDelete) _tUI->m_DTogEnableDelete->SetOnValueChangedAction([self](DToggle* toggle) {
        if (self) self->SetDeleteButton(toggle && toggle->IsOn());
    });
}

// Falls back to the scroll area's own rectangle when no separate viewport is set.
float VirtualView::ViewportHeight() const {
    if (!_tScrollRect) return 0;
    engine::RectTransform* viewport = _tScrollRect->viewport();
    if (!viewport) viewport = RectOf(_tScrollRect->gameObject());
    return viewport ? viewport->rect().height : 0;
}

float VirtualView::ContentY() const {
    engine::RectTransform* content = _tScrollRect ? _tScrollRect->content() : nullptr;
    return content ? content->anchoredPosition().y : 0;
}

// With height 150, spacing 10 and an area of 800, (800 + 300) / 160 is 6.875, so 6 + 1 = 7 rows.
int VirtualView::LiveRowCount(bool limitByTotal) const {
    const float area = _tScrollRect ? RectOf(_tScrollRect->gameObject())->rect().height : 0;
    int count = static_cast<int>(std::floor((area + 2 * _fHeight) / (_fHeight + _fSpacing))) + 1;
    if (limitByTotal) count = std::min(count, _iTotalLength);
    return std::max(count, 0);
}

// Slots run downwards, so positions are negative: with one header child, index 2 lies at -(10 +
// 160 * 3) = -490.
float VirtualView::PositionOf(int index) const {
    return -(_fSpacing + (_fSpacing + _fHeight) * static_cast<float>(_iStartSiblingIndex + index));
}

// Header slots count too: 20 items and one header give 10 + 160 * 21 = 3370, with a gap at both
// ends.
float VirtualView::ContentHeight() const {
    return _fSpacing + (_fSpacing + _fHeight) * static_cast<float>(_iTotalLength + _iStartSiblingIndex);
}

void VirtualView::Place(const LiveRow& live) const {
    if (engine::RectTransform* rt = RectOf(live.row.Get())) {
        engine::Vector2 at = rt->anchoredPosition();
        rt->anchoredPosition({at.x, PositionOf(live.index)});
    }
}

float VirtualView::RowY(const LiveRow& live) const {
    engine::RectTransform* rt = RectOf(live.row.Get());
    return rt ? rt->anchoredPosition().y : 0;
}

void VirtualView::Fill(LiveRow& live, int index) {
    live.index = index;
    if (_tCallback && live.row) _tCallback(live.row.Get(), index);
}

// Appends at the back of _tView, so the index must follow that of the last live row.
engine::GameObject* VirtualView::MakeRow(int index) {
    engine::Ref<engine::GameObject> row = engine::Instantiate(_tTemplate, itemContainerT.Get(), false);
    if (!row) return nullptr;
    row->SetActive(true);
    if (engine::RectTransform* rt = RectOf(row.Get())) rt->sizeDelta({rt->sizeDelta().x, _fHeight});
    // Raised before the first fill, so listeners are connected by the time the row gets its data.
    onRowCreated.Invoke(row.Get());
    LiveRow live{row, index};
    Fill(live, index);
    Place(live);
    _tView.push_back(live);
    if (auto* button = row->GetComponent<FileBrowser_Button>()) button->InitFlags();
    return row.Get();
}

void VirtualView::CreateView(int iTotalListLength, RowFill callback) {
    // Several calls within a frame end in one build, with the last call's data. The callback and
    // total change at once, while the old rows stay until the build.
    StopRoutine(_build);
    _tCallback = std::move(callback);
    _iTotalLength = iTotalListLength;
    _build = StartRoutine(BuildAtEndOfFrame());
}

engine::Routine VirtualView::BuildAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    // Must come before the rows are made: it recounts the header children, on which every row
    // position and the content height depend.
    ClearView();
    const int count = LiveRowCount();
    for (int i = 0; i < count; ++i) MakeRow(i);
    invokesCountdown = invokesFrameDelay;
    if (_tScrollRect && _tScrollRect->content()) {
        engine::RectTransform* content = _tScrollRect->content();
        content->sizeDelta({content->sizeDelta().x, ContentHeight()});
    }
}

void VirtualView::ClearView() {
    for (LiveRow& live : _tView) {
        if (!live.row) continue;
        if (auto* button = live.row->GetComponent<FileBrowser_Button>()) button->Clear();
        // Out of the content at once, so the children counted below are the header ones only.
        live.row->SetActive(false);
        live.row->transform()->SetParent(nullptr, false);
        engine::Object::Destroy(live.row.Get());
    }
    _tView.clear();
    // Counted afresh at each clearing, since header children may have been switched on or off;
    // inactive ones take no slot.
    _iStartSiblingIndex = 0;
    if (_tScrollRect && _tScrollRect->content()) {
        engine::Transform* content = _tScrollRect->content();
        for (int i = 0; i < content->childCount(); ++i)
            if (content->GetChild(i)->gameObject()->activeSelf()) ++_iStartSiblingIndex;
        if (engine::Scrollbar* bar = _tScrollRect->verticalScrollbar()) bar->value(1);
        else _tScrollRect->verticalNormalizedPosition(1);
    }
}

// Reads the content position itself and takes nothing from the scroll value.
void VirtualView::UpdateView(engine::Vector2) {
    if (_tView.empty()) return;
    invokesCountdown = invokesFrameDelay;
    const float content = ContentY();
    const float viewport = ViewportHeight();
    // Rows fell below the area: take the last one to the top.
    while (RowY(_tView.back()) + content < -viewport - _fHeight) {
        // With a viewport of 600 and rows of 150, a last row at -970 and content at 200 give -770,
        // below -750, so it moves. Index 0 ends the loop, as nothing comes before it.
        const int i = _tView.front().index - 1;
        if (i < 0) break;
        LiveRow live = _tView.back();
        _tView.pop_back();
        Fill(live, i);
        Place(live);
        // Puts the row right behind the header children, so the sibling order follows the data
        // order.
        live.row->transform()->SetSiblingIndex(_iStartSiblingIndex);
        _tView.insert(_tView.begin(), live);
    }
    // Rows rose above the area: take the first one to the bottom.
    while (RowY(_tView.front()) + content > _fHeight) {
        // A first row at -10 passes the limit of 150 once the content is beyond 160. The end of
        // the data stops the loop, leaving the remaining rows where they are.
        const int i = _tView.back().index + 1;
        if (i >= _iTotalLength) break;
        LiveRow live = _tView.front();
        _tView.erase(_tView.begin());
        Fill(live, i);
        Place(live);
        live.row->transform()->SetAsLastSibling();
        _tView.push_back(live);
    }
    if (needRefresh) {
        // Cleared before the call, so an UpdateView raised from within Refresh does not start
        // another one.
        needRefresh = false;
        if (_tUI) _tUI->Refresh(true);
    }
}

void VirtualView::Update() {
    // The countdown stands still while the browser animates in or out. With a delay of 1 the next
    // free Update brings it to 0 and asks for thumbnails; -1 then keeps it idle until a build or
    // scroll arms it again.
    if (invokesCountdown <= 0 || FileBrowser_UI::OnInOutAnimating) return;
    if (--invokesCountdown > 0) return;
    invokesCountdown = -1;
    // A thumbnail answer may refill rows; walk a copy.
    const std::vector<LiveRow> rows = _tView;
    for (const LiveRow& live : rows)
        if (live.row)
            if (auto* button = live.row->GetComponent<FileBrowser_Button>()) button->GenThumnailInvoke();
}

// Fits the live rows to the current height, spacing and area without a rebuild. Rows are dropped
// or added at the back only, so the first visible index stays the same.
void VirtualView::UpdateLook() {
    const int count = LiveRowCount(false);
    while (static_cast<int>(_tView.size()) > count) {
        if (_tView.back().row) engine::Object::Destroy(_tView.back().row.Get());
        _tView.pop_back();
    }
    while (static_cast<int>(_tView.size()) < count) {
        const int next = _tView.empty() ? 0 : _tView.back().index + 1;
        // The count here is not limited by the data, so this check is what ends the growth at the
        // last item.
        if (next >= _iTotalLength) break;
        MakeRow(next);
    }
    engine::RectTransform* content = _tScrollRect ? _tScrollRect->content() : nullptr;
    if (!content) return;
    for (int i = 0; i < content->childCount(); ++i)
        if (engine::RectTransform* child = RectOf(content->GetChild(i)->gameObject()))
            child->sizeDelta({child->sizeDelta().x, _fHeight});
    // Only the height is replaced; the width stays as laid out.
    content->sizeDelta({content->sizeDelta().x, ContentHeight()});
    for (const LiveRow& live : _tView) Place(live);
    int header = 0;
    for (int i = 0; i < content->childCount(); ++i) {
        engine::GameObject* child = content->GetChild(i)->gameObject();
        // Live rows were placed above by their data index. What remains are the header children,
        // stacked from slot 0: the first at -10, the second at -170 with the default sizes.
        if (!child->activeSelf() || child->GetComponent<FileBrowser_Button>()) continue;
        if (engine::RectTransform* rt = RectOf(child)) {
            rt->anchoredPosition({rt->anchoredPosition().x, -(_fSpacing + (_fSpacing + _fHeight) * header)});
        }
        ++header;
    }
}

// Asks the buttons to check their own visibility instead of handing them the new state.
void VirtualView::SetDeleteButton(bool) {
    for (const LiveRow& live : _tView)
        if (live.row)
            if (auto* button = live.row->GetComponent<FileBrowser_Button>()) button->CheckToSetVisible();
}
