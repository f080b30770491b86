#include "gif/LoopkitTexturesToGIF.h"

#include <chrono>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"
#include "gif/GifPictureBatch.h"
#include "gif/LoopkitRecorderLiveEncode.h"
#include "imaging/files/FilePathName.h"
#include "imaging/texture/TextureKinds.h"

engine::Ref<LoopkitTexturesToGIF> LoopkitTexturesToGIF::Create(const std::string& converterName) {
    engine::Ref<engine::GameObject> object = engine::New<engine::GameObject>(converterName);
    LoopkitTexturesToGIF* converter = object->AddComponent<LoopkitTexturesToGIF>();
    converter->m_ConverterName = converterName;
    _GifConverterDict[converterName] = converter;
    return converter;
}

engine::Ref<LoopkitTexturesToGIF> LoopkitTexturesToGIF::GetConverter(const std::string& converterName) {
    const auto found = _GifConverterDict.find(converterName);
    return found == _GifConverterDict.end() ? nullptr : found->second;
}

engine::Ref<LoopkitTexturesToGIF> LoopkitTexturesToGIF::Instance() {
    // Set here as well as on coming up: an object made inside a scene build comes up later.
    if (!_instance) _instance = Create("[LoopkitTexturesToGIF]");
    return _instance;
}

void LoopkitTexturesToGIF::InstallGifSaving() {
    GifSaving::converter = [](std::vector<engine::Ref<engine::Texture2D>> textures, int width, int height, int fps,
                              int loop, int quality, GifSaving::OnFileSaved onFileSaved,
                              GifSaving::OnFileSaveProgress onFileSaveProgress, ResolutionHandle resolutionHandle) {
        return Instance()->Save(std::move(textures), width, height, fps, loop, quality, std::move(onFileSaved),
                                std::move(onFileSaveProgress), resolutionHandle, false, false);
    };
}

void LoopkitTexturesToGIF::Awake() {
    if (!_instance) _instance = this;
}

void LoopkitTexturesToGIF::Unregister() {
    // Only its own registration: a later converter of the same name keeps its place.
    const auto found = _GifConverterDict.find(m_ConverterName);
    if (found != _GifConverterDict.end() && found->second.Get() == this) _GifConverterDict.erase(found);
}

void LoopkitTexturesToGIF::OnDestroy() {
    // A converter that dies with its scene leaves no registration behind.
    Unregister();
    if (_instance.Get() == this) _instance = nullptr;
}

void LoopkitTexturesToGIF::Clear() {
    _providedFileName.clear();
    for (const auto& texture : m_PreviewTextures) Rastel::TextureKinds::Release(texture.Get());
    m_PreviewTextures.clear();
    m_MadePreviews.clear();
    Unregister();
    _instance = nullptr;
    engine::Object::Destroy(gameObject());
}

void LoopkitTexturesToGIF::SetTransparent(engine::Color32 color32) { m_TransparentColor = color32; }

void LoopkitTexturesToGIF::SetTransparent(bool autoDetectTransparent) { m_AutoTransparent = autoDetectTransparent; }

void LoopkitTexturesToGIF::SetFileName(const std::string& fileNameWithoutExtension) {
    _providedFileName = fileNameWithoutExtension;
}

std::string LoopkitTexturesToGIF::FileName() {
    return _providedFileName.empty() ? FilePathName::Instance().GetGifFileName() : _providedFileName;
}

std::string LoopkitTexturesToGIF::SaveFolder() { return FilePathName::Instance().GetSaveDirectory(false, "", false); }

void LoopkitTexturesToGIF::SetOnSaveFirstFrame(SaveFirstFrame onSaveFirstFrame) {
    _OnSaveFirstFrame = std::move(onSaveFirstFrame);
}

void LoopkitTexturesToGIF::SetFileExtension(std::vector<std::string> fileExtensions) {
    _fileExtensions = std::move(fileExtensions);
}

std::string LoopkitTexturesToGIF::_Save(std::vector<engine::Ref<engine::Texture>> pictures, const SaveRequest& request,
                                        GifSaving::OnFileSaved onFileSaved,
                                        GifSaving::OnFileSaveProgress onFileSaveProgress) {
    m_ResolutionHandle = request.resolutionHandle;
    std::string filePath = SaveFolder() + "/" + FileName() + ".gif";
    StartRoutine(_ISave(std::move(pictures), request, std::move(onFileSaved), std::move(onFileSaveProgress), filePath));
    return filePath;
}

