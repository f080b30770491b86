/*
 * Gives filters a start that runs once, immediate removal, and access to the five parameter slots
 * by number, so shared code can loop over slots instead of naming each field.
 */
#include "camera/filters/CameraFilterBase.h"

void CameraFilterBase::RemoveEffect() { engine::Object::DestroyImmediate(this); }

float CameraFilterBase::SlotValue(int slot) const {
    switch (slot) {
        case 1: return value1;
        case 2: return value2;
        case 3: return value3;
        case 4: return value4;
        case 5: return value5;
        default: return 0;
    }
}

bool CameraFilterBase::SlotEnabled(int slot) const {
    switch (slot) {
        case 1: return enable1;
        case 2: return enable2;
        case 3: return enable3;
        case 4: return enable4;
        case 5: return enable5;
        default: return false;
    }
}

void CameraFilterBase::EnsureStarted() {
    if (m_FilterStarted) return;
    // Set before the call, so a StartFilter that leads back here does not start the filter twice.
    m_FilterStarted = true;
    StartFilter();
}
