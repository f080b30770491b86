#include "gif/LoopkitNeuQuant.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr int prime1 = 499;
constexpr int prime2 = 491;
constexpr int prime3 = 487;
constexpr int prime4 = 503;
constexpr int minpicturebytes = 3 * prime4;
// Also the last index position when the network is one neuron short.
constexpr int maxnetpos = 255;
constexpr int netbiasshift = 4;
constexpr int ncycles = 100;
constexpr int intbiasshift = 16;
constexpr int intbias = 1 << intbiasshift;
constexpr int gammashift = 10;
constexpr int betashift = 10;
constexpr int beta = intbias >> betashift;
constexpr int betagamma = intbias << (gammashift - betashift);
constexpr int radiusbiasshift = 6;
constexpr int radiusbias = 1 << radiusbiasshift;
constexpr int initradius = 32 * radiusbias;
constexpr int radiusdec = 30;
constexpr int alphabiasshift = 10;
constexpr int initalpha = 1 << alphabiasshift;
constexpr int radbiasshift = 8;
constexpr int radbias = 1 << radbiasshift;
constexpr int alpharadbshift = alphabiasshift + radbiasshift;
constexpr int alpharadbias = 1 << alpharadbshift;

}  // namespace

LoopkitNeuQuant::LoopkitNeuQuant(const std::uint8_t* thepic, int len, int sample, bool reserveSizeAutoTrans)
    : thepicture(thepic),
      lengthcount(len),
      samplefac(sample),
      reserveSizeAutoTrans(reserveSizeAutoTrans),
      netsize(reserveSizeAutoTrans ? kMaxNetSize - 1 : kMaxNetSize) {
    for (int i = 0; i < netsize; ++i) {
        auto& p = network[i];
        p[0] = p[1] = p[2] = (i << (netbiasshift + 8)) / netsize;
        freq[i] = intbias / netsize;
        bias[i] = 0;
    }
}

void LoopkitNeuQuant::Process(std::vector<std::uint8_t>& palette) {
    Learn();
    Unbiasnet();
    Inxbuild();
    ColorMap(palette);
}

void LoopkitNeuQuant::SetRadPower(int alpha, int rad) {
    // Mirrored about the centre, whose own weight is 0: Altersingle moves it.
    neighbourPower.fill(0);
    for (int m = 1; m < rad; ++m) {
        const int power = alpha * (((rad * rad - m * m) * radbias) / (rad * rad));
        neighbourPower[kInitRad - 1 + m] = power;
        neighbourPower[kInitRad - 1 - m] = power;
    }
}

void LoopkitNeuQuant::Learn() {
    if (lengthcount < minpicturebytes) samplefac = 1;
    alphadec = 30 + ((samplefac - 1) / 3);
    const int samplepixels = lengthcount / (3 * samplefac);
    int delta = samplepixels / ncycles;
    if (delta == 0) delta = 1;
    int alpha = initalpha;
    int radius = initradius;
    int rad = radius >> radiusbiasshift;
    if (rad <= 1) rad = 0;
    SetRadPower(alpha, rad);
    for (int i = 0; i < netsize; ++i) {
        learnB[i] = network[i][0];
        learnG[i] = network[i][1];
        learnR[i] = network[i][2];
    }
    // A network one neuron short has a last lane far from every colour: its distance, about 3 << 28,
    // stays above any biased distance (at most 3 * 4080 plus 2^31 >> 12), so it never wins.
    for (int i = netsize; i < kMaxNetSize; ++i) learnB[i] = learnG[i] = learnR[i] = 1 << 28;

    int step;
    if (lengthcount < minpicturebytes) step = 3;
    else if (lengthcount % prime1 != 0) step = 3 * prime1;
    else if (lengthcount % prime2 != 0) step = 3 * prime2;
    else if (lengthcount % prime3 != 0) step = 3 * prime3;
    else step = 3 * prime4;

    int pix = 0;
    for (int i = 0; i < samplepixels;) {
        const int b = thepicture[pix] << netbiasshift;
        const int g = thepicture[pix + 1] << netbiasshift;
        const int r = thepicture[pix + 2] << netbiasshift;
        const int j = Contest(b, g, r);
        Altersingle(alpha, j, b, g, r);
        if (rad != 0) Alterneigh(rad, j, b, g, r);
        pix += step;
        if (pix >= lengthcount) pix -= lengthcount;
        ++i;
        if (i % delta == 0) {
            alpha -= alpha / alphadec;
            radius -= radius / radiusdec;
            rad = radius >> radiusbiasshift;
            if (rad <= 1) rad = 0;
            SetRadPower(alpha, rad);
        }
    }
    for (int i = 0; i < netsize; ++i) {
        network[i][0] = learnB[i];
        network[i][1] = learnG[i];
        network[i][2] = learnR[i];
    }
}

