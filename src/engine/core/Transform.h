#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Vector.h"
#include "engine/core/Component.h"

namespace engine {

// Position, rotation and scale of a scene object, relative to its parent, and its place among
// its siblings. Every scene object has exactly one; a derived transform (a UI rect transform)
// may take the plain one's place (GameObject::AddComponent).
//
// The local-to-world matrix is cached: changing a transform marks it and its descendants stale,
// and the next read recomputes it. worldVersion() tells readers cheaply whether it moved.
class Transform : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return m_LocalPosition; }
    void localPosition(Vector3 position);
    Quaternion localRotation() const { return m_LocalRotation; }
    void localRotation(Quaternion rotation);
    Vector3 localScale() const { return m_LocalScale; }
    void localScale(Vector3 scale);
    Vector3 localEulerAngles() const { return m_LocalRotation.eulerAngles(); }
    void localEulerAngles(Vector3 angles) { localRotation(Quaternion::Euler(angles)); }

    Vector3 position() const;
    void position(Vector3 position);
    Quaternion rotation() const;
    void rotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void eulerAngles(Vector3 angles) { rotation(Quaternion::Euler(angles)); }
    // World scale, as far as a scale can describe it (rotated non-uniform scales skew).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    // Grows whenever the world matrix is recomputed after a change of this transform or of one
    // of its parents; compare with a stored value to know whether to lay out again.
    std::uint64_t worldVersion() const;

    Vector3 TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(Vector3 point) const { return worldToLocalMatrix().MultiplyPoint3x4(point); }
    Vector3 TransformVector(Vector3 vector) const { return localToWorldMatrix().MultiplyVector(vector); }
    Vector3 InverseTransformVector(Vector3 vector) const { return worldToLocalMatrix().MultiplyVector(vector); }
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const { return rotation().Inverse() * direction; }

    Transform* parent() const { return m_Parent; }
    void parent(Transform* parent) { SetParent(parent, true); }
    // Makes this the last child of parent (a root when null). With worldPositionStays the
    // world pose is kept and the local values change; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;

    int childCount() const { return static_cast<int>(m_Children.size()); }
    // Null for an index out of range.
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    // Indices past either end go to that end.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names separated by '/'; inactive children count.
    Transform* Find(std::string_view path) const;

    // Grows whenever any transform gets a new parent or sibling place, is replaced or destroyed, or
    // an object turns active or inactive. Caches of what the hierarchy decides (the UI's
    // rectangles) compare it with the value they were made at.
    static std::uint64_t HierarchyVersion() { return s_HierarchyVersion; }

protected:
    bool AllowsDestroy() const override;
    // After SetParent has moved it: derived transforms (the UI's rect transform) place themselves
    // anew in the new parent.
    virtual void OnParentChanged() {}

private:
    friend class GameObject;

    // The parent's children, or the root list of its scene.
    std::vector<Transform*>& Siblings() const;
    void MarkWorldChanged();
    void UpdateWorld() const;
    static void HierarchyChanged() { ++s_HierarchyVersion; }

    static inline std::uint64_t s_HierarchyVersion = 0;

    Vector3 m_LocalPosition;
    Quaternion m_LocalRotation;
    Vector3 m_LocalScale{1, 1, 1};
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;

    mutable Matrix4x4 m_LocalToWorld;
    mutable Quaternion m_WorldRotation;
    mutable Vector3 m_LossyScale{1, 1, 1};
    mutable std::uint64_t m_WorldVersion = 0;
    // A stale transform's descendants are all stale too, so marking stops at a stale one.
    mutable bool m_WorldStale = true;
    bool m_Replaced = false;
};

}  // namespace engine
