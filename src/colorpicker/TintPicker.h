/*
 * Declares the panel component that keeps one current colour and holds the widgets that show or
 * edit it. A caller makes a panel with Create, runs Setup, then registers listeners for the colour
 * or for a sampled picture. Hex text passes through the channel number labels, while a screen
 * sample is read by a coroutine whose mean colour goes to SetColor. The pointer owner and the
 * canvas list are static, so every panel shares them. Widget references can be empty when a
 * template lacks that part, so test each one before using it.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/DLabel.h"

class PresetColorComponent;

// The colour-picker panel: a palette to touch, a bar that scales the brightness or sets the alpha,
// A/R/G/B sliders with their numbers, a hex field, a square that samples the screen under it, a
// row of preset colours and the add-ons its template lists. Colours are four floats in 0..1;
// positions are screen pixels from the lower-left corner.
class TintPicker : public engine::Behaviour {
public:
    enum class GradientBarUsage { Disable = 0, AlphaGradient = 1, ColorGradient = 2, ColorGradient_NoAlpha = 3, Disable_HasAlpha = 4 };
    enum class PanelWidthMatchMode { None = 0, FillRate = 1, Constant = 2 };
    // NONE turns saving off: the save calls return early and the save button is not brought back
    // after a sample. PNG and JPG choose both the encoder and the file ending.
    enum class SaveFileFormat { NONE = -1, JPG = 0, PNG = 1 };
    // Picks the root folder that _GetDataPath looks up; colour samples go under
    // PersistentDataPath.
    enum class DataPathType { PersistentDataPath = 0, TemporaryCachePath = 1, StreamingAssetsPath = 2, DataPath = 3 };

    // Hex entry writes each channel's label as a decimal from 0 to 255, so "ff" becomes "255". Any
    // of the eight references may be empty.
    struct ArgbSliderComponent {
        engine::Ref<engine::Slider> sliderR, sliderG, sliderB, sliderA;
        engine::Ref<DLabel> labelR, labelG, labelB, labelA;
    };

    using ColorCallback = std::function<void(engine::Color)>;
    using SampleCallback = std::function<void(engine::Texture2D*, engine::Color)>;

    // The panel that holds the pointer from press to release.
    static inline engine::Ref<TintPicker> currentActivePicker;
    // Canvases of enabled panels, each once.
    static inline std::vector<engine::Ref<engine::Canvas>> handledCanvasList;

    SaveFileFormat saveFileFormat = SaveFileFormat::JPG;
    GradientBarUsage gradientBarUsage = GradientBarUsage::ColorGradient;
    // Sets the length of the hex code: eight digits with alpha when true, six without it when
    // false.
    bool hasAlpha = false;
    bool isColorGradient = true;
    bool blockByInvisiblePixel = false;
    bool isDraggable = false;
    bool hasPickerRect = true;
    // Side of the sampled square in screen pixels, and so also the width and height of readTex.
    // SetPickerRectSize caps it at the shorter screen side.
    int pickRectSize = 128;
    float pickerScaleFactor = 1;
    PanelWidthMatchMode panelWidthMatchMode = PanelWidthMatchMode::None;
    float panelWidthFillRate = 0.98f;
    int panelWidthConstant = 1000;
    bool isPaused = false;
    // True from the first ReadColorFromRectPicker call until SamplingTask has taken a sample or
    // cancelled.
    bool enableRectPicker = false;
    // The latest sample, owned by the panel. It is destroyed before the next one is read, so a
    // pointer taken from CurrentPickedColorSample must not be kept across samples.
    engine::Ref<engine::Texture2D> readTex;
    // Game time in seconds that must have passed before SamplingTask acts. Entering sampling mode
    // pushes it half a second ahead.
    float nextUpdateTime_DisplayReadPixel = 0;
    std::vector<engine::Ref<engine::Texture2D>> paletteColorTextures;
    std::vector<engine::Ref<engine::Texture2D>> paletteAlphaGradientTextures;
    engine::Ref<engine::RawImage> colorSpace;
    engine::Ref<engine::Texture2D> colorSpaceTex;
    engine::Ref<engine::RawImage> gradientBar;
    engine::Ref<engine::Texture2D> gradientBarTex;
    engine::Ref<PresetColorComponent> presetColorComponent;
    engine::Ref<engine::Image> colorCursor;
    engine::Ref<engine::RectTransform> rectPicker;
    engine::Ref<engine::RectTransform> rectPickerReadPixelArea;
    // Where the square stood when sampling began. It returns there on confirm and on cancel,
    // however far it was moved in between.
    engine::Vector3 originPickerPos;
    engine::Ref<engine::Text> pickerBtnMessage;
    engine::Vector3 rectPos;
    engine::Ref<engine::Image> selectedColorDisplay;
    // Shows the very texture held in readTex, not a copy. TogglePickerRect switches its parent
    // object on and off, not this widget itself.
    engine::Ref<engine::RawImage> displayReadPixel;
    engine::Ref<engine::InputField> pickRectSizeInputField;
    engine::Ref<DLabel> labelHexCode;
    ArgbSliderComponent sliderComponent;
    engine::Ref<engine::RectTransform> containerT;
    // Hidden together with the close button while sampling, so that the screen beneath can be
    // reached, and shown again when sampling ends.
    engine::Ref<engine::GameObject> pallettePanelGO;
    engine::Ref<engine::RectTransform> pallettePanelT;
    engine::Ref<engine::Button> btn_Close;
    // Enabled by a finished sample and disabled by saving it, so one sample gives one press. Its
    // parent object is shown and hidden along with it.
    engine::Ref<engine::Button> btn_Save;
    std::vector<engine::Ref<engine::GameObject>> addOnComponents;
    // Pictures the template made for this copy alone; they go with the panel.
    std::vector<engine::Ref<engine::Texture2D>> m_OwnedTextures;

    // Creation and set-up.
    static TintPicker* Create(const std::string& templateName);
    // Can return null, which the caller has to check before running Setup.
    static TintPicker* Create(engine::Transform* parentT, const std::string& templateName);
    void Setup(std::function<void()> onCloseAction = {});
    void Setup(GradientBarUsage usage, std::function<void()> onCloseAction);
    void Setup(GradientBarUsage usage, bool hasPickerRect, std::function<void()> onCloseAction);
    void Setup(GradientBarUsage usage, int pickerRectSize, std::function<void()> onCloseAction);
    bool HasSetup() const { return hasSetup; }

    // Listeners.
    void SetOnColorChangeCallback(ColorCallback callback) { _onColorChange = {std::move(callback)}; }
    // Keeps the listeners already registered, whereas SetOnColorChangeCallback replaces the whole
    // list with the one it is given.
    void AddOnColorChangeCallback(ColorCallback callback) { _onColorChange.push_back(std::move(callback)); }
    void SetOnPickedSampleTextureCallback(SampleCallback callback) { _onPickedSampleTexture = {std::move(callback)}; }
    void AddOnPickedSampleTextureCallback(SampleCallback callback) { _onPickedSampleTexture.push_back(std::move(callback)); }

    // Colour.
    engine::Color CurrentColor() const { return _currentColor; }
    void SetColor(engine::Color c);
    void SetAlpha(float a);
    void OnSliderValueChange(engine::Slider* slider);

    // Layout.
    void SetGradientBar(GradientBarUsage usage);
    void ToggleDraggable(bool isEnabled);
    void SetContainerScale(float scaleFactor);
    void SetScaleByCanvasSize(int canvasSize);
    void SetContainerPosition(float x, float y);
    void SetPanelPosition(float x, float y);
    void SetPanelWidth(int constantWidth);
    void SetPanelWidth(float fillRate);
    void _SetPanelWidth(int delayFrame);
    void ChangePaletteColorTexture(int index);
    void ChangePaletteColorTexture(engine::Texture2D* newTexture);
    void ChangePaletteAlphaGradientTexture(int index);
    void ChangePaletteAlphaGradientTexture(engine::Texture2D* newTexture);
    engine::Vector3 texScale() const;

    // Hex entry.
    void OnHexValueChange(DLabel* label);
    void _SetHexCode();
    static std::string _ColorToHex(engine::Color32 color);
    static std::string _ColorToHexWithOutAlpha(engine::Color32 color);
    // Fails (an empty answer and the logged error "Color not valid") below six digits.
    static bool _HexToVector4(const std::string& hex, engine::Vector4& rgba);
    static bool _HexToColor(const std::string& hex, engine::Color& color);

    // The sampling rectangle.
    void TogglePickerRect(bool isEnabled);
    void SetPickerRectSize(int size, int delayFrame);
    void SetPickerRectPosition(float x, float y);
    void OnPickerSizeInputFieldChange(engine::InputField* field);
    void ReadColorFromRectPicker();
    void CancelReadColorFromRectPicker();
    bool IsRectPicking() const { return enableRectPicker; }
    // Null until a first sample has been taken.
    engine::Texture2D* CurrentPickedColorSample() const { return readTex.Get(); }
    void SetColorWithTexture(engine::Texture2D* texture);
    static engine::Color _GetColorOfTexture(const engine::Texture2D& texture);

    // Colour-sample files.
    void SaveCurrentColorSample();
    void SaveColorSample(engine::Texture2D* tex2D);
    void _SaveImageToDataPath(engine::Texture2D* texture, const std::string& folderName, const std::string& fileName,
                              DataPathType type, bool isThumbnail);
    // The ending is added to fileName here unless isThumbnail is true, in which case the name is
    // used exactly as given.
    void _SaveImageToPath(engine::Texture2D* texture, const std::string& fullFolderPath, const std::string& fileName,
                          bool isThumbnail);
    static std::string _GetDataPath(DataPathType type);
    void _ClearPickedSampleTexture();

    template <class T>
    T* GetAddOn(const std::string& addOnObjectName = "") const {
        // Gives the first match in list order, and an empty name accepts any object. If A lacks a
        // T while B and C have one, "" finds B, "C" finds C and "A" finds nothing. Empty entries
        // are skipped.
        for (const auto& entry : addOnComponents) {
            if (!entry) continue;
            T* component = entry->GetComponent<T>();
            if (!component) continue;
            if (addOnObjectName.empty() || entry->Name() == addOnObjectName) return component;
        }
        return nullptr;
    }

    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void _SetColor(engine::Color c, bool setGradientBar, bool setHexLabel);
    void _SetAlpha(float a, bool setHexLabel);
    void OnChannelLabelChange(engine::Slider* slider, DLabel* label);
    void SetSliderFromPanel(engine::Slider* slider, float value);
    void HandlePointer();
    void PickOnWidget(engine::RawImage* widget, engine::Texture2D* picture, engine::Vector3 pointer, bool isPalette);
    engine::Color _FindNearestSolidPixel(engine::Color color, engine::RawImage* widget, engine::Texture2D* picture,
                                         engine::Vector2Int target);
    engine::Vector2Int TexelOf(engine::RawImage* widget, engine::Texture2D* picture, engine::Vector2 point) const;
    engine::Vector2 WidgetCorner(engine::RawImage* widget) const;
    void MoveCursor(engine::Vector2 to);
    void ShowCursor(bool visible);
    void ShowColor();
    void TintBar(engine::Color c);
    void NotifyColor();
    // Serves both confirm and cancel: cancel skips the reading and only puts the panel back as it
    // was.
    engine::Routine SamplingTask(bool cancel);
    // Shows the sample and takes its mean, already summed by the read-back, as the colour.
    void _SetPickedSampleResult(engine::Texture2D* texture, engine::Color mean);
    engine::Canvas* OwnCanvas() const;

    bool hasSetup = false;
    engine::Color _currentColor = engine::Color::white();
    std::vector<ColorCallback> _onColorChange;
    // Called in the order they were added, from a copy of this list, so a listener may register
    // another one during the call.
    std::vector<SampleCallback> _onPickedSampleTexture;
    engine::Ref<engine::GameObject> _currentHit;
    engine::PointerEventData _cursor;
    std::vector<engine::RaycastResult> _objectsHit;
    engine::Color _color = engine::Color::white();
    // Lower case is enough because OnHexValueChange lowers the text before filtering. The '#' is
    // absent because it is removed beforehand.
    std::string _characterFilter = "0123456789abcdef";
    bool _IsSetColor = false;
    bool _IsOnLabelChange = false;
    std::function<void()> _onCloseAction;
};
