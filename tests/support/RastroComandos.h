#pragma once
// The statements a piece of code sends from the calling thread, as the data-access layer's trace sees
// them (text as prepared), for tests that bound what a call costs.
#include "platform/db/Connection.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korvane::test {

namespace detail {
inline std::mutex gRastroMutex;
inline std::vector<std::string>* gRastro = nullptr;
inline std::thread::id gRastroThread;

inline void Rastrear(const std::string& sql, const void*, unsigned)
{
    std::lock_guard<std::mutex> lock(gRastroMutex);
    if (gRastro && std::this_thread::get_id() == gRastroThread) gRastro->push_back(sql);
}
} // namespace detail

// The statements that `chamada` sends from this thread.
template <class F> std::vector<std::string> ComandosDe(F&& chamada)
{
    std::vector<std::string> comandos;
    {
        std::lock_guard<std::mutex> lock(detail::gRastroMutex);
        detail::gRastro = &comandos;
        detail::gRastroThread = std::this_thread::get_id();
    }
    db::DefinirRastroSql(&detail::Rastrear);
    struct Fim {
        ~Fim()
        {
            db::DefinirRastroSql(nullptr);
            std::lock_guard<std::mutex> lock(detail::gRastroMutex);
            detail::gRastro = nullptr;
        }
    } fim;
    chamada();
    return comandos;
}

// How many of the statements hold `trecho`.
inline long Quantos(const std::vector<std::string>& comandos, const std::string& trecho)
{
    return std::count_if(comandos.begin(), comandos.end(),
                         [&](const std::string& c) { return c.find(trecho) != std::string::npos; });
}

// The statements, one a line, cut to `largura` characters (for a failure's message).
inline std::string Listar(const std::vector<std::string>& comandos, std::size_t largura = 80)
{
    std::string todos;
    for (const std::string& c : comandos) todos += c.substr(0, largura) + "\n";
    return todos;
}

} // namespace korvane::test
