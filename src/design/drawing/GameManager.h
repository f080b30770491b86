#pragma once

#include <vector>

#include <memory>

#include "design/drawing/Line.h"
#include "design/drawing/ThicknessSize.h"
#include "design/drawing/Tool.h"
#include "design/drawing/ToolContent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Gradient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/ColorPanel.h"
#include "ui/DButton.h"

namespace Nimbo::Vellic::Logic {

class DrawingContents;
class History;
class UIEvents;

// The drawing board: tools and their contents, stroke thickness, the cursor, the pages and the
// per-frame input that draws strokes, places stamps and fills parts on the current page.
// Input is off until the draw area's press turns it on, and goes off again at every release.
class GameManager : public engine::Behaviour {
public:
    bool m_UseShapes = true;
    bool m_LockToolImage = false;
    engine::Ref<engine::Button> m_TrashButton;
    engine::Ref<engine::Button> m_ExitButton;
    engine::Ref<engine::Text> m_Text_PageNum;
    engine::Ref<DButton> m_BtnColorPicker;
    // The app's colour-picker panel, when the app installed one.
    std::unique_ptr<ColorPanel> m_ColorPicker;

    engine::Ref<engine::Transform> drawingArea;
    engine::Ref<engine::Camera> drawCamera;
    engine::Ref<engine::GameObject> cursor;
    int linesCount = 0;
    const engine::Template* linePrefab = nullptr;
    const engine::Template* stampPrefab = nullptr;
    engine::Ref<Line> currentLine;
    engine::Ref<engine::Transform> toolContentsParent;
    static inline bool interactable = false;
    static inline bool pointerInDrawArea = false;
    static inline bool clickDownOnDrawArea = false;
    engine::Vector3 cursorDefaultSize{1, 1, 1};
    engine::Vector3 cursorClickSize{1, 1, 1};
    engine::Ref<engine::Sprite> arrowSprite;
    engine::Ref<engine::Sprite> currentCursorSprite;
    engine::Ref<Tool> currentTool;
    std::vector<engine::Ref<Tool>> tools;
    engine::Ref<ToolContent> currentToolContent;
    engine::Ref<ThicknessSize> currentThickness;
    std::vector<engine::Ref<engine::Image>> thicknessSizeImages;
    static inline engine::Ref<UIEvents> uiEvents;
    engine::Ref<engine::RawImage> CursorZoomOutput;

    void HandleInput();
    engine::Vector3 GetCurrentPlatformClickPosition(engine::Camera* camera) const;
    void DrawCursor(engine::Vector3 position);
    void SetCursorClickSize();
    void SetCursorDefaultSize();
    void SetCursorSprite(engine::Sprite* sprite);
    void ChangeCursorToArrow();
    void ChangeCursorToCurrentSprite();

    void InstantiateDrawingContents();
    void InstantiateToolsContents();
    void LoadCurrentToolContents();
    void SelectToolContent(ToolContent* content);
    void SetCurrentToolContentColor(engine::Color color);
    static engine::Gradient CreateGradientColor(const std::vector<engine::Color>& colors);
    void ChangeThicknessSizeColor();
    void SelectTool(Tool* tool);

    void LoadCurrentShape();
    void NextShape();
    void PreviousShape();
    void SetShapeOrder();
    void SetShapeOrderColor();
    void HideToolContents(Tool* tool);
    void ShowToolContents(Tool* tool);
    void _InitColorPicker();

    // The feature steps, run by the frame step for the current tool.
    void UseLineFeature();
    void LineFeatureOnClickBegan();
    void LineFeatureOnClickReleased();
    void UseStampFeature();
    void StampFeatureOnClickBegan();
    void StampFeatureOnClickReleased();
    void UseFillFeature();
    void FillFeatureOnClickBegan();
    void FillFeatureOnClickReleased();
    void CleanCurrentShapeScreen();
    void CleanShapes();

    // The current page's contents and history; null when the page or its contents are missing.
    static DrawingContents* CurrentContents();
    static History* CurrentHistory();
    // Whether the primary pointer (the first touch while there are touches) went down or was lifted
    // this frame.
    static bool PointerPressed();
    static bool PointerReleased();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CleanShape(int index);
    static void ShowContentPicture(Tool* tool, int index, const engine::Color* tint);
    static engine::Sprite* PictureOf(engine::Component* component);
    static void SetContentShadow(engine::Transform* content, bool on);
};

}  // namespace Nimbo::Vellic::Logic
