#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LockedEvent.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "gif/EncodePlayMode.h"
#include "gif/Frame.h"
#include "gif/GifEncodeJob.h"
#include "gif/ImageRotator.h"
#include "gif/ThreadPriority.h"
#include "imaging/files/GifSaving.h"

// What a GIF is made from: CPU textures or render textures.
template <class TextureT>
concept GifPicture = std::is_same_v<TextureT, engine::Texture2D> || std::is_same_v<TextureT, engine::RenderTexture>;

// Turns a list of pictures (CPU textures or render textures) into a GIF file. Converters are
// components on scene objects of their own, registered by name so that other screens can find a
// running conversion and follow its progress.
//
// A save runs in two halves that overlap. On the main thread, as a routine, every picture is
// read back and fitted to the GIF's size, unless it is a recorder's render texture that was
// encoded while recording with the same crop, turn and settings (then no preview texture is made
// for it) (all in one frame, or with smooth_yieldPerFrame as many each frame as fit in
// GifEncodeJob::kReadBackBudget); the fitted pictures are turned into Frames a batch at a time on
// the engine's pool (GifPictureBatch) and handed to the encode job, which encodes them on worker
// threads of its own while the next ones are read; once all are
// read the play order and the first-frame callback come, and then the file's first frame is
// encoded and the file written. The converter polls the job every frame and raises its events
// from there, so every callback runs on the main thread.
class LoopkitTexturesToGIF : public engine::Behaviour {
public:
    using ResolutionHandle = GifSaving::ResolutionHandle;
    // The file's first frame, after the play order: colours (bottom row first), width, height.
    using SaveFirstFrame = std::function<void(const std::vector<engine::Color32>& colors, int width, int height)>;

    // A new scene object named converterName with a converter, registered under that name in place
    // of any earlier one. The first converter to come up becomes the default instance.
    static engine::Ref<LoopkitTexturesToGIF> Create(const std::string& converterName);
    // The registered converter of that name, or none.
    static engine::Ref<LoopkitTexturesToGIF> GetConverter(const std::string& converterName);
    // The default converter, made as "[LoopkitTexturesToGIF]" when there is none.
    static engine::Ref<LoopkitTexturesToGIF> Instance();
    // Lets FilePathName save GIFs through Instance(); called once at start-up.
    static void InstallGifSaving();

    // Destroys the preview textures, drops the registration and the default instance and removes
    // the converter's object at the end of the frame, so a caller on its stack (its own saved
    // callback) finishes safely.
    void Clear();

    void SetTransparent(engine::Color32 color32);
    void SetTransparent(bool autoDetectTransparent);
    void SetFileName(const std::string& fileNameWithoutExtension);
    // The provided name, else a new "GIF_" date-time name.
    std::string FileName();
    // The private data folder (not created).
    std::string SaveFolder();
    void SetOnSaveFirstFrame(SaveFirstFrame onSaveFirstFrame);
    void SetFileExtension(std::vector<std::string> fileExtensions);

    // Each returns at once the full path the GIF will be written to. width and height are the GIF's
    // size before rotation; loop is the repeat count (-1 plays once, 0 loops for ever); quality is
    // the sample interval 1..100. Every save replaces the subscribers of both events with the
    // callbacks given; with autoClear the converter clears itself after its saved callback. With
    // destroyOriginTexture a picture replaced by a fitted copy is destroyed. A save asked for while
    // another runs waits until that one has called back.
    template <GifPicture TextureT>
    std::string Save(std::vector<engine::Ref<TextureT>> textures, int width, int height, int fps, int loop,
                     int quality, GifSaving::OnFileSaved onFileSaved = {},
                     GifSaving::OnFileSaveProgress onFileSaveProgress = {},
                     ResolutionHandle resolutionHandle = ResolutionHandle::ResizeKeepRatio, bool autoClear = true,
                     bool destroyOriginTexture = false, bool smooth_yieldPerFrame = false) {
        return _Save({textures.begin(), textures.end()},
                     {width, height, static_cast<float>(fps), loop, quality, resolutionHandle, autoClear,
                      destroyOriginTexture, smooth_yieldPerFrame},
                     std::move(onFileSaved), std::move(onFileSaveProgress));
    }
    // frameDelay seconds per frame, also kept for later fps saves of this converter.
    template <GifPicture TextureT>
    std::string Save(std::vector<engine::Ref<TextureT>> textures, int width, int height, float frameDelay, int loop,
                     int quality, GifSaving::OnFileSaved onFileSaved = {},
                     GifSaving::OnFileSaveProgress onFileSaveProgress = {},
                     ResolutionHandle resolutionHandle = ResolutionHandle::ResizeKeepRatio, bool autoClear = true,
                     bool destroyOriginTexture = false, bool smooth_yieldPerFrame = false) {
        frameDelay_Override = frameDelay;
        return _Save({textures.begin(), textures.end()},
                     {width, height, 0.0f, loop, quality, resolutionHandle, autoClear, destroyOriginTexture,
                      smooth_yieldPerFrame},
                     std::move(onFileSaved), std::move(onFileSaveProgress));
    }

