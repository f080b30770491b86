/*
 * Tracks live objects in a table of reusable slots, so that a slot index and generation can be
 * checked to tell whether an object still exists. Construction takes a slot, Adopt may give that
 * slot ownership, and destruction bumps the generation so older handles stop matching. Deferred
 * requests wait in queues until ProcessDestroyQueue retires them; DestroyImmediate retires on the
 * spot. All of this shares one registry without locking.
 */
#include "engine/Object.h"

#include <vector>

#include "engine/Debug.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// generation starts at 1 because a Ref uses 0 for "names nothing".
struct Slot {
    Object* object = nullptr;
    std::unique_ptr<Object> owner;  // empty for objects whose storage belongs to someone else
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    // Holds Refs, not raw pointers, so an object that dies before its turn reads as absent and is
    // skipped.
    std::vector<Ref<Object>> destroyQueue;
    struct Delayed {
        Ref<Object> object;
        double dueTime;
    };
    std::vector<Delayed> delayedDestroys;
    std::size_t live = 0;
    int nextInstanceId = 1;
};

// Never freed: objects still alive at exit must not find their registry already destroyed.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

}  // namespace

Object::Object() {
    Registry& registry = TheRegistry();
    m_InstanceId = registry.nextInstanceId++;
    if (!registry.freeSlots.empty()) {
        m_Slot = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    } else {
        m_Slot = static_cast<std::uint32_t>(registry.slots.size());
        registry.slots.emplace_back();
    }
    // Taken only after emplace_back, which may move the slots and would leave an earlier reference
    // dangling.
    Slot& slot = registry.slots[m_Slot];
    slot.object = this;
    m_Generation = slot.generation;
    ++registry.live;
}

// This path does not call OnObjectDestroyed; that happens only through Retire.
Object::~Object() {
    // Objects not owned by the registry (on the stack, or members) retire here.
    if (!m_Retired) ReleaseSlot();
}

void Object::Adopt(std::unique_ptr<Object> object) {
    Slot& slot = TheRegistry().slots[object->m_Slot];
    slot.owner = std::move(object);
}

// A reused slot has a newer generation, so a handle to its former occupant gets null, not the new
// object.
Object* Object::Resolve(std::uint32_t slotIndex, std::uint32_t generation) {
    Registry& registry = TheRegistry();
    if (slotIndex >= registry.slots.size()) return nullptr;
    const Slot& slot = registry.slots[slotIndex];
    return slot.generation == generation ? slot.object : nullptr;
}

void Object::Destroy(Object* object) {
    if (!object || object->m_Destroying || object->m_Retired) return;
    if (!object->AllowsDestroy()) {
        Debug::LogWarning("[Object] '" + object->Name() + "' cannot be destroyed on its own");
        return;
    }
    // Set before queueing, so a second request returns early and the object is queued once.
    object->m_Destroying = true;
    TheRegistry().destroyQueue.emplace_back(object);
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (delaySeconds <= 0) {
        Destroy(object);
        return;
    }
    if (!object || object->m_Destroying || object->m_Retired) return;
    // m_Destroying stays false until the delay is over, so an earlier Destroy can still overtake
    // this one.
    TheRegistry().delayedDestroys.push_back({Ref<Object>(object), Time::timeAsDouble() + delaySeconds});
}

void Object::DestroyImmediate(Object* object) {
    if (!object || object->m_Retired) return;
    if (!object->AllowsDestroy()) {
        Debug::LogWarning("[Object] '" + object->Name() + "' cannot be destroyed on its own");
        return;
    }
    object->m_Destroying = true;
    object->Retire();
}

void Object::ProcessDestroyQueue() {
    Registry& registry = TheRegistry();
    double now = Time::timeAsDouble();
    // Due objects move to destroyQueue here, before the loop below, so they die in this same call.
    std::erase_if(registry.delayedDestroys, [&](const Registry::Delayed& delayed) {
        if (!delayed.object) return true;
        if (delayed.dueTime > now + Time::kDueTolerance) return false;
        Destroy(delayed.object.Get());
        return true;
    });
    // Index loop: retiring an object can queue more (its children).
    for (std::size_t i = 0; i < registry.destroyQueue.size(); ++i) {
        // The raw pointer is fetched first, since Retire can append to destroyQueue and move its
        // elements.
        if (Object* object = registry.destroyQueue[i].Get()) object->Retire();
    }
    registry.destroyQueue.clear();
}

std::size_t Object::LiveObjectCount() { return TheRegistry().live; }

void Object::Retire() {
    if (m_Retired || m_Retiring) return;
    // Stops OnObjectDestroyed from running twice if it leads back to this object. Its slot is
    // still valid during that call, so Refs to it still resolve.
    m_Retiring = true;
    OnObjectDestroyed();
    // Deleting the owned object last: its destructor sees m_Retired and leaves the slot alone.
    std::unique_ptr<Object> owner = ReleaseSlot();
}

std::unique_ptr<Object> Object::ReleaseSlot() {
    m_Retired = true;
    Registry& registry = TheRegistry();
    Slot& slot = registry.slots[m_Slot];
    slot.object = nullptr;
    // Invalidates the existing Refs before the slot index can be handed out again.
    ++slot.generation;
    registry.freeSlots.push_back(m_Slot);
    --registry.live;
    return std::move(slot.owner);
}

}  // namespace engine
