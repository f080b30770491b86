#include "gif/LoopkitLzwEncoder.h"

#include <algorithm>

LoopkitLzwEncoder::LoopkitLzwEncoder(int, int, const std::vector<std::uint8_t>& pixels, int color_depth)
    : pixAry(pixels), initCodeSize(std::max(2, color_depth)) {}

void LoopkitLzwEncoder::Encode(std::vector<std::uint8_t>& os) {
    os.push_back(static_cast<std::uint8_t>(initCodeSize));
    Compress(initCodeSize + 1, os);
    os.push_back(0);
}

// Called for every code, so kept in the compression loop.
[[gnu::always_inline]] inline void LoopkitLzwEncoder::Output(int code, std::vector<std::uint8_t>& outs) {
    // Every code fits n_bits and sent bytes are shifted out, so the bits above cur_bits are clear.
    cur_accum |= static_cast<std::uint32_t>(code) << cur_bits;
    cur_bits += n_bits;
    while (cur_bits >= 8) {
        Add(static_cast<std::uint8_t>(cur_accum & 0xff), outs);
        cur_accum >>= 8;
        cur_bits -= 8;
    }
    if (free_ent > maxcode || clear_flg) {
        if (clear_flg) {
            n_bits = g_init_bits;
            maxcode = MaxCode(n_bits);
            clear_flg = false;
        } else {
            ++n_bits;
            maxcode = n_bits == maxbits ? maxmaxcode : MaxCode(n_bits);
        }
    }
    if (code == EOFCode) {
        while (cur_bits > 0) {
            Add(static_cast<std::uint8_t>(cur_accum & 0xff), outs);
            cur_accum >>= 8;
            cur_bits -= 8;
        }
        Flush(outs);
    }
}

void LoopkitLzwEncoder::ResetCodeTable() {
    for (Entry& entry : table) entry.fcode = -1;
}

void LoopkitLzwEncoder::ClearTable(std::vector<std::uint8_t>& outs) {
    ResetCodeTable();
    free_ent = ClearCode + 2;
    clear_flg = true;
    Output(ClearCode, outs);
}

void LoopkitLzwEncoder::Compress(int init_bits, std::vector<std::uint8_t>& outs) {
    g_init_bits = init_bits;
    clear_flg = false;
    n_bits = g_init_bits;
    maxcode = MaxCode(n_bits);
    ClearCode = 1 << (init_bits - 1);
    EOFCode = ClearCode + 1;
    free_ent = ClearCode + 2;
    a_count = 0;

    const std::uint8_t* pixel = pixAry.data();
    const std::uint8_t* const end = pixel + pixAry.size();
    int ent = pixel != end ? *pixel++ : EOF_;

    ResetCodeTable();
    Output(ClearCode, outs);

    while (pixel != end) {
        const int c = *pixel++;
        const int fcode = (c << maxbits) + ent;
        // Where the string is, or the free slot it goes to: linear probing from a multiplicative
        // hash, in a table never more than half full.
        std::uint32_t i = (static_cast<std::uint32_t>(fcode) * 2654435761u) >> (32 - kHashBits);
        while (table[i].fcode >= 0 && table[i].fcode != fcode) i = (i + 1) & (HSIZE - 1);
        if (table[i].fcode == fcode) {
            ent = table[i].code;
            continue;
        }
        Output(ent, outs);
        ent = c;
        if (free_ent < maxmaxcode) {
            table[i] = {fcode, free_ent++};
        } else {
            ClearTable(outs);
        }
    }
    // An empty frame has no prefix to send: the stream is just Clear and End of Information.
    if (ent != EOF_) Output(ent, outs);
    Output(EOFCode, outs);
}

void LoopkitLzwEncoder::Add(std::uint8_t c, std::vector<std::uint8_t>& outs) {
    accum[a_count++] = c;
    if (a_count >= 254) Flush(outs);
}

void LoopkitLzwEncoder::Flush(std::vector<std::uint8_t>& outs) {
    if (a_count > 0) {
        outs.push_back(static_cast<std::uint8_t>(a_count));
        outs.insert(outs.end(), accum.begin(), accum.begin() + a_count);
        a_count = 0;
    }
}