namespace {

// The first neuron at the smallest distance and the first at the smallest biased distance, with
// every neuron's frequency and bias decay, in one pass: each lane keeps its smallest values and the
// first position where it met them, and the lanes are joined at the end, the lower position
// winning a tie. Written once for vectors of `bytes` bytes, a register of each instruction set the
// processor may have (the network's 256 neurons are a whole number of vectors).
struct ContestResult {
    int bestpos;
    int bestbiaspos;
};

template <int bytes>
struct IntLanes;
template <>
struct IntLanes<16> {
    typedef int type __attribute__((vector_size(16)));
};
template <>
struct IntLanes<32> {
    typedef int type __attribute__((vector_size(32)));
};

template <int bytes>
[[gnu::always_inline]] inline ContestResult ContestLanes(const int* nb, const int* ng, const int* nr, int* bias,
                                                         int* freq, int n, int b, int g, int r) {
    using Lanes = typename IntLanes<bytes>::type;
    constexpr int kLanes = bytes / static_cast<int>(sizeof(int));
    constexpr int far = 0x7fffffff;
    Lanes position;
    for (int k = 0; k < kLanes; ++k) position[k] = k;
    Lanes bestd = Lanes{} + far, bestpos = Lanes{};
    Lanes bestbiasd = bestd, bestbiaspos = bestpos;
    for (int i = 0; i < n; i += kLanes, position += kLanes) {
        Lanes db, dg, dr, biasLanes, freqLanes;
        std::memcpy(&db, nb + i, sizeof db);
        std::memcpy(&dg, ng + i, sizeof dg);
        std::memcpy(&dr, nr + i, sizeof dr);
        std::memcpy(&biasLanes, bias + i, sizeof biasLanes);
        std::memcpy(&freqLanes, freq + i, sizeof freqLanes);
        db -= b;
        dg -= g;
        dr -= r;
        const Lanes d = (db < 0 ? -db : db) + (dg < 0 ? -dg : dg) + (dr < 0 ? -dr : dr);
        const Lanes biasd = d - (biasLanes >> (intbiasshift - netbiasshift));
        const Lanes betafreq = freqLanes >> betashift;
        const Lanes newFreq = freqLanes - betafreq, newBias = biasLanes + (betafreq << gammashift);
        std::memcpy(freq + i, &newFreq, sizeof newFreq);
        std::memcpy(bias + i, &newBias, sizeof newBias);
        const Lanes nearer = d < bestd;
        bestd = nearer ? d : bestd;
        bestpos = nearer ? position : bestpos;
        const Lanes biasNearer = biasd < bestbiasd;
        bestbiasd = biasNearer ? biasd : bestbiasd;
        bestbiaspos = biasNearer ? position : bestbiaspos;
    }
    ContestResult result{bestpos[0], bestbiaspos[0]};
    int d = bestd[0], biasd = bestbiasd[0];
    for (int k = 1; k < kLanes; ++k) {
        if (bestd[k] < d || (bestd[k] == d && bestpos[k] < result.bestpos)) {
            d = bestd[k];
            result.bestpos = bestpos[k];
        }
        if (bestbiasd[k] < biasd || (bestbiasd[k] == biasd && bestbiaspos[k] < result.bestbiaspos)) {
            biasd = bestbiasd[k];
            result.bestbiaspos = bestbiaspos[k];
        }
    }
    return result;
}

[[gnu::target("avx2")]] ContestResult ContestAvx2(const int* nb, const int* ng, const int* nr, int* bias, int* freq,
                                                  int n, int b, int g, int r) {
    return ContestLanes<32>(nb, ng, nr, bias, freq, n, b, g, r);
}

ContestResult ContestBaseline(const int* nb, const int* ng, const int* nr, int* bias, int* freq, int n, int b, int g,
                              int r) {
    return ContestLanes<16>(nb, ng, nr, bias, freq, n, b, g, r);
}

}  // namespace

int LoopkitNeuQuant::Contest(int b, int g, int r) {
    static const auto lanes = __builtin_cpu_supports("avx2") ? ContestAvx2 : ContestBaseline;
    const ContestResult best =
        lanes(learnB.data(), learnG.data(), learnR.data(), bias.data(), freq.data(), netsize, b, g, r);
    freq[best.bestpos] += beta;
    bias[best.bestpos] -= betagamma;
    return best.bestbiaspos;
}

void LoopkitNeuQuant::Altersingle(int alpha, int i, int b, int g, int r) {
    learnB[i] -= (alpha * (learnB[i] - b)) / initalpha;
    learnG[i] -= (alpha * (learnG[i] - g)) / initalpha;
    learnR[i] -= (alpha * (learnR[i] - r)) / initalpha;
}

