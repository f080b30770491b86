#pragma once

namespace Rastel {

// ImageLoader::CacheMode, declared apart so that the settings record can hold one.
enum class ImageLoaderCacheMode {
    NoCache = 0,    // never read or write the cache
    UseCached = 1,  // the cached file when present, else load and cache
    Replace = 2,    // always load and overwrite the cached file
};

}  // namespace Rastel
