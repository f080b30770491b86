#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Overrides the sizes a layout group reads of its object; a negative value leaves that size alone.
class LayoutElement : public Behaviour {
public:
    bool ignoreLayout() const { return m_IgnoreLayout; }
    void ignoreLayout(bool value) { m_IgnoreLayout = value; }
    float minWidth() const { return m_MinWidth; }
    void minWidth(float v) { m_MinWidth = v; }
    float minHeight() const { return m_MinHeight; }
    void minHeight(float v) { m_MinHeight = v; }
    float preferredWidth() const { return m_PreferredWidth; }
    void preferredWidth(float v) { m_PreferredWidth = v; }
    float preferredHeight() const { return m_PreferredHeight; }
    void preferredHeight(float v) { m_PreferredHeight = v; }
    float flexibleWidth() const { return m_FlexibleWidth; }
    void flexibleWidth(float v) { m_FlexibleWidth = v; }
    float flexibleHeight() const { return m_FlexibleHeight; }
    void flexibleHeight(float v) { m_FlexibleHeight = v; }

private:
    bool m_IgnoreLayout = false;
    float m_MinWidth = -1, m_MinHeight = -1;
    float m_PreferredWidth = -1, m_PreferredHeight = -1;
    float m_FlexibleWidth = -1, m_FlexibleHeight = -1;
};

// Sizes its rectangle to what its content asks for (a layout group's or a text's sizes).
class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit() const { return m_Horizontal; }
    void horizontalFit(FitMode mode) { m_Horizontal = mode; }
    FitMode verticalFit() const { return m_Vertical; }
    void verticalFit(FitMode mode) { m_Vertical = mode; }

private:
    FitMode m_Horizontal = FitMode::Unconstrained;
    FitMode m_Vertical = FitMode::Unconstrained;
};

}  // namespace engine
