#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace platform {
class HttpRequest;
}

// What the one-load downloaders share: each lives on a scene object of its own, reports at most once
// and then goes, taking its pending request and time-outs with it.
class OneShotDownload : public engine::Behaviour {
protected:
    // True the first time only: the caller reports after it. Cancels the time-outs, aborts the
    // request and destroys the scene object at the end of the frame.
    bool End();
    bool HasEnded() const { return m_Ended; }

    void OnDestroy() override;

    std::shared_ptr<platform::HttpRequest> m_Request;

private:
    bool m_Ended = false;
};
