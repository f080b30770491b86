// The parse of a GIF file into LoopkitDecoder::GifData, and the per-frame lookups on it.
#include <string>

#include "engine/Debug.h"
#include "gif/LoopkitDecoder.h"

namespace {

// Reads a GIF file front to back into one GifData record, then answers from that record what a
// frame needs: its delay, transparency, disposal, colours and decoded indices. SetGifData reads
// the header first, which leaves a byte index at the first block; a loop then picks a parse
// function from the next one or two bytes. The reader holds that index by reference, so each
// function must leave it where the following block starts. Reads past the data throw, and the
// block loop turns the exception into success or failure, so none reaches the caller of
// SetGifData.
void Warn(const std::string& text) { engine::Debug::LogWarning("[LoopkitDecoder] " + text); }
void Info(const std::string& text) { engine::Debug::Log("[LoopkitDecoder] " + text); }

// A read past the data; index is where the read was.
struct OutOfData {
    // Equal to the data size when the bytes simply ran out, which SetGifBlock accepts as the end
    // of the file; other values make the parse fail.
    std::size_t index;
    std::string description;
};

// Bounds-checked reads that move the caller's index. Code outside the class moves the same index
// directly, and the next read continues from there.
class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> bytes, std::size_t& index) : b(bytes), i(index) {}

    std::uint8_t Byte() {
        if (i >= b.size()) throw OutOfData{i, "read past the end"};
        return b[i++];
    }
    // Does not move the index, so the parse functions still read the introducer and label
    // themselves.
    std::uint8_t PeekAt(std::size_t at) const {
        if (at >= b.size()) throw OutOfData{at, "read past the end"};
        return b[at];
    }
    std::uint16_t UInt16() {
        // The low byte is read in a statement of its own because C++ does not fix the order in
        // which the operands of | are evaluated. The bytes 0x2C 0x01 give 300.
        const std::uint8_t lo = Byte();
        return static_cast<std::uint16_t>(lo | (Byte() << 8));
    }
    LoopkitDecoder::ColorTable Table(int entries) {
        LoopkitDecoder::ColorTable table(entries);
        // A braced list is evaluated from left to right, so the three reads keep the file's order
        // of red, green, blue.
        for (auto& e : table) e = {Byte(), Byte(), Byte()};
        return table;
    }
    // Data sub-blocks up to the 0 size byte; each is handed to add(size, bytes).
    template <class Add>
    void SubBlocks(Add add) {
        for (;;) {
            const std::uint8_t size = Byte();
            if (size == 0) return;
            // If nothing follows the size byte, the exception carries the data size and counts as
            // a plain end of file. If 8 bytes follow a size of 20, the index lies inside the data
            // and the parse fails.
            if (i + size > b.size()) {
                if (i == b.size()) throw OutOfData{i, "read past the end"};
                throw OutOfData{i, "a data sub-block of " + std::to_string(size) + " bytes is longer than the " +
                                       std::to_string(b.size() - i) + " bytes left"};
            }
            add(size, b.subspan(i, size));
            i += size;
        }
    }
    void Skip(std::size_t n) { i += n; }

private:
    std::span<const std::uint8_t> b;
    std::size_t& i;
};

