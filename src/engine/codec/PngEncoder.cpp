#include "engine/codec/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <span>

#include "engine/codec/PngRowFilter.h"
#include "engine/core/ThreadPool.h"

namespace engine {
namespace {

// A zlib header announcing a 32 KiB window and the fastest compression, which Z_RLE is.
constexpr std::array<std::uint8_t, 2> kZlibHeader = {0x78, 0x01};

// The largest picture's filtered rows take less than half of the 31 bits a chunk's length may
// use, which leaves ample room for what deflate can add (a few bytes a block).
static_assert(PictureLimits::kMaxPixels * 4 + PictureLimits::kMaxSide < (1LL << 31) / 2);

constexpr std::uint32_t kEmptyAdler = 1;  // adler32 of no bytes

std::uint32_t Crc(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(crc32_z(crc, bytes.data(), bytes.size()));
}

struct Band {
    std::vector<std::uint8_t> deflated;
    std::size_t filteredBytes = 0;
    std::uint32_t adler = 0;  // of the filtered rows, for the stream's checksum
    std::uint32_t crc = 0;    // of the deflated bytes, for the chunk's
    std::string error;
};

struct Deflater {
    z_stream stream{};
    bool started = false;
    ~Deflater() {
        if (started) deflateEnd(&stream);
    }
};

// A raw deflate of one band. Filtered photos are mostly noise, where looking for repeats costs
// far more than it finds; runs (flat areas, alpha) are what deflate's RLE strategy still catches.
// Only the last band ends the stream; the others end on a byte boundary (sync flush), so the next
// band's blocks follow them directly.
bool Deflate(std::span<const std::uint8_t> input, bool last, Band& band) {
    Deflater deflater;
    z_stream& z = deflater.stream;
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) {
        band.error = "cannot start the compressor";
        return false;
    }
    deflater.started = true;
    // The bound is for a finished stream; a sync flush adds an empty stored block.
    band.deflated.resize(deflateBound(&z, input.size()) + 16);
    z.next_in = const_cast<Bytef*>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
        z.next_out = band.deflated.data() + z.total_out;
        z.avail_out = static_cast<uInt>(band.deflated.size() - z.total_out);
        const int result = deflate(&z, flush);
        if (result == Z_STREAM_ERROR) {
            band.error = "the compressor failed";
            return false;
        }
        if (last ? result == Z_STREAM_END : z.avail_out != 0) break;
        band.deflated.resize(band.deflated.size() * 2);
    }
    band.deflated.resize(z.total_out);
    return true;
}

void EncodeBand(const PictureView& picture, int firstRow, int rowCount, bool last, Band& band) {
    const std::size_t stride = static_cast<std::size_t>(picture.width) * picture.channels;
    std::vector<std::uint8_t> filtered((stride + 1) * rowCount);
    PngRowFilter filter(stride, picture.channels);
    for (int r = 0; r < rowCount; ++r) {
        // The engine keeps the bottom row first, a PNG file the top row; the row above a file
        // row is the next one in memory.
        const int fileRow = firstRow + r;
        const std::uint8_t* row = picture.data + static_cast<std::size_t>(picture.height - 1 - fileRow) * stride;
        filter.Filter(row, fileRow == 0 ? nullptr : row + stride, filtered.data() + r * (stride + 1));
    }
    band.filteredBytes = filtered.size();
    band.adler = static_cast<std::uint32_t>(adler32_z(kEmptyAdler, filtered.data(), filtered.size()));
    if (!Deflate(filtered, last, band)) return;
    band.crc = Crc(0, band.deflated);
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, std::span<const std::uint8_t> data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc(0, {out.data() + start, out.size() - start}));
}

std::vector<std::uint8_t> Header(const PictureView& picture) {
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(picture.width));
    PutBigEndian(header, static_cast<std::uint32_t>(picture.height));
    const std::uint8_t colourType = picture.channels == 4 ? 6 : 2;  // RGBA or RGB
    header.insert(header.end(), {8, colourType, 0, 0, 0});        // 8 bits, deflate, filtered rows, no interlace
    return header;
}

// The zlib stream: its header, the bands, its checksum.
std::size_t ImageDataBytes(const std::vector<Band>& bands) {
    std::size_t bytes = kZlibHeader.size() + 4;
    for (const Band& band : bands) bytes += band.deflated.size();
    return bytes;
}

// One IDAT holding the zlib stream. The stream's checksum of all filtered rows and the chunk's CRC
// are combined from the bands' own.
void PutImageData(std::vector<std::uint8_t>& out, const std::vector<Band>& bands) {
    uLong adler = kEmptyAdler;
    for (const Band& band : bands) adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.filteredBytes));
    std::vector<std::uint8_t> checksum;
    PutBigEndian(checksum, static_cast<std::uint32_t>(adler));

    PutBigEndian(out, static_cast<std::uint32_t>(ImageDataBytes(bands)));
    const std::size_t start = out.size();
    out.insert(out.end(), {'I', 'D', 'A', 'T'});
    out.insert(out.end(), kZlibHeader.begin(), kZlibHeader.end());
    uLong crc = Crc(0, {out.data() + start, out.size() - start});
    for (const Band& band : bands) {
        out.insert(out.end(), band.deflated.begin(), band.deflated.end());
        crc = crc32_combine(crc, band.crc, static_cast<z_off_t>(band.deflated.size()));
    }
    out.insert(out.end(), checksum.begin(), checksum.end());
    PutBigEndian(out, Crc(static_cast<std::uint32_t>(crc), checksum));
}

}  // namespace

std::vector<std::uint8_t> PngEncoder::Encode(const PictureView& picture, std::string& error) {
    const std::size_t filteredRowBytes = static_cast<std::size_t>(picture.width) * picture.channels + 1;
    const int bandRows = static_cast<int>(std::clamp<std::size_t>(kBandBytes / filteredRowBytes, 1, picture.height));
    const int bandCount = (picture.height + bandRows - 1) / bandRows;
    std::vector<Band> bands(static_cast<std::size_t>(bandCount));
    const auto encodeBand = [&](int b) {
        const int firstRow = b * bandRows;
        EncodeBand(picture, firstRow, std::min(bandRows, picture.height - firstRow), b == bandCount - 1, bands[b]);
    };
    // A small picture is one band, encoded right here without waking the pool.
    if (bandCount == 1) {
        encodeBand(0);
    } else {
        ThreadPool::Shared().ParallelFor(0, bandCount, encodeBand);
    }
    for (const Band& band : bands) {
        if (!band.error.empty()) {
            error = band.error;
            return {};
        }
    }

    std::vector<std::uint8_t> out;
    out.reserve(kSignature.size() + 3 * 12 + 13 + ImageDataBytes(bands));  // three chunks, the header's data
    out.insert(out.end(), kSignature.begin(), kSignature.end());
    PutChunk(out, "IHDR", Header(picture));
    PutImageData(out, bands);
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace engine
