#pragma once

// The kind of a GIF library request. The library screen names it GifLibrary::ApiType; the value
// names are also written as text (cache folder names).
enum class GifLibraryApiType {
    Search = 0,
    Trending = 1,
    Translate = 2,  // declared; the library never asks for it
    Random = 3,     // declared; the library never asks for it
    Emoji = 4,
    MyFavorites = 5,
    EditorSelections = 6,
};
