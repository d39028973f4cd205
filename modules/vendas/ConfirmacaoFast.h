#pragma once
// What the fast ticket confirmation (TSMVendas::ConfirmarPassagemFast) and its record writers share:
// the state of one call and the writers' entry points. The engine (uSMVendasConfirmacaoFast*.cpp)
// walks the priced-seat packet; for each row it hands the current record of the packet and the
// row's ticket object to the writers (uSMVendasGravacaoFast.cpp), which run on the call's write
// connection inside its transaction and raise on failure.
#include "modules/vendas/ConfirmacaoGeracao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class TConfirmacaoParam;
class TDetalhePassagem;
class TMSGPA50;
class TSMVendas;
class TSessao;
class TZuClientDataSet;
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

// The state of one confirmation call (any generation).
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
    bool Resultado = true;        // cleared by a refusal that ends the call
    bool TrechoATrecho{};         // the packet is issued leg by leg (eEmissaoTrechoATrecho of its first row)
    // State (UF.Sigla) of each agency code already asked in this call: each is read once.
    std::map<std::string, std::string> UFAgencia;
    // The insurer registrations of the call (the VaiSeguro road), for the log of a rolled-back call.
    std::vector<TSeguroRegistrado> SegurosRegistrados;
    // The ticket records this call inserted: no other session can have written rows for them yet, so
    // their satellites are inserted without a look first (a locking look at a missing row would hold
    // the index gap other sessions' tickets insert into).
    std::set<std::int32_t> PassagensNovas;
    // The generation's row, and its parameters object (null for the fast generation, which takes the
    // session and the sale id as arguments).
    const TGeracaoConfirmacao* Geracao = &GeracaoFast();
    const TConfirmacaoParam* Param = nullptr;
    // The selling agency and agent the records carry: the session's, or the parameters' Agencia_Codigo
    // and Agente_CodigoSAT.
    std::string Agencia_Codigo;
    std::string Agente_CodigoSAT;
    // Confirmation mode: the sale header of the current row (found, or written for it); 0 in sale mode.
    std::int32_t VendaConfirmacao_Id{};
    bool Confirmacao() const; // the parameters ask the confirmation mode (ctConfirmacao)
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
void AnotarSegurosDesfeitos(const TEstadoFast& e);

// ---- The engine's side: one row of the packet and the table of the steps it runs ----------------

// The working state of one packet row. Tipo and Modelo as the packet has them (Modelo trimmed);
// Passagem is the row's ticket object once loaded (Id 0 until a new ticket is written).
struct TLinhaFast {
    const data::TDataSet& Linha;
    std::unique_ptr<TDetalhePassagem> Detalhe;
    std::unique_ptr<TMSGPA50> Passagem;
    bool Datada{};       // DataHoraViagem not NULL
    bool Existente{};    // the ticket had a record when the row began
    std::string TipoBilhete;
    std::string Modelo;
    rtl::Currency TarifaCarregada{}; // the object's Tarifa as loaded or as written
    std::string TipoBilhCarregado;   // the object's TipoBilh as loaded or as written
    std::unique_ptr<TZuClientDataSet> Prefixos; // the line prefixes of a simultaneous operation

    explicit TLinhaFast(const data::TDataSet& linha);
    ~TLinhaFast();
    std::int32_t Passagem_Id() const;
};

// Which rows a step runs on: new tickets only, tickets that had a record, or both.
enum class TPassagemDoPasso { Nova, Existente, Ambas };

// One step of the confirmation of a row. Aplica is the step's switch (null: always); the engine runs
// the steps of its table in order, each on the rows its kind and switch select. A later generation of
// the confirmation is another table of the same steps with its own switches and additions.
struct TPassoFast {
    const char* Nome;
    TPassagemDoPasso Passagem;
    bool (*Aplica)(const TEstadoFast&, const TLinhaFast&);
    void (*Executar)(TEstadoFast&, TLinhaFast&);
};

// The steps of each generation, in their order (the trip checks, the load of the ticket, the writers
// and the side records): ConfirmarPassagemFast's, ConfirmarPassagem_v3's and ConfirmarPassagem_v2's.
const std::vector<TPassoFast>& PassosConfirmarPassagemFast();
const std::vector<TPassoFast>& PassosConfirmarPassagemV3();
const std::vector<TPassoFast>& PassosConfirmarPassagemV2();

