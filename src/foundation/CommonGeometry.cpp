#include <cmath>

#include "engine/Mathf.h"
#include "foundation/Common.h"

const std::vector<engine::Vector2> Common::ScreenResolutionRatios = {{16, 9}, {16, 10}, {3, 2}, {4, 3}, {5, 4}};

engine::Vector2 Common::ScreenRatioFor(int widthPixels, int heightPixels) {
    engine::Vector2 ratio = MixedNumber(0, heightPixels, widthPixels).GetImproperFraction();
    for (const engine::Vector2& common : ScreenResolutionRatios)
        if (std::fabs(ratio.x / ratio.y - common.x / common.y) < 0.01f) return common;
    return ratio;
}

float Common::VectorsAngleInRad(engine::Vector3 vec1, engine::Vector3 vec2, bool isSigned) {
    float angle = std::atan2(vec2.y - vec1.y, vec2.x - vec1.x);
    if (!isSigned && angle < 0) angle += 2.0f * engine::Mathf::PI;
    return angle;
}

float Common::VectorsAngleInDeg(engine::Vector3 vec1, engine::Vector3 vec2, bool isSigned) {
    return VectorsAngleInRad(vec1, vec2, isSigned) * 180.0f / engine::Mathf::PI;
}

engine::Vector3 Common::CalculatePosition_WithAngleDistance(engine::Vector3 currentWorldPos, float distance,
                                                            float angle) {
    float radians = angle * engine::Mathf::Deg2Rad;
    return {currentWorldPos.x + std::cos(radians) * distance, currentWorldPos.y + std::sin(radians) * distance,
            currentWorldPos.z};
}

engine::Vector2 Common::CalculatePosition_WithAngleDistance_UGUI(engine::Vector2 currentAnchoredPos, float distance,
                                                                 float angle) {
    float radians = angle * engine::Mathf::Deg2Rad;
    return {currentAnchoredPos.x + std::cos(radians) * distance, currentAnchoredPos.y + std::sin(radians) * distance};
}
