/*
 * Checks that file types are told from leading bytes, with the file name as a tie-breaker, and
 * that MD5 digests come out right. Both tests are table driven: a loop feeds each row to the code
 * and compares the result, so a new format or digest needs just a new row.
 */
#include <gtest/gtest.h>

#include "imaging/effects/MD5Util.h"
#include "imaging/files/FileMimeAndExtension.h"

namespace {

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

// A view made from a literal ends at the first zero byte, so content with zeros has to be appended
// separately, as for ogg below.
std::vector<std::uint8_t> Ascii(std::string_view text) { return {text.begin(), text.end()}; }

TEST(FileMimeAndExtensionTest, SignatureTable) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string fileName, mime, extension;
    };
    const std::vector<std::uint8_t> png = Bytes({0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 0x49,
                                                 0x48, 0x44, 0x52, 0, 0});
    std::vector<std::uint8_t> ogg = Ascii("OggS");
    ogg.insert(ogg.end(), {0x00, 0x02, 0, 0, 0, 0, 0, 0, 0, 0});
    // Where formats share a signature the name decides: the same RIFF bytes give avi or wav, and
    // "a.OGA" shows that its case is ignored. Without a name a default applies, such as zip for
    // PK. The fallback extension ".unknown" carries a dot, while the others have none.
    const Case cases[] = {
        {png, "", "image/png", "png"},
        {Bytes({0xFF, 0xD8, 0xFF, 0xE0}), "", "image/jpeg", "jpg"},
        {Ascii("GIF89a"), "", "image/gif", "gif"},
        {Ascii("BM...."), "", "image/bmp", "bmp"},
        {Ascii("%PDF-1.4"), "", "application/pdf", "pdf"},
        {Ascii("RIFF...."), "clip.avi", "video/x-msvideo", "avi"},
        {Ascii("RIFF...."), "sound.wav", "audio/x-wav", "wav"},
        {Ascii("PK\x03\x04"), "letter.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
         "docx"},
        {Ascii("PK\x03\x04"), "", "application/x-zip-compressed", "zip"},
        {ogg, "a.OGA", "audio/ogg", "oga"},
        {ogg, "a.ogx", "application/ogg", "ogx"},
        {ogg, "", "video/ogg", "ogg"},
        {Bytes({0x00, 0x00, 0x01, 0x00}), "", "image/x-icon", "ico"},
        {Bytes({0x49, 0x49, 0x2A, 0x00}), "", "image/tiff", "tiff"},
        {Ascii("MZ"), "", "application/x-msdownload", "exe"},
        // Shorter than its signature: no match.
        {Bytes({0x89, 0x50, 0x4E, 0x47}), "", "application/octet-stream", ".unknown"},
        {{}, "", "application/octet-stream", ".unknown"},
    };
    // One sniffer serves every row, so a result left over from an earlier call would show as a
    // mismatch.
    FileMimeAndExtension sniffer;
    for (const Case& c : cases) {
        std::string mime, extension;
        sniffer.GetFileMimeAndExtension(c.bytes, mime, extension, c.fileName);
        EXPECT_EQ(mime, c.mime) << c.fileName << " " << c.extension;
        EXPECT_EQ(extension, c.extension) << c.mime;
    }
    EXPECT_EQ(sniffer.GetFileMime(Ascii("GIF87a")), "image/gif");
    EXPECT_EQ(sniffer.GetFileExtension(Ascii("FWS")), "swf");
}

TEST(MD5UtilTest, KnownDigestsInUpperCase) {
    // The 80-character input exceeds MD5's 64-byte block and so takes the digest through a second
    // one; the empty input consists of padding alone.
    const std::pair<std::string, std::string> vectors[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [input, digest] : vectors) EXPECT_EQ(Rastel::MD5Util::ToMD5Hash(input), digest) << input;
    EXPECT_TRUE(Rastel::MD5Util::VerifyMD5("abc", "900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_TRUE(Rastel::MD5Util::VerifyMD5("abc", "900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_FALSE(Rastel::MD5Util::VerifyMD5("abd", "900150983CD24FB0D6963F7D28E17F72"));
    // A digest of the wrong length must compare as unequal, even though it is a correct prefix.
    EXPECT_FALSE(Rastel::MD5Util::VerifyMD5("abc", "900150"));
}

}  // namespace
