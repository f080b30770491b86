/*
 * Checks a picture of the screen, makes it opaque, encodes it as PNG and writes it to disk,
 * logging either outcome.
 */
#include "engine/host/ScreenshotFile.h"

#include "engine/Debug.h"
#include "engine/codec/FileBytes.h"
#include "engine/codec/PngCodec.h"

namespace engine {

bool SaveScreenshot(std::vector<Color32> pixels, int width, int height, const std::string& path,
                    std::string_view host) {
    const std::string prefix = "[" + std::string(host) + "] ";
    // The buffer must hold exactly width times height pixels, as the view given to the encoder is
    // built from these sizes. The cast makes the product std::size_t, so it does not overflow int.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) {
        Debug::LogError(prefix + "There is no screen to save");
        return false;
    }
    // The screen is shown opaque whatever alpha the composition left.
    for (Color32& p : pixels) p.a = 255;
    std::vector<std::uint8_t> png = PngCodec::Encode(PictureView::Of(pixels, width, height));
    if (png.empty() || !FileBytes::WriteAtomically(path, png)) {
        Debug::LogError(prefix + "Cannot write the screenshot " + path);
        return false;
    }
    Debug::Log(prefix + "Screenshot saved to " + path);
    return true;
}

}  // namespace engine
