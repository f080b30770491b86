/*
 * Gives input tests a clean start and a clock they step by hand. Tests queue events or scripts and
 * then run frames, which pass the time to InputSystem::Update.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"

// Frames of input at 60 per second on a fresh input state, 96 dpi (a move threshold of 9.4 px).
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InputSystem::Reset();
        engine::Screen::Reset();
        engine::Gestures::ClearListeners();
        // Puts back the default settings, so thresholds changed by one test don't reach the next.
        engine::Gestures::Config() = {};
    }
    void TearDown() override {
        engine::Gestures::ClearListeners();
        engine::InputSystem::Reset();
    }
    void Frame() {
        time += 1.0 / 60.0;
        engine::InputSystem::Update(time);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void RunScript() {
        while (engine::InputScript::PendingFrames() > 0) Frame();
        // Runs one frame beyond the script, so the state moves on past its last event.
        Frame();
    }
    double time = 100;
};
