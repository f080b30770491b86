#pragma once

#include "engine/core/GameObject.h"

// The hover list of the camera screen's touch router, as the toolkit sees it: DUIOnHover objects
// register here, and the router (app layer) implements it and installs itself while it lives.
class UIHoverRegistry {
public:
    virtual ~UIHoverRegistry() = default;
    // Registering an object twice has no effect.
    virtual void AddOnHoverObject(engine::GameObject* target) = 0;
    virtual void RemoveOnHoverObject(engine::GameObject* target) = 0;

    // The router of the loaded camera screen, or null.
    static UIHoverRegistry* Instance() { return s_Instance; }
    static void Instance(UIHoverRegistry* registry) { s_Instance = registry; }

private:
    static inline UIHoverRegistry* s_Instance = nullptr;
};