// Every neuron within the radius but the centre moves towards the colour by its weight; each moves
// once, independently of the others, so the neurons are taken in one run up the network.
void LoopkitNeuQuant::Alterneigh(int rad, int i, int b, int g, int r) {
    const int lo = std::max(i - rad + 1, 0);
    const int hi = std::min(i + rad, netsize);
    for (int j = lo; j < hi; ++j) {
        const int a = neighbourPower[kInitRad - 1 + j - i];
        learnB[j] -= (a * (learnB[j] - b)) / alpharadbias;
        learnG[j] -= (a * (learnG[j] - g)) / alpharadbias;
        learnR[j] -= (a * (learnR[j] - r)) / alpharadbias;
    }
}

void LoopkitNeuQuant::Unbiasnet() {
    for (int i = 0; i < netsize; ++i) {
        network[i][0] >>= netbiasshift;
        network[i][1] >>= netbiasshift;
        network[i][2] >>= netbiasshift;
        network[i][3] = i;
    }
}

void LoopkitNeuQuant::Inxbuild() {
    int previouscol = 0;
    int startpos = 0;
    for (int i = 0; i < netsize; ++i) {
        int smallpos = i;
        int smallval = network[i][1];
        for (int j = i + 1; j < netsize; ++j) {
            if (network[j][1] < smallval) {
                smallpos = j;
                smallval = network[j][1];
            }
        }
        if (i != smallpos) std::swap(network[i], network[smallpos]);
        if (smallval != previouscol) {
            netindex[previouscol] = (startpos + i) >> 1;
            for (int j = previouscol + 1; j < smallval; ++j) netindex[j] = i;
            previouscol = smallval;
            startpos = i;
        }
    }
    netindex[previouscol] = (startpos + maxnetpos) >> 1;
    for (int j = previouscol + 1; j < 256; ++j) netindex[j] = maxnetpos;

    narrowNetwork = true;
    for (int i = 0; i < kMaxNetSize; ++i) {
        const bool used = i < netsize;
        sortedB[i] = static_cast<std::int16_t>(used ? network[i][0] : 8192);
        sortedG[i] = static_cast<std::int16_t>(used ? network[i][1] : 8192);
        sortedR[i] = static_cast<std::int16_t>(used ? network[i][2] : 8192);
        for (int c = 0; used && c < 3; ++c) narrowNetwork = narrowNetwork && network[i][c] >= 0 && network[i][c] <= 255;
        sortedB8[i] = static_cast<std::uint8_t>(used ? network[i][0] : 0);
        sortedG8[i] = static_cast<std::uint8_t>(used ? network[i][1] : 0);
        sortedR8[i] = static_cast<std::uint8_t>(used ? network[i][2] : 0);
    }
    for (int v = 256, i = netsize; v >= 0; --v) {
        while (i > 0 && network[i - 1][1] >= v) --i;
        firstWithGreen[v] = i;
    }
    for (int i = 0; i < kMaxNetSize; ++i) unusedLanes[i] = i >= netsize ? 0xFF : 0;
}

void LoopkitNeuQuant::ColorMap(std::vector<std::uint8_t>& map) const {
    std::array<int, kMaxNetSize> index{};
    for (int i = 0; i < netsize; ++i) index[network[i][3]] = i;
    map.clear();
    map.reserve(3 * kMaxNetSize);
    for (int i = 0; i < netsize; ++i) {
        const auto& n = network[index[i]];
        map.push_back(static_cast<std::uint8_t>(n[0]));
        map.push_back(static_cast<std::uint8_t>(n[1]));
        map.push_back(static_cast<std::uint8_t>(n[2]));
    }
    if (reserveSizeAutoTrans) map.insert(map.end(), 3, 0);
}

