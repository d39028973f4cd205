#pragma once
// Stand-ins for a database that misbehaves, on local ports: one that accepts connections and never
// answers, and a forwarder to the real database that can cut every connection and refuse new ones
// (an outage), then let them through again.
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace fakes {

// Accepts on 127.0.0.1 and keeps every connection open without sending a byte.
class BuracoNegro {
public:
    BuracoNegro();
    ~BuracoNegro();
    BuracoNegro(const BuracoNegro&) = delete;
    BuracoNegro& operator=(const BuracoNegro&) = delete;
    int Porta() const { return porta_; }

private:
    int escuta_ = -1;
    int porta_ = 0;
    std::atomic<bool> parar_{false};
    std::vector<int> aceitas_;
    std::thread thread_;
};

// Forwards every connection on its port to 127.0.0.1:destino.
class ProxyTcp {
public:
    explicit ProxyTcp(int destino);
    ~ProxyTcp();
    ProxyTcp(const ProxyTcp&) = delete;
    ProxyTcp& operator=(const ProxyTcp&) = delete;
    int Porta() const { return porta_; }
    // Cuts every connection and closes new ones at once, until Retomar.
    void Interromper();
    void Retomar();

private:
    void Servir();
    int escuta_ = -1;
    int porta_ = 0;
    int destino_;
    std::atomic<bool> parar_{false};
    std::atomic<bool> interrompido_{false};
    std::mutex mutex_;
    std::vector<std::pair<int, int>> pares_; // client, server
    std::thread thread_;
};

} // namespace fakes
