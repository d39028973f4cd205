// TSMDevolucao: look-ups and small updates of the refund record: whether a refund is confirmed, the
// refund number of a ticket, the issuing agency and the cash date of a refund, the refund packets by
// id and by filter, and the child travel-insurance link of a ticket. Without a transaction; on the
// session's write connection but for DevolucaoNumero (read connection).
// Tables read: DevolucaoPassagem, DevolucaoPassagemItem, DevolucaoPassagemCancel, DevolucaoPassagemTipo,
// Seccionamento, Pessoa, MyOrb.MSGPA50, MyOrb.PassagemVinculo. Written: DevolucaoPassagem.
#include "common/ZuDialogs.h"
#include "common/uTipo/Substituicao.h"
#include "host/uSMContainer.h"
#include "modules/devolucao/DevolucaoPreparada.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <memory>
#include <string>

namespace {

// A confirmed refund that still has no number counts as not confirmed, because both conditions
// must hold. The reversal table is not looked at here, unlike in kNumero, so a numbered refund
// keeps answering yes after a reversal row is added.
const char* const kConfirmada =
    "SELECT 1 FROM DevolucaoPassagem WHERE Id = :Id AND Confirmada = 1 AND Numero IS NOT NULL";

// The newest confirmed refund, not reversed, that holds the ticket; a NULL number reads as none.
const char* const kNumero =
    "SELECT IFNULL(CAST(D.Numero AS CHAR), '') AS Numero FROM DevolucaoPassagemItem I"
    " JOIN DevolucaoPassagem D ON D.Id = I.DevolucaoPassagem_Id JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id"
    " WHERE P.Codigo = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"
    "   AND D.Confirmada = 1 AND NOT EXISTS (SELECT 1 FROM DevolucaoPassagemCancel C WHERE C.DevolucaoPassagem_Id = D.Id)"
    " ORDER BY D.Id DESC LIMIT 1";

// Sets the agency whatever the state of the refund, with no test on Confirmada or on a reversal. A
// caller that needs such a rule must check it first.
const char* const kAgenciaEmitente =
    "UPDATE DevolucaoPassagem SET Seccionamento_Id_AgenciaEmitente = :Agencia_Id WHERE Id = :Id";
// The date is a parameter that may be NULL, which is how a cash date is taken away again.
const char* const kDataCaixa = "UPDATE DevolucaoPassagem SET DataCaixa = :DataCaixa WHERE Id = :Id";

// The packet of the two loaders.
#define ZU_DEV_PACOTE_DEVOLUCAO                                                                                \
    "SELECT D.Id AS DevolucaoPassagem_Id, D.Numero AS DevolucaoPassagem_Numero,"                               \
    " D.DataRegistro AS DevolucaoPassagem_DataRegistro, D.HoraRegistro AS DevolucaoPassagem_HoraRegistro,"    \
    " CONCAT(IFNULL(S.Codigo, ''), ' - ', IFNULL(S.Nome, '')) AS DevolucaoPassagem_Agencia,"                  \
    " CONCAT(IFNULL(D.Pessoa_Id_AgenteEmitente, ''), ' - ', IFNULL(COALESCE(AG.Nome, AG.NomeUsual), ''))"     \
    "   AS DevolucaoPassagem_Agente,"                                                                          \
    " CONCAT(IFNULL(D.Pessoa_Id_Cliente, ''), ' - ', IFNULL(COALESCE(CL.Nome, CL.NomeUsual), ''))"            \
    "   AS DevolucaoPassagem_Cliente,"                                                                         \
    " D.Situacao AS DevolucaoPassagem_Situacao,"                                                               \
    " CONCAT(T.Id, ' - ', T.Descricao) AS DevolucaoPassagem_Tipo,"                                             \
    " IFNULL(D.ValorMulta, 0) AS DevolucaoPassagem_ValorMulta,"                                                \
    " IFNULL(D.ValorRestituirViaAgencia, 0) AS DevolucaoPassagem_ValorViaAgencia,"                             \
    " IFNULL(D.ValorRestituirViaFatura, 0) AS DevolucaoPassagem_ValorViaFatura,"                               \
    " D.Obs AS DevolucaoPassagem_Obs, D.CobrarMulta AS DevolucaoPassagem_CobrarMulta,"                         \
    " D.DevolverTaxaEmb AS DevolucaoPassagem_DevolverTaxaEmbarque, D.Confirmada AS DevolucaoPassagem_Confirmada," \
    " D.Automatica AS DevolucaoPassagem_Automatica, D.DataCaixa AS DevolucaoPassagem_DataCaixa"               \
    " FROM DevolucaoPassagem D"                                                                                \
    " JOIN DevolucaoPassagemTipo T ON T.Id = D.DevolucaoPassagemTipo_Id"                                       \
    " LEFT JOIN Seccionamento S ON S.Id = D.Seccionamento_Id_AgenciaEmitente"                                  \
    " LEFT JOIN Pessoa AG ON AG.Id = D.Pessoa_Id_AgenteEmitente"                                               \
    " LEFT JOIN Pessoa CL ON CL.Id = D.Pessoa_Id_Cliente"

// The macro is joined to this text as adjacent string literals, so the leading blank before WHERE
// is needed. The refund type is an inner join: a refund without a matching type row gives no row
// at all. A missing agency, agent or customer still gives the row, with the text " - " in its
// column when the id is also NULL.
const char* const kPorId = ZU_DEV_PACOTE_DEVOLUCAO " WHERE D.Id = :Id ORDER BY D.Id";

// Every optional field of the filter is bound; an unset one (0, empty) lets every row through.
// :Confirmado and :Automatica: -1 any, 1 only the flagged, 0 only the others.
const char* const kFiltro =
    ZU_DEV_PACOTE_DEVOLUCAO
    " WHERE IFNULL(D.ValorRestituirViaAgencia, 0) + IFNULL(D.ValorRestituirViaFatura, 0) + IFNULL(D.ValorCashback, 0) > 0"
    "   AND D.DataRegistro BETWEEN :Inicial AND :Final"
    "   AND (:Numero = 0 OR D.Numero = :Numero)"
    "   AND (:Situacao = '' OR D.Situacao = :Situacao)"
    "   AND (:Agencia_Id = 0 OR D.Seccionamento_Id_AgenciaEmitente = :Agencia_Id)"
    "   AND (:Agente_Id = 0 OR D.Pessoa_Id_AgenteEmitente = :Agente_Id)"
    "   AND (:Tipo_Id = 0 OR D.DevolucaoPassagemTipo_Id = :Tipo_Id)"
    "   AND (:Cliente_Id = 0 OR D.Pessoa_Id_Cliente = :Cliente_Id)"
    "   AND (:Confirmado = -1 OR IF(D.Confirmada, 1, 0) = :Confirmado)"
    "   AND (:Automatica = -1 OR IF(D.Automatica, 1, 0) = :Automatica)"
    " ORDER BY D.Id";

// Gives back the ticket itself, not the linked one, when it is the principal of a link of type 11.
// EXISTS instead of a join keeps it to one row per ticket, even if the ticket has several such
// links.
const char* const kSeguroCrianca =
    "SELECT P.Id, P.Codigo, P.Modelo, P.Serie, P.Bilhete FROM MyOrb.MSGPA50 P WHERE P.Id = :Id"
    " AND EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo V WHERE V.Passagem_Id_Principal = P.Id AND V.Tipo = 11)";

// Turns a filter text into the -1, 1, 0 code that kFiltro compares with. The match is exact, so
// "Sim" gives 1, while "sim", "Não" or any other text that is not empty gives 0 and selects the
// rows without the flag.
std::int32_t SimNao(const std::string& v)
{
    if (v.empty()) return -1;
    return v == "Sim" ? 1 : 0;
}

} // namespace

