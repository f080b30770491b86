#pragma once

#include <memory>
#include <string>

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "platform/camera/VideoCaptureTexture.h"

// The stand-alone capture screen of an earlier design, reached by nothing now: the generic video
// feed on a raw image or a plane, a list of capture sizes stepped on each refit, and photos taken by
// rendering the main camera (or copying the feed) into JPG files named by the local time. Its
// folder is "Morrowlux/Image" under the gallery root. Main thread only.
class CameraController : public engine::Behaviour {
public:
    enum class PreviewType { RawImage = 0, MeshRendererPlane = 1 };

    std::unique_ptr<platform::VideoCaptureTexture> cameraTexture;
    PreviewType previewType = PreviewType::RawImage;
    engine::Ref<engine::GameObject> rawImage;
    engine::Ref<engine::GameObject> meshRendererPlane;
    engine::Ref<engine::GameObject> topCanvasGO;
    std::string fullFolderPath;
    float refH = 1080;
    float refW = 1920;
    int resolutionOption = 1;
    bool isRenderTexture = true;
    // Set: captured photos are not written.
    bool enableUMSave = true;
    int resWidth = 600;
    int resHeight = 800;

    static constexpr const char* kPhotoFolder = "Morrowlux/Image";

    void ChangePreviewScaleRatio();
    void ChangeCaptureResolution();
    void TakePhoto();
    void Show(engine::Transform* parent);
    void Hide();
    void SetMaterial(engine::Material* material);
    engine::Vector2 GetResolution() const {
        return {static_cast<float>(resWidth), static_cast<float>(resHeight)};
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void _StartFeed();
    void _SwitchResolution();
    void _ShowFeed();

    std::string m_DeviceName;
};
