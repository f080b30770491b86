#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/AsyncOperation.h"

namespace platform {

// The later answer of a device (a permission, a started preview, a photo) as an operation that a
// routine can co_await; Result is valid once isDone. A step that never answers (a start whose camera
// is stopped before its first frame) never completes, like the callback it stands for.
template <class T>
class DeviceAnswer : public engine::AsyncOperation {
public:
    bool isDone() const override { return m_Done; }
    const T& Result() const { return m_Result; }

    void Complete(T result) {
        m_Result = std::move(result);
        m_Done = true;
    }

    // A callback that completes this answer.
    static std::pair<std::shared_ptr<DeviceAnswer>, std::function<void(T)>> Make() {
        auto answer = std::make_shared<DeviceAnswer>();
        return {answer, [answer](T result) { answer->Complete(std::move(result)); }};
    }

private:
    bool m_Done = false;
    T m_Result{};
};

}  // namespace platform
