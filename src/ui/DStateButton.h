#pragma once

#include <string>
#include <vector>

#include "ui/DButton.h"

// A button that shows the next of its content states (title, icon, icon rotation) on each click.
class DStateButton : public DButton {
public:
    struct ButtonContentState {
        std::string title;
        engine::Ref<engine::Texture2D> iconTexture;
        engine::Vector3 iconEulerAngle;
        friend bool operator==(const ButtonContentState& a, const ButtonContentState& b) {
            return a.title == b.title && a.iconTexture == b.iconTexture && a.iconEulerAngle == b.iconEulerAngle;
        }
    };

    std::vector<ButtonContentState> m_ButtonStates;

    int currentStateIndex() const { return _currentStateIndex; }
    void AddState(const std::string& title, engine::Texture2D* iconTexture, engine::Vector3 iconEulerAngle = {});
    void RemoveState(const ButtonContentState& state);
    void RemoveStatesByTitle(const std::string& title);
    // Shows state index; an index outside the list shows state 0.
    void SetState(int index);
    // The given action, then the state advance.
    void SetOnClickAction(Action action) override;
    // Takes the state advance out, then appends as a plain button does.
    void AddOnClickAction(Action action) override;

protected:
    void OnEnable() override;

private:
    void Advance();
    const Action& AdvanceAction();
    int _currentStateIndex = -1;
    bool _inited = false;
    Action m_Advance;
};