// Fills the fixed 13 header bytes and the global colour table, and leaves index at the first
// block. On failure the record may be partly filled.
bool SetGifHeader(std::span<const std::uint8_t> bytes, std::size_t& index, LoopkitDecoder::GifData& gif) {
    if (bytes.size() < 3) return false;
    if (bytes[0] != 'G' || bytes[1] != 'I' || bytes[2] != 'F') {
        Warn("This is not GIF image.");
        return false;
    }
    if (bytes.size() < 6) return false;
    const bool v87 = bytes[3] == '8' && bytes[4] == '7' && bytes[5] == 'a';
    const bool v89 = bytes[3] == '8' && bytes[4] == '9' && bytes[5] == 'a';
    if (!v87 && !v89) {
        Warn("GIF version error.\nSupported only GIF87a or GIF89a.");
        return false;
    }
    if (bytes.size() < 13) return false;
    gif.m_sig0 = bytes[0];
    gif.m_sig1 = bytes[1];
    gif.m_sig2 = bytes[2];
    gif.m_ver0 = bytes[3];
    gif.m_ver1 = bytes[4];
    gif.m_ver2 = bytes[5];
    gif.m_logicalScreenWidth = static_cast<std::uint16_t>(bytes[6] | (bytes[7] << 8));
    gif.m_logicalScreenHeight = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
    const std::uint8_t packed = bytes[10];
    gif.m_globalColorTableFlag = (packed & 0x80) != 0;
    gif.m_colorResolution = ((packed >> 4) & 0x07) + 1;
    gif.m_sortFlag = (packed & 0x08) != 0;
    // Set even when the flag says there is no table, so test the flag or the table itself, not
    // this size. A packed byte of 0xF7 means a table is present with 256 entries.
    gif.m_sizeOfGlobalColorTable = 1 << ((packed & 0x07) + 1);
    gif.m_bgColorIndex = bytes[11];
    gif.m_pixelAspectRatio = bytes[12];
    index = 13;
    if (gif.m_globalColorTableFlag) {
        // This check keeps Table from throwing here, where no handler is in place. A table of 256
        // entries needs 13 + 768 = 781 bytes.
        if (bytes.size() < 13 + 3 * static_cast<std::size_t>(gif.m_sizeOfGlobalColorTable)) return false;
        ByteReader reader(bytes, index);
        gif.m_globalColorTable = reader.Table(gif.m_sizeOfGlobalColorTable);
    }
    return true;
}

// Expects the index on the separator byte. The local colour table, when flagged, lies between the
// packed byte and the LZW code size, so the order of the reads is the file's layout.
void SetImageBlock(ByteReader& r, LoopkitDecoder::GifData& gif) {
    LoopkitDecoder::ImageBlock ib;
    ib.m_imageSeparator = r.Byte();
    ib.m_imageLeftPosition = r.UInt16();
    ib.m_imageTopPosition = r.UInt16();
    ib.m_imageWidth = r.UInt16();
    ib.m_imageHeight = r.UInt16();
    const std::uint8_t packed = r.Byte();
    ib.m_localColorTableFlag = (packed & 0x80) != 0;
    ib.m_interlaceFlag = (packed & 0x40) != 0;
    ib.m_sortFlag = (packed & 0x20) != 0;
    ib.m_sizeOfLocalColorTable = 1 << ((packed & 0x07) + 1);
    if (ib.m_localColorTableFlag) ib.m_localColorTable = r.Table(ib.m_sizeOfLocalColorTable);
    ib.m_lzwMinimumCodeSize = r.Byte();
    r.SubBlocks([&](std::uint8_t size, std::span<const std::uint8_t> data) { ib.m_imageDataList.push_back({size, data}); });
    // Reached only after the terminating 0 size byte, so an image cut off by the end of the data
    // never enters the list, while the images before it stay.
    gif.m_imageBlockList.push_back(std::move(ib));
}

// Reads eight fixed bytes; the block-size byte is stored but does not steer the reading.
void SetGraphicControlExtension(ByteReader& r, LoopkitDecoder::GifData& gif) {
    LoopkitDecoder::GraphicControlExtension gce;
    gce.m_extensionIntroducer = r.Byte();
    gce.m_graphicControlLabel = r.Byte();
    gce.m_blockSize = r.Byte();
    const std::uint8_t packed = r.Byte();
    const int disposal = (packed >> 2) & 0x07;
    // Values 4 to 7 become 0, so the stored method is within 0 to 3. A packed byte of 0x09 gives
    // method 2 with the transparency flag set.
    gce.m_disposalMethod = static_cast<std::uint16_t>(disposal >= 1 && disposal <= 3 ? disposal : 0);
    gce.m_transparentColorFlag = (packed & 0x01) != 0;
    gce.m_delayTime = r.UInt16();
    gce.m_transparentColorIndex = r.Byte();
    gce.m_blockTerminator = r.Byte();
    gif.m_graphicCtrlExList.push_back(gce);
}