// Map's answer is that of a walk along the green-sorted network from netindex[g], one step up,
// one step down, pruned where the green difference alone reaches the best distance so far: the
// neuron at the smallest distance (sum of channel differences) that the walk meets first. Pruning
// never hides a closer neuron, nor an equally close one met earlier, so the distances are taken
// in vector lanes and the walk only breaks ties.
// The nearest neuron is almost always nearer than 255: distances saturated at 255 in byte lanes are
// then exact for every neuron that can be nearest, and so give the same answer at twice the lanes.
// The sixteen neurons around the walk's start bound the smallest distance; only neurons whose green
// lies within that bound of g can match it, and the network is sorted by green, so only the blocks
// of that index range are measured, usually four or five of the sixteen. The walk's first sixteen
// steps each way are then read from two masks of equal lanes.
int LoopkitNeuQuant::Map(int b, int g, int r) const {
    if (!narrowNetwork || b < 0 || b > 255 || g < 0 || g > 255 || r < 0 || r > 255) return MapWide(b, g, r);
    // The distances with a margin of sixteen lanes at either end. Only the measured blocks and the
    // three blocks the lane masks read around the walk's start (far where not measured) are ever read.
    alignas(16) std::array<std::uint8_t, kMaxNetSize + 32> margined;
    std::uint8_t* const dist = margined.data() + 16;
    const __m128i far = _mm_set1_epi8(static_cast<char>(0xFF));
    const __m128i vb = _mm_set1_epi8(static_cast<char>(b));
    const __m128i vg = _mm_set1_epi8(static_cast<char>(g));
    const __m128i vr = _mm_set1_epi8(static_cast<char>(r));
    auto absDiff = [](__m128i x, __m128i y) { return _mm_or_si128(_mm_subs_epu8(x, y), _mm_subs_epu8(y, x)); };
    auto block = [&](int i) {
        __m128i d = absDiff(_mm_load_si128(reinterpret_cast<const __m128i*>(&sortedB8[i])), vb);
        d = _mm_adds_epu8(d, absDiff(_mm_load_si128(reinterpret_cast<const __m128i*>(&sortedG8[i])), vg));
        d = _mm_adds_epu8(d, absDiff(_mm_load_si128(reinterpret_cast<const __m128i*>(&sortedR8[i])), vr));
        d = _mm_or_si128(d, _mm_load_si128(reinterpret_cast<const __m128i*>(&unusedLanes[i])));
        _mm_store_si128(reinterpret_cast<__m128i*>(dist + i), d);
        return d;
    };
    auto smallestLane = [](__m128i v) {
        v = _mm_min_epu8(v, _mm_srli_si128(v, 8));
        v = _mm_min_epu8(v, _mm_srli_si128(v, 4));
        v = _mm_min_epu8(v, _mm_srli_si128(v, 2));
        v = _mm_min_epu8(v, _mm_srli_si128(v, 1));
        return _mm_cvtsi128_si32(v) & 0xFF;
    };
    const int start = netindex[g];
    const int around = (start - 16) & ~15;
    for (int i = around; i < around + 48; i += 16) _mm_store_si128(reinterpret_cast<__m128i*>(dist + i), far);
    const int bound = smallestLane(block(start & ~15));
    if (bound == 0xFF) return MapWide(b, g, r);
    const int lo = firstWithGreen[std::max(0, g - bound)] & ~15;
    const int hi = firstWithGreen[std::min(256, g + bound + 1)];
    __m128i smallest = far;
    for (int i = lo; i < hi; i += 16) smallest = _mm_min_epu8(smallest, block(i));
    const int nearest = smallestLane(smallest);
    // Bit k of up is start + k, bit 15 - k of down is start - 1 - k; step k up comes before step
    // k down. Lanes outside the measured range are far and match nothing.
    const __m128i match = _mm_set1_epi8(static_cast<char>(nearest));
    const auto up = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dist + start)), match)));
    const auto down = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dist + start - 16)), match)));
    if ((up | down) != 0) {
        const int upSteps = up != 0 ? __builtin_ctz(up) : 16;
        const int downSteps = down != 0 ? __builtin_clz(down) - 16 : 16;
        return network[upSteps <= downSteps ? start + upSteps : start - 1 - downSteps][3];
    }
    // Further on, only the measured blocks can hold the nearest distance.
    const int upEnd = std::min(netsize, (hi + 15) & ~15);
    for (int k = 16;; ++k) {
        const int upAt = start + k;
        const int downAt = start - 1 - k;
        if (upAt < upEnd && dist[upAt] == nearest) return network[upAt][3];
        if (downAt >= lo && dist[downAt] == nearest) return network[downAt][3];
    }
}

int LoopkitNeuQuant::MapWide(int b, int g, int r) const {
    alignas(16) std::array<std::int16_t, kMaxNetSize> dist;
    const auto b16 = static_cast<std::int16_t>(b), g16 = static_cast<std::int16_t>(g), r16 = static_cast<std::int16_t>(r);
    // Kept in 16 bits throughout so that the loop runs eight neurons per vector.
    auto absDiff = [](std::int16_t a, std::int16_t c) {
        const auto d = static_cast<std::int16_t>(a - c);
        return static_cast<std::int16_t>(d < 0 ? -d : d);
    };
    for (int i = 0; i < kMaxNetSize; ++i) {
        dist[i] = static_cast<std::int16_t>(absDiff(sortedB[i], b16) + absDiff(sortedG[i], g16) + absDiff(sortedR[i], r16));
    }
    std::int16_t smallest = dist[0];
    for (int i = 1; i < kMaxNetSize; ++i) smallest = std::min(smallest, dist[i]);
    // The index may point one past a network that is a neuron short; the upward walk stops at netsize.
    const int start = netindex[g];
    for (int k = 0;; ++k) {
        const int up = start + k;
        const int down = start - 1 - k;
        if (up < netsize && dist[up] == smallest) return network[up][3];
        if (down >= 0 && dist[down] == smallest) return network[down][3];
    }
}
