// Methods of TSMTeste for the load and transport tests: an answer of a chosen size, and a call that
// takes a chosen time (standing for one that waits on an outside service).
#include "tests/servidor_teste/uSMTeste.h"

#include <algorithm>
#include <chrono>
#include <thread>

std::string TSMTeste::Texto(std::int32_t Tamanho)
{
    return std::string(static_cast<std::size_t>(std::clamp<std::int32_t>(Tamanho, 0, 16 * 1024 * 1024)), 'x');
}

std::int32_t TSMTeste::Dormir(std::int32_t Milissegundos)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp<std::int32_t>(Milissegundos, 0, 60000)));
    return Milissegundos;
}
