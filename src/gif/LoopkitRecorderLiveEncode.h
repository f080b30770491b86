#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/RenderTexture.h"
#include "gif/GifEncodeJob.h"
#include "gif/GifEncodedPicture.h"
#include "gif/ImageRotator.h"

// A recorder's captures encoded while it records, so that a save only joins what is ready. Each
// capture's rectangle is copied on the main thread (the texture is drawn again once recycled), then
// turned and encoded as a frame after a file's first on threads of its own. A save, by the
// recorder itself or by a converter handed the recorder's textures, asks for the encoded picture of a texture
// made with the crop, turn and encode settings it is about to use; anything else reads the texture
// as before. An encoded picture is found only while the texture holds the pixels it was made from.
//
// Main thread only, but for the encoding: an encoded picture that neither the recorder nor a job
// holds any more is not encoded. Once the recorder's buffer is full and its captures have been
// encoded once, a capture allocates nothing on any thread: the copies, the encoded pictures, their
// streams and the encoders' memory are all those of earlier captures.
class LoopkitRecorderLiveEncode {
public:
    // What a picture's blocks are made with besides the texture's pixels: the rectangle read
    // (from the lower-left corner), the turn, and GifEncodeJob::EncodedPictureSettings.
    struct Look {
        int x = 0, y = 0, width = 0, height = 0;
        ImageRotator::Rotation rotation = ImageRotator::Rotation::None;
        GifEncodeSettings settings;
        bool operator==(const Look&) const = default;

        // The look of a save that reads that rectangle, turns it and encodes with saveSettings.
        static Look Of(int x, int y, int width, int height, ImageRotator::Rotation rotation,
                       const GifEncodeSettings& saveSettings);
    };

    // Captures waiting to be encoded, beyond which a capture is left to the save: their copies are
    // what the encoding costs in memory.
    static constexpr int kMaxWaiting = 8;
    // Threads that encode captures, for all recorders together.
    static constexpr int kThreads = 2;

    LoopkitRecorderLiveEncode();
    ~LoopkitRecorderLiveEncode();
    LoopkitRecorderLiveEncode(const LoopkitRecorderLiveEncode&) = delete;
    LoopkitRecorderLiveEncode& operator=(const LoopkitRecorderLiveEncode&) = delete;

    // The texture was just drawn: its encoded picture is made with look. Nothing when look's rectangle does
    // not lie inside the texture, its settings have transparency, or too many wait.
    void Capture(engine::RenderTexture* texture, const Look& look);
    // The texture's encoded picture goes (it is recycled or destroyed).
    void Drop(const engine::RenderTexture* texture);
    void DropAll();

    // Of any recorder: the encoded picture made from the texture's present pixels with look, or null.
    static std::shared_ptr<GifEncodedPicture> Find(const engine::RenderTexture* texture, const Look& look);

private:
    struct Job;
    struct Jobs;
    class EncodeThreads;

    // A capture's encoded picture and the stream its blocks go into, encoded into again for a later
    // capture once no save holds them, so that a full rolling buffer makes no new ones.
    struct Piece {
        std::shared_ptr<GifEncodedPicture> encoded;
        std::shared_ptr<LoopkitEncoder::Stream> blocks;
    };
    struct Entry {
        // Null: a free place.
        const engine::RenderTexture* key = nullptr;
        engine::Ref<engine::RenderTexture> texture;
        std::uint64_t version = 0;
        Look look;
        Piece piece;
    };

    void Release(Entry& entry);
    Piece TakePiece();

    // Places are reused (a rolling buffer draws its textures again), so captures of a full buffer
    // add none.
    std::vector<Entry> m_Entries;
    // Pieces of dropped captures that no encoding holds.
    std::vector<Piece> m_Spare;
    // Shared with the encode threads, which may end the recorder's last captures after it.
    std::shared_ptr<Jobs> m_Jobs;

    static inline std::vector<const LoopkitRecorderLiveEncode*> s_Encoders;
};
