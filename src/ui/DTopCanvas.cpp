/*
 * Resolves the shared top canvas and exposes its rectangle as plain numbers. Instance() searches
 * the scenes only when the stored reference is empty, and Awake fills that reference and any
 * unassigned component fields.
 */
#include "ui/DTopCanvas.h"

#include "engine/core/GameObject.h"

DTopCanvas* DTopCanvas::Instance() {
    if (DTopCanvas* stored = _instance.Get()) return stored;
    _instance = engine::GameObject::FindObjectOfType<DTopCanvas>();
    return _instance.Get();
}

void DTopCanvas::Awake() {
    // The first canvas to wake keeps the role while it lives; a later one does not replace it.
    if (!_instance) _instance = this;
    if (!topCanvas) topCanvas = GetComponent<engine::Canvas>();
    if (!rectTransform) rectTransform = dynamic_cast<engine::RectTransform*>(transform());
}

// Any top canvas going away clears the stored one; the next query looks the screen up again.
void DTopCanvas::OnDestroy() { _instance.Reset(); }

// Without a rectangle the scale reads 1, so dividing by it changes nothing, while size and
// position read 0.
float DTopCanvas::ScaleX() const { return rectTransform ? rectTransform->localScale().x : 1.0f; }
float DTopCanvas::ScaleY() const { return rectTransform ? rectTransform->localScale().y : 1.0f; }
float DTopCanvas::SizeDeltaX() const { return rectTransform ? rectTransform->sizeDelta().x : 0.0f; }
float DTopCanvas::SizeDeltaY() const { return rectTransform ? rectTransform->sizeDelta().y : 0.0f; }
float DTopCanvas::X() const { return rectTransform ? rectTransform->anchoredPosition().x : 0.0f; }
float DTopCanvas::Y() const { return rectTransform ? rectTransform->anchoredPosition().y : 0.0f; }
