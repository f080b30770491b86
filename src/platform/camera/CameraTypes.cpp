/*
 * Orders resolutions by area and picks the offered one nearest to a request, using 64-bit sums so
 * that large sizes do not overflow.
 */
#include "platform/camera/CameraTypes.h"

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {
long long Area(Resolution r) { return static_cast<long long>(r.width) * r.height; }
}  // namespace

void SortBySize(std::vector<Resolution>& resolutions) {
    std::stable_sort(resolutions.begin(), resolutions.end(), [](Resolution a, Resolution b) { return Area(a) < Area(b); });
}

Resolution NearestResolution(const std::vector<Resolution>& offered, Resolution asked) {
    if (offered.empty()) return {};
    bool beyondAll = true;
    for (Resolution r : offered)
        if (r.width >= asked.width || r.height >= asked.height) beyondAll = false;
    Resolution best = offered.front();
    long long bestDistance = -1;
    for (Resolution r : offered) {
        if (beyondAll) {
            if (Area(r) > Area(best)) best = r;
            continue;
        }
        // Distance is the width difference plus the height difference. For 960 x 600, both 640 x
        // 480 and 1280 x 720 are 440 away, and the tie goes to the larger area.
        long long distance = std::llabs(static_cast<long long>(r.width) - asked.width) +
                             std::llabs(static_cast<long long>(r.height) - asked.height);
        if (bestDistance < 0 || distance < bestDistance || (distance == bestDistance && Area(r) > Area(best))) {
            best = r;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace platform