void SetCommentExtension(ByteReader& r, LoopkitDecoder::GifData& gif) {
    LoopkitDecoder::CommentExtension ce;
    ce.m_extensionIntroducer = r.Byte();
    ce.m_commentLabel = r.Byte();
    r.SubBlocks([&](std::uint8_t size, std::span<const std::uint8_t> data) { ce.m_commentDataList.push_back({size, data}); });
    // The extension is parsed even when it is not kept, because that is what moves the index past
    // it.
    if (!LoopkitDecoder::SkipOptionalExtensions) gif.m_commentExList.push_back(std::move(ce));
}

void SetPlainTextExtension(ByteReader& r, std::size_t& index, LoopkitDecoder::GifData& gif) {
    LoopkitDecoder::PlainTextExtension pte;
    pte.m_extensionIntroducer = r.Byte();
    pte.m_plainTextLabel = r.Byte();
    const std::size_t blockSizeAt = index;
    pte.m_blockSize = r.Byte();
    // The text-grid fields are stepped over whatever the block-size byte says.
    index = blockSizeAt + 13;
    // If the jump went beyond the data, the first read throws with an index above the data size,
    // and SetGifBlock fails the parse.
    r.SubBlocks([&](std::uint8_t size, std::span<const std::uint8_t> data) { pte.m_plainTextDataList.push_back({size, data}); });
    if (!LoopkitDecoder::SkipOptionalExtensions) gif.m_plainTextExList.push_back(std::move(pte));
}

void SetApplicationExtension(ByteReader& r, LoopkitDecoder::GifData& gif) {
    LoopkitDecoder::ApplicationExtension ae;
    ae.m_extensionIntroducer = r.Byte();
    ae.m_extensionLabel = r.Byte();
    ae.m_blockSize = r.Byte();
    for (auto& c : ae.m_appId) c = r.Byte();
    for (auto& c : ae.m_appAuthCode) c = r.Byte();
    // Collected in a local record first, so an extension cut off by an exception leaves the shared
    // one untouched.
    r.SubBlocks([&](std::uint8_t size, std::span<const std::uint8_t> data) { ae.m_appDataList.push_back({size, data}); });
    // Every application extension of the file shares the one record.
    auto& shared = gif.m_appEx;
    shared.m_extensionIntroducer = ae.m_extensionIntroducer;
    shared.m_extensionLabel = ae.m_extensionLabel;
    shared.m_blockSize = ae.m_blockSize;
    shared.m_appId = ae.m_appId;
    shared.m_appAuthCode = ae.m_appAuthCode;
    // The identifier fields come from the last extension but the data blocks accumulate in file
    // order, so loopCount looks at the first data block of the earliest extension that has one.
    shared.m_appDataList.insert(shared.m_appDataList.end(), ae.m_appDataList.begin(), ae.m_appDataList.end());
}

