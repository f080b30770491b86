// The hex field, the sampling rectangle and the colour-sample files of the colour-picker panel.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "colorpicker/ColorSampleName.h"
#include "colorpicker/SampleReadBack.h"
#include "colorpicker/TintPicker.h"
#include "engine/Debug.h"
#include "engine/codec/FileBytes.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/input/Screen.h"
#include "engine/Rect.h"
#include "engine/AsciiCase.h"
#include "foundation/TextCut.h"
#include "foundation/UnifyInputUtil.h"
#include "imaging/files/FilePathName.h"
#include "ui/DrovDemoAnimation.h"

using Drov::Util::UnifyInputUtil;

namespace {

// Guard after entering sampling mode during which a confirm or cancel is ignored.
constexpr float kSamplingGuardSeconds = 0.5f;
// Used for JPG only; EncodeToPNG takes no quality.
constexpr int kSampleJpgQuality = 90;

// A pair of hex digits; anything else (a sign, a '#', a letter past f) reads 0.
int HexByte(const std::string& text, std::size_t at) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Both characters must exist, so callers check the length first. "ff" gives 15 * 16 + 15 =
    // 255, while "1g" gives 0 because one bad digit voids the pair.
    const int high = digit(text[at]), low = digit(text[at + 1]);
    return high < 0 || low < 0 ? 0 : high * 16 + low;
}


}  // namespace

// --- Hex -----------------------------------------------------------------------------------------

std::string TintPicker::_ColorToHex(engine::Color32 c) {
    // Ten bytes hold '#', eight digits and the closing zero. Red 255, green 128, blue 0 and alpha
    // 255 give "#ff8000ff".
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
    return text;
}

