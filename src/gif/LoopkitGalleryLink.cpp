/*
 * Fills the function slots of GalleryGifJobs with lambdas that find a GIF job by name, or a first
 * frame by path. Nothing is kept here between calls: subscribe and unsubscribe both search again
 * through ProgressOf, so an id is of use only while the name still leads to the same event.
 */
#include "gif/LoopkitGalleryLink.h"

#include "gif/Lkp.h"
#include "gif/LoopkitRecorder.h"
#include "gif/LoopkitTexturesToGIF.h"
#include "media/gallery/GalleryGifJobs.h"

namespace LoopkitGalleryLink {
namespace {

// The save-progress event of the job of that name: a recorder's component first, else a converter.
engine::LockedEvent<int, float>* ProgressOf(const std::string& jobName) {
    // A recorder without its component falls through to the converters.
    if (LoopkitRecorder* recorder = Lkp::iGetRecorder(jobName))
        if (recorder->recorderCom) return &recorder->recorderCom->OnFileSaveProgress;
    if (engine::Ref<LoopkitTexturesToGIF> converter = LoopkitTexturesToGIF::GetConverter(jobName)) return &converter->OnFileSaveProgress;
    return nullptr;
}

}  // namespace

void Install() {
    GalleryGifJobs::isRunning = [](const std::string& jobName) {
        // A recorder counts as running even without a component, so a running job may still have
        // no event to subscribe to.
        return Lkp::iGetRecorder(jobName) != nullptr || static_cast<bool>(LoopkitTexturesToGIF::GetConverter(jobName));
    };
    GalleryGifJobs::subscribe = [](const std::string& jobName, GalleryGifJobs::ProgressHandler handler) {
        engine::LockedEvent<int, float>* progress = ProgressOf(jobName);
        // With no event the handler is dropped and the id is 0.
        return progress ? progress->Add(std::move(handler)) : 0;
    };
    GalleryGifJobs::unsubscribe = [](const std::string& jobName, int id) {
        if (engine::LockedEvent<int, float>* progress = ProgressOf(jobName)) progress->Remove(id);
    };
    GalleryGifJobs::firstFrame = [](const std::string& gifPath, GalleryGifJobs::FirstFrameHandler onFrame) {
        Lkp::GetGifInfo(
            gifPath,
            [onFrame](const LoopkitPlayerComponent::FirstGifFrame& first) {
                // Without a texture the callback still runs, with null.
                engine::Texture2D* frame = first.gifTexture ? first.gifTexture->GetTexture2D().Get() : nullptr;
                onFrame(frame);
            },
            Lkp::Decoder::Loopkit_MultiThreaded);
    };
}

}  // namespace LoopkitGalleryLink
