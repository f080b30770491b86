/*
 * Opens a panel whose colour changes paint the main camera's background. Start builds it, and
 * Update calls Start again on Space once picker is empty.
 */
#include "colorpicker/demo/VerySimpleExample.h"

#include "engine/Debug.h"
#include "engine/render/Camera.h"
#include "foundation/UnifyInputUtil.h"

using Drov::Util::UnifyInputUtil;

void VerySimpleExample::Start() {
    TintPicker* created = TintPicker::Create("TintPickerUGUI_Prefab");
    if (!created) return;
    picker = created;
    created->Setup();
    // The camera is looked up at each change, so a change that finds no main camera paints
    // nothing.
    created->SetOnColorChangeCallback([](engine::Color c) {
        if (engine::Camera* camera = engine::Camera::main()) camera->backgroundColor(c);
    });
}

void VerySimpleExample::Update() {
    if (picker) {
        if (UnifyInputUtil::GetKeyDown(engine::KeyCode::Escape)) {
            engine::Debug::Log("[ESCAPE] pressed, close the color picker. Press SPACE to create color picker.");
            picker->Close();
        }
    } else if (UnifyInputUtil::GetKeyDown(engine::KeyCode::Space)) {
        engine::Debug::Log("[SPACE] pressed, create a new color picker.");
        Start();
    }
}
