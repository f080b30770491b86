#pragma once

#include <functional>
#include <utility>
#include <vector>

// A callback field that holds a chain: Set replaces the whole chain (an empty function clears it),
// Add appends. A call runs the chain as it stood when the call began, so a callback that replaces
// or empties the chain does not stop the later ones of that call.
template <class... Args>
class CallbackChain {
public:
    using Callback = std::function<void(Args...)>;

    void Set(Callback callback) {
        m_Chain.clear();
        if (callback) m_Chain.push_back(std::move(callback));
    }
    void Add(Callback callback) {
        if (callback) m_Chain.push_back(std::move(callback));
    }
    void Clear() { m_Chain.clear(); }
    explicit operator bool() const { return !m_Chain.empty(); }

    void operator()(Args... args) const {
        const std::vector<Callback> chain = m_Chain;
        for (const Callback& callback : chain) callback(args...);
    }

private:
    std::vector<Callback> m_Chain;
};
