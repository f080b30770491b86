#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The variable-width LZW compressor of GIF image data, cut into data sub-blocks of at most 254
// bytes. One per frame.
class LoopkitLzwEncoder {
public:
    // width and height are not used: the whole index array is compressed.
    LoopkitLzwEncoder(int width, int height, const std::vector<std::uint8_t>& pixels, int color_depth);

    // Writes one complete image-data block: code size byte, sub-blocks, terminator.
    void Encode(std::vector<std::uint8_t>& os);

private:
    static constexpr int EOF_ = -1;
    static constexpr int BITS = 12;
    // Twice the 4096 codes, so that probes stay short as the table fills.
    static constexpr int kHashBits = 13;
    static constexpr int HSIZE = 1 << kHashBits;

    void Compress(int init_bits, std::vector<std::uint8_t>& outs);
    void Output(int code, std::vector<std::uint8_t>& outs);
    void ClearTable(std::vector<std::uint8_t>& outs);
    void ResetCodeTable();
    static int MaxCode(int n_bits) { return (1 << n_bits) - 1; }
    void Add(std::uint8_t c, std::vector<std::uint8_t>& outs);
    void Flush(std::vector<std::uint8_t>& outs);

    const std::vector<std::uint8_t>& pixAry;
    int initCodeSize;

    int n_bits = 0;
    int maxbits = BITS;
    int maxcode = 0;
    int maxmaxcode = 1 << BITS;
    // A string (its prefix code and next pixel, as fcode) and its code side by side, so that a
    // probe reads one place; an fcode of -1 marks a free slot.
    struct Entry {
        int fcode;
        int code;
    };
    std::array<Entry, HSIZE> table{};
    int free_ent = 0;
    bool clear_flg = false;
    int g_init_bits = 0;
    int ClearCode = 0;
    int EOFCode = 0;
    std::uint32_t cur_accum = 0;
    int cur_bits = 0;
    int a_count = 0;
    std::array<std::uint8_t, 256> accum{};
};