// The frame every generation shares: the packet, one transaction on e.Conexao, the rows through the
// generation's steps, the fast generation's closing links, one commit. Never raises: False with Msg
// (the refusals collected, the message, a blank and the error's class) after the rollback. e comes
// with its generation, agency, agent and sale id set.
bool ConfirmarPacote(TEstadoFast& e, const rtl::Variant& Passagem, std::string& Msg);

// Steps the generations' tables share (uSMVendasConfirmacaoFast.cpp).
void CarregarPassagem(TEstadoFast& e, TLinhaFast& r);     // the row's ticket object; Existente by the generation
void VerificarPoltrona(TEstadoFast& e, TLinhaFast& r);    // seat check of the detail
void GravarPassagem(TEstadoFast& e, TLinhaFast& r);       // the new-ticket writer
void SubstituirReserva(TEstadoFast& e, TLinhaFast& r);    // a reservation of the seat substituted
void LiberarSemaforo(TEstadoFast& e, TLinhaFast& r);      // the seat lock deleted
void ClasseTarifaria(TEstadoFast& e, TLinhaFast& r);      // fare-class markup
bool Datada(const TEstadoFast& e, const TLinhaFast& r);
bool ComPoltrona(const TEstadoFast& e, const TLinhaFast& r);
bool ComClasseTarifaria(const TEstadoFast& e, const TLinhaFast& r);

// Completion of an existing ticket by the older generations (uSMVendasGravacaoFast.cpp): the refusals,
// the minimum fare, the rewrite, the ECF copy and the linked ticket.
void AtualizarPassagemConfirmacao(TEstadoFast& e, TLinhaFast& r);
void VerificarTarifaMinima(TEstadoFast& e, TLinhaFast& r);
// percentual % of valor to the cent, computed exactly; an exact half goes to the even neighbour (par)
// or away from zero.
rtl::Currency PercentualDe(rtl::Currency percentual, rtl::Currency valor, bool par);
// A refusal of the confirmation: its text into Msg, the result cleared, the silent abort.
[[noreturn]] void Recusar(TEstadoFast& e, const std::string& texto);
// The refresh of an existing record is for the same ticket confirmed again: a record that holds another
// seat, or the same seat of another departure, is another sale's ticket (two sellers on one printed
// form), and refreshing it would write this sale's passenger and fares over it. Refused as marked.
void RecusarPoltronaDeOutraVenda(TEstadoFast& e, const TLinhaFast& r);

// Steps of the call, outside the rows (uSMVendasConfirmacaoFastPassos.cpp).
// The sale's leg record (found or written); its id in e.VendaTrecho_Id.
void GravarVendaTrecho(TEstadoFast& e, data::TDataSet& pacote);
// The links of lap children to the adult on their seat (type 2), then of the pass companion (12).
void GravarVinculoCrianca(TEstadoFast& e, data::TDataSet& pacote);
void GravarVinculoAcompanhante(TEstadoFast& e);
// Before anything else of the transaction: the trips of the packet's dated rows, then the records the
// packet's tickets already have, locked in id order. Confirmations of one trip take turns (the seat
// check and the special-seat recount of the second see the first's tickets), every look-up after the
// locks sees what the previous holder committed, and no two confirmations wait on each other in turn.
void TravarViagensEPassagens(TEstadoFast& e, data::TDataSet& pacote, const std::vector<std::int32_t>& existentes);
// The records the packet's tickets already have (by identity), read before the transaction starts.
std::vector<std::int32_t> PassagensExistentes(db::Connection* c, data::TDataSet& pacote);

// Whether the packet defines the column (the name compared case-sensitively) and, for the readers
// below, its value in the current row (the type's empty value when absent or NULL).
bool TemColuna(const data::TDataSet& ds, const char* nome);
std::string ColunaTexto(const data::TDataSet& ds, const char* nome);
std::int32_t ColunaInteiro(const data::TDataSet& ds, const char* nome);
bool ColunaLogico(const data::TDataSet& ds, const char* nome);
rtl::Currency ColunaValor(const data::TDataSet& ds, const char* nome);
rtl::TDateTime ColunaDataHora(const data::TDataSet& ds, const char* nome);

} // namespace vendas::fast
