#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// PNG's row prediction for 8-bit pixels. Each row gets the filter (None, Sub, Up, Average or
// Paeth) whose output has the smallest sum of magnitudes, bytes read as signed: the usual cheap
// guess at what deflate packs best. One per thread; it keeps scratch rows.
class PngRowFilter {
public:
    PngRowFilter(std::size_t rowBytes, int bytesPerPixel);

    // Writes the chosen filter's type byte and the filtered row, 1 + rowBytes bytes, to out.
    // above is the row before this one in the file, or null for the first row.
    void Filter(const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out);

private:
    std::size_t m_RowBytes;
    std::size_t m_BytesPerPixel;
    std::vector<std::uint8_t> m_Candidates;  // the row under each of the five filters
    std::vector<std::uint8_t> m_Zeros;       // what the first row is predicted from
};

}  // namespace engine