// Walks the blocks until the trailer byte 0x3B or the end of the data. Returning true means the
// lists hold complete blocks, though possibly no image.
bool SetGifBlock(std::span<const std::uint8_t> bytes, std::size_t& index, LoopkitDecoder::GifData& gif) {
    ByteReader r(bytes, index);
    // No index can have this value, so the first pass never trips the progress check below.
    std::size_t previousStart = static_cast<std::size_t>(-1);
    try {
        for (;;) {
            const std::size_t start = index;
            const std::uint8_t b = r.PeekAt(index);
            if (b == 0x2C) {
                SetImageBlock(r, gif);
            } else if (b == 0x21) {
                switch (r.PeekAt(index + 1)) {
                case 0x01: SetPlainTextExtension(r, index, gif); break;
                case 0xF9: SetGraphicControlExtension(r, gif); break;
                case 0xFE: SetCommentExtension(r, gif); break;
                case 0xFF: SetApplicationExtension(r, gif); break;
                default: Warn("Un-Interesting extension!! byteIndex = " + std::to_string(index)); break;
                }
            } else if (b == 0x3B) {
                gif.m_trailer = b;
                ++index;
                return true;
            } else {
                // Bytes that start no known block, such as extra zeros between blocks, are stepped
                // over one at a time.
                ++index;
            }
            // Every handled block moves the index, so two passes from the same start mean no
            // progress, as after an extension label without a case above.
            if (start == previousStart) {
                Warn("Infinite loop error.");
                return false;
            }
            previousStart = start;
        }
    } catch (const OutOfData& e) {
        // A 1000-byte file without a trailer ends in a read at 1000 and still succeeds with the
        // blocks gathered so far. The trailer field then holds whatever the last byte was. The
        // header check guarantees that back() has a byte to return.
        if (e.index == bytes.size()) {
            gif.m_trailer = bytes.back();
            Warn("Array index out of bound, force set Trailer(1 Byte)!! byteIndex = " + std::to_string(e.index));
            return true;
        }
        Warn("(SetGifBlock) " + e.description + "\n byteIndex: " + std::to_string(e.index));
        return false;
    }
}

// Copies the bytes as they are, zero bytes included, so the string's length is the block's length.
std::string Text(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

// Empty input returns before the reset and leaves gifData as it was. A later failure leaves it
// partly filled, so use the record only after true.
bool LoopkitDecoder::SetGifData(std::span<const std::uint8_t> bytes, GifData& gifData, bool debugLog) {
    if (debugLog) Info("SetGifData Start.");
    if (bytes.empty()) {
        Warn("bytes is nothing.");
        return false;
    }
    gifData = GifData{};
    std::size_t index = 0;
    if (!SetGifHeader(bytes, index, gifData)) {
        Warn("GIF header set error.");
        return false;
    }
    if (!SetGifBlock(bytes, index, gifData)) {
        Warn("GIF block set error.");
        return false;
    }
    if (debugLog) {
        gifData.Dump();
        Info("SetGifData Finish.");
    }
    return true;
}

std::string LoopkitDecoder::CommentDataBlock::GetComment() const { return Text(m_commentData); }

std::string LoopkitDecoder::ApplicationExtension::applicationIdentifier() const { return Text(m_appId); }
std::string LoopkitDecoder::ApplicationExtension::applicationAuthenticationCode() const { return Text(m_appAuthCode); }

// The first byte must be 1 and the count follows, low byte first: 1, 3, 0 gives 3. The largest
// count is 65535.
int LoopkitDecoder::ApplicationExtension::loopCount() const {
    if (m_appDataList.empty()) return 0;
    const auto& first = m_appDataList.front().m_applicationData;
    if (first.size() < 3 || first[0] != 1) return 0;
    return first[1] | (first[2] << 8);
}

// The braces build a string from three characters, so the length is 3 even where a byte is zero.
std::string LoopkitDecoder::GifData::signature() const { return {char(m_sig0), char(m_sig1), char(m_sig2)}; }
std::string LoopkitDecoder::GifData::version() const { return {char(m_ver0), char(m_ver1), char(m_ver2)}; }

void LoopkitDecoder::GifData::Dump() const {
    Info("GIF Type: " + signature() + "-" + version());
    Info("Image Size: " + std::to_string(m_logicalScreenWidth) + "x" + std::to_string(m_logicalScreenHeight));
    Info("Animation Image Count: " + std::to_string(m_imageBlockList.size()));
    Info("Animation Loop Count (0 is infinite): " + std::to_string(m_appEx.loopCount()));
    if (!m_graphicCtrlExList.empty()) {
        std::string delays = "Animation Delay Time (1/100sec)";
        for (const auto& gce : m_graphicCtrlExList) delays += ", " + std::to_string(gce.m_delayTime);
        Info(delays);
    }
    Info("Application Identifier: " + m_appEx.applicationIdentifier());
    Info("Application Authentication Code: " + m_appEx.applicationAuthenticationCode());
    // The block types name their data members differently, so each caller passes a function that
    // fetches the bytes.
    auto blocks = [](const auto& list, auto data) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            Info(" > " + std::to_string(i) + " block size: " + std::to_string(list[i].m_blockSize) + "\n" + Text(data(list[i])));
        }
    };
    if (!m_appEx.m_appDataList.empty()) {
        Info("Application DataList Count: " + std::to_string(m_appEx.m_appDataList.size()));
        blocks(m_appEx.m_appDataList, [](const ApplicationDataBlock& b) { return b.m_applicationData; });
    }
    for (std::size_t i = 0; i < m_commentExList.size(); ++i) {
        const auto& ce = m_commentExList[i];
        Info("Comment Extension - " + std::to_string(i) + " Comment Label: " + std::to_string(ce.m_commentLabel) +
             " DataList Count: " + std::to_string(ce.m_commentDataList.size()));
        blocks(ce.m_commentDataList, [](const CommentDataBlock& b) { return b.m_commentData; });
    }
    for (std::size_t i = 0; i < m_plainTextExList.size(); ++i) {
        const auto& pte = m_plainTextExList[i];
        Info("PlainText Extension - " + std::to_string(i) + " DataList Count: " + std::to_string(pte.m_plainTextDataList.size()));
        blocks(pte.m_plainTextDataList, [](const PlainTextDataBlock& b) { return b.m_plainTextData; });
    }
}

