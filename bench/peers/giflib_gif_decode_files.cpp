// giflib decoding and composing every frame of many GIFs in one whole process, the decoding half of
// the GIF library's peer (curl fetches the files):
//   giflib-gif-decode-files <in.gif>...
// exits 1 when a file gives no frame.
#include <cstdio>

#include "GiflibComposition.h"
#include "engine/codec/FileBytes.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: giflib-gif-decode-files <in.gif>...\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        const auto read = engine::FileBytes::Read(argv[i]);
        if (!read || giflib_peer::Decode(*read).empty()) {
            std::fprintf(stderr, "giflib-gif-decode-files: %s gave no frames\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
