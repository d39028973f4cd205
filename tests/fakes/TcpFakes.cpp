/*
 * Serves loopback TCP ports whose connections stall or can be cut on demand, each object running
 * one thread of its own. Both kinds open their listening socket in the constructor, before the
 * thread starts, so the port is known and connectable as soon as the object exists. The threads
 * poll with a 50 ms timeout and check the stop flag between rounds, which lets a destructor join
 * them without any wake-up signal. In the forwarder the socket pairs are shared between its thread
 * and callers of Interromper, under the mutex.
 */
#include "tests/fakes/TcpFakes.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace fakes {

namespace {

int Escutar(int& porta)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 128) != 0)
        throw std::runtime_error("fake: cannot listen");
    // The socket was bound with port 0, so the system picked a free one; getsockname is how that
    // number is learned.
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    porta = ntohs(a.sin_port);
    return fd;
}

int Conectar(int porta)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(porta));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

BuracoNegro::BuracoNegro()
{
    escuta_ = Escutar(porta_);
    thread_ = std::thread([this] {
        while (!parar_) {
            pollfd p{escuta_, POLLIN, 0};
            if (::poll(&p, 1, 50) == 1) {
                int c = ::accept4(escuta_, nullptr, nullptr, SOCK_CLOEXEC);
                if (c >= 0) aceitas_.push_back(c);
            }
        }
    });
}

BuracoNegro::~BuracoNegro()
{
    // The accepted sockets are kept without a lock, so the thread must have ended before the list
    // is read here.
    parar_ = true;
    thread_.join();
    for (int c : aceitas_) ::close(c);
    ::close(escuta_);
}

ProxyTcp::ProxyTcp(int destino) : destino_(destino)
{
    escuta_ = Escutar(porta_);
    thread_ = std::thread([this] { Servir(); });
}

ProxyTcp::~ProxyTcp()
{
    parar_ = true;
    thread_.join();
    // With the thread joined, no new pair can be added, and this closes the ones still open.
    Interromper();
    ::close(escuta_);
}

void ProxyTcp::Interromper()
{
    interrompido_ = true;
    std::lock_guard lock(mutex_);
    for (auto [a, b] : pares_) {
        ::shutdown(a, SHUT_RDWR);
        ::close(a);
        ::close(b);
    }
    pares_.clear();
}

void ProxyTcp::Retomar() { interrompido_ = false; }

// One thread moves the bytes of every pair both ways.
void ProxyTcp::Servir()
{
    char buf[65536];
    while (!parar_) {
        // The list is rebuilt each round: entry 0 is the listening socket, the pairs' sockets
        // follow from 1.
        std::vector<pollfd> fds{{escuta_, POLLIN, 0}};
        {
            std::lock_guard lock(mutex_);
            for (auto [a, b] : pares_) {
                fds.push_back({a, POLLIN, 0});
                fds.push_back({b, POLLIN, 0});
            }
        }
        if (::poll(fds.data(), fds.size(), 50) <= 0) continue;
        if (fds[0].revents & POLLIN) {
            int c = ::accept4(escuta_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0) {
                // During an outage the client is still accepted and then closed at once, the same
                // path as a failed connection to the destination.
                int s = interrompido_ ? -1 : Conectar(destino_);
                if (s < 0) {
                    ::close(c);
                } else {
                    std::lock_guard lock(mutex_);
                    pares_.emplace_back(c, s);
                }
            }
        }
        std::lock_guard lock(mutex_);
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const int de = fds[i].fd;
            // The pair may have gone since the poll, cut by Interromper or closed through its
            // other socket earlier in this loop.
            auto par = std::find_if(pares_.begin(), pares_.end(),
                                    [&](auto& p) { return p.first == de || p.second == de; });
            if (par == pares_.end()) continue;
            const int para = par->first == de ? par->second : par->first;
            ssize_t n = ::recv(de, buf, sizeof buf, 0);
            bool fim = n <= 0;
            // send may take only part of the bytes: with 1000 read and 600 taken, the next turn
            // sends the last 400. MSG_NOSIGNAL turns a closed peer into an error instead of a
            // SIGPIPE that would end the process.
            for (ssize_t off = 0; !fim && off < n;) {
                ssize_t k = ::send(para, buf + off, static_cast<std::size_t>(n - off), MSG_NOSIGNAL);
                if (k <= 0) fim = true;
                else off += k;
            }
            if (fim) {
                ::close(par->first);
                ::close(par->second);
                pares_.erase(par);
            }
        }
    }
}

} // namespace fakes
