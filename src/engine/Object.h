#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

// Base of everything the engine manages: scene objects, components, textures, materials.
//
// Objects are owned by the engine's object registry (create them with engine::New<T>) and are
// reached through engine::Ref<T>, a generation-checked weak handle. Destroy() is deferred to the end
// of the frame; once destroyed, every Ref that still names the object reads as absent. Destroying
// twice is harmless. The registry belongs to the main thread.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A component's name is its scene object's name.
    virtual const std::string& Name() const { return m_Name; }
    virtual void Name(std::string name) { m_Name = std::move(name); }

    // Unique for the process; never reused.
    int GetInstanceID() const { return m_InstanceId; }

    // True once Destroy() was asked for (the object still exists until the end of the frame).
    bool IsDestroying() const { return m_Destroying; }

    // Deferred destruction: the object dies when the frame ends (ProcessDestroyQueue).
    static void Destroy(Object* object);
    // Destruction at the end of the first frame at least delaySeconds of scaled time from now.
    static void Destroy(Object* object, float delaySeconds);
    // Destruction now; safe on an object already queued or already gone through a Ref.
    static void DestroyImmediate(Object* object);
    // Runs the queued destructions; the main loop calls it once per frame. Destructions asked for
    // while the queue runs (children of a destroyed object, say) run in the same call.
    static void ProcessDestroyQueue();
    // Keeps a root scene object (or the object of a component) alive across scene loads.
    static void DontDestroyOnLoad(Object* object);
    // Number of live registered objects; for leak checks in tests.
    static std::size_t LiveObjectCount();

    // Registry slot and generation: what a Ref stores.
    std::uint32_t RegistrySlot() const { return m_Slot; }
    std::uint32_t RegistryGeneration() const { return m_Generation; }
    // The live object in a slot with this generation, or null.
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation);

    // Hands ownership of a freshly made object to the registry (engine::New does this).
    static void Adopt(std::unique_ptr<Object> object);

protected:
    // False for objects that only die with their owner (a scene object's transform).
    virtual bool AllowsDestroy() const { return true; }
    // Called once, right before the object stops existing (deferred or immediate). Subclasses
    // release what they own here: a scene object destroys its components and children.
    virtual void OnObjectDestroyed() {}

private:
    void Retire();
    // Frees the registry slot (every Ref now reads absent) and hands back the owning pointer, if any.
    std::unique_ptr<Object> ReleaseSlot();

    std::string m_Name;
    int m_InstanceId;
    std::uint32_t m_Slot;
    std::uint32_t m_Generation;
    bool m_Destroying = false;
    bool m_Retiring = false;
    bool m_Retired = false;
};

// Weak handle to an engine object: reads as absent once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            m_Slot = object->RegistrySlot();
            m_Generation = object->RegistryGeneration();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        if (m_Generation == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(m_Slot, m_Generation));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() { m_Generation = 0; }

    // Equal when both name the same object, or both are absent.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::uint32_t m_Slot = 0;
    std::uint32_t m_Generation = 0;  // 0 never names a live object
};

// Makes an object owned by the registry and returns a handle to it.
template <class T, class... Args>
Ref<T> New(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    Object::Adopt(std::move(object));
    return Ref<T>(raw);
}

}  // namespace engine
