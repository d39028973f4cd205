// TSMBPe: whether a ticket is to be converted into a BPe: its model and series, its type and trip, and
// whether its company issues BPe at its origin or boarding agency.
#include "common/ZuUtils.h"
#include "modules/bpe/uSMBPe.h"
#include "modules/bpe/uSMBPeSql.h"
#include "common/uTipo/Comum.h"
#include "modules/evento/uSMEvento.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <string>

using bpe::sql::Abrir;

namespace {

// The ticket with its boarding (CodOrig) and alighting (CodDes) agencies and their states. The line is
// the first state line of the ticket's line whose itinerary runs between the two agencies (either
// way) when both states are known and the same, else the ticket's own line.
const std::string kSqlPassagemColunas =
    "SELECT E.Id AS Embarque_Id, E.Codigo AS Embarque_Codigo, UE.Sigla AS Embarque_UF, P.Empresa,"
    "  P.CodOrig AS Origem_Codigo, P.TipoBilh AS TipoBilhete, P.Serie, P.Modelo, P.Viagem IS NULL AS EmAberto,"
    "  CASE WHEN UE.Sigla = UD.Sigla THEN IFNULL((SELECT LE.Codigo FROM EstaduaisLinha EL"
    "      JOIN Linha LE ON LE.Id = EL.Linha_Id_Estadual"
    "      JOIN ItinerarioLinha I ON I.Linha_Id = EL.Linha_Id_Estadual"
    "     WHERE EL.Linha_Id = L.Id"
    "       AND ((I.SeccionamentoInicial_Id = E.Id AND I.SeccionamentoFinal_Id = D.Id)"
    "         OR (I.SeccionamentoInicial_Id = D.Id AND I.SeccionamentoFinal_Id = E.Id))"
    "     ORDER BY EL.Linha_Id_Estadual LIMIT 1), P.CodLin) ELSE P.CodLin END AS Linha_Codigo,"
    // The print check's trip: the first confirmed one of the line's schedules in the ticket's
    // direction ("1" outward) at its departure date and time; and the fare, NULL read as 0.
    "  (SELECT V.Id FROM Viagem V JOIN Horario H ON H.Id = V.Horario_Id"
    "    WHERE H.Linha_Id = L.Id AND H.Sentido = IF(P.Sentido = '1', 'Ida', 'Volta') AND V.Confirmado = 1"
    "      AND V.DataSaida = P.Saida AND V.HoraSaida = P.HorInic ORDER BY V.Id LIMIT 1) AS Viagem_Id,"
    "  IFNULL(P.Tarifa, 0) AS Tarifa"
    " FROM MyOrb.MSGPA50 P"
    " LEFT JOIN Linha L ON L.Codigo = P.CodLin"
    " LEFT JOIN Seccionamento E ON E.Codigo = P.CodOrig"
    " LEFT JOIN Localidade LE ON LE.Id = E.Localidade_Id LEFT JOIN UF UE ON UE.Id = LE.UF_Id"
    " LEFT JOIN Seccionamento D ON D.Codigo = P.CodDes"
    " LEFT JOIN Localidade LD ON LD.Id = D.Localidade_Id LEFT JOIN UF UD ON UD.Id = LD.UF_Id"
    " WHERE ";
const std::string kSqlPassagemEmissao = kSqlPassagemColunas +
    "P.Codigo = LPAD(:Codigo, 5, '0') AND P.Modelo = LPAD(:Modelo, 10, ' ')"
    " AND P.Serie = LPAD(:Serie, 5, ' ') AND P.Bilhete = LPAD(:Bilhete, 10, '0') LIMIT 1";
const std::string kSqlPassagemImpressao = kSqlPassagemColunas + "P.Id = :Id LIMIT 1";

// The company rule over a row of the ticket query.
bool Emissora(TSMBPe& bpe, db::Query& q)
{
    return bpe.EmpresaEmiteBPe(q.FieldByName("Empresa").AsString(), q.FieldByName("Linha_Codigo").AsString(),
                               q.FieldByName("Embarque_UF").AsString(), q.FieldByName("Origem_Codigo").AsString(),
                               q.FieldByName("Embarque_Codigo").AsString());
}

} // namespace

bool TSMBPe::EmpresaEmiteBPe(const std::string& Empresa, const std::string& Linha_Codigo,
                             const std::string& Embarque_UF, const std::string& Origem_Codigo,
                             const std::string& Embarque_Codigo)
{
    std::string empresa = Empresa;
    if (rtl::Trim(empresa).empty()) {
        TSMEvento evento;
        empresa = evento.CodigoEmpresaLInha(Linha_Codigo);
    }
    // In Santa Catarina only company 00053 issues.
    if (IgualTexto(Embarque_UF, "SC") && empresa != "00053") return false;
    return BPe_ConsEmpresaEmitente(empresa, Origem_Codigo) > 0 || BPe_ConsEmpresaEmitente(empresa, Embarque_Codigo) > 0;
}

bool TSMBPe::VerificaEmissaoBPePassagem(const std::string& pCodigo, const std::string& pModelo,
                                        const std::string& pSerie, const std::string& pBilhete)
{
    auto q = Abrir(kSqlPassagemEmissao.c_str(), {{"Codigo", pCodigo}, {"Modelo", pModelo}, {"Serie", pSerie}, {"Bilhete", pBilhete}});
    if (q->IsEmpty()) throw rtl::Exception("Não foi possível validar emissão do BP-e, passagem não encontrada!");
    const std::string empresa = q->FieldByName("Empresa").AsString();
    const bool emissora = Emissora(*this, *q) && !rtl::Trim(empresa).empty();
    const std::string modelo = rtl::Trim(q->FieldByName("Modelo").AsString());
    const bool qualifica = modelo == "VOUCHER" ||
                           (rtl::StartsStr("BPE", modelo) && rtl::Trim(q->FieldByName("Serie").AsString()).size() > 3);
    if (!qualifica) return false;
    if (TextoNaLista(q->FieldByName("TipoBilhete").AsString(), {"13", "24", "25", "27"})) return false;
    if (q->FieldByName("EmAberto").AsInteger() == 1) return false; // an open-dated ticket
    return emissora;
}

bool TSMBPe::VerificaEmissaoBPeImpressao(const std::shared_ptr<TSessao>& Sessao, std::int32_t pPassagem_Id)
{
    auto q = Abrir(kSqlPassagemImpressao.c_str(), {{"Id", pPassagem_Id}});
    if (q->IsEmpty())
        throw rtl::Exception("Não foi possível validar emissão do BP-e na impressão, passagem não encontrada!");
    TSMVendas vendas;
    // A session without its data is no agency (0): only rules for every agency hold.
    if (!vendas.VerificaSeEmiteBPeEmbarqueTipoBilhete(Sessao ? Sessao->Seccionamento_Id : 0,
                                                       q->FieldByName("Embarque_Id").AsInteger(),
                                                       q->FieldByName("Viagem_Id").AsInteger(),
                                                       q->FieldByName("TipoBilhete").AsString(),
                                                       q->FieldByName("Tarifa").AsCurrency()))
        return false;
    return Emissora(*this, *q);
}