// Returns null for an index outside the list; the three lookups below accept null and answer with
// defaults. The pointer goes into the record's vector, so it holds only while that list is
// unchanged.
const LoopkitDecoder::GraphicControlExtension* LoopkitDecoder::GetGraphicCtrlExt(const GifData& gifData, int imageIndex) {
    if (imageIndex < 0 || static_cast<std::size_t>(imageIndex) >= gifData.m_graphicCtrlExList.size()) return nullptr;
    return &gifData.m_graphicCtrlExList[imageIndex];
}

// No extension gives 1/60 second, whereas an extension with a delay of 0 gives 0.1 second. A
// stored 5 gives 0.05.
float LoopkitDecoder::GetDelaySec(const GraphicControlExtension* graphicCtrlEx) {
    if (!graphicCtrlEx) return 1.0f / 60.0f;
    const float delay = graphicCtrlEx->m_delayTime / 100.0f;
    return delay <= 0.0f ? 0.1f : delay;
}

int LoopkitDecoder::GetTransparentIndex(const GraphicControlExtension* graphicCtrlEx) {
    if (graphicCtrlEx && graphicCtrlEx->m_transparentColorFlag) return graphicCtrlEx->m_transparentColorIndex;
    // Colour indices are bytes from 0 to 255, so -1 matches none of them.
    return -1;
}

int LoopkitDecoder::GetDisposalMethod(const GraphicControlExtension* graphicCtrlEx, bool debugLog) {
    // A missing extension gives 2, unlike an extension that specifies no method, which gives 0.
    if (!graphicCtrlEx) return 2;
    if (debugLog) Info("Get Disposal Method: " + std::to_string(graphicCtrlEx->m_disposalMethod));
    return graphicCtrlEx->m_disposalMethod;
}

