// TSMDevolucao: the problem tickets of a stored refund (VerificarPassagens, VerificarPassagensMarcadas)
// and the round-trip partners of tickets sold as a pair (VerificarVendaCasada). Read only, on the
// session's write connection.
// Tables read: DevolucaoPassagemItem, MyOrb.MSGPA50, MyOrb.DescontoItem, ProdutoIndividual, Produto,
// ProdutoImpresso, ModeloImpresso, SerieImpresso, PessoaEmpresa, VendaRemarcacao, PassagemTemp,
// RequisicaoFatura, FaturaReceber, PassagemVendaCasada.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/devolucao/SqlDevolucao.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "platform/data/CampoPacote.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include <string>

namespace {

// Each item's ticket with its printed form (a ticket without a form row is left out) and its flags.
const char* const kSqlItensInterno =
    "SELECT P.Codigo, P.Modelo, P.Serie, P.Bilhete, P.SitBilh, P.TipoBilh,"
    " IFNULL(P.Tarifa, 0) + IFNULL(P.Seguro, 0) + IFNULL(P.Pedagio, 0) + IFNULL(P.Balsa, 0) + IFNULL(P.TaxaEmb, 0)"
    "   - " ZU_DEV_DESCONTOS " AS Passagem_Total,"
    " " ZU_DEV_POLTRONA_VAZIA " AS PoltronaVazia,"
    " P.Viagem IS NOT NULL AS ComViagem,"
    " TIMESTAMP(P.Viagem, IFNULL(P.HorPart, '00:00:00')) < NOW() AS ViagemPassada,"
    " EXISTS (SELECT 1 FROM VendaRemarcacao R WHERE R.Msgpa50_Id = P.Id) AS Remarcada,"
    " PI.Cancelado AS FormaCancelada, PI.Extraviado AS FormaExtraviada,"
    " " ZU_DEV_FATURADA " AS EstaFaturada, DI.Id AS Item_Id"
    " FROM DevolucaoPassagemItem DI"
    " JOIN MyOrb.MSGPA50 P ON P.Id = DI.MSGPA50_Id"
    " JOIN ProdutoIndividual PI ON PI.Numero = CAST(P.Bilhete AS UNSIGNED)"
    " JOIN Produto PR ON PR.Id = PI.Produto_Id" ZU_DEV_JUNCAO_FORMULARIO
    " WHERE DI.DevolucaoPassagem_Id = :Devolucao_Id";

// The flags as the list shows them. Not boarded: seat empty with a travel date, a paying ticket
// other than the free senior one (a ticket with no recorded type, NULL, is a paying one); trip taken: seat set and departure past; marked: seat and date set.
const char* const kFlags =
    " IF(X.PoltronaVazia AND X.ComViagem AND IFNULL(X.TipoBilh, '') <> '11' AND X.Passagem_Total > 0, 'Sim', 'Não') AS PassagemNaoEmbarcada,";
const char* const kFlagMarcada = " IF(NOT X.PoltronaVazia AND X.ComViagem, 'Sim', 'Não') AS ViagemMarcada,";
const char* const kFlagsResto =
    " IF(X.Remarcada, 'Sim', 'Não') AS ViagemRemarcada,"
    " IF(NOT X.PoltronaVazia AND X.ComViagem AND X.ViagemPassada, 'Sim', 'Não') AS ViagemRealizada,"
    " IF(X.FormaCancelada = 1, 'Sim', 'Não') AS Cancelado, IF(X.FormaExtraviada = 1, 'Sim', 'Não') AS Extraviado,"
    " IF(X.EstaFaturada, 'Sim', 'Não') AS Faturada";

std::string SqlItens(bool marcadas)
{
    std::string sql =
        "SELECT X.Codigo, X.Modelo, X.Serie, X.Bilhete,"
        " CASE X.SitBilh WHEN 'N' THEN 'Normal' WHEN 'C' THEN 'Cancelada' WHEN 'D' THEN 'Devolvida' ELSE X.SitBilh END AS Situacao,"
        " X.TipoBilh, X.Passagem_Total,";
    sql += kFlags;
    if (marcadas) sql += kFlagMarcada;
    sql += kFlagsResto;
    sql += " FROM (";
    sql += kSqlItensInterno;
    sql += ") X WHERE ";
    if (marcadas)
        sql += "NOT X.PoltronaVazia AND X.ComViagem";
    else
        sql += "X.SitBilh IN ('C', 'D') OR (X.PoltronaVazia AND X.ComViagem AND IFNULL(X.TipoBilh, '') <> '11' AND X.Passagem_Total > 0)"
               " OR X.Remarcada OR (NOT X.PoltronaVazia AND X.ComViagem AND X.ViagemPassada)"
               " OR X.FormaCancelada = 1 OR X.FormaExtraviada = 1 OR X.EstaFaturada";
    sql += " ORDER BY X.Item_Id";
    return sql;
}

const std::string kSqlPassagens = SqlItens(false);
const std::string kSqlPassagensMarcadas = SqlItens(true);

// The first pair in which the ticket is the outward or the return ticket, with both tickets.
const char* const kSqlVendaCasada =
    "SELECT PVC.Passagem_Id_Ida, PVC.Passagem_Id_Volta FROM PassagemVendaCasada PVC"
    " WHERE PVC.Passagem_Id_Ida = :Id OR PVC.Passagem_Id_Volta = :Id ORDER BY PVC.Id LIMIT 1";
const char* const kSqlPassagemCasada =
    "SELECT Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh FROM MyOrb.MSGPA50 WHERE Id = :Id";

constexpr data::TCampoPacote kCamposVendaCasada[] = {
    {"MSGPA50_Id", data::ftInteger}, {"Codigo", data::ftString, 5}, {"Empresa", data::ftString, 5},
    {"Modelo", data::ftString, 10},  {"Serie", data::ftString, 5},  {"Bilhete", data::ftString, 10},
    {"SitBilh", data::ftString, 2},
};

rtl::Variant Itens(const std::string& sql, std::int32_t devolucao)
{
    auto q = KorvaneServidor->GetDataSet(sql, KorvaneServidor->ConexaoMysqlGravacao(), {{"Devolucao_Id", devolucao}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

} // namespace

rtl::Variant TSMDevolucao::VerificarPassagens(std::int32_t pDevolucao_Id) { return Itens(kSqlPassagens, pDevolucao_Id); }

rtl::Variant TSMDevolucao::VerificarPassagensMarcadas(std::int32_t pDevolucao_Id)
{
    return Itens(kSqlPassagensMarcadas, pDevolucao_Id);
}

rtl::Variant TSMDevolucao::VerificarVendaCasada(const std::string& pPassagens)
{
    boost::system::error_code ec;
    const boost::json::value v = boost::json::parse(pPassagens, ec);
    if (ec || !v.is_array()) GerarErro("Lista de passagens inválida: " + pPassagens);

    data::TClientDataSet cds;
    data::DefinirCampos(cds.FieldDefs(), kCamposVendaCasada);
    cds.CreateDataSet();
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    auto acrescentar = [&](std::int32_t id) {
        cds.Append();
        cds.FieldByName("MSGPA50_Id").SetAsInteger(id);
        auto p = KorvaneServidor->GetDataSet(kSqlPassagemCasada, conexao, {{"Id", id}});
        if (!p->IsEmpty())
            for (const char* c : {"Codigo", "Empresa", "Modelo", "Serie", "Bilhete", "SitBilh"})
                cds.FieldByName(c).SetValue(p->FieldByName(c).Value());
        cds.Post();
    };
    for (const auto& e : v.as_array()) {
        // The elements are ids as text; a number is taken as its text. Anything else is not a whole
        // number and raises the conversion's own error.
        std::string texto;
        if (e.is_string())
            texto = std::string(e.as_string());
        else if (e.is_int64())
            texto = std::to_string(e.as_int64());
        else if (e.is_uint64())
            texto = std::to_string(e.as_uint64());
        const std::int32_t id = rtl::StrToInt(texto);
        auto par = KorvaneServidor->GetDataSet(kSqlVendaCasada, conexao, {{"Id", id}});
        if (par->IsEmpty()) continue;
        acrescentar(par->FieldByName("Passagem_Id_Ida").AsInteger());
        acrescentar(par->FieldByName("Passagem_Id_Volta").AsInteger());
    }
    return rtl::Variant(cds.Data());
}
