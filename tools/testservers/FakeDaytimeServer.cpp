/*
 * Sends the stored reply on each accepted connection and closes it, or holds the connection open
 * in silent mode. The mutex lets a test change either setting while the server thread runs.
 */
#include "testservers/FakeDaytimeServer.h"

#include <sys/socket.h>
#include <unistd.h>

namespace testservers {

FakeDaytimeServer::FakeDaytimeServer() : LoopbackServer(SOCK_STREAM) { Start(); }

FakeDaytimeServer::~FakeDaytimeServer() {
    // Joining the thread first means m_Held can no longer grow while it is being closed.
    Stop();
    for (int fd : m_Held) ::close(fd);
}

void FakeDaytimeServer::SetReply(std::string reply) {
    std::lock_guard lock(m_Mutex);
    m_Reply = std::move(reply);
}

void FakeDaytimeServer::SetSilent(bool silent) {
    std::lock_guard lock(m_Mutex);
    m_Silent = silent;
}

void FakeDaytimeServer::Serve(int fd) {
    int connection = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return;
    CountRequest();
    std::lock_guard lock(m_Mutex);
    if (m_Silent) {
        m_Held.push_back(connection);
        return;
    }
    ::send(connection, m_Reply.data(), m_Reply.size(), MSG_NOSIGNAL);
    ::close(connection);
}

}  // namespace testservers