std::string TintPicker::_ColorToHexWithOutAlpha(engine::Color32 c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// The channels come out as 0..255, not 0..1; _HexToColor does the scaling. On failure rgba is left
// untouched.
bool TintPicker::_HexToVector4(const std::string& hex, engine::Vector4& rgba) {
    std::string digits = hex;
    if (!digits.empty() && digits.front() == '#') digits.erase(0, 1);
    if (digits.size() < 6) {
        engine::Debug::LogError("Color not valid");
        return false;
    }
    // Alpha needs a full pair: "11223344" gives 17, 34, 51 and 68, but with six or seven digits
    // alpha is 255 and a seventh digit is ignored.
    rgba = {static_cast<float>(HexByte(digits, 0)), static_cast<float>(HexByte(digits, 2)),
            static_cast<float>(HexByte(digits, 4)), digits.size() > 7 ? static_cast<float>(HexByte(digits, 6)) : 255.0f};
    return true;
}

bool TintPicker::_HexToColor(const std::string& hex, engine::Color& color) {
    engine::Vector4 v;
    if (!_HexToVector4(hex, v)) return false;
    color = {v.x / 255, v.y / 255, v.z / 255, v.w / 255};
    return true;
}

// Rewrites the hex field from the current colour, in the same length that OnHexValueChange accepts
// back.
void TintPicker::_SetHexCode() {
    if (!labelHexCode) return;
    const engine::Color32 c = engine::Color32::FromColor(_currentColor);
    labelHexCode->SetText(hasAlpha ? _ColorToHex(c) : _ColorToHexWithOutAlpha(c));
}

// Turns typed hex into channel numbers by writing the channel labels; it does not set the colour
// itself. Text is ignored while a touch or mouse button is down.
void TintPicker::OnHexValueChange(DLabel* label) {
    if (!label || UnifyInputUtil::IsTouchOrMousePressed() || !label->m_InputField) return;
    const std::size_t digits = hasAlpha ? 8 : 6;
    // One more than the digits, to leave room for the '#': nine characters with alpha, seven
    // without. The check runs on each call because hasAlpha can change.
    if (label->m_CharacterLimit != static_cast<int>(digits) + 1) {
        label->m_CharacterLimit = static_cast<int>(digits) + 1;
        label->m_InputField->characterLimit(label->m_CharacterLimit);
    }
    std::string t = engine::AsciiCase::ToLower(std::string(TextCut::Trim(label->GetText(true))));
    std::erase(t, '#');
    // Counted after the '#' is gone, so only a truly wrong character makes the field be rewritten.
    // "#FF80zz" becomes "ff80zz", then "ff80", and the field then shows "#ff80".
    const std::size_t before = t.size();
    std::erase_if(t, [this](char ch) { return _characterFilter.find(ch) == std::string::npos; });
    if (t.size() != before) label->m_InputField->text("#" + t);
    // A half-typed code changes nothing; only the exact length goes on to the labels.
    if (t.size() != digits) return;

    // Setting a label can set off handlers that end up destroying the panel, so this reference is
    // tested again before each further member access. "#ff8000" writes 255, 128 and 0.
    engine::Ref<TintPicker> self(this);
    const int r = HexByte(t, 0), g = HexByte(t, 2), b = HexByte(t, 4);
    if (sliderComponent.labelR) sliderComponent.labelR->SetText(std::to_string(r));
    if (!self) return;
    if (sliderComponent.labelG) sliderComponent.labelG->SetText(std::to_string(g));
    if (!self) return;
    if (sliderComponent.labelB) sliderComponent.labelB->SetText(std::to_string(b));
    if (!self) return;
    if (hasAlpha && sliderComponent.labelA) sliderComponent.labelA->SetText(std::to_string(HexByte(t, 6)));
}

// --- The sampling rectangle ----------------------------------------------------------------------

void TintPicker::TogglePickerRect(bool isEnabled) {
    if (rectPicker) rectPicker->gameObject()->SetActive(isEnabled);
    // The parent is switched and not the picture alone, so anything else under that parent appears
    // and disappears with it.
    if (displayReadPixel && displayReadPixel->transform()->parent())
        displayReadPixel->transform()->parent()->gameObject()->SetActive(isEnabled);
    if (pickRectSizeInputField) pickRectSizeInputField->gameObject()->SetActive(isEnabled);
}

void TintPicker::SetPickerRectSize(int size, int delayFrame) {
    // The panel may be destroyed during the wait, so the callback holds a reference and tests it,
    // not a bare this.
    engine::Ref<TintPicker> self(this);
    DrovDemoAnimation::WaitFrames(delayFrame, [self, size]() mutable {
        if (!self) return;
        const float screenW = static_cast<float>(engine::Screen::width()), screenH = static_cast<float>(engine::Screen::height());
        // The screen size stands in when there is no container or its width or height is not above
        // zero.
        float w = screenW, h = screenH;
        if (self->containerT) {
            const engine::Rect r = self->containerT->rect();
            if (r.width > 0) w = r.width;
            if (r.height > 0) h = r.height;
        }
        // A size of 2000 on a 1920 by 1080 screen becomes 1080, so the square fits in both
        // directions.
        if (static_cast<float>(size) > screenW || static_cast<float>(size) > screenH)
            size = static_cast<int>(std::min(screenW, screenH));
        self->pickRectSize = size;
        if (self->rectPickerReadPixelArea) {
            // sizeDelta is in local units, so dividing by the scale gives the wanted size on
            // screen: 128 pixels at scale 2 need 64 units.
            const engine::Vector3 scale = self->rectPickerReadPixelArea->lossyScale();
            self->rectPickerReadPixelArea->sizeDelta({static_cast<float>(size) / scale.x, static_cast<float>(size) / scale.y});
        }
        if (self->rectPicker && self->rectPickerReadPixelArea) {
            // Keeps the whole square inside the container, measured from its centre. With w = 1000
            // and a square of 200, half is 100 and x stays within -400..400. The inner max keeps
            // the upper limit from dropping below the lower one, which std::clamp requires, when
            // the square is larger than the container.
            const float half = self->rectPickerReadPixelArea->sizeDelta().x / 2;
            const engine::Vector2 at = self->rectPicker->anchoredPosition();
            const float x = std::clamp(at.x, half - w / 2, std::max(half - w / 2, w / 2 - half));
            const float y = std::clamp(at.y, half - h / 2, std::max(half - h / 2, h / 2 - half));
            self->rectPicker->anchoredPosition({x, y});
        }
        // Written only when it differs, so a valid size just typed is not written back into its
        // own field.
        const std::string text = std::to_string(self->pickRectSize);
        if (self->pickRectSizeInputField && self->pickRectSizeInputField->text() != text)
            self->pickRectSizeInputField->text(text);
    });
}

void TintPicker::SetPickerRectPosition(float x, float y) {
    if (rectPicker) rectPicker->anchoredPosition({x, y});
}

void TintPicker::OnPickerSizeInputFieldChange(engine::InputField* field) {
    if (!field) return;
    const std::string text(TextCut::Trim(field->text()));
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // from_chars stops at the first character it can't use and would take 12 from "12a", so the
    // end must be reached too. Empty text, stray characters and numbers too large for an int all
    // count as 1.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        size = 1;
    } else if (size <= 0) {
        size = 1;
        field->text("1");
    }
    SetPickerRectSize(size, 0);
}

