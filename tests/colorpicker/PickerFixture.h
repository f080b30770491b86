/*
 * Gives each picker test a known starting state and the helpers to open a panel, touch it and
 * compare colours. Setup points the app's data at a private folder, resets input and the static
 * picker state and registers the templates, which has to happen before a panel is created by name.
 * Gestures are only queued by the input script, so frames have to be run before their effect can
 * be checked.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "colorpicker/TintPicker.h"
#include "colorpicker/TintPickerTemplates.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/host/TestHost.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenCompositor.h"
#include "ui/DDraggableUI.h"

// A phone-sized screen, a private data folder (settings store, samples) and the picker templates.
class PickerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, which keeps differently named tests out of
        // each other's settings. The folder is deleted first because an aborted run leaves its
        // files behind.
        m_Data = std::filesystem::temp_directory_path() /
                 ("lumora-picker-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_Data);
        engine::Application::OverridePersistentDataPath(m_Data);
        engine::Screen::SetResolution(540, 960);
        engine::InputSystem::Reset();
        engine::InputScript::Clear();
        // These two are static and outlive a test's panels, so without the reset a test would
        // start with the active picker or drag of the one before.
        TintPicker::currentActivePicker = {};
        DDraggableUI::draggingGlobal = false;
        TintPickerTemplates::Register();
    }
    void TearDown() override {
        engine::InputScript::Clear();
        engine::InputSystem::Reset();
        engine::Screen::Reset();
        // The override is lifted before the folder is deleted, so the data path does not point at
        // a folder that is gone.
        engine::Application::OverridePersistentDataPath({});
        std::filesystem::remove_all(m_Data);
    }

    // A panel of the standard template, set up with the usage and the square, after its first frames.
    TintPicker* Open(TintPicker::GradientBarUsage usage = TintPicker::GradientBarUsage::ColorGradient_NoAlpha,
                     bool withRect = true, const std::string& name = TintPickerTemplates::kStandard) {
        TintPicker* picker = TintPicker::Create(name);
        EXPECT_NE(picker, nullptr);
        picker->Setup(usage, withRect, {});
        host.RunFrames(3);
        return picker;
    }

    // The screen point over the middle of texel (x, y) of a palette or bar widget.
    static engine::Vector2 TexelPoint(TintPicker* picker, engine::RawImage* widget, int x, int y) {
        // The widget's position is taken as the corner where texel (0, 0) starts. Adding half a
        // texel keeps the point off the borders: at a scale of 2, texel 50 lies 101 units from the
        // corner.
        const engine::Vector3 corner = widget->transform()->position();
        const engine::Vector3 s = picker->texScale();
        return {corner.x + (static_cast<float>(x) + 0.5f) * s.x, corner.y + (static_cast<float>(y) + 0.5f) * s.y};
    }

    void Tap(engine::Vector2 at, int frames = 3) {
        engine::InputScript::Tap(at, 1);
        host.RunFrames(frames);
    }

    // The default tolerance is far below one 8-bit step, 1 / 255 or about 0.004, so a channel that
    // is off by one step fails.
    static void ExpectColor(engine::Color actual, engine::Color expected, float tolerance = 1e-5f) {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
        EXPECT_NEAR(actual.a, expected.a, tolerance);
    }

    std::filesystem::path m_Data;
    // As a member it is built before SetUp and destroyed after TearDown, so it is there for the
    // whole test.
    engine::TestHost host;
};
