#pragma once
// TSMPassagem: ticket operations of the point of sale. Executar turns the seats a client marked and
// priced into reserved ticket rows (MyOrb.MSGPA50), all seats in one transaction; the other methods
// are read-only checks (boarding, substitution authorisation and exemption, leg-by-leg sale), the
// passenger summaries of a line and period, and the value of the first ticket of a substitution chain.
//
// Conventions of every method:
//   - the connections are the calling session's (bound by the create event); Executar writes on the
//     write connection in one transaction that rolls back on any failure, so a failed call leaves
//     every seat lock and every reservation as they were; the look-ups open no transaction;
//   - every value from the caller is bound as a statement parameter; the summaries' extra condition
//     (pFiltroRMD) is read as a structured filter on the ticket's own columns, anything else refused;
//   - no row gives false, 0 or an empty packet.
//
// Families, one source file each: the reservation writing (uSMPassagemReserva.cpp), the checks and the
// chain value (uSMPassagemConsultas.cpp), the summaries (uSMPassagemResumo.cpp). The server class and
// its published methods are registered in uSMPassagemRegistro.cpp.
#include "platform/db/Params.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TPassagem;
class TSMPrincipal;
namespace db {
class Connection;
class Query;
}
namespace rpc {
template <class T>
class Out; // platform/rpc/Out.h
class TDSServer;
}

class TSMPassagem : public rpc::TDSServerModule {
public:
    static constexpr std::string_view ClassName = "TSMPassagem";

    TSMPassagem();
    ~TSMPassagem() override;

    // Binds the session's write and read connections.
    void DSServerModuleCreate();

    // ---- Seat reservation writing ----------------------------------------------------------------
    // One reserved ticket per row of the priced-seat packet, in one transaction: trip check, release
    // of the row's seat lock, seat check, take-over of older reservations of the seat (when
    // Passagem.PodeSobreporReserva), the ticket row, its discount receipt and its history note.
    void Executar(const rtl::Variant& cdsPassagem, const std::shared_ptr<TPassagem>& Passagem);

    // ---- Checks and the chain value --------------------------------------------------------------
    bool EmbarqueRealizado(std::int32_t iPassagem_Id, rpc::Out<std::string>& sMsg, rpc::Out<std::string>& sEmpresa,
                           rpc::Out<std::string>& sModelo, rpc::Out<std::string>& sSerie,
                           rpc::Out<std::string>& sBilhete);
    bool ExisteAutorizacaoParaSubstituicao(std::int32_t pPassagem_Id);
    bool ExisteIsencaoSubstituicao(std::int32_t iSubstituicaoIsencao_Id, rpc::Out<bool>& eMulta,
                                   rpc::Out<bool>& eDiferencaTrecho);
    rtl::Variant ExisteTrechoaTrecho(std::int32_t pPassagem_id, rpc::Out<bool>& eVendaTrecho);
    rtl::Currency TotalPassagemPrincipal(std::int32_t pPassagem_Id, rpc::Out<std::int32_t>& pALP_Id,
                                         rpc::Out<std::int32_t>& pContrato_Id, rpc::Out<std::int32_t>& pRequisicao_Id);

    // ---- Passenger summaries of a line and period -------------------------------------------------
    rtl::Variant ResumoPassagensItinerario(const std::string& pLinha_Codigo, const std::string& pSentido,
                                           const std::string& pFiltroRMD, const std::string& pHoraSaida,
                                           rtl::TDateTime pDataInicial, rtl::TDateTime pDataFinal);
    rtl::Variant ResumoPassagensTipo(const std::string& pLinha_Codigo, const std::string& pSentido,
                                     const std::string& pFiltroRMD, const std::string& pHoraSaida,
                                     rtl::TDateTime pDataInicial, rtl::TDateTime pDataFinal);
    rtl::Variant ResumoPassagensTrecho(const std::string& pLinha_Codigo, const std::string& pSentido,
                                       const std::string& pFiltroRMD, const std::string& pHoraSaida,
                                       rtl::TDateTime pDataInicial, rtl::TDateTime pDataFinal);

private:
    // Line type of a trip between two agencies ("2", "3", "4" or empty).
    std::string RetornarTipoLinha(TSMPrincipal& principal, const std::string& Origem_Codigo,
                                  const std::string& Destino_Codigo);
    // Inserts the ticket row of Passagem and stores its new id in it.
    void GravarPassagem(TPassagem& Passagem);
    // Appends a note to a ticket's history (the shared, locked numbering); id 0 only logs.
    void GravarHistoricoPassagem(std::int32_t Passagem_Id, const std::string& Texto);
    // A summary's statement run on the read connection, with the selection's parameters bound.
    rtl::Variant Resumo(const char* sql, const std::string& pLinha_Codigo, const std::string& pSentido,
                        const std::string& pFiltroRMD, const std::string& pHoraSaida, rtl::TDateTime pDataInicial,
                        rtl::TDateTime pDataFinal);

    db::Connection* FConexaoGravacao = nullptr;
    db::Connection* FConexaoLeitura = nullptr;
};

// Registers the server class DSCPassagem (module TSMPassagem) and its published methods.
void RegistrarSMPassagem(rpc::TDSServer& server);
