#pragma once

#include "engine/Object.h"

namespace Nimbo::Vellic::Logic {

// The first instance of a kit component that lives across screens: kept in `kept`, its object no
// longer dies with its screen. True when `self` is (now) that instance; false for a later one,
// which is left to give way.
template <class T>
bool KeepFirstInstance(engine::Ref<T>& kept, T* self) {
    if (kept && kept.Get() != self) return false;
    kept = self;
    engine::Object::DontDestroyOnLoad(self);
    return true;
}

}  // namespace Nimbo::Vellic::Logic
