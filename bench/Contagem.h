#pragma once
// What the sale-road benchmarks print beside their time ratios: the statements a call costs, read
// from the database's own counters, and each call's own time (p50/p99) apart from the throughput.
//
// The counters are the server-wide `Questions` (statements sent by clients, one per round trip) and
// `Queries` (those plus the statements run inside stored routines). A benchmark reads them around a
// measured stretch on a database it has alone; the reading's own statement is taken off.
#include "bench/ConectorDireto.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace bench {

struct Comandos {
    long long questions = 0; // statements sent by clients
    long long queries = 0;   // those plus the statements inside routines
};

// Reads the database's statement counters on a connection of its own.
class ContadorComandos {
public:
    ContadorComandos() : m_(Conectar()) {}
    ~ContadorComandos() { mysql_close(m_); }
    ContadorComandos(const ContadorComandos&) = delete;
    ContadorComandos& operator=(const ContadorComandos&) = delete;

    Comandos Ler()
    {
        Comandos c;
        if (mysql_query(m_, "SHOW GLOBAL STATUS WHERE Variable_name IN ('Questions','Queries')"))
            throw std::runtime_error(mysql_error(m_));
        MYSQL_RES* r = mysql_store_result(m_);
        while (MYSQL_ROW row = mysql_fetch_row(r)) {
            const std::string nome = row[0];
            const long long v = std::stoll(row[1]);
            (nome == "Questions" ? c.questions : c.queries) = v;
        }
        mysql_free_result(r);
        return c;
    }

    // Statements run since `antes` was read, without the reading itself.
    Comandos Desde(const Comandos& antes)
    {
        const Comandos agora = Ler();
        return {agora.questions - antes.questions - 1, agora.queries - antes.queries - 1};
    }

private:
    MYSQL* m_;
};

// Prints "statements a call" (and "a trip" when `viagens` > 0) for `chamadas` calls that ran
// `feitos` statements.
inline void ImprimirComandos(const char* rotulo, const Comandos& feitos, long long chamadas, long long viagens = 0)
{
    const double c = static_cast<double>(std::max(1LL, chamadas));
    std::printf("%-40s statements a call: %8.1f sent, %8.1f with routines", rotulo,
                static_cast<double>(feitos.questions) / c, static_cast<double>(feitos.queries) / c);
    if (viagens > 0)
        std::printf("; a trip: %6.2f sent, %6.2f with routines",
                    static_cast<double>(feitos.questions) / c / static_cast<double>(viagens),
                    static_cast<double>(feitos.queries) / c / static_cast<double>(viagens));
    std::printf("\n");
}

// Each call's own time, from any number of threads; p50/p99 and calls a second over the wall time
// of the stretch they were recorded in. A thread of a measured stretch records into a Gravador of its
// own (no lock, nothing shared between the calls) and hands it over with Juntar once its calls are
// done, so that the recording neither serialises the sessions nor adds their contention to the times.
class Latencias {
public:
    using Clock = std::chrono::steady_clock;

    // One thread's record of its calls.
    class Gravador {
    public:
        Gravador() { us_.reserve(4096); }
        template <class F> void Medir(F&& f)
        {
            const auto t0 = Clock::now();
            f();
            us_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        std::size_t Chamadas() const { return us_.size(); }

    private:
        friend class Latencias;
        std::vector<double> us_;
    };

    // Adds a thread's record (after its calls: it is read here, not while it is being filled).
    void Juntar(const Gravador& g)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        us_.insert(us_.end(), g.us_.begin(), g.us_.end());
    }
    std::size_t Chamadas()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return us_.size();
    }

    void Registrar(Clock::duration d)
    {
        const double us = std::chrono::duration<double, std::micro>(d).count();
        std::lock_guard<std::mutex> lock(mutex_);
        us_.push_back(us);
    }
    // Times `f()` and records it.
    template <class F> void Medir(F&& f)
    {
        const auto t0 = Clock::now();
        f();
        Registrar(Clock::now() - t0);
    }
    void Iniciar() { inicio_ = Clock::now(); }
    void Terminar() { fim_ = Clock::now(); }

    double Percentil(double p)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (us_.empty()) return 0;
        auto k = static_cast<std::size_t>(p * static_cast<double>(us_.size() - 1));
        std::nth_element(us_.begin(), us_.begin() + static_cast<std::ptrdiff_t>(k), us_.end());
        return us_[k];
    }
    double PorSegundo()
    {
        const double s = std::chrono::duration<double>(fim_ - inicio_).count();
        std::lock_guard<std::mutex> lock(mutex_);
        return s > 0 ? static_cast<double>(us_.size()) / s : 0;
    }
    void Imprimir(const char* rotulo)
    {
        const double p50 = Percentil(0.50), p99 = Percentil(0.99), rps = PorSegundo();
        std::printf("%-40s p50 %9.1f µs  p99 %9.1f µs  %10.1f calls/s\n", rotulo, p50, p99, rps);
    }

private:
    std::mutex mutex_;
    std::vector<double> us_;
    Clock::time_point inicio_{}, fim_{};
};

} // namespace bench