void TintPicker::ReadColorFromRectPicker() {
    if (!enableRectPicker) {
        if (rectPicker) originPickerPos = rectPicker->position();
        if (pickerBtnMessage) pickerBtnMessage->gameObject()->SetActive(false);
        if (pallettePanelGO) pallettePanelGO->SetActive(false);
        if (btn_Close) btn_Close->gameObject()->SetActive(false);
        enableRectPicker = true;
        nextUpdateTime_DisplayReadPixel = engine::Time::time() + kSamplingGuardSeconds;
    }
    StartRoutine(SamplingTask(false));
}

void TintPicker::CancelReadColorFromRectPicker() { StartRoutine(SamplingTask(true)); }

engine::Routine TintPicker::SamplingTask(bool cancel) {
    // Applies to cancel as well, so the press that opened sampling mode can't also close it.
    if (!(engine::Time::time() > nextUpdateTime_DisplayReadPixel)) co_return;
    if (!cancel) {
        _ClearPickedSampleTexture();
        // The square must be hidden before the frame is drawn, or its own graphics would be part
        // of the pixels read after the wait.
        if (rectPicker) rectPicker->gameObject()->SetActive(false);
        co_await engine::WaitForEndOfFrame{};
        // Taken once after the wait, so the texture and the bounds below use the same size even if
        // pickRectSize changed meanwhile.
        const int s = pickRectSize;
        auto texture = engine::New<engine::Texture2D>(s, s, engine::TextureFormat::RGB24, false);
        readTex = texture;
        const engine::Vector3 at = rectPicker ? rectPicker->position() : engine::Vector3();
        // The square is read whole: one reaching past an edge is moved inside, its size kept.
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        // The position is the square's centre. On a screen 1920 wide with s = 128, a centre at
        // 1900 gives 1836, pulled back to 1792; a centre at 30 gives -34, raised to 0. The max
        // keeps the upper limit from going negative.
        const float left = std::clamp(std::floor(at.x - s / 2.0f), 0.0f, std::max(0.0f, w - s));
        const float bottom = std::clamp(std::floor(at.y - s / 2.0f), 0.0f, std::max(0.0f, h - s));
        // Read, made opaque and summed in one pass; the texture is marked changed as Apply would.
        const SampleReadBack::Sums sums = SampleReadBack::ReadSquare(*texture, static_cast<int>(left), static_cast<int>(bottom));
        // Listeners run inside this call, before sampling mode ends below, so IsRectPicking still
        // answers true to them and the palette is still hidden.
        _SetPickedSampleResult(texture.Get(), sums.Mean());
    }
    enableRectPicker = false;
    if (pickerBtnMessage) pickerBtnMessage->gameObject()->SetActive(true);
    if (rectPicker) {
        rectPicker->position(originPickerPos);
        rectPicker->gameObject()->SetActive(true);
    }
    if (pallettePanelGO) pallettePanelGO->SetActive(true);
    if (btn_Close) btn_Close->gameObject()->SetActive(true);
    // Only a real sample brings the save button back, and only when there is a format to save in.
    if (!cancel && saveFileFormat != SaveFileFormat::NONE && btn_Save) {
        if (btn_Save->transform()->parent()) btn_Save->transform()->parent()->gameObject()->SetActive(true);
        btn_Save->interactable(true);
    }
    co_await engine::NextFrame{};
}

