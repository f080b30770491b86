#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "testservers/LoopbackServer.h"

namespace testservers {

// A daytime server over TCP: each connection gets the reply text, then the server closes it. In the
// silent mode it accepts and says nothing until the test ends.
class FakeDaytimeServer : public LoopbackServer {
public:
    FakeDaytimeServer();
    ~FakeDaytimeServer() override;

    void SetReply(std::string reply);
    void SetSilent(bool silent);

private:
    void Serve(int fd) override;

    std::mutex m_Mutex;
    std::string m_Reply;
    bool m_Silent = false;
    std::vector<int> m_Held;
};

}  // namespace testservers
