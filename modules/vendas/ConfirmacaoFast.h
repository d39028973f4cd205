#pragma once
// What the fast ticket confirmation (TSMVendas::ConfirmarPassagemFast) and its record writers share:
// the state of one call and the writers' entry points. The engine (uSMVendasConfirmacaoFast*.cpp)
// walks the priced-seat packet; for each row it hands the current record of the packet and the
// row's ticket object to the writers (uSMVendasGravacaoFast.cpp), which run on the call's write
// connection inside its transaction and raise on failure.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class TMSGPA50;
class TSMVendas;
class TSessao;
namespace data {
class TDataSet;
}
namespace db {
class Connection;
}

namespace vendas::fast {

// A passenger registered with the outside insurer during the call: the rollback of the call cannot
// undo it at the insurer.
struct TSeguroRegistrado {
    std::int32_t Passagem_Id{};
    std::int32_t Voucher_Id{};
    std::string Operacao;
};

// The state of one ConfirmarPassagemFast call.
struct TEstadoFast {
    TSMVendas& Vendas;
    db::Connection* Conexao;      // the session's write connection, inside the call's transaction
    const TSessao& Sessao;
    std::int32_t FVenda_Id{};     // the sale header the tickets belong to
    rtl::TDateTime DataHoraAgencia{}; // the session agency's local date-time, read at the start
    std::int32_t& pPassagem_Id;   // the caller's out value: the last new ticket record
    std::int32_t pVenda_Id{};     // stays 0
    std::string Msg;              // refusal texts collected before the call fails
    std::int32_t VendaTrecho_Id{};
    std::int32_t PasseTitular_Id{};
    std::int32_t PasseAcompanhante_Id{};
    std::int32_t FornecedorSeguroViagem{};
    // State (UF.Sigla) of each agency code already asked in this call: each is read once.
    std::map<std::string, std::string> UFAgencia;
    // The insurer registrations of the call (the VaiSeguro road), for the log of a rolled-back call.
    std::vector<TSeguroRegistrado> SegurosRegistrados;
    // The ticket records this call inserted: no other session can have written rows for them yet, so
    // their satellites are inserted without a look first (a locking look at a missing row would hold
    // the index gap other sessions' tickets insert into).
    std::set<std::int32_t> PassagensNovas;
};

// The state of an agency (UF.Sigla through Seccionamento and Localidade), read once per call.
const std::string& SiglaUFAgencia(TEstadoFast& e, const std::string& Seccionamento_Codigo);

// Record writers on the current record of the packet. Passagem is the row's ticket object as
// loaded (Id 0 for a new ticket).
void GravarPassagemFast(TEstadoFast& e, const data::TDataSet& linha, TMSGPA50& Passagem);
void AtualizarPassagemFast(TEstadoFast& e, const data::TDataSet& linha, TMSGPA50& Passagem);
void GravarComplementoFast(TEstadoFast& e, const data::TDataSet& linha, const TMSGPA50& Passagem,
                           std::int32_t Passagem_Id);
// Intermediation share of the fare; bArredondarTela rounds the screen fare before the share (the
// new-ticket path does, the refresh of an existing ticket does not).
void GravarIntermediacao(TEstadoFast& e, const data::TDataSet& linha, std::int32_t Passagem_Id,
                         bool bArredondarTela);
void GravarDescontoLiquido(TEstadoFast& e, std::int32_t Passagem_Id, const std::string& CupomDesconto,
                           rtl::Currency Valor);

// Steps run for new and existing tickets alike, on the current record of the packet.
void GravarSeguroViagemFast(TEstadoFast& e, const data::TDataSet& linha, std::int32_t Passagem_Id);
void GravarFidelidadePassagem(TEstadoFast& e, const data::TDataSet& linha, std::int32_t Passagem_Id);
void GravarClasseTarifariaPassagem(TEstadoFast& e, const data::TDataSet& linha, std::int32_t Passagem_Id);

// For the failure handler, after its rollback: logs each insurer registration of the call (ticket,
// voucher and the insurer's operation), which the rollback removed here but not at the insurer.
void RegistrarSegurosDesfeitos(const TEstadoFast& e);

} // namespace vendas::fast
