#pragma once
// The BPe service's answer on an access key, for the modules that must not act on a ticket whose
// electronic document is in force (removing a ticket from an open sale). host knows no module: the
// BPe module hands its query over when it is registered; until then no query is made and every key
// reads as unanswered.
#include <functional>
#include <string>

namespace host {

enum class TSituacaoBPe {
    Valido,     // the service gave status 100 or 102: the document is in force
    NaoValido,  // the service gave another status: no document in force under that key
    SemResposta // no status came (transport failure, time-out, an error answer, a key not sent)
};

// Motivo receives the service's or the transport's text when there is no status.
using TConsultaSituacaoBPe = std::function<TSituacaoBPe(const std::string& chave, std::string& motivo)>;

void DefinirConsultaSituacaoBPe(TConsultaSituacaoBPe consulta);
TSituacaoBPe ConsultarSituacaoBPe(const std::string& chave, std::string& motivo);

// How long the status query waits for the service (connection and read, each), in ms; 90000 unless set.
void DefinirTempoConsultaSituacaoBPe(long ms);
long TempoConsultaSituacaoBPe();

} // namespace host
