/*
 * Hashes text with OpenSSL's MD5 and checks a text against a given hash by hashing it again; an
 * OpenSSL failure shows as an empty string.
 */
#include "imaging/effects/MD5Util.h"

#include <openssl/evp.h>

#include <cctype>
#include <memory>

namespace Rastel {

std::string MD5Util::ToMD5Hash(const std::string& input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), input.data(), input.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return {};
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte goes first, so 0xAF becomes "AF".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0F];
    }
    return hex;
}

bool MD5Util::VerifyMD5(const std::string& input, const std::string& hash) {
    const std::string digest = ToMD5Hash(input);
    // The empty test matters: after a failed digest, an empty hash would otherwise have equal
    // length and pass.
    if (digest.empty() || digest.size() != hash.size()) return false;
    for (std::size_t i = 0; i < digest.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(hash[i])) != digest[i]) return false;
    return true;
}

}  // namespace Rastel
