#pragma once

#include "ui/SelfAnimation.h"

// A SelfAnimation that plays from the start each time its object is shown, instead of resuming;
// hiding the object leaves a play in progress running.
class DSelfAnimation : public SelfAnimation {
protected:
    void OnEnable() override;
    void OnDisable() override;
};
