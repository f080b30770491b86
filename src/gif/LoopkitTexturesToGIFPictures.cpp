// Where a converter's pictures can come from, and sprites over them.
#include <algorithm>

#include "engine/Application.h"
#include "engine/core/Waits.h"
#include "engine/input/Screen.h"
#include "gif/LoopkitTexturesToGIF.h"
#include "imaging/files/FilePathName.h"

std::vector<engine::Ref<engine::Texture2D>> LoopkitTexturesToGIF::LoadImages(const std::string& directory) {
    // FilePathName reads an empty list as its own defaults; here it accepts nothing.
    if (_fileExtensions.empty()) return {};
    return FilePathName::Instance().LoadImages(directory, _fileExtensions);
}

std::vector<engine::Ref<engine::Texture2D>> LoopkitTexturesToGIF::LoadImagesFromResourcesFolder(
    const std::string& path) {
    // _fileExtensions is not passed on, so SetFileExtension has no effect on this folder.
    return FilePathName::Instance().LoadImages((engine::Application::StreamingAssetsPath() / path).string());
}

// The index counts previews, not the pictures given to Save: a picture that was left out, or was
// taken over already encoded, adds no entry and shifts the later ones down.
engine::Ref<engine::Sprite> LoopkitTexturesToGIF::GetSprite(int index) {
    if (m_PreviewTextures.empty()) return nullptr;
    // The empty check above keeps this from becoming -1, which would give clamp an upper bound
    // below its lower one. With three previews, index -1 picks the first and 7 the last.
    const int last = static_cast<int>(m_PreviewTextures.size()) - 1;
    return ToSprite(m_PreviewTextures[static_cast<std::size_t>(std::clamp(index, 0, last))].Get());
}

engine::Ref<engine::Sprite> LoopkitTexturesToGIF::ToSprite(engine::Texture2D* texture) {
    return FilePathName::Instance().Texture2DToSprite(texture);
}

void LoopkitTexturesToGIF::TakeScreenshot(std::function<void(engine::Texture2D*)> onScreenshot) {
    StartRoutine(ScreenshotAtEndOfFrame(std::move(onScreenshot)));
}

engine::Routine LoopkitTexturesToGIF::ScreenshotAtEndOfFrame(std::function<void(engine::Texture2D*)> onScreenshot) {
    co_await engine::WaitForEndOfFrame{};
    // The size is read after the wait, so it is that of the frame being captured.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    engine::Ref<engine::Texture2D> screenshot =
        engine::New<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, false);
    const engine::Ref<engine::RenderTexture> previous = engine::RenderTexture::active();
    // With a render texture still active, ReadPixels would copy from that instead of the screen.
    engine::RenderTexture::active(nullptr);
    screenshot->ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    screenshot->Apply();
    // Put back before the callback, so the callback runs with the target that was set before the
    // capture.
    engine::RenderTexture::active(previous.Get());
    if (onScreenshot) onScreenshot(screenshot.Get());
}
