#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {

// A list of handlers called in subscription order. A handler may subscribe or unsubscribe others
// (or itself) while the signal runs; new handlers first run on the next Invoke. A handler bound to
// an owner object is dropped, uncalled, once that object is destroyed.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    // Returns the id for Unsubscribe; 0 for an empty handler, which is not kept.
    int Subscribe(Handler handler, Ref<Object> owner = nullptr) {
        if (!handler) return 0;
        m_Entries.push_back({++m_NextId, std::move(handler), owner, static_cast<bool>(owner)});
        return m_NextId;
    }

    // Unknown or already removed ids are ignored.
    void Unsubscribe(int id) {
        for (auto& entry : m_Entries)
            if (entry.id == id) entry.id = 0;
        if (m_Depth == 0) Compact();
    }

    void Invoke(Args... args) {
        ++m_Depth;
        const std::size_t count = m_Entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (m_Entries[i].id == 0) continue;
            if (m_Entries[i].owned && !m_Entries[i].owner) {
                m_Entries[i].id = 0;
                continue;
            }
            // A copy: the handler may grow the list, which moves the entries.
            Handler handler = m_Entries[i].handler;
            handler(args...);
        }
        if (--m_Depth == 0) Compact();
    }

    int Count() const {
        int n = 0;
        for (const auto& entry : m_Entries) n += entry.id != 0 && (!entry.owned || entry.owner);
        return n;
    }

    void Clear() {
        for (auto& entry : m_Entries) entry.id = 0;
        if (m_Depth == 0) Compact();
    }

private:
    struct Entry {
        int id;
        Handler handler;
        Ref<Object> owner;
        bool owned;
    };

    void Compact() {
        std::erase_if(m_Entries, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> m_Entries;
    int m_NextId = 0;
    int m_Depth = 0;
};

}  // namespace engine
