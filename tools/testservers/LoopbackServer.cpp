/*
 * Binds a loopback socket and polls it on a thread that calls the subclass's Serve when there is
 * something to read. Starting is a separate step because Serve is pure virtual until the subclass
 * is constructed.
 */
#include "testservers/LoopbackServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testservers {

LoopbackServer::LoopbackServer(int socketType) {
    m_Fd = ::socket(AF_INET, socketType | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int reuse = 1;
    ::setsockopt(m_Fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    if (::bind(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("test server cannot bind 127.0.0.1");
    if (socketType == SOCK_STREAM) ::listen(m_Fd, 8);
    // The address asked for port 0, so the port the kernel chose has to be read back.
    socklen_t length = sizeof address;
    ::getsockname(m_Fd, reinterpret_cast<sockaddr*>(&address), &length);
    m_Port = ntohs(address.sin_port);
}

LoopbackServer::~LoopbackServer() {
    Stop();
    ::close(m_Fd);
}

void LoopbackServer::Start() {
    m_Thread = std::thread([this] {
        while (!m_Stopping) {
            pollfd entry{m_Fd, POLLIN, 0};
            // The 20 ms timeout bounds how long an idle thread takes to notice m_Stopping.
            if (::poll(&entry, 1, 20) > 0) Serve(m_Fd);
        }
    });
}

void LoopbackServer::Stop() {
    m_Stopping = true;
    // The check lets Stop run twice, from the subclass and again from the base destructor.
    if (m_Thread.joinable()) m_Thread.join();
}

}  // namespace testservers