void TintPicker::_SetPickedSampleResult(engine::Texture2D* texture, engine::Color mean) {
    if (!texture) return;
    if (displayReadPixel) {
        displayReadPixel->texture(texture);
        displayReadPixel->uvRect({0, 0, 1, 1});
        displayReadPixel->rectTransform()->pivot({0.5f, 0.5f});
    }
    // Set before the listeners run, because they are handed _currentColor and not the mean itself.
    SetColor(mean);
    engine::Ref<TintPicker> self(this);
    engine::Ref<engine::Texture2D> sample(texture);
    // A copy, so that a listener which adds or replaces listeners does not disturb the loop. The
    // panel is tested on each pass because a listener may close it.
    const auto listeners = _onPickedSampleTexture;
    for (const auto& listener : listeners) {
        if (!self) return;
        if (listener) listener(sample.Get(), _currentColor);
    }
}

// Uses the same summing type as the screen read-back, so both ways of getting a sample's colour
// share one mean.
engine::Color TintPicker::_GetColorOfTexture(const engine::Texture2D& texture) {
    return SampleReadBack::Sum(texture.Pixels()).Mean();
}

void TintPicker::SetColorWithTexture(engine::Texture2D* texture) {
    if (texture) SetColor(_GetColorOfTexture(*texture));
}

void TintPicker::_ClearPickedSampleTexture() {
    // Destroying the texture and then dropping the reference lets this be called again, or before
    // any sample, without effect.
    if (readTex) engine::Object::Destroy(readTex.Get());
    readTex = {};
}

// --- Colour-sample files -------------------------------------------------------------------------

void TintPicker::SaveCurrentColorSample() {
    if (saveFileFormat == SaveFileFormat::NONE || !readTex) return;
    SaveColorSample(readTex.Get());
    // Stays disabled and hidden until SamplingTask finishes another sample, so the button can't
    // save the same one twice.
    if (btn_Save) {
        btn_Save->interactable(false);
        if (btn_Save->transform()->parent()) btn_Save->transform()->parent()->gameObject()->SetActive(false);
    }
}

void TintPicker::SaveColorSample(engine::Texture2D* tex2D) {
    if (!tex2D) return;
    // Worked out from the pixels and not taken from _currentColor, which may have been changed
    // since the sample; the file name then matches the picture.
    const engine::Color32 mean = engine::Color32::FromColor(_GetColorOfTexture(*tex2D));
    _SaveImageToDataPath(tex2D, ColorSampleName::kFolder, ColorSampleName::Stem(ColorSampleName::Now(), mean),
                         DataPathType::PersistentDataPath, false);
}

void TintPicker::_SaveImageToDataPath(engine::Texture2D* texture, const std::string& folderName, const std::string& fileName,
                                      DataPathType type, bool isThumbnail) {
    _SaveImageToPath(texture, _GetDataPath(type) + "/" + folderName, fileName, isThumbnail);
}

void TintPicker::_SaveImageToPath(engine::Texture2D* texture, const std::string& fullFolderPath, const std::string& fileName,
                                  bool isThumbnail) {
    if (saveFileFormat == SaveFileFormat::NONE || !texture) return;
    std::string path = fullFolderPath + "/" + fileName;
    std::error_code error;
    // The error-code form doesn't throw. If the folder can't be made, the write below fails and is
    // logged there.
    std::filesystem::create_directories(fullFolderPath, error);
    const bool png = saveFileFormat == SaveFileFormat::PNG;
    const std::vector<std::uint8_t> bytes = png ? texture->EncodeToPNG() : texture->EncodeToJPG(kSampleJpgQuality);
    // A thumbnail gets no ending here, so its caller has to include one in fileName if it wants
    // it.
    if (!isThumbnail) path += png ? ".png" : ".jpg";
    // Written beside the target and renamed into place: a crash never leaves half a sample under its name.
    if (!engine::FileBytes::WriteAtomically(path, bytes)) engine::Debug::LogError("Could not save the colour sample " + path);
}

std::string TintPicker::_GetDataPath(DataPathType type) {
    switch (type) {
        case DataPathType::PersistentDataPath: return FilePathName::Instance().GetAppPath(FilePathName::AppPath::PersistentDataPath);
        case DataPathType::TemporaryCachePath: return FilePathName::Instance().GetAppPath(FilePathName::AppPath::TemporaryCachePath);
        case DataPathType::StreamingAssetsPath: return FilePathName::Instance().GetAppPath(FilePathName::AppPath::StreamingAssetsPath);
        case DataPathType::DataPath: return FilePathName::Instance().GetAppPath(FilePathName::AppPath::DataPath);
    }
    // Reached only by a value outside the enum, and answers with an empty path.
    return {};
}
