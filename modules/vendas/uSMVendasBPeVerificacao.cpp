// TSMVendas: whether a BPe is issued for an agency, trip, boarding agency, ticket type and fare (the
// database's BPe-issue rules), and whether a ticket's BPe may be printed again.
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

#include <memory>
#include <string>

namespace {

const char* const kSqlEmiteTipoBilhete =
    "SELECT Func_ConsConfigEmitirBPeTipoBilhete(:Agencia_Id, :Viagem_Id, :TipoBilhete_Codigo, :Tarifa) AS EmitirBPe";
const char* const kSqlEmiteEmbarqueTipoBilhete =
    "SELECT Func_ConsConfigEmitirBPe(:Agencia_Id, :Viagem_Id, :Embarque_Id, :TipoBilhete_Codigo, :Tarifa) AS EmitirBPe";
// The two-argument question has a routine of its own: one function cannot take two and five arguments.
const char* const kSqlEmiteViagem = "SELECT Func_ConsConfigEmitirBPeViagem(:Agencia_Id, :Viagem_Id) AS EmitirBPe";
const char* const kSqlEmiteEmbarque =
    "SELECT Func_ConsConfigEmitirBPeEmbarque(:Agencia_Id, :Viagem_Id, :Embarque_Id) AS EmitirBPe";

// The sale item of the ticket of that short identity; a ticket without a company code counts too.
const char* const kSqlVendaItemReimpressao =
    "SELECT V.Venda_Id, V.Protocolo, V.DataHoraContingencia, V.Processado FROM VendaItemBPe V"
    " JOIN MyOrb.MSGPA50 P ON P.Id = V.MSGPA50_Id"
    " WHERE (P.Codigo = LPAD(:Empresa, 5, '0') OR P.Codigo IS NULL) AND P.Modelo = LPAD(:Modelo, 10, ' ')"
    "   AND P.Serie = LPAD(:Serie, 5, ' ') AND P.Bilhete = LPAD(:Bilhete, 10, '0')"
    " ORDER BY V.Id LIMIT 1";

std::unique_ptr<db::Query> AbrirConsulta(const char* sql, const db::TParamValues& params)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}

// The EmitirBPe column as a Boolean; no row (or NULL) is false.
bool Emite(const char* sql, const db::TParamValues& params)
{
    auto q = AbrirConsulta(sql, params);
    return !q->IsEmpty() && q->FieldByName("EmitirBPe").AsInteger() != 0;
}

} // namespace

bool TSMVendas::VerificaSeEmiteBPe(std::int32_t Agencia_Id, std::int32_t Viagem_Id,
                                   const std::string& TipoBilhete_Codigo, rtl::Currency Tarifa)
{
    return Emite(kSqlEmiteTipoBilhete,
                 {{"Agencia_Id", Agencia_Id}, {"Viagem_Id", Viagem_Id}, {"TipoBilhete_Codigo", TipoBilhete_Codigo},
                  {"Tarifa", Tarifa}});
}

bool TSMVendas::VerificaSeEmiteBPeEmbarqueTipoBilhete(std::int32_t Agencia_Id, std::int32_t Embarque_Id,
                                                      std::int32_t Viagem_Id, const std::string& TipoBilhete_Codigo,
                                                      rtl::Currency Tarifa)
{
    return Emite(kSqlEmiteEmbarqueTipoBilhete,
                 {{"Agencia_Id", Agencia_Id}, {"Viagem_Id", Viagem_Id}, {"Embarque_Id", Embarque_Id},
                  {"TipoBilhete_Codigo", TipoBilhete_Codigo}, {"Tarifa", Tarifa}});
}

bool TSMVendas::VerificaSeEmitiBPe(std::int32_t Agencia_Id, std::int32_t Viagem_Id)
{
    return Emite(kSqlEmiteViagem, {{"Agencia_Id", Agencia_Id}, {"Viagem_Id", Viagem_Id}});
}

bool TSMVendas::VerificaSeEmitiBPeEmbarque(std::int32_t Agencia_Id, std::int32_t Embarque_Id, std::int32_t Viagem_Id)
{
    return Emite(kSqlEmiteEmbarque, {{"Agencia_Id", Agencia_Id}, {"Viagem_Id", Viagem_Id}, {"Embarque_Id", Embarque_Id}});
}

bool TSMVendas::BPe_VerificarEReimprimir(const std::string& pEmpresa, const std::string& pModelo,
                                         const std::string& pSerie, const std::string& pBilhete,
                                         rpc::Out<std::int32_t>& AVenda_Id, bool pRetransmitir)
{
    auto q = AbrirConsulta(kSqlVendaItemReimpressao,
                           {{"Empresa", pEmpresa}, {"Modelo", pModelo}, {"Serie", pSerie}, {"Bilhete", pBilhete}});
    // No row: every column NULL (Venda_Id 0).
    const std::int32_t venda = q->IsEmpty() ? 0 : q->FieldByName("Venda_Id").AsInteger();
    if (IgualTexto(pModelo, "VOUCHER")) {
        AVenda_Id = venda;
        return true;
    }
    const bool contingencia = !q->IsEmpty() && !q->FieldByName("DataHoraContingencia").IsNull();
    bool reimprime = pRetransmitir;
    if (!reimprime) {
        const bool processado = !q->IsEmpty() && !q->FieldByName("Processado").IsNull();
        // Not yet processed: only a contingency ticket; processed: an authorised one (a protocol) or
        // a contingency one.
        reimprime = processado ? !rtl::Trim(q->FieldByName("Protocolo").AsString()).empty() || contingencia
                               : contingencia;
    }
    if (reimprime) AVenda_Id = venda;
    return reimprime;
}
