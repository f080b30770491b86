#pragma once

#include <functional>
#include <memory>
#include <vector>

// A widget's action: a callable with an identity, so that a list of actions can take out "the
// same action" again. Copies are equal to each other; two actions made separately never are.
template <class... Args>
class UIAction {
public:
    UIAction() = default;
    template <class F>
        requires std::is_invocable_v<F&, Args...> && (!std::is_same_v<std::decay_t<F>, UIAction>)
    UIAction(F f) : m_Fn(std::make_shared<std::function<void(Args...)>>(std::move(f))) {}

    void operator()(Args... args) const {
        if (m_Fn && *m_Fn) (*m_Fn)(args...);
    }
    explicit operator bool() const { return m_Fn && *m_Fn; }
    friend bool operator==(const UIAction& a, const UIAction& b) { return a.m_Fn == b.m_Fn; }

private:
    std::shared_ptr<std::function<void(Args...)>> m_Fn;
};

// The widgets' ordered action lists: adding appends, removing takes out the most recent equal
// action, and adding no action leaves one action that does nothing.
template <class... Args>
class UIActionList {
public:
    using Action = UIAction<Args...>;
    void Set(Action action) {
        m_Actions.clear();
        if (action) m_Actions.push_back(std::move(action));
    }
    void Add(Action action) {
        if (!action) {
            m_Actions.assign(1, Action([](Args...) {}));
            return;
        }
        m_Actions.push_back(std::move(action));
    }
    void Remove(const Action& action) {
        for (auto it = m_Actions.rbegin(); it != m_Actions.rend(); ++it)
            if (*it == action) {
                m_Actions.erase(std::next(it).base());
                return;
            }
    }
    // A snapshot, so an action may change the list while the others run.
    void Invoke(Args... args) const {
        const auto actions = m_Actions;
        for (const Action& action : actions) action(args...);
    }
    std::size_t size() const { return m_Actions.size(); }
    const std::vector<Action>& actions() const { return m_Actions; }

private:
    std::vector<Action> m_Actions;
};
