#pragma once

#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class GameObject;
class Image;
class Text;

// A button showing the chosen option; a tap opens a list of the options over everything (with a
// blocker behind it that closes the list when tapped), and choosing one closes it. Setting value
// from code raises onValueChanged at once when it changes.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        Ref<Sprite> image;
    };

    const std::vector<OptionData>& options() const { return m_Options; }
    void options(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();

    int value() const { return m_Value; }
    void value(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    Text* captionText() const;
    void captionText(Text* text);
    Image* captionImage() const;
    void captionImage(Image* image);
    // Height of one row of the open list, in canvas units.
    float itemHeight() const { return m_ItemHeight; }
    void itemHeight(float height) { m_ItemHeight = height; }
    UIEvent<int>& onValueChanged() { return m_OnValueChanged; }

    void RefreshShownValue();
    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(m_List); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int value, bool notify);

    std::vector<OptionData> m_Options;
    int m_Value = 0;
    Ref<Text> m_CaptionText;
    Ref<Image> m_CaptionImage;
    float m_ItemHeight = 30;
    Ref<GameObject> m_List;
    Ref<GameObject> m_Blocker;
    UIEvent<int> m_OnValueChanged;
};

}  // namespace engine
