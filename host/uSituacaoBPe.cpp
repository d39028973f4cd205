// The BPe status query handed over by the BPe module (see uSituacaoBPe.h).
#include "host/uSituacaoBPe.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace {

std::mutex gMutex;
host::TConsultaSituacaoBPe gConsulta;
// Atomic, so the time can be read or set without gMutex.
std::atomic<long> gTempoMs{90000};

} // namespace

void host::DefinirConsultaSituacaoBPe(TConsultaSituacaoBPe consulta)
{
    std::lock_guard<std::mutex> trava(gMutex);
    gConsulta = std::move(consulta);
}

host::TSituacaoBPe host::ConsultarSituacaoBPe(const std::string& chave, std::string& motivo)
{
    // Work on a copy: the query may wait on the network for as long as the set time, and holding
    // gMutex meanwhile would block every other caller.
    TConsultaSituacaoBPe consulta;
    {
        std::lock_guard<std::mutex> trava(gMutex);
        consulta = gConsulta;
    }
    // The one case where motivo is written here; otherwise its content is up to the installed
    // query.
    if (!consulta) {
        motivo = "consulta de situação do BP-e indisponível";
        return TSituacaoBPe::SemResposta;
    }
    return consulta(chave, motivo);
}

void host::DefinirTempoConsultaSituacaoBPe(long ms) { gTempoMs = ms; }

long host::TempoConsultaSituacaoBPe() { return gTempoMs; }