engine::Routine LoopkitTexturesToGIF::_ISave(std::vector<engine::Ref<engine::Texture>> pictures, SaveRequest request,
                                             GifSaving::OnFileSaved onFileSaved,
                                             GifSaving::OnFileSaveProgress onFileSaveProgress, std::string filePath) {
    // One save at a time: a save asked for while another runs starts once that one has called
    // back, so neither loses its callbacks.
    while (m_Converting || m_Job.IsRunning()) co_await engine::NextFrame{};
    m_Converting = true;
    OnFileSaveProgress.Replace(std::move(onFileSaveProgress));
    OnFileSaved.Replace(std::move(onFileSaved));
    m_AutoClear = request.autoClear;
    if (request.autoClear) OnFileSaved.Add([this](int, const std::string&) { Clear(); });

    for (const auto& texture : m_MadePreviews) Rastel::TextureKinds::Release(texture.Get());
    m_MadePreviews.clear();
    m_PreviewTextures.clear();
    // The encode starts with the first picture read and runs beside the read-back; a recorder's
    // picture already encoded while recording with the same crop and settings is joined as it is.
    const GifEncodeSettings settings = EncodeSettings(request);
    m_Job.BeginEncode(filePath, settings, static_cast<int>(pictures.size()));
    const bool reuse = GifEncodeJob::EncodesApart(settings);
    // The file's first frame needs the picture itself: in the plain order and ping-pong the first
    // picture added, which is encoded with the file's head at once (ping-pong plays it at the end
    // too); reversed the last one, so there a picture encoded while recording is held back until
    // the next one comes.
    const bool reversed = m_EncodePlayMode == EncodePlayMode::Reverse;
    GifPictureBatch batch(m_Job, m_Rotation);
    bool anyAdded = false;
    engine::Ref<engine::Texture> heldBack;
    std::shared_ptr<GifEncodedPicture> heldEncoded;
    int reused = 0, added = 0;
    auto addHeld = [&] {
        if (!heldEncoded) return;
        batch.AddEncodedPicture(std::move(heldEncoded));
        heldEncoded.reset();
        ++reused;
        ++added;
    };
    auto batchStart = std::chrono::steady_clock::now();
    for (const auto& picture : pictures) {
        std::shared_ptr<GifEncodedPicture> encoded = reuse ? EncodedAhead(picture.Get(), request) : nullptr;
        if (encoded && (anyAdded || reversed)) {
            addHeld();
            heldBack = picture;
            heldEncoded = std::move(encoded);
            anyAdded = true;
            if (!reversed) addHeld();
            continue;
        }
        if (engine::Ref<engine::Texture2D> fitted = ToFitted(picture.Get(), request)) {
            addHeld();
            if (anyAdded || reversed) batch.AddPicture(std::move(fitted));
            else batch.AddLeadingPicture(std::move(fitted), m_EncodePlayMode == EncodePlayMode::PingPong);
            anyAdded = true;
            ++added;
        }
        if (batch.Full()) batch.HandOver();
        // Smooth: as many pictures each display frame as fit in the budget. Nothing waits across
        // the frame: its caller may change the pictures then.
        if (request.smooth_yieldPerFrame && std::chrono::steady_clock::now() - batchStart >= GifEncodeJob::kReadBackBudget) {
            batch.HandOver();
            co_await engine::NextFrame{};
            batchStart = std::chrono::steady_clock::now();
        }
    }
    if (heldEncoded) {
        // Reversed, the last picture leads the file: read after all.
        heldEncoded.reset();
        if (engine::Ref<engine::Texture2D> fitted = ToFitted(heldBack.Get(), request)) {
            batch.AddLeadingPicture(std::move(fitted), false);
            ++added;
        }
    }
    batch.HandOver();
    if (reused > 0)
        engine::Debug::Log("[LoopkitTexturesToGIF] " + std::to_string(reused) + " of " + std::to_string(added) +
                           " pictures were encoded while recording");
    co_await engine::NextFrame{};

    const std::vector<int> order = PlayOrder(m_Job.PictureCount(), m_EncodePlayMode);
    if (const Frame* first = order.empty() ? nullptr : m_Job.Picture(order.front()); first && _OnSaveFirstFrame)
        _OnSaveFirstFrame(first->Data, first->Width, first->Height);
    m_Job.EndEncode(order);
    m_Converting = false;
}

std::shared_ptr<GifEncodedPicture> LoopkitTexturesToGIF::EncodedAhead(engine::Texture* picture,
                                                                     const SaveRequest& request) const {
    // Only a render texture read as it is: RenderTextureToFitted neither scales nor fits it.
    auto* renderTexture = dynamic_cast<engine::RenderTexture*>(picture);
    if (!renderTexture || renderTexture->width() != request.width ||
        renderTexture->height() != FittedHeight(*renderTexture, request))
        return nullptr;
    return LoopkitRecorderLiveEncode::Find(
        renderTexture, LoopkitRecorderLiveEncode::Look::Of(0, (renderTexture->height() - request.height) / 2,
                                                           request.width, request.height, m_Rotation,
                                                           EncodeSettings(request)));
}

GifEncodeSettings LoopkitTexturesToGIF::EncodeSettings(const SaveRequest& request) const {
    GifEncodeSettings settings;
    settings.repeat = request.loop;
    settings.quality = request.quality;
    settings.fps = request.fps;
    settings.frameDelay_Override = frameDelay_Override;
    settings.m_AutoTransparent = m_AutoTransparent;
    settings.m_TransparentColor = m_TransparentColor;
    settings.m_TransparentColorRange = m_TransparentColorRange;
    settings.m_WorkerPriority = m_WorkerPriority;
    settings.m_MaxNumberOfThreads = m_MaxNumberOfThreads;
    settings.m_ExactColors = m_ExactColors;
    return settings;
}

void LoopkitTexturesToGIF::Update() {
    m_Job.Poll([this](int workerId, float progress) { OnFileSaveProgress.Invoke(workerId, progress); },
               [this](int workerId, const std::string& filePath) { OnFileSaved.Invoke(workerId, filePath); },
               [this](const std::string& filePath) {
                   OnFileSaveFailed.Invoke(filePath);
                   if (m_AutoClear) Clear();
               });
}
