/*
 * Ends a one-shot download exactly once, and aborts a request still held when the object is
 * destroyed without End.
 */
#include "foundation/network/OneShotDownload.h"

#include "engine/core/GameObject.h"
#include "platform/http/HttpRequest.h"

bool OneShotDownload::End() {
    if (m_Ended) return false;
    m_Ended = true;
    CancelInvoke();
    if (m_Request) m_Request->Abort();
    if (engine::GameObject* host = gameObject()) engine::Object::Destroy(host);
    return true;
}

void OneShotDownload::OnDestroy() {
    if (m_Request) m_Request->Abort();
}
