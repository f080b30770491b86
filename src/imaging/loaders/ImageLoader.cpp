/*
 * Turns an address or a cache file into a texture and hands it to a callback. The short Load
 * overloads feed the full one, which stores the settings, works out and checks the cache path, and
 * then either answers from a cache file at once or starts LoadRoutine to request the address. Both
 * ways end in Report, which also destroys the loader's object, so a loader serves a single Load.
 * The callback can run before Load returns, on a cache hit or a refused file name.
 */
#include "imaging/loaders/ImageLoader.h"

#include <algorithm>
#include <system_error>

#include "engine/Application.h"
#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "engine/codec/FileBytes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"
#include "imaging/effects/MD5Util.h"
#include "imaging/files/FileMimeAndExtension.h"
#include "imaging/loaders/CachePruner.h"
#include "imaging/texture/TextureKinds.h"
#include "platform/http/HttpClient.h"
#include "platform/http/Url.h"

namespace Rastel {
namespace {

namespace fs = std::filesystem;

// A cache file name is one name: nothing that climbs out of or into another folder.
bool IsSingleName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// Compares whole path components without touching the disk, so links are not resolved. With root
// /data/app, /data/app/pics passes, while /data/app2 and /data/app/../x fail.
bool StaysUnder(const fs::path& root, const fs::path& folder) {
    const fs::path base = root.lexically_normal();
    const fs::path inside = folder.lexically_normal();
    auto [rootEnd, folderIt] = std::mismatch(base.begin(), base.end(), inside.begin(), inside.end());
    // A root written with a trailing separator ends in an empty component, which meets "pics" when
    // /data/ is compared with /data/pics. Only that last empty component may differ.
    if (rootEnd != base.end() && !(std::next(rootEnd) == base.end() && rootEnd->empty())) return false;
    // Normalizing leaves ".." only at the front of relative paths, as with root ".." and folder
    // "../../x", where the second ".." still climbs out.
    for (; folderIt != inside.end(); ++folderIt)
        if (*folderIt == "..") return false;
    return true;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    // Appending an empty name gives both paths a trailing separator, so /data/pics and /data/pics/
    // compare equal.
    return (a / "").lexically_normal() == (b / "").lexically_normal();
}

engine::Ref<engine::Texture2D> Decode(std::span<const std::uint8_t> bytes) {
    engine::Ref<engine::Texture2D> texture = engine::New<engine::Texture2D>(1, 1);
    if (texture->LoadImage(bytes)) return texture;
    // A failed decode gives its texture back here, so callers have nothing to clean up when they
    // get null.
    TextureKinds::Release(texture.Get());
    return nullptr;
}

}  // namespace

engine::Ref<ImageLoader> ImageLoader::Create(unsigned maxCacheFilePerFolder, FilePathName::AppPath cacheDirectoryEnum,
                                             const std::string& name) {
    engine::Ref<engine::GameObject> object = engine::New<engine::GameObject>(name.empty() ? "[ImageLoader]" : name);
    ImageLoader* loader = object->AddComponent<ImageLoader>();
    // These two settings serve the overload that takes file and folder names; the one taking a
    // LoaderManagement replaces LMGT as a whole.
    loader->LMGT.MaxCacheFilePerFolder = maxCacheFilePerFolder;
    loader->LMGT.CacheDirectoryEnum = cacheDirectoryEnum;
    return loader;
}

engine::Ref<ImageLoader> ImageLoader::Create() {
    engine::Ref<engine::GameObject> object = engine::New<engine::GameObject>("[ImageLoader]");
    return object->AddComponent<ImageLoader>();
}

void ImageLoader::Load(unsigned index, const std::string& url, OnComplete onComplete, unsigned retry, float timeOut) {
    Load(index, url, "", "", CacheMode::NoCache, std::move(onComplete), retry, timeOut);
}

void ImageLoader::Load(unsigned index, const std::string& url, const LoaderManagement& lmgt, OnComplete onComplete) {
    // The copy must come first: the file name is generated from it, and the full overload reads
    // the root folder, extension and per-address switch from LMGT.
    LMGT = lmgt;
    const std::string fileName = LMGT.GenerateFileName(index);
    Load(index, url, fileName, LMGT.FolderName, LMGT.CacheMode, std::move(onComplete), LMGT.LoadingRetry,
         LMGT.LoadingTimeOut);
}

void ImageLoader::Load(unsigned index, const std::string& url, const std::string& fileName,
                       const std::string& folderName, CacheMode cacheMode, OnComplete onComplete, unsigned retry,
                       float timeOut) {
    LMGT.FolderName = folderName;
    LMGT.CacheMode = cacheMode;
    LMGT.LoadingRetry = retry;
    LMGT.LoadingTimeOut = timeOut;
    gameObject()->Name(gameObject()->Name() + " - " + std::to_string(index));
    this->timeOut = timeOut;
    // The parameter is moved from here on, so the test for a callback further down has to read the
    // member.
    this->onComplete = std::move(onComplete);
    this->index = index;

    Target target{url, {}, {}, cacheMode, retry, false};
    if (cacheMode != CacheMode::NoCache) {
        const fs::path root = LMGT.CacheDirectory();
        // An absolute folderName replaces the root in this join; StaysUnder below then decides
        // whether the result is acceptable.
        target.cacheFolder = root / folderName;
        // Tested before the name is derived, so an empty fileName ends the load even when
        // CacheAsPerUrl would have used the hash instead.
        if (fileName.empty()) {
            engine::Debug::LogWarning("Trying to load image with cache feature enabled, but without specifying the filename!");
            Report(nullptr);
            return;
        }
        // With CacheAsPerUrl a web address is stored under its hash, so the same address shares
        // one file whatever its index. Local paths keep the given name.
        std::string name = LMGT.CacheAsPerUrl && engine::AsciiCase::StartsWith(url, "http") ? MD5Util::ToMD5Hash(url) : fileName;
        name += LMGT.FileExtension;
        // Later steps create the folder and write or delete the file, so these tests must stay
        // ahead of them. The name is tested with its extension attached.
        if (root.empty() || !IsSingleName(name) || !StaysUnder(root, target.cacheFolder)) {
            engine::Debug::LogWarning("[ImageLoader] refused the cache file " + (target.cacheFolder / name).string() +
                                      ": it must be one name inside " + root.string());
            Report(nullptr);
            return;
        }
        target.cacheFile = target.cacheFolder / name;
        const fs::path assets = engine::Application::StreamingAssetsPath();
        // Searching for an empty string succeeds in any text, so without the first test an empty
        // assets path would make every cache folder read-only.
        target.readOnlyCache =
            !assets.empty() && target.cacheFolder.string().find(assets.string()) != std::string::npos;
        if (!target.readOnlyCache) FilePathName::Instance().CheckToCreateDirectory(target.cacheFolder.string());

        // With an error code, a path that cannot be examined counts as not cached instead of
        // throwing.
        std::error_code error;
        const bool cached = fs::is_regular_file(target.cacheFile, error);
        // The copy shipped with the app comes first; without a picture there the address is asked.
        if (target.readOnlyCache && cached) {
            // This applies to every mode but NoCache, Replace included.
            if (engine::Ref<engine::Texture2D> shipped = ReadCached(target)) {
                Report(shipped.Get());
                return;
            }
        } else if (cacheMode == CacheMode::UseCached && cached && this->onComplete) {
            // A null from ReadCached is reported as it is; this load does not go on to the
            // address. A load without a callback skips this branch and fetches, which renews the
            // file.
            Report(ReadCached(target).Get());
            return;
        }
    }
    StartRoutine(LoadRoutine(std::move(target)));
}

engine::Ref<engine::Texture2D> ImageLoader::ReadCached(const Target& target) {
    const auto bytes = engine::FileBytes::Read(target.cacheFile);
    // A file that cannot be read is treated like one that cannot be decoded.
    engine::Ref<engine::Texture2D> texture = bytes ? Decode(*bytes) : nullptr;
    std::error_code error;
    // A cached file that is no picture would be served forever; the next load fetches it again.
    if (!texture && !target.readOnlyCache) fs::remove(target.cacheFile, error);
    return texture;
}

// The target is taken by value because the coroutine outlives the Load call that started it; a
// reference would dangle after the first wait.
engine::Routine ImageLoader::LoadRoutine(Target target) {
    // Tested this late, an empty address can still be answered from a cache file in Load.
    if (target.url.empty()) {
        Report(nullptr);
        co_return;
    }
    const std::string address = platform::Url::EnsureValidPath(target.url);
    // A local source names the cache folder in its address form, percent-encoded like the address.
    const std::string lowerAddress = engine::AsciiCase::ToLower(address);
    // When the source already lies in the cache folder, the write below is skipped. Both sides are
    // lowercased, so a difference in case does not hide the match.
    const bool sourceInCache =
        lowerAddress.find(engine::AsciiCase::ToLower(target.cacheFolder.string())) != std::string::npos ||
        lowerAddress.find(engine::AsciiCase::ToLower(platform::Url::FileAddress(target.cacheFolder.string()))) !=
            std::string::npos;
    platform::HttpOptions options;
    options.allowLocalFiles = true;  // local paths are addresses of this loader too
    // The cast drops the fraction: 2.7 gives 2000 ms. Below one second the default of HttpOptions
    // stays in force.
    if (timeOut >= 1) options.timeoutMs = static_cast<long>(timeOut) * 1000;  // whole seconds only
    // The count is unsigned and is tested for 0 before it is lowered, so it cannot wrap. A retry
    // of 2 allows three requests, at 2, 1 and 0.
    for (unsigned retry = target.retry;; --retry) {
        std::shared_ptr<platform::HttpRequest> request = platform::HttpClient::Instance().Get(address, options);
        while (!request->IsDone()) co_await engine::NextFrame{};
        if (request->Succeeded()) {
            const std::string& body = request->Bytes();
            const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
            // Must be done before Report, since the callback may read the detected type from this
            // loader.
            FileMimeAndExtension().GetFileMimeAndExtension(bytes, m_DetectedFileMime, m_DetecedFileExtension);
            engine::Ref<engine::Texture2D> texture = Decode(bytes);
            // The file is written before pruning, so the pruner sees the folder with the new
            // picture in it.
            if (target.cacheMode != CacheMode::NoCache && !target.readOnlyCache) {
                std::error_code error;
                if (!texture) {
                    // An answer that is no picture also removes an older copy stored under this
                    // name. It is not retried, as the request itself succeeded.
                    fs::remove(target.cacheFile, error);
                } else if (!sourceInCache && !engine::FileBytes::WriteAtomically(target.cacheFile, bytes)) {
                    // A failed write costs only the cached copy; the picture is still reported.
                    engine::Debug::LogWarning("[ImageLoader] could not keep " + target.cacheFile.string());
                }
                // The root holds more than this cache: only a folder of its own is pruned.
                if (!SameFolder(target.cacheFolder, LMGT.CacheDirectory()))
                    CachePruner::Prune(target.cacheFolder, LMGT.FileExtension, LMGT.MaxCacheFilePerFolder,
                                       LMGT.MinTimeForKeepingFiles, LMGT.MaxTimeForKeepingFiles);
            }
            Report(texture.Get());
            co_return;
        }
        if (retry == 0) {
            Report(nullptr);
            co_return;
        }
        co_await engine::WaitForSeconds{1.0f};
    }
}

void ImageLoader::Report(engine::Texture2D* texture) {
    if (m_Reported) return;
    // Set before the callback runs, so a nested call cannot report a second time.
    m_Reported = true;
    // A loader removed by someone else before it could report (a queue given a new list) ends
    // silently, even when its answer came in during the frame of its removal.
    const bool removed = IsDestroying() || gameObject()->IsDestroying();
    // The local copy keeps the callable alive while it runs, even if the member is changed
    // meanwhile.
    OnComplete report = removed ? OnComplete() : onComplete;
    if (report)
        report(texture, index);
    else
        TextureKinds::Release(texture);
    // Comes after the callback, which may still read this loader's fields.
    engine::Object::Destroy(gameObject());
}

}  // namespace Rastel
