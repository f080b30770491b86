/*
 * Works out screen ratios, angles in the xy plane, and positions at a given angle and distance
 * from a point. The placing functions take degrees and convert to radians; 0 points along +x and
 * angles grow towards +y. The two SetObjectAroundTarget functions go through a temporary parent
 * object, which they destroy before returning.
 */
#include <cmath>

#include "engine/Debug.h"
#include "engine/Mathf.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Common.h"

const std::vector<engine::Vector2> Common::ScreenResolutionRatios = {{16, 9}, {16, 10}, {3, 2}, {4, 3}, {5, 4}};

engine::Vector2 Common::ScreenRatioFor(int widthPixels, int heightPixels) {
    // Height is the numerator and width the denominator, so x of the result belongs to the height:
    // 1080 wide by 1920 high gives (16, 9), while 1920 by 1080 gives (9, 16) and matches no common
    // ratio. A width of zero makes the MixedNumber constructor throw.
    engine::Vector2 ratio = MixedNumber(0, heightPixels, widthPixels).GetImproperFraction();
    // The tolerance catches screens that are a few pixels off: 750 by 1334 reduces to 667/375,
    // about 1.7787, and is returned as (16, 9). A 1080 by 2400 screen matches nothing and comes
    // back as its own reduced ratio (20, 9).
    for (const engine::Vector2& common : ScreenResolutionRatios)
        if (std::fabs(ratio.x / ratio.y - common.x / common.y) < 0.01f) return common;
    return ratio;
}

float Common::VectorsAngleInRad(engine::Vector3 vec1, engine::Vector3 vec2, bool isSigned) {
    float angle = std::atan2(vec2.y - vec1.y, vec2.x - vec1.x);
    // atan2 yields -PI to PI. The unsigned form moves the negative half up a full turn, so a
    // target straight below gives 3/2 PI instead of -1/2 PI.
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

engine::Vector2 Common::LegacyScreenResolutionRatio() {
    // (0, 0) means "not computed yet"; a real ratio cannot equal it because its denominator is
    // never zero. Once stored, the ratio stays as it is even if the screen size changes later.
    if (_LegacyScreenResolutionRatio == engine::Vector2(0, 0))
        _LegacyScreenResolutionRatio = ScreenRatioFor(engine::Screen::width(), engine::Screen::height());
    return _LegacyScreenResolutionRatio;
}

void Common::SetObjectAroundTarget(engine::GameObject* childGO, engine::GameObject* targetGO, float distance,
                                   float angle, float depthOffset, bool sameRotation) {
    if (!childGO || !targetGO) {
        engine::Debug::LogWarning("[Common] SetObjectAroundTarget needs both a child and a target");
        return;
    }
    engine::Transform* child = childGO->transform();
    engine::Transform* target = targetGO->transform();
    engine::GameObject* temp = engine::New<engine::GameObject>("TempGO").Get();
    child->SetParent(temp->transform(), true);
    // The rotation is matched before the temporary parent is turned, so the child then follows
    // that turn to the target's rotation.
    if (sameRotation) child->rotation(temp->transform()->rotation());
    float radians = angle * engine::Mathf::Deg2Rad;
    // The offset is added to the position the child already has, so where it starts is part of the
    // result. Distance 2 at 90 degrees adds about (0, 2, 0), plus depthOffset along forward.
    child->position(child->position() + engine::Vector3(std::cos(radians) * distance, std::sin(radians) * distance, 0) +
                    engine::Vector3::forward() * depthOffset);
    temp->transform()->SetParent(target, true);
    temp->transform()->localPosition(engine::Vector3::zero());
    temp->transform()->rotation(target->rotation());
    // The child has to move over to the target before the temporary object is destroyed, or it
    // would still hang under it.
    child->SetParent(target, true);
    engine::Object::DestroyImmediate(temp);
}

void Common::SetObjectAroundTarget_UGUI(engine::GameObject* childGO, engine::GameObject* targetGO, float distance,
                                        float angle, bool sameRotation) {
    // A missing object and an object with a plain Transform both end up as null here, so the one
    // check below covers both.
    auto* child = childGO ? dynamic_cast<engine::RectTransform*>(childGO->transform()) : nullptr;
    auto* target = targetGO ? dynamic_cast<engine::RectTransform*>(targetGO->transform()) : nullptr;
    if (!child || !target) {
        engine::Debug::LogWarning("[Common] SetObjectAroundTarget_UGUI: both objects need a RectTransform to set an "
                                  "anchored position");
        return;
    }
    engine::GameObject* temp = engine::New<engine::GameObject>("TempGO").Get();
    child->SetParent(temp->transform(), true);
    if (sameRotation) child->rotation(temp->transform()->rotation());
    float radians = angle * engine::Mathf::Deg2Rad;
    // Unlike SetObjectAroundTarget, this replaces the child's own position: a target at (10, 0)
    // with distance 5 and angle 0 puts the child at (15, 0).
    child->anchoredPosition(target->anchoredPosition() +
                            engine::Vector2(std::cos(radians) * distance, std::sin(radians) * distance));
    temp->transform()->SetParent(target, true);
    temp->AddComponent<engine::RectTransform>()->anchoredPosition({0, 0});
    child->SetParent(target, true);
    engine::Object::DestroyImmediate(temp);
}
