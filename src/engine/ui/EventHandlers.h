#pragma once

#include <vector>

#include "engine/ui/EventData.h"

namespace engine {

// What a component implements to hear the event system. The system reaches components through
// these interfaces; a disabled behaviour hears nothing.
struct IEventSystemHandler {
    virtual ~IEventSystemHandler() = default;
};
struct IPointerEnterHandler : virtual IEventSystemHandler {
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
struct IDropHandler : virtual IEventSystemHandler {
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
struct IScrollHandler : virtual IEventSystemHandler {
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
struct ISelectHandler : virtual IEventSystemHandler {
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
struct IDeselectHandler : virtual IEventSystemHandler {
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};
struct IUpdateSelectedHandler : virtual IEventSystemHandler {
    virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};
struct ISubmitHandler : virtual IEventSystemHandler {
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};
struct ICancelHandler : virtual IEventSystemHandler {
    virtual void OnCancel(BaseEventData& eventData) = 0;
};

// Sends one event to the handlers of one object, or to the nearest object up the tree that has one.
class ExecuteEvents {
public:
    // Every enabled handler of type H on the object hears it; false when there was none.
    template <class H, class Data>
    static bool Execute(GameObject* target, Data& data, void (H::*handler)(Data&)) {
        if (!target) return false;
        // Handlers may add components to the object or destroy it: work from handles taken now.
        std::vector<Ref<Component>> receivers;
        for (Component* c : target->components()) {
            if (dynamic_cast<H*>(c)) receivers.emplace_back(c);
        }
        bool handled = false;
        for (const Ref<Component>& receiver : receivers) {
            Component* c = receiver.Get();
            if (!c || c->gameObject() != target || !Listens(c)) continue;
            (dynamic_cast<H*>(c)->*handler)(data);
            handled = true;
        }
        return handled;
    }
    // The object that handled it, walking up from target; null when none did, or when its
    // handler destroyed it.
    template <class H, class Data>
    static GameObject* ExecuteHierarchy(GameObject* target, Data& data, void (H::*handler)(Data&)) {
        GameObject* receiver = GetEventHandler<H>(target);
        if (!receiver) return nullptr;
        Ref<GameObject> alive(receiver);
        Execute<H>(receiver, data, handler);
        return alive.Get();
    }
    template <class H>
    static bool CanHandle(GameObject* target) {
        if (!target) return false;
        for (Component* c : target->components()) {
            if (dynamic_cast<H*>(c) && Listens(c)) return true;
        }
        return false;
    }
    // The nearest object at or above target that handles H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* target) {
        for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) {
            if (CanHandle<H>(t->gameObject())) return t->gameObject();
        }
        return nullptr;
    }

private:
    static bool Listens(Component* component);
};

}  // namespace engine
