#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/render/DrawList.h"

namespace engine {

// Changes the geometry of the graphic on its object before it is drawn.
class BaseMeshEffect : public Behaviour {
public:
    // commands.back() is the graphic itself, in its local units; effects add what goes beneath.
    virtual void ModifyMesh(std::vector<DrawCommand>& commands) const = 0;
};

// A copy of the graphic drawn beneath it, offset by effectDistance in the effect colour.
class Shadow : public BaseMeshEffect {
public:
    Color effectColor() const { return m_Color; }
    void effectColor(Color color) { m_Color = color; }
    Vector2 effectDistance() const { return m_Distance; }
    void effectDistance(Vector2 distance) { m_Distance = distance; }
    // The copies take the graphic's own alpha times the effect's.
    bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void useGraphicAlpha(bool value) { m_UseGraphicAlpha = value; }

    void ModifyMesh(std::vector<DrawCommand>& commands) const override;

protected:
    void AddCopy(std::vector<DrawCommand>& commands, const DrawCommand& source, Vector2 offset) const;

private:
    Color m_Color{0, 0, 0, 0.5f};
    Vector2 m_Distance{1, -1};
    bool m_UseGraphicAlpha = true;
};

// Four shadows, one towards each diagonal.
class Outline : public Shadow {
public:
    void ModifyMesh(std::vector<DrawCommand>& commands) const override;
};

}  // namespace engine
