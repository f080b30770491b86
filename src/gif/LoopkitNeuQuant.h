#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The self-organising-map colour quantiser of the GIF writer: learns a palette of at most 256
// colours from one frame and maps colours to their nearest entry. With reserveSizeAutoTrans the
// network has 255 neurons and palette entry 255 is left for the transparent colour.
class LoopkitNeuQuant {
public:
    // thepic holds len bytes of colour triples; sample is the sample interval (1 learns from every pixel).
    LoopkitNeuQuant(const std::uint8_t* thepic, int len, int sample, bool reserveSizeAutoTrans = false);

    // Learns the palette into palette (its memory reused): 3 bytes per neuron, plus a black entry
    // when reserving.
    void Process(std::vector<std::uint8_t>& palette);
    // Index of the palette entry nearest to a colour given in the component order of the input bytes.
    int Map(int b, int g, int r) const;

    void Learn();
    void Unbiasnet();
    void Inxbuild();
    void ColorMap(std::vector<std::uint8_t>& map) const;

private:
    static constexpr int kMaxNetSize = 256;
    static constexpr int kInitRad = 32;

    int Contest(int b, int g, int r);
    int MapWide(int b, int g, int r) const;
    void Altersingle(int alpha, int i, int b, int g, int r);
    void Alterneigh(int rad, int i, int b, int g, int r);
    void SetRadPower(int alpha, int rad);

    const std::uint8_t* thepicture;
    int lengthcount;
    int samplefac;
    bool reserveSizeAutoTrans;
    int netsize;
    std::array<std::array<int, 4>, kMaxNetSize> network{};
    std::array<int, 256> netindex{};
    alignas(16) std::array<int, kMaxNetSize> bias{};
    alignas(16) std::array<int, kMaxNetSize> freq{};
    // The weight of the neuron at centre + m at index kInitRad - 1 + m, for |m| below the radius.
    std::array<int, 2 * kInitRad - 1> neighbourPower{};
    // The network's colours, one array per channel, while Learn runs: Contest then takes every
    // neuron's distance in vector lanes.
    alignas(16) std::array<int, kMaxNetSize> learnB{};
    alignas(16) std::array<int, kMaxNetSize> learnG{};
    alignas(16) std::array<int, kMaxNetSize> learnR{};
    // The sorted network's colours as 16-bit lanes for Map; unused lanes are far from any colour.
    alignas(16) std::array<std::int16_t, kMaxNetSize> sortedB{};
    alignas(16) std::array<std::int16_t, kMaxNetSize> sortedG{};
    alignas(16) std::array<std::int16_t, kMaxNetSize> sortedR{};
    // The same as bytes for distances saturated at 255, sixteen neurons per vector; unusedLanes
    // masks a missing last neuron to the far end. Only when every colour fits a byte (it does after
    // learning).
    alignas(16) std::array<std::uint8_t, kMaxNetSize> sortedB8{};
    alignas(16) std::array<std::uint8_t, kMaxNetSize> sortedG8{};
    alignas(16) std::array<std::uint8_t, kMaxNetSize> sortedR8{};
    alignas(16) std::array<std::uint8_t, kMaxNetSize> unusedLanes{};
    // The index of the first sorted neuron whose green is at least v (netsize where none is), for
    // v from 0 to 256; only read while the network is narrow.
    std::array<int, 257> firstWithGreen{};
    bool narrowNetwork = false;
    int alphadec = 0;
};
