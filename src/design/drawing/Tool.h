#pragma once

#include <vector>

#include "engine/Vector.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Resources.h"
#include "engine/graphics/Material.h"
#include "engine/render/LineGeometry.h"

namespace Nimbo::Vellic::Logic {

// One tool button of the drawing board (beside its picture and animator): what it does, how its
// strokes look, and the contents (colours, brushes, stamps) it offers.
class Tool : public engine::Behaviour {
public:
    enum class ToolFeature { Line = 0, Fill = 1, Stamp = 2, Hand = 3 };

    ToolFeature feature = ToolFeature::Line;
    // The tool's own picture is the cursor; its contents never set it.
    bool useAsCursor = false;
    // The button itself carries a content, chosen with the tool.
    bool useAsToolContent = false;
    bool createPaintLines = false;
    bool roundedEdges = true;
    bool enableContentsShadow = true;
    // Strokes tile the content's sprite instead of using drawMaterial.
    bool repeatedTexture = false;
    engine::Ref<engine::Material> drawMaterial;
    float lineThicknessFactor = 1;
    engine::LineTextureMode lineTextureMode = engine::LineTextureMode::Stretch;
    bool showContents = false;
    engine::Vector2 sliderContentsCellSize{90, 115};
    engine::Vector2 sliderContentsSpacing{0, 10};
    int selectedContentIndex = 0;
    float contentRotation = 135;
    float cursorRotation = 50;
    // The content templates, and the board's copies of them at the same indices (tools keep
    // parallel lists, so one index chooses the same kind of content on every tool).
    std::vector<const engine::Template*> contentPrefabs;
    std::vector<engine::Ref<engine::Transform>> contents;
    engine::Ref<engine::AudioClip> audioClip;

    void EnableSelection();
    void DisableSelection();
};

}  // namespace Nimbo::Vellic::Logic
