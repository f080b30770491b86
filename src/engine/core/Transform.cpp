/*
 * Stores each transform's pose relative to its parent and derives the world pose on demand.
 * Setters, including the world-space ones, end in a local value and mark the subtree stale; world
 * getters go through UpdateWorld, which refreshes stale parents first. SetParent, SetSiblingIndex
 * and GetSiblingIndex work on the list that Siblings picks, either the parent's children or the
 * scene's roots. Changes of place also raise the hierarchy version, which is separate from the
 * world version.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Shared by all transforms, so no two recomputations get the same version; 0 means never computed.
std::uint64_t g_WorldVersions = 0;

// A divisor of practically zero gives 0 instead of infinity or NaN, which would spread into the
// matrices.
float SafeDivide(float value, float by) { return std::fabs(by) > 1e-12f ? value / by : 0.0f; }

}  // namespace

void Transform::localPosition(Vector3 position) {
    m_LocalPosition = position;
    MarkWorldChanged();
}

void Transform::localRotation(Quaternion rotation) {
    m_LocalRotation = rotation;
    MarkWorldChanged();
}

void Transform::localScale(Vector3 scale) {
    m_LocalScale = scale;
    MarkWorldChanged();
}

Vector3 Transform::position() const { return localToWorldMatrix().GetPosition(); }

void Transform::position(Vector3 position) {
    localPosition(m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return m_WorldRotation;
}

void Transform::rotation(Quaternion rotation) {
    // World rotation is parent * local, so the parent's inverse has to stand on the left.
    localRotation(m_Parent ? m_Parent->rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return m_LossyScale;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    this->rotation(rotation);
    this->position(position);
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return m_LocalToWorld;
}

std::uint64_t Transform::worldVersion() const {
    // Refreshes first, so a pending change shows in the number; several changes between two reads
    // raise it once.
    UpdateWorld();
    return m_WorldVersion;
}

void Transform::MarkWorldChanged() {
    if (m_WorldStale) return;
    m_WorldStale = true;
    for (Transform* child : m_Children) child->MarkWorldChanged();
}

void Transform::UpdateWorld() const {
    if (!m_WorldStale) return;
    Matrix4x4 local = Matrix4x4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    if (m_Parent) {
        // The parent's cached values are read directly below, so they must be fresh; the recursion
        // climbs until it meets an up-to-date ancestor.
        m_Parent->UpdateWorld();
        m_LocalToWorld = m_Parent->m_LocalToWorld * local;
        m_WorldRotation = m_Parent->m_WorldRotation * m_LocalRotation;
        m_LossyScale = Vector3::Scale(m_Parent->m_LossyScale, m_LocalScale);
    } else {
        m_LocalToWorld = local;
        m_WorldRotation = m_LocalRotation;
        m_LossyScale = m_LocalScale;
    }
    m_WorldStale = false;
    m_WorldVersion = ++g_WorldVersions;
}

std::vector<Transform*>& Transform::Siblings() const {
    if (m_Parent) return m_Parent->m_Children;
    GameObject* go = gameObject();
    if (go && go->m_Scene) return go->m_Scene->m_Roots;
    // A transform torn out of a dying tree belongs nowhere.
    static std::vector<Transform*> nowhere;
    // Callers search this list for the transform, so an empty one makes GetSiblingIndex return 0
    // and SetSiblingIndex do nothing.
    nowhere.clear();
    return nowhere;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    // Either case would close a loop in the parent chain, and the walks up it in root and
    // IsChildOf would never end.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Debug::LogWarning("[Transform] '" + Name() + "' cannot become a child of itself or of its own child");
        return;
    }
    // The world pose and scene are read while the old parent is still in place; after the move
    // they could not be recovered.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    Scene* scene = gameObject()->scene();

    // Siblings looks at m_Parent and m_Scene, so the removal must come before either changes.
    std::erase(Siblings(), this);
    // Only roots hold a scene pointer; a transform that becomes a root gets it back below.
    gameObject()->m_Scene = nullptr;
    m_Parent = parent;
    if (parent) {
        parent->m_Children.push_back(this);
    } else {
        gameObject()->m_Scene = scene;
        if (scene) scene->m_Roots.push_back(this);
    }

    if (worldPositionStays) {
        if (parent) {
            m_LocalPosition = parent->InverseTransformPoint(worldPosition);
            m_LocalRotation = parent->rotation().Inverse() * worldRotation;
            Vector3 parentScale = parent->lossyScale();
            // A world scale of 6 under a parent scale of 2 becomes a local scale of 3; on an axis
            // where the parent's scale is 0 it becomes 0.
            m_LocalScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                            SafeDivide(worldScale.z, parentScale.z)};
        } else {
            m_LocalPosition = worldPosition;
            m_LocalRotation = worldRotation;
            m_LocalScale = worldScale;
        }
    }
    // Needed even when the local values are kept, since the new parent changes the world pose of
    // the whole subtree.
    MarkWorldChanged();
    HierarchyChanged();
    OnParentChanged();
    // Runs last, once parent, scene and pose are all in their final state.
    gameObject()->RefreshActive();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_Children[index];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& siblings = Siblings();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& siblings = Siblings();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C, and 2 is
    // the highest place.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    HierarchyChanged();
}

// The size is one past the last place once this is taken out, and the clamp brings it back to the
// end.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

// Takes the first child with a matching name at each level and never backs up: for "A/B", if the
// first A has no B, the result is null even when a second A has one.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (current) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_Children) {
            if (child->Name() == name) {
                next = child;
                break;
            }
        }
        if (slash == std::string_view::npos) return const_cast<Transform*>(next);
        current = next;
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

bool Transform::AllowsDestroy() const {
    GameObject* go = gameObject();
    // A transform may go only after another has replaced it, or when it has no object or its
    // object is dying, so a living object keeps its transform.
    return m_Replaced || !go || go->m_Dying;
}

}  // namespace engine
