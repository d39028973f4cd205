// TSMVendas: whether a BPe is issued for an agency, trip, boarding agency, ticket type and fare (the
// database's BPe-issue rules), whether a ticket's BPe may be printed again, and the access key recorded
// on a ticket's BPe sale items.
#include "common/ZuUtils.h"
#include "common/uTipo/Passagem.h"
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

const char* const kSqlGravarChaveAcesso = "UPDATE VendaItemBPe SET ChaveAcessoZGV = :ChaveAcesso WHERE MSGPA50_Id = :Id";

// The ticket with its company's usual name (none: NULL, read as empty).
const char* const kSqlDadosChaveAcesso =
    "SELECT P.Codigo, Pes.NomeUsual, P.Modelo, P.Serie, P.Bilhete, P.CodOrig, P.CodDes, P.Poltrona"
    " FROM MyOrb.MSGPA50 P"
    " LEFT JOIN PessoaEmpresa E ON E.Codigo = P.Codigo"
    " LEFT JOIN Pessoa Pes ON Pes.Id = E.Pessoa_Id"
    " WHERE P.Id = :Id ORDER BY E.Id LIMIT 1";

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

void TSMVendas::IncluirChaveAcesso(std::int32_t pPassagem_Id, const std::string& sChaveAcesso,
                                   std::shared_ptr<TDadosChaveAcesso>& vChaveAcesso)
{
    {
        auto u = KorvaneServidor->CriarADQueryGravacao(kSqlGravarChaveAcesso);
        db::AssignParams(u->Params(), {{"ChaveAcesso", sChaveAcesso}, {"Id", pPassagem_Id}});
        u->ExecSQL();
    }
    auto q = AbrirConsulta(kSqlDadosChaveAcesso, {{"Id", pPassagem_Id}});
    if (q->IsEmpty()) return;
    // The seat first: a seat that is no number raises before the object is touched.
    const std::int32_t poltrona = q->FieldByName("Poltrona").AsInteger();
    if (!vChaveAcesso) vChaveAcesso = std::make_shared<TDadosChaveAcesso>();
    TDadosChaveAcesso& d = *vChaveAcesso;
    d.SetBilheteEmpresa(q->FieldByName("Codigo").AsString());
    d.SetEmpresaNomeUsual(q->FieldByName("NomeUsual").AsString());
    d.SetBilheteModelo(q->FieldByName("Modelo").AsString());
    d.SetBilheteSerie(q->FieldByName("Serie").AsString());
    d.SetBilheteNumero(q->FieldByName("Bilhete").AsString());
    d.SetOrigem_Codigo(q->FieldByName("CodOrig").AsString());
    d.SetDestino_Codigo(q->FieldByName("CodDes").AsString());
    d.SetPoltrona(poltrona);
    d.SetChaveAcesso(sChaveAcesso);
}
