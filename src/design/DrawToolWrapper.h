#pragma once

#include "design/drawing/GameManager.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

// Hosts the drawing board on a screen: makes it from its template on first need, hands it the
// screen's drawing area and camera, answers its page-clear button with the app's own question and
// its close button by switching drawing off. Drawings are children of the drawing area, so they
// stay on screen when the board closes.
class DrawToolWrapper : public engine::Behaviour {
public:
    static DrawToolWrapper* Instance() { return s_Instance.Get(); }

    engine::Ref<Nimbo::Vellic::Logic::GameManager> m_DrawGameManager;
    bool m_AutoShow = true;
    engine::Ref<engine::Camera> m_DrawCamera;
    engine::Ref<engine::Image> m_DrawArea;

    bool DrawToolEnabled() const;
    bool DrawAreaEnabled() const;

    Nimbo::Vellic::Logic::GameManager* GetDrawGameManager();
    void EnableDrawing();
    void DisableDrawing(bool hideArea);
    void ToggleDrawTool();
    void ShowDrawArea();
    void HideDrawArea();

protected:
    void Start() override;

private:
    void ShowClearQuestion();

    static inline engine::Ref<DrawToolWrapper> s_Instance;
};
