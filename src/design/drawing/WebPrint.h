#pragma once

#include "engine/core/Behaviour.h"

namespace Nimbo::Vellic::Logic {

// Printing the drawing exists only in the kit's web build; here it says so and never blocks input.
class WebPrint : public engine::Behaviour {
public:
    static inline bool isRunning = false;
    static void PrintScreen();

protected:
    void Start() override { isRunning = false; }
};

}  // namespace Nimbo::Vellic::Logic
