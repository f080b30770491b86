#pragma once

#include <gtest/gtest.h>

#include <string>

#include "LoaderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

// A demonstration scene driven as a user would: taps on named objects and typed text.
class DemoSceneFixture : public LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        // A small portrait screen keeps the frames cheap; the canvas scales the scene to it.
        engine::Screen::SetResolution(360, 640);
        engine::InputSystem::Reset();
        engine::InputScript::Clear();
    }
    void TearDown() override {
        engine::InputScript::Clear();
        engine::InputSystem::Reset();
        engine::Screen::Reset();
        LoaderFixture::TearDown();
    }

    static engine::GameObject* Named(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object;
    }
    void Tap(const std::string& name) {
        engine::GameObject* object = Named(name);
        if (!object) return;
        engine::Vector3 corners[4];
        static_cast<engine::RectTransform*>(object->transform())->GetWorldCorners(corners);
        engine::InputScript::Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        host.RunFrames(3);
    }
    // Focuses the field, erases what it holds and types text.
    void Type(const std::string& fieldName, const std::string& text) {
        Tap(fieldName);
        auto* field = Named(fieldName)->GetComponent<engine::InputField>();
        ASSERT_TRUE(field && field->isFocused()) << fieldName;
        field->caretPosition(static_cast<int>(field->text().size()));
        const int erase = static_cast<int>(field->text().size());
        for (int i = 0; i < erase; ++i) engine::InputScript::KeyPress(engine::KeyCode::Backspace);
        host.RunFrames(2 * erase + 1);
        engine::InputSystem::Text(text);
        host.RunFrames(1);
        EXPECT_EQ(field->text(), text);
    }
};
