#pragma once

#include <cstddef>
#include <string_view>

namespace engine::Utf8 {

// Decodes the code point at text[pos] and advances pos past it. Malformed or truncated
// sequences yield U+FFFD and advance by one byte, so decoding always makes progress.
char32_t Next(std::string_view text, std::size_t& pos);

}  // namespace engine::Utf8
