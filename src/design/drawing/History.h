#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"

namespace Nimbo::Vellic::Logic {

// The undo and redo pool of one drawing page: one element per stroke, stamp or fill, in the order
// they were made, and the index of the last one applied (-1: none). Undone strokes and stamps are
// hidden; a new element discards every undone one (destroying undone strokes and stamps). There is
// no size limit. The undo and redo buttons follow the pool; without them every refresh logs
// "Undefined Undo/Redo references" and the pool keeps working.
class History : public engine::Behaviour {
public:
    struct Element {
        enum class EType { Object = 0, Color = 1 };
        EType type = EType::Object;
        engine::Ref<engine::Transform> transform;
        engine::Color color;
        int sortingOrder = 0;
    };

    int pointer = -1;
    std::vector<Element> pool;
    engine::Ref<engine::Button> undoBtn;
    engine::Ref<engine::Button> redoBtn;

    void AddToPool(const Element& element);
    void UnDo();
    void Redo();
    void RemoveLastElement();
    void CleanPool();
    // The pool's last element, not the one at the pointer; null when empty.
    const Element* GetLastElement() const { return pool.empty() ? nullptr : &pool.back(); }
    int GetPoolSize() const { return static_cast<int>(pool.size()); }
    int GetPointer() const { return pointer; }
    void CheckUnDoRedoButtonsStatus();
    // The nearest element before startIndex (inclusive) of the same type and transform.
    const Element* getPreviousElementOf(const Element& element, int startIndex) const;
    // On the sprite renderer, else the line renderer; nothing without either.
    static void SetSortingOrder(engine::Transform* transform, int sortingOrder);
    static void EnableButton(engine::Button* button);
    static void DisableButton(engine::Button* button);
};

}  // namespace Nimbo::Vellic::Logic
