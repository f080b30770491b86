/*
 * Steps a pointer through a list of applied drawing actions and turns each step into a visible
 * change. Objects are hidden or shown, while a part's colour is worked out from the nearest
 * earlier element for the same part. Elements up to the pointer are applied and those after it are
 * undone, and every method that changes the pool or moves the pointer keeps to this. Each such
 * change ends in CheckUnDoRedoButtonsStatus, so the buttons match the new position.
 */
#include "design/drawing/History.h"

#include <algorithm>

#include "design/drawing/ShapePart.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace Nimbo::Vellic::Logic {

namespace {

engine::Button* ButtonOn(const char* objectName) {
    engine::GameObject* go = engine::GameObject::Find(objectName);
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void History::AddToPool(const Element& element) {
    if (!gameObject()) return;
    // With five elements and the pointer at 2, the elements at 4 and 3 go and the new one lands at
    // index 3. Only Object elements are destroyed; a Color element refers to a part that belongs
    // to the page.
    while (static_cast<int>(pool.size()) - 1 > pointer) {
        Element& undone = pool.back();
        if (undone.type == Element::EType::Object && undone.transform) Destroy(undone.transform->gameObject());
        pool.pop_back();
    }
    // Taken before the push, when the size equals the index the new element will get.
    pointer = static_cast<int>(pool.size());
    pool.push_back(element);
    CheckUnDoRedoButtonsStatus();
}

void History::UnDo() {
    if (pointer < 0) return;
    const Element& element = pool[static_cast<std::size_t>(pointer)];
    engine::Transform* target = element.transform.Get();
    if (target && element.type == Element::EType::Color) {
        auto* part = target->gameObject()->GetComponent<ShapePart>();
        // After a red and then a blue fill of one part, the first undo finds the red element and
        // restores its colour and order. The second finds none and falls back to white and the
        // part's initial order.
        if (const Element* previous = getPreviousElementOf(element, pointer - 1)) {
            if (part) part->targetColor = previous->color;
            SetSortingOrder(target, previous->sortingOrder);
        } else if (part) {
            part->targetColor = engine::Color::white();
            SetSortingOrder(target, part->initialSortingOrder);
        }
    } else if (target) {
        // The object is only hidden, so Redo can show it again.
        if (target->gameObject()->activeSelf()) target->gameObject()->SetActive(false);
        SetSortingOrder(target, element.sortingOrder);
    }
    --pointer;
    CheckUnDoRedoButtonsStatus();
}

void History::Redo() {
    // Nothing is undone when the pointer is on the last element: with three elements and the
    // pointer at 2, 3 >= 3 returns.
    if (pointer + 1 >= static_cast<int>(pool.size())) return;
    ++pointer;
    const Element& element = pool[static_cast<std::size_t>(pointer)];
    if (engine::Transform* target = element.transform.Get()) {
        if (element.type == Element::EType::Color) {
            if (auto* part = target->gameObject()->GetComponent<ShapePart>()) part->targetColor = element.color;
        } else {
            // Toggles rather than sets: an object hidden by UnDo becomes active, but one that was
            // already active would be hidden.
            target->gameObject()->SetActive(!target->gameObject()->activeSelf());
        }
        SetSortingOrder(target, element.sortingOrder);
    }
    CheckUnDoRedoButtonsStatus();
}

// Takes the element out without touching its object; the caller destroys that itself.
void History::RemoveLastElement() {
    if (pool.empty()) return;
    pool.pop_back();
    // Normally the dropped element is the one just applied; an undone one leaves the pointer where
    // it is, which must never fall below -1.
    pointer = std::min(pointer, static_cast<int>(pool.size()) - 1);
    CheckUnDoRedoButtonsStatus();
}

void History::CleanPool() {
    pool.clear();
    pointer = -1;
    CheckUnDoRedoButtonsStatus();
}

// The start is clamped to the pool's end, and a start of -1 gives null without a look. The result
// points into the pool and is valid only until the pool changes.
const History::Element* History::getPreviousElementOf(const Element& element, int startIndex) const {
    for (int i = std::min(startIndex, static_cast<int>(pool.size()) - 1); i >= 0; --i) {
        const Element& candidate = pool[static_cast<std::size_t>(i)];
        if (candidate.type == element.type && candidate.transform == element.transform) return &candidate;
    }
    return nullptr;
}

void History::SetSortingOrder(engine::Transform* transform, int sortingOrder) {
    if (!transform) return;
    if (auto* sprite = transform->gameObject()->GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder(sortingOrder);
    else if (auto* line = transform->gameObject()->GetComponent<engine::LineRenderer>()) line->sortingOrder(sortingOrder);
}

void History::EnableButton(engine::Button* button) {
    if (button) button->interactable(true);
}

void History::DisableButton(engine::Button* button) {
    if (button) button->interactable(false);
}

// Looks the buttons up by name when a reference is empty. With three elements, a pointer of -1
// allows only redo, 0 or 1 allows both, and 2 allows only undo.
void History::CheckUnDoRedoButtonsStatus() {
    if (!undoBtn) undoBtn = ButtonOn("UndoButton");
    if (!redoBtn) redoBtn = ButtonOn("RedoButton");
    if (!undoBtn || !redoBtn) {
        engine::Debug::LogError("Undefined Undo/Redo references");
        return;
    }
    if (pool.empty()) {
        DisableButton(undoBtn.Get());
        DisableButton(redoBtn.Get());
    } else if (pointer == static_cast<int>(pool.size()) - 1) {
        EnableButton(undoBtn.Get());
        DisableButton(redoBtn.Get());
    } else {
        if (pointer == -1) DisableButton(undoBtn.Get());
        else EnableButton(undoBtn.Get());
        EnableButton(redoBtn.Get());
    }
}

}  // namespace Nimbo::Vellic::Logic