    // Pictures for a save. Every texture returned belongs to the caller.
    // The pictures of a folder whose extension, lower-cased, is one of the file extensions.
    std::vector<engine::Ref<engine::Texture2D>> LoadImages(const std::string& directory);
    // The pictures of a folder of the read-only assets.
    std::vector<engine::Ref<engine::Texture2D>> LoadImagesFromResourcesFolder(const std::string& path = "Photo/");
    // A sprite over the preview texture at index (clamped to the list); none without previews.
    engine::Ref<engine::Sprite> GetSprite(int index);
    // A sprite over the whole texture, pivot in the centre, 100 pixels per unit.
    engine::Ref<engine::Sprite> ToSprite(engine::Texture2D* texture);
    // At the end of this frame, the whole screen as a new RGB texture of screen size.
    void TakeScreenshot(std::function<void(engine::Texture2D* screenshot)> onScreenshot);

    // Subscribers may come and go from any thread; both are raised on the main thread.
    engine::LockedEvent<int, float> OnFileSaveProgress;
    engine::LockedEvent<int, const std::string&> OnFileSaved;
    // Raised with the path when a save ends without a file (a slice failed, the disk refused); a
    // converter saving with autoClear clears itself after it all the same.
    engine::LockedEvent<const std::string&> OnFileSaveFailed;

    std::string m_ConverterName = "DefaultConverter";
    ThreadPriority m_WorkerPriority = ThreadPriority::BelowNormal;
    EncodePlayMode m_EncodePlayMode = EncodePlayMode::Normal;
    // Alpha 0: no colour key.
    engine::Color32 m_TransparentColor{0, 0, 0, 0};
    std::uint8_t m_TransparentColorRange = 0;
    bool m_AutoTransparent = false;
    // 0 or less: the processor count.
    int m_MaxNumberOfThreads = 0;
    ResolutionHandle m_ResolutionHandle = ResolutionHandle::ResizeKeepRatio;
    ImageRotator::Rotation m_Rotation = ImageRotator::Rotation::None;
    // Pictures of at most 256 colours keep exactly them (GifEncodeSettings::m_ExactColors).
    bool m_ExactColors = false;
    std::string _providedFileName;
    // Seconds per frame; 0 or less means 1 / frames per second.
    float frameDelay_Override = 0.0f;
    SaveFirstFrame _OnSaveFirstFrame;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct SaveRequest {
        int width = 0;
        int height = 0;
        float fps = 0.0f;
        int loop = 0;
        int quality = 10;
        ResolutionHandle resolutionHandle = ResolutionHandle::ResizeKeepRatio;
        bool autoClear = true;
        bool destroyOriginTexture = false;
        bool smooth_yieldPerFrame = false;
    };

    std::string _Save(std::vector<engine::Ref<engine::Texture>> pictures, const SaveRequest& request,
                      GifSaving::OnFileSaved onFileSaved, GifSaving::OnFileSaveProgress onFileSaveProgress);
    engine::Routine _ISave(std::vector<engine::Ref<engine::Texture>> pictures, SaveRequest request,
                           GifSaving::OnFileSaved onFileSaved, GifSaving::OnFileSaveProgress onFileSaveProgress,
                           std::string filePath);
    GifEncodeSettings EncodeSettings(const SaveRequest& request) const;
    // Drops the registration under m_ConverterName when it is this converter's.
    void Unregister();
    // The picture as a CPU texture of the GIF's size, kept as a preview until the next save (so it
    // stays until it is turned); null (logged) when it is missing or cannot be fitted.
    engine::Ref<engine::Texture2D> ToFitted(engine::Texture* picture, const SaveRequest& request);
    // madeHere: the texture is the converter's own (a render texture's read-back).
    engine::Ref<engine::Texture2D> Texture2DToFitted(engine::Texture2D* texture, const SaveRequest& request,
                                                     bool madeHere = false);
    engine::Ref<engine::Texture2D> RenderTextureToFitted(engine::RenderTexture* renderTexture,
                                                         const SaveRequest& request);
    // The height a render texture is scaled to before the GIF's rectangle is read from its middle.
    int FittedHeight(const engine::RenderTexture& renderTexture, const SaveRequest& request) const;
    // A recorder's encoded picture of the picture, made while recording with the crop, turn and settings
    // this save reads it with; null otherwise.
    std::shared_ptr<GifEncodedPicture> EncodedAhead(engine::Texture* picture, const SaveRequest& request) const;
    engine::Routine ScreenshotAtEndOfFrame(std::function<void(engine::Texture2D*)> onScreenshot);

    static inline std::map<std::string, engine::Ref<LoopkitTexturesToGIF>> _GifConverterDict;
    static inline engine::Ref<LoopkitTexturesToGIF> _instance;

    std::vector<engine::Ref<engine::Texture2D>> m_PreviewTextures;
    // The previews the converter made itself; the next save destroys them, the caller's stay.
    std::vector<engine::Ref<engine::Texture2D>> m_MadePreviews;
    std::vector<std::string> _fileExtensions{".jpg", ".png"};
    GifEncodeJob m_Job{"LoopkitTexturesToGIF"};
    // A save is reading its pictures; with m_Job.IsRunning(), what a later save waits for.
    bool m_Converting = false;
    // The running save clears the converter when it ends, with or without a file.
    bool m_AutoClear = false;
};
