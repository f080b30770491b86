#pragma once

#include <string>

namespace Rastel {

class MD5Util {
public:
    // The MD5 digest of the text's UTF-8 bytes as 32 upper-case hexadecimal digits.
    static std::string ToMD5Hash(const std::string& input);
    // The digest compared ignoring letter case.
    static bool VerifyMD5(const std::string& input, const std::string& hash);
};

}  // namespace Rastel
