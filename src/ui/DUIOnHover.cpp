#include "ui/DUIOnHover.h"

#include "ui/UIHoverRegistry.h"

void DUIOnHover::OnEnable() {
    if (UIHoverRegistry* router = UIHoverRegistry::Instance()) router->AddOnHoverObject(gameObject());
}

// The router may have come up after this object was enabled.
void DUIOnHover::Start() { OnEnable(); }

void DUIOnHover::OnDisable() {
    if (UIHoverRegistry* router = UIHoverRegistry::Instance()) router->RemoveOnHoverObject(gameObject());
}
