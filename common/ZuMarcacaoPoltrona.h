#pragma once
// The seat lock of a sale in preparation: Marcar holds a seat for a leg of a trip through the
// routine Proc_MarcarPoltrona1 (a row of MyOrb.MSGPA90 whose id is Semaforo_Id), Desmarcar drops the
// seller's lock on that seat and leg. Three generations of the call: the second sends the
// passenger's travel date and time, the third also the journey's ends and the vehicle type.
//
// The objects run on the caller's connection and never start, commit or roll back a transaction.
// A refusal of the routine is raised as an exception whose message is the routine's text, and
// leaves Semaforo_Id as it was.
#include "common/ZuPoltronaTrecho.h"

namespace zumarcacao {

// What the three generations share.
class TZuMarcacaoPoltronaBase : public zupoltrona::TZuPoltronaTrecho {
public:
    std::int32_t Semaforo_Id() const { return FSemaforo_Id; }
    void Desmarcar();

protected:
    struct Chamada {
        std::string Origem, Destino;
        std::int32_t TipoVeiculo_Id = 0;
        rtl::TDateTime DataViagem, HoraViagem;
        bool Terceira = false;
    };
    void MarcarCom(const Chamada& c);

private:
    std::int32_t FSemaforo_Id = 0;
};

} // namespace zumarcacao

class TZuMarcacaoPoltrona : public zumarcacao::TZuMarcacaoPoltronaBase {
public:
    // Sends the departure date and time as the travel date and time.
    void Marcar();
};

class TZuMarcacaoPoltrona_V2 : public zumarcacao::TZuMarcacaoPoltronaBase {
public:
    rtl::TDateTime DataViagem{};
    rtl::TDateTime HoraViagem{};
    void Marcar();
};

class TZuMarcacaoPoltrona_V3 : public zumarcacao::TZuMarcacaoPoltronaBase {
public:
    rtl::TDateTime DataViagem{};
    rtl::TDateTime HoraViagem{};
    bool VendaCasada = false; // kept; it changes no call
    std::int32_t TipoVeiculo_Id = 0;
    std::string Destino;
    std::string Origem;
    void Marcar();
};