// An unknown id, an unconfirmed refund and a confirmed one without a number all give the same
// answer, so false does not tell the caller which case it was.
bool TSMDevolucao::DevolucaoConfirmada(std::int32_t pDevolucao_Id)
{
    return vendas::Existe(KorvaneServidor->ConexaoMysqlGravacao(), kConfirmada, {{"Id", pDevolucao_Id}});
}

std::string TSMDevolucao::DevolucaoNumero(const std::string& pEmpresa, const std::string& pModelo,
                                          const std::string& pSerie, const std::string& pBilhete)
{
    // kNumero compares model, series and ticket by plain equality, so the caller's texts must
    // first be put in the form in which they are stored. Binding the raw arguments would miss
    // tickets whose stored key is padded.
    const devolucao::TIdentidadePassagem id = devolucao::IdentidadeArmazenada(pEmpresa, pModelo, pSerie, pBilhete);
    // The last argument names the column to read and must stay equal to the alias in kNumero.
    return vendas::Consultar<std::string>(KorvaneServidor->ConexaoMysqlLeitura(), kNumero,
                                          {{"Empresa", id.Empresa}, {"Modelo", id.Modelo}, {"Serie", id.Serie},
                                           {"Bilhete", id.Bilhete}},
                                          "Numero");
}

bool TSMDevolucao::AlterarAgenciaEmitente(std::int32_t pDevolucao_Id, std::int32_t pAgencia_Id)
{
    // The result is true when exactly one row is reported by the update. An id that matches
    // nothing reports 0 and so returns false.
    return vendas::Executar(KorvaneServidor->ConexaoMysqlGravacao(), kAgenciaEmitente,
                            {{"Agencia_Id", pAgencia_Id}, {"Id", pDevolucao_Id}}) == 1;
}

