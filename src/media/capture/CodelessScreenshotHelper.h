#pragma once

#include <string>
#include <vector>

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "imaging/files/FilePathName.h"
#include "media/capture/ScreenshotHelper.h"

// Capture driven by settings rather than code: the source (screen or a camera), full screen or a
// rectangle, the camera's render mode, multisampling and scale, and where the pictures are saved.
// Capture takes one picture; BurstCapture takes m_BurstCount of them m_BurstInterval apart. Each
// picture is saved at once (FilePathName::SaveTextureAs), its path kept in m_SavePath, and the
// helper's textures are let go (its listeners stay).
class CodelessScreenshotHelper : public engine::Behaviour {
public:
    enum class SaveFormat { JPG = 0, PNG = 1 };

    int m_CaptureSourceIndex = 0;  // 0 the screen, otherwise the selected camera
    bool m_IsFullscreen = true;
    engine::Vector2 m_ScreenPosition{0, 0};
    int m_Width = 360;
    int m_Height = 360;
    engine::Ref<engine::Camera> m_SelectedCamera;
    std::vector<engine::Ref<engine::Camera>> m_Cameras;
    ScreenshotHelper::RenderMode m_RenderMode = ScreenshotHelper::RenderMode::OnUpdateRender;
    int m_AntiAliasingLevel = 4;
    float m_ImageScale = 1;
    FilePathName::AppPath m_SaveDirectory = FilePathName::AppPath::PersistentDataPath;
    std::string m_OptionalSubFolder;
    std::string m_OptionalFileNameWithoutExtension;
    SaveFormat m_SaveFormat = SaveFormat::PNG;
    std::string m_SavePath;
    int m_BurstCount = 10;
    float m_BurstInterval = 0.1f;
    std::string m_BurstState = "Stopped";
    std::string m_BurstProgress;

    void FindCameras();
    // Chooses among the found cameras, the index clamped to the list.
    void SetCamera(int index);
    void Capture();
    void BurstCapture();
    void StopBurstCapture();

    // For sliders and toggles.
    float BurstCount() const { return static_cast<float>(m_BurstCount); }
    void BurstCount(float value) { m_BurstCount = static_cast<int>(value); }
    float BurstInterval() const { return m_BurstInterval; }
    void BurstInterval(float value) { m_BurstInterval = value; }
    float PositionX() const { return m_ScreenPosition.x; }
    void PositionX(float value) { m_ScreenPosition.x = value; }
    float PositionY() const { return m_ScreenPosition.y; }
    void PositionY(float value) { m_ScreenPosition.y = value; }
    float Width() const { return static_cast<float>(m_Width); }
    void Width(float value) { m_Width = static_cast<int>(value); }
    float Height() const { return static_cast<float>(m_Height); }
    void Height(float value) { m_Height = static_cast<int>(value); }
    float AntiAliasingLevel() const { return static_cast<float>(m_AntiAliasingLevel); }
    void AntiAliasingLevel(float value) { m_AntiAliasingLevel = static_cast<int>(value); }
    float ImageScale() const { return m_ImageScale; }
    void ImageScale(float value) { m_ImageScale = value; }
    bool IsFullscreen() const { return m_IsFullscreen; }
    void IsFullscreen(bool value) { m_IsFullscreen = value; }
    const std::string& OptionalSubFolder() const { return m_OptionalSubFolder; }
    void OptionalSubFolder(const std::string& value) { m_OptionalSubFolder = value; }
    const std::string& OptionalFileName() const { return m_OptionalFileNameWithoutExtension; }
    void OptionalFileName(const std::string& value) { m_OptionalFileNameWithoutExtension = value; }

private:
    void Save(engine::Texture2D* texture);
    engine::Routine Burst();
    engine::RoutineHandle m_Burst;
    bool m_Bursting = false;
};