// A local table takes precedence over the global one. The returned pointer goes into gifData or
// imageBlock, which must outlive it; it is null when neither has a table. bgColor is set in every
// case.
const LoopkitDecoder::ColorTable* LoopkitDecoder::GetColorTable(const GifData& gifData, const ImageBlock& imageBlock,
                                                                int transparentIndex, engine::Color32& bgColor,
                                                                bool debugLog) {
    if (debugLog) {
        if (gifData.m_globalColorTableFlag) Info("Has Global color table. Size: " + std::to_string(gifData.m_globalColorTable.size()));
        if (imageBlock.m_localColorTableFlag) Info("Has Local color table. Size: " + std::to_string(imageBlock.m_localColorTable.size()));
        if (!gifData.m_globalColorTableFlag && !imageBlock.m_localColorTableFlag) Info("No Global or Local color table.");
    }
    const ColorTable* table = imageBlock.m_localColorTableFlag ? &imageBlock.m_localColorTable
                              : gifData.m_globalColorTableFlag ? &gifData.m_globalColorTable
                                                               : nullptr;
    if (!table) {
        bgColor = {0, 0, 0, 255};
    } else if (gifData.m_bgColorIndex < table->size()) {
        const auto& e = (*table)[gifData.m_bgColorIndex];
        bgColor = {e[0], e[1], e[2], static_cast<std::uint8_t>(gifData.m_bgColorIndex == transparentIndex ? 0 : 255)};
    } else {
        bgColor = {0, 0, 0, 0};
    }
    return table;
}

// Ignores transparency and local tables: the colour is opaque, or absent when the index lies
// outside the global table.
std::optional<engine::Color32> LoopkitDecoder::GetGlobalBgColor(const GifData& gifData) {
    if (!gifData.m_globalColorTableFlag || gifData.m_bgColorIndex >= gifData.m_globalColorTable.size()) return std::nullopt;
    const auto& e = gifData.m_globalColorTable[gifData.m_bgColorIndex];
    return engine::Color32(e[0], e[1], e[2], 255);
}

// An LZW code may begin in one data block and end in the next, so the decoders need the bytes
// without gaps. Summing the sizes first limits the growth to one allocation, and clear keeps the
// capacity from earlier images.
void LoopkitDecoder::JoinImageData(const ImageBlock& imageBlock, std::vector<std::uint8_t>& joined) {
    std::size_t total = 0;
    for (const auto& block : imageBlock.m_imageDataList) total += block.m_imageData.size();
    joined.clear();
    joined.reserve(total);
    for (const auto& block : imageBlock.m_imageDataList) joined.insert(joined.end(), block.m_imageData.begin(), block.m_imageData.end());
}

std::vector<std::uint8_t> LoopkitDecoder::GetDecodedData(const ImageBlock& imageBlock, std::vector<std::uint8_t> buffer) {
    // Computed in 64 bits because 65535 x 65535 is 4294836225, too large for int. The casts to int
    // below rely on MaxImagePixels staying within int's range; its default is 67108864.
    const std::int64_t pixels = static_cast<std::int64_t>(imageBlock.m_imageWidth) * imageBlock.m_imageHeight;
    // An image over the limit gives an empty vector, as does one with a zero width or height.
    if (pixels > MaxImagePixels) return {};
    // Each thread joins its images' data blocks into one buffer of its own, kept between images
    // unless an image's data made it unusually large.
    constexpr std::size_t kKeptJoinBytes = std::size_t{4} << 20;
    thread_local std::vector<std::uint8_t> joined;
    JoinImageData(imageBlock, joined);
    std::vector<std::uint8_t> decoded =
        LZW_Version == LzwDecodeVersion::V1
            ? LzwDecodeV1(joined, imageBlock.m_lzwMinimumCodeSize, static_cast<int>(pixels))
            : LzwDecodeV2(joined, imageBlock.m_lzwMinimumCodeSize, static_cast<int>(pixels), std::move(buffer));
    // Swapping with an empty vector releases the memory, which clear would keep for as long as the
    // thread lives.
    if (joined.capacity() > kKeptJoinBytes) std::vector<std::uint8_t>().swap(joined);
    return decoded;
}