// Stores the given cash date, or removes the stored one when the date is zero.
bool TSMDevolucao::AlterarDataCaixa(std::int32_t pDevolucao_Id, rtl::TDateTime pDataCaixa)
{
    db::Query q;
    q.SetConnection(KorvaneServidor->ConexaoMysqlGravacao());
    q.SetSQL(kDataCaixa);
    // The value 0 is the mark for "no date". It is sent as NULL, as it would otherwise be stored
    // as the real calendar day that a zero date stands for.
    if (pDataCaixa.Value == 0)
        q.ParamByName("DataCaixa").Clear();
    else
        q.ParamByName("DataCaixa").SetAsDate(pDataCaixa);
    q.ParamByName("Id").SetAsInteger(pDevolucao_Id);
    q.ExecSQL();
    // Reaching this line means that the statement ran without raising. The number of rows is not
    // read, so the result does not say whether the id exists, unlike AlterarAgenciaEmitente.
    return true;
}

rtl::Variant TSMDevolucao::CarregarDevolucaoPassagemPorId(std::int32_t pId)
{
    // The id is the one condition here: a refund whose amounts are all zero is found too, though
    // CarregarDevolucaoPassagemV2 leaves it out.
    auto q = KorvaneServidor->GetDataSet(kPorId, KorvaneServidor->ConexaoMysqlGravacao(), {{"Id", pId}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// Lists refunds by filter in the same layout as the load by id. The three amounts, cashback
// included, must add up to more than 0. A refund paid wholly as cashback therefore appears with 0
// in both the agency and the invoice column, since the packet has no cashback column.
rtl::Variant TSMDevolucao::CarregarDevolucaoPassagemV2(const std::shared_ptr<TDevolucaoPassagemV2>& pDevolucaoPassagemV2)
{
    const TDevolucaoPassagemV2& f = ParametroInformado(pDevolucaoPassagemV2, "pDevolucaoPassagemV2");
    db::Query q;
    q.SetConnection(KorvaneServidor->ConexaoMysqlGravacao());
    q.SetSQL(kFiltro);
    // Both dates are required: an empty one selects nothing (NULL is between nothing).
    const std::pair<const char*, const std::string*> datas[] = {{"Inicial", &f.DataRegistro_Inicial},
                                                                {"Final", &f.DataRegistro_Final}};
    // The pairs hold pointers to the texts inside the filter object, which the caller keeps alive
    // during the call. Blanks around a date are dropped before the empty test, so a text of blanks
    // counts as empty.
    for (const auto& [nome, texto] : datas) {
        const std::string t = rtl::Trim(*texto);
        if (t.empty())
            q.ParamByName(nome).Clear();
        else
            q.ParamByName(nome).SetAsDate(rtl::StrToDate(t));
    }
    // The number is bound as it comes, so 0 switches this condition off but a negative number is
    // searched for and not ignored, unlike the ids below.
    q.ParamByName("Numero").SetAsInteger(f.Numero);
    q.ParamByName("Situacao").SetAsString(f.Situacao);
    // Ids of zero or less are all brought to 0, the value that kFiltro reads as "any". An id of -1
    // would otherwise be compared with the column and select nothing.
    q.ParamByName("Agencia_Id").SetAsInteger(f.AgenciaEmitente_Id > 0 ? f.AgenciaEmitente_Id : 0);
    q.ParamByName("Agente_Id").SetAsInteger(f.AgenteEmitente_Id > 0 ? f.AgenteEmitente_Id : 0);
    q.ParamByName("Tipo_Id").SetAsInteger(f.DevolucaoPassagemTipo_Id > 0 ? f.DevolucaoPassagemTipo_Id : 0);
    q.ParamByName("Cliente_Id").SetAsInteger(f.PessoaCliente_Id > 0 ? f.PessoaCliente_Id : 0);
    q.ParamByName("Confirmado").SetAsInteger(SimNao(f.Confirmado));
    q.ParamByName("Automatica").SetAsInteger(SimNao(f.Automatica));
    q.Open();
    return KorvaneServidor->ResultOleVariantQuery(q);
}

rtl::Variant TSMDevolucao::CarregarSeguroViagemCrianca(std::int32_t pId)
{
    // A ticket without a link of type 11 gives a packet with no rows, not an error.
    auto q = KorvaneServidor->GetDataSet(kSeguroCrianca, KorvaneServidor->ConexaoMysqlGravacao(), {{"Id", pId}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}
