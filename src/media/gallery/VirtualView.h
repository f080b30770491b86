#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class FileBrowser_UI;

// The gallery's recycled list: only the rows that fit the scroll area plus two of margin exist;
// scrolling refills the rows that leave one edge with the data entering at the other, and makes
// or destroys nothing. Main thread only.
class VirtualView : public engine::Behaviour {
public:
    using RowFill = std::function<void(engine::GameObject* row, int index)>;
    static constexpr int invokesFrameDelay = 1;

    struct LiveRow {
        engine::Ref<engine::GameObject> row;
        int index = 0;
    };

    // Set in the template.
    engine::Ref<engine::RectTransform> itemContainerT;
    const engine::Template* _tTemplate = nullptr;
    float _fHeight = 150;
    float _fSpacing = 10;
    engine::Ref<engine::ScrollRect> _tScrollRect;
    engine::Ref<FileBrowser_UI> _tUI;

    // Raised once for every row object made, so the template can connect its events.
    engine::Event<engine::GameObject*> onRowCreated;

    // Runtime.
    RowFill _tCallback;
    std::vector<LiveRow> _tView;
    int _iTotalLength = 0;
    int _iStartSiblingIndex = 0;
    int invokesCountdown = -1;
    bool needRefresh = false;

    // Rebuilds the rows at the end of this frame, after the rows destroyed in it are gone.
    void CreateView(int iTotalListLength, RowFill callback);
    void ClearView();
    void UpdateView(engine::Vector2 scrollValue);
    void UpdateLook();
    void SetDeleteButton(bool enableDeleteOption);

    // How many rows the scroll area holds plus two of margin, limited by the data or not.
    int LiveRowCount(bool limitByTotal = true) const;
    // The vertical anchored position of the row showing data index i.
    float PositionOf(int index) const;
    float ContentHeight() const;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine BuildAtEndOfFrame();
    engine::GameObject* MakeRow(int index);
    void Place(const LiveRow& live) const;
    void Fill(LiveRow& live, int index);
    float ViewportHeight() const;
    float RowY(const LiveRow& live) const;
    float ContentY() const;

    engine::RoutineHandle _build;
};
