// TSMDevolucao: refund eligibility. VerificarPassagem and VerificarPassagemV1 find the ticket (or the
// legs of its multi-leg sale), apply the refusal rules in order, and build one packet row per ticket
// with its fare parts, fine, amount to refund and the split of that amount (PacoteDevolucao.h).
// Only reads, on the session's write connection, apart from the per-connection hand-over table of
// Proc_ConsDevolucaoPagamento.
// Tables read: MyOrb.MSGPA50, MyOrb.MSGPA50Complemento, MyOrb.PassagemVinculo, MyOrb.DescontoItem,
// Seccionamento, PessoaEmpresa, Pessoa, PessoaFisica, PessoaJuridica, TipoBilhete, Linha,
// VendaTrechoItem, EmbarqueItem, Embarque, VendaRemarcacao, TransacaoFidelidaDeResgate,
// ProdutoIndividual, Produto, ProdutoImpresso, ModeloImpresso, SerieImpresso, VendaItem,
// VendaItemBPe, VendaItemECF, VendaItemTerceiro, Venda, VendaPagamento, VendaPagamentoItem,
// VendaPagamentoSituacao, PassagemTemp, RequisicaoFatura, FaturaReceber, ALPPassagemEmitida,
// ALPPassagem, ALPPassagemAdicional, ALP, DevolucaoPassagemItem, DevolucaoPassagemCancel.
#include "common/ZuDialogs.h"
#include "common/uTipo/Comum.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/devolucao/CalculoDevolucao.h"
#include "modules/devolucao/PacoteDevolucao.h"
#include "modules/devolucao/SituacaoDevolucao.h"
#include "modules/devolucao/SqlDevolucao.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <memory>
#include <string>

namespace {

using rtl::Currency;

// The two generations differ only in a handful of places (see VerificarPassagemV1 in uSMDevolucao.h).
struct TGeracao {
    // Selects the V1 packet layout, the V1 list of sale channels and the extra V1 refusals. With
    // both flags left false the object describes VerificarPassagem.
    bool V1 = false;
    // Has an effect only together with V1: it then keeps the calculation out of request mode, see
    // where Solicitacao is filled in Linha.
    bool PermitirGerarDevolucao = false;
};

// The ticket's identity as stored: the company code as given, model and series left-padded with
// blanks to 10 and 5, the number with "0" to 10 (a longer text is kept whole, never cut).
std::string Esquerda(const std::string& s, std::size_t n, char c)
{
    // The length test must come before the subtraction, which is unsigned and would wrap to a huge
    // count for a longer text. For example, "123" padded to 5 with blanks becomes two blanks and
    // "123", while a text of 6 characters comes back unchanged.
    return s.size() >= n ? s : std::string(n - s.size(), c) + s;
}

// The four parts of a ticket key, already in stored form. They go into the queries as they are, so
// a value that skipped Identidade could fail to match.
struct TIdentidade {
    std::string Empresa, Modelo, Serie, Bilhete;
};

TIdentidade Identidade(const std::string& empresa, const std::string& modelo, const std::string& serie,
                       const std::string& bilhete)
{
    // Trimming before padding makes the result the same whether the caller sends a bare or an
    // already padded value: series "1" and "    1" both end as four blanks and "1". The company
    // code is neither trimmed nor padded, so the caller must send it exactly as stored.
    return {empresa, Esquerda(rtl::Trim(modelo), 10, ' '), Esquerda(rtl::Trim(serie), 5, ' '),
            Esquerda(rtl::Trim(bilhete), 10, '0')};
}

// The names must match the placeholders of kWhereIdentidade. Executar adds one more parameter to
// this list for the query of the facts.
db::TParamValues Params(const TIdentidade& i)
{
    return {{"Empresa", i.Empresa}, {"Modelo", i.Modelo}, {"Serie", i.Serie}, {"Bilhete", i.Bilhete}};
}

// Expects the ticket table under the alias P, and has a leading blank but no leading AND, so that
// it can follow either WHERE or AND. As a plain pointer to a literal it is set before the
// std::string constants that are built from it.
const char* const kWhereIdentidade =
    " P.Codigo = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete";

// Step 2: the multi-leg group of the first normal ticket of the identity.
const std::string kSqlTrecho = std::string("SELECT T.VendaTrecho_Id FROM MyOrb.MSGPA50 P"
                                           " JOIN VendaTrechoItem T ON T.Passagem_Id = P.Id"
                                           " WHERE P.SitBilh = 'N' AND") +
                               kWhereIdentidade + " ORDER BY P.Id, T.Id LIMIT 1";

// Step 3: the situation of the first ticket of the identity, whatever it is.
const std::string kSqlSituacao =
    std::string("SELECT P.SitBilh FROM MyOrb.MSGPA50 P WHERE") + kWhereIdentidade + " ORDER BY P.Id LIMIT 1";

// A ticket in a live refund: an item of a refund that no reversal row cancels. A reversed refund
// gives its ticket back ("N") and must let it be refunded again.
const char* const kEmDevolucaoViva =
    " EXISTS (SELECT 1 FROM DevolucaoPassagemItem DI WHERE DI.MSGPA50_Id = P.Id"
    "   AND NOT EXISTS (SELECT 1 FROM DevolucaoPassagemCancel DC WHERE DC.DevolucaoPassagem_Id = DI.DevolucaoPassagem_Id))";

// The ticket facts (inner select X), then what depends on the sale and the ALP found there.
const char* const kSqlFatosInterno =
    "SELECT P.Id AS Passagem_Id, P.Codigo AS Passagem_Empresa, P.Modelo AS Passagem_Modelo,"
    " P.Serie AS Passagem_Serie, P.Bilhete AS Passagem_Bilhete, P.TipoBilh, P.SitBilh, P.Sentido, P.Venda,"
    " P.Saida, P.HorInic, P.Categ, P.NomePass, P.NumDoc, P.Viagem, P.HorPart, P.Poltrona, P.CodAgExt,"
    " IFNULL(P.Tarifa, 0) AS Tarifa, IFNULL(P.Seguro, 0) AS Seguro, IFNULL(P.Pedagio, 0) AS Pedagio,"
    " IFNULL(P.Balsa, 0) AS Balsa, IFNULL(P.TaxaEmb, 0) AS TaxaEmb,"
    " IFNULL(C.IntermediacaoValor, 0) AS Intermediacao, IFNULL(C.TaxaServicoValor, 0) AS TaxaServicoValor,"
    " C.Pessoa_Id, C.Passageiro_Id,"
    " " ZU_DEV_DESCONTOS " AS Descontos,"
    " CONCAT(IFNULL(P.Codigo, ''), ' - ', IFNULL((SELECT EP.NomeUsual FROM PessoaEmpresa PE JOIN Pessoa EP ON EP.Id = PE.Pessoa_Id"
    "   WHERE LPAD(PE.Codigo, 5, '0') = P.Codigo ORDER BY PE.Id LIMIT 1), '')) AS Empresa_CodigoNome,"
    " (SELECT S.Id FROM Seccionamento S WHERE S.Codigo = P.CodAgExt ORDER BY S.Id LIMIT 1) AS AgenciaEmitente_Id,"
    " CONCAT(IFNULL(P.CodAgExt, ''), ' - ', IFNULL((SELECT S.Nome FROM Seccionamento S WHERE S.Codigo = P.CodAgExt"
    "   ORDER BY S.Id LIMIT 1), '')) AS AgenciaEmitente_CodigoNome,"
    " CONCAT(IFNULL(P.TipoBilh, ''), ' - ', IFNULL((SELECT TB.Descricao FROM TipoBilhete TB WHERE TB.Codigo = P.TipoBilh"
    "   ORDER BY TB.Id LIMIT 1), '')) AS TipoBilhete_CodigoDescricao,"
    " (SELECT CONCAT(L.Codigo, ' - ', IFNULL(LO.Nome, ''), ' x ', IFNULL(LD.Nome, '')) FROM Linha L"
    "   LEFT JOIN Seccionamento LO ON LO.Id = L.SeccionamentoOrigem_Id"
    "   LEFT JOIN Seccionamento LD ON LD.Id = L.SeccionamentoDestino_Id"
    "   WHERE L.Codigo = P.CodLin ORDER BY L.Id LIMIT 1) AS Linha_CodigoDescricao,"
    " (SELECT CONCAT(S.Codigo, ' - ', S.Nome) FROM Seccionamento S WHERE S.Codigo = P.CodOrig ORDER BY S.Id LIMIT 1) AS Origem_CodigoNome,"
    " (SELECT CONCAT(S.Codigo, ' - ', S.Nome) FROM Seccionamento S WHERE S.Codigo = P.CodDes ORDER BY S.Id LIMIT 1) AS Destino_CodigoNome,"
    " (SELECT CONCAT(S.Codigo, ' - ', S.Nome) FROM Seccionamento S WHERE S.Codigo = P.CodEmb ORDER BY S.Id LIMIT 1) AS Embarque_CodigoNome,"
    " (SELECT CONCAT(S.Codigo, ' - ', S.Nome) FROM Seccionamento S WHERE S.Codigo = P.Desemb ORDER BY S.Id LIMIT 1) AS Desembarque_CodigoNome,"
    " (SELECT EI.Id FROM EmbarqueItem EI WHERE EI.MSGPA50_Id = P.Id ORDER BY EI.Id LIMIT 1) AS EmbarqueItem_Id,"
    " (SELECT V.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo V WHERE V.Passagem_Id_Principal = P.Id AND V.Tipo = 3"
    "   ORDER BY V.Id LIMIT 1) AS Substituta_Id,"
    " EXISTS (SELECT 1 FROM VendaRemarcacao R WHERE R.Msgpa50_Id = P.Id) AS JaRemarcada,"
    " EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo V WHERE V.Passagem_Id_Vinculada = P.Id AND V.Tipo = 3) AS JaSubstituida,"
    " EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 M ON M.Id = V.Passagem_Id_Vinculada"
    "   WHERE V.Passagem_Id_Principal = P.Id AND V.Tipo = 9 AND M.TipoBilh = '25') AS TemPassagemMulta,"
    " (NOT " ZU_DEV_POLTRONA_VAZIA " AND P.Viagem IS NOT NULL"
    "   AND TIMESTAMP(P.Viagem, IFNULL(P.HorPart, '00:00:00')) < NOW()) AS ViagemRealizada,"
    " (" ZU_DEV_POLTRONA_VAZIA " AND P.Viagem IS NOT NULL) AS PassagemNaoEmbarcada,"
    " IFNULL(CURRENT_DATE > DATE(Func_PassagemDataVendaOriginal(P.Id)) + INTERVAL 12 MONTH, 0) AS Vencida,"
    " " ZU_DEV_FATURADA " AS Faturada,"
    " IFNULL((SELECT COALESCE(PT.Contrato_Id, RQ.Contrato_Id) FROM PassagemTemp PT"
    "   LEFT JOIN Requisicao RQ ON RQ.Id = PT.Requisicao_Id WHERE PT.A50Codigo = P.Codigo AND PT.A50cModelo = P.Modelo"
    "   AND PT.A50cSerie = P.Serie AND PT.A50cBilhete = P.Bilhete ORDER BY PT.Id LIMIT 1), 0) AS Contrato_Id,"
    " (SELECT PI.Id FROM ProdutoIndividual PI JOIN Produto PR ON PR.Id = PI.Produto_Id" ZU_DEV_JUNCAO_FORMULARIO
    "   WHERE PI.Numero = CAST(P.Bilhete AS UNSIGNED) ORDER BY PI.Id LIMIT 1) AS ProdutoIndividual_Id,"
    " (SELECT AP.ALP_Id FROM ALPPassagemEmitida APE JOIN ALPPassagem AP ON AP.Id = APE.ALPPassagem_Id"
    "   WHERE APE.MSGPA50_Id = P.Id ORDER BY APE.Id LIMIT 1) AS ALP_Id,"
    " (SELECT T.VendaTrecho_Id FROM VendaTrechoItem T WHERE T.Passagem_Id = P.Id ORDER BY T.Id LIMIT 1) AS VendaTrecho_Id,"
    " (SELECT V.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo V WHERE V.Passagem_Id_Principal = P.Id AND V.Tipo = 2"
    "   ORDER BY V.Id LIMIT 1) AS PassagemVinculada_Id,"
    " (SELECT V.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo V WHERE V.Passagem_Id_Principal = P.Id AND V.Tipo = 11"
    "   ORDER BY V.Id LIMIT 1) AS VoucherSeguroViagem_Id,"
    " TIMESTAMP(P.Venda, IFNULL(P.Hora, '00:00:00')) + INTERVAL :TempoCancelarPassagem MINUTE AS DataLimiteCancelamento"
    " FROM MyOrb.MSGPA50 P LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " WHERE P.SitBilh = 'N' AND ";

// The outer select exists because these columns need ids worked out in the inner one, and a select
// list cannot refer to its own aliases. The text ends with an open parenthesis that Executar
// closes with ") X". Venda_Id takes the first source that has a row, in the order product item,
// BPe, ECF, third party, and the newest row within that source; 0 means that the ticket has no
// sale.
const char* const kSqlFatosExterno =
    "SELECT X.*,"
    " IFNULL((SELECT IFNULL(M.Tarifa, 0) FROM MyOrb.MSGPA50 M WHERE M.Id = X.VoucherSeguroViagem_Id), 0) AS VoucherSeguroViagem_Valor,"
    " IFNULL((SELECT PI.Cancelado FROM ProdutoIndividual PI WHERE PI.Id = X.ProdutoIndividual_Id), 0) AS Cancelado,"
    " IFNULL((SELECT PI.Extraviado FROM ProdutoIndividual PI WHERE PI.Id = X.ProdutoIndividual_Id), 0) AS Extraviado,"
    " EXISTS (SELECT 1 FROM TransacaoFidelidaDeResgate TR WHERE TR.Referencia_Id = X.ALP_Id"
    "   AND TR.ReferenciaTipo = 'Alp') AS VendaPorTrocaDePontos,"
    " COALESCE((SELECT VI.Venda_Id FROM VendaItem VI WHERE VI.ProdutoIndividual_Id = X.ProdutoIndividual_Id ORDER BY VI.Id DESC LIMIT 1),"
    "   (SELECT VB.Venda_Id FROM VendaItemBPe VB WHERE VB.MSGPA50_Id = X.Passagem_Id ORDER BY VB.Id DESC LIMIT 1),"
    "   (SELECT VE.Venda_Id FROM VendaItemECF VE WHERE VE.MSGPA50_Id = X.Passagem_Id ORDER BY VE.Id DESC LIMIT 1),"
    "   (SELECT VT.Venda_Id FROM VendaItemTerceiro VT WHERE VT.MSGPA50_Id = X.Passagem_Id ORDER BY VT.Id DESC LIMIT 1), 0) AS Venda_Id"
    " FROM (";

// What depends on the sale: payment link and its approval, BPe items and the customer.
const char* const kSqlVenda =
    "SELECT V.Id, IFNULL(V.Pessoa_Id_Cliente, 0) AS Cliente_Id, IFNULL(CP.Nome, '') AS Cliente_Nome,"
    " IFNULL(COALESCE(NULLIF(PF.CPF, ''), NULLIF(PJ.CNPJ, '')), '') AS Cliente_NumDocto,"
    " IFNULL(COALESCE(NULLIF(CP.Telefone1, ''), NULLIF(CP.Telefone2, ''), NULLIF(CP.Telefone3, '')), '') AS Cliente_Telefone,"
    " EXISTS (SELECT 1 FROM VendaPagamento VP JOIN VendaPagamentoItem VPI ON VPI.VendaPagamento_Id = VP.Id"
    "   WHERE VP.Venda_Id = V.Id AND VP.Tipo = 'Pagamento por link') AS PagtoLink,"
    " EXISTS (SELECT 1 FROM VendaPagamento VP JOIN VendaPagamentoSituacao VS ON VS.VendaPagamento_Id = VP.Id"
    "   WHERE VP.Venda_Id = V.Id AND VP.Tipo = 'Pagamento por link' AND VS.Situacao = 'Aprovado') AS PagtoLink_Aprovado,"
    " (SELECT COUNT(*) FROM VendaItemBPe VB WHERE VB.Venda_Id = V.Id) AS QtdItens"
    " FROM Venda V LEFT JOIN Pessoa CP ON CP.Id = V.Pessoa_Id_Cliente"
    " LEFT JOIN PessoaFisica PF ON PF.Pessoa_Id = V.Pessoa_Id_Cliente"
    " LEFT JOIN PessoaJuridica PJ ON PJ.Pessoa_Id = V.Pessoa_Id_Cliente"
    " WHERE V.Id = :Venda_Id";

// The ticket's complement people when its sale row is missing (V1).
const char* const kSqlClienteComplemento =
    "SELECT CP.Id, IFNULL(CP.Nome, '') AS Nome, IFNULL(PF.CPF, '') AS CPF, IFNULL(PJ.CNPJ, '') AS CNPJ,"
    " IFNULL(COALESCE(NULLIF(CP.Telefone1, ''), NULLIF(CP.Telefone2, ''), NULLIF(CP.Telefone3, '')), '') AS Telefone"
    " FROM Pessoa CP LEFT JOIN PessoaFisica PF ON PF.Pessoa_Id = CP.Id LEFT JOIN PessoaJuridica PJ ON PJ.Pessoa_Id = CP.Id"
    " WHERE CP.Id = :Id";

// Rules a and b: the boarding record, and the substitute ticket a BPe was issued as.
const char* const kSqlEmbarque =
    "SELECT CONCAT(IFNULL(S.Codigo, ''), ' - ', IFNULL(S.Nome, '')) AS Agencia, EI.DataHoraEmbarque"
    " FROM EmbarqueItem EI LEFT JOIN Embarque E ON E.Id = EI.Embarque_Id LEFT JOIN Seccionamento S ON S.Id = E.Agencia_Id"
    " WHERE EI.Id = :Id";
// Reads the key of the substitute ticket, to name it in the refusal message of Recusas.
const char* const kSqlIdentidadePassagem = "SELECT Codigo, Modelo, Serie, Bilhete FROM MyOrb.MSGPA50 WHERE Id = :Id";

// Step 9: the online-sale total of a ticket. Its emitted ticket is the voucher it was issued from
// (principal of its latest link of type 10) for a BPe model, else the ticket itself; the first of
// (a) a confirmed "Portais" ALP it was issued from, (b) a confirmed "portais" sale of its BPe item,
// (c) a confirmed sale of its BPe item with ticket type "15" gives the total.
// :ComAdicionais 0 leaves the ALP ticket's additional values out.
const char* const kSqlTotalOnline =
    "SELECT T.Total FROM ("
    " SELECT 1 AS Ordem, AP.Tarifa + AP.TaxaEmbarque + AP.Seguro + IFNULL(AP.IntermediacaoValor, 0)"
    "   + IF(:ComAdicionais = 1, IFNULL((SELECT SUM(AA.Valor) FROM ALPPassagemAdicional AA WHERE AA.ALPPassagem_Id = AP.Id), 0), 0) AS Total"
    "   FROM ALPPassagemEmitida APE JOIN ALPPassagem AP ON AP.Id = APE.ALPPassagem_Id"
    "   JOIN ALP A ON A.Id = AP.ALP_Id AND A.Confirmada = 1 AND A.Emissor = 'Portais'"
    "  WHERE APE.MSGPA50_Id = :Emitida_Id"
    " UNION ALL"
    " SELECT IF(V.Sistema = 'portais', 2, 3), IFNULL(E.Tarifa, 0) + IFNULL(E.TaxaEmb, 0) + IFNULL(E.Seguro, 0)"
    "   + IFNULL(E.Pedagio, 0) + IFNULL(E.Balsa, 0) + IFNULL(EC.IntermediacaoValor, 0)"
    "   FROM VendaItemBPe VB JOIN Venda V ON V.Id = VB.Venda_Id AND V.Confirmada = 1"
    "   JOIN MyOrb.MSGPA50 E ON E.Id = VB.MSGPA50_Id LEFT JOIN MyOrb.MSGPA50Complemento EC ON EC.MSGPA50_Id = E.Id"
    "  WHERE VB.MSGPA50_Id = :Emitida_Id AND (V.Sistema = 'portais' OR E.TipoBilh = '15')"
    ") T ORDER BY T.Ordem LIMIT 1";
// For a model that starts with BPE the inner select gives NULL when there is no link of type 10.
// There is no fall-back to the ticket itself in that case, and TotalOnline must test for the NULL.
const char* const kSqlEmitida =
    "SELECT IF(UPPER(TRIM(P.Modelo)) LIKE 'BPE%',"
    " (SELECT V.Passagem_Id_Principal FROM MyOrb.PassagemVinculo V WHERE V.Passagem_Id_Vinculada = P.Id AND V.Tipo = 10"
    "   ORDER BY V.Id DESC LIMIT 1), P.Id) AS Emitida_Id"
    " FROM MyOrb.MSGPA50 P WHERE P.Id = :Id";

// Step 10: the sale payments that can still give money back, left by the routine in its table.
const char* const kSqlPagamentos =
    "SELECT VendaPagamento_Id, Tipo, ValorDisponivel FROM Proc_ConsDevolucaoPagamento"
    " ORDER BY VendaPagamento_Id DESC, Ordem, ValorDisponivel DESC";

// Takes the agency first and then the date and time, which may be an empty text when the boarding
// record has none.
const char* const kMsgEmbarqueRealizado = "Embarque já realizado!\r\nAgência: %s \r\nData e hora do embarque: %s";
// Shared by the refusals that describe a state: the argument completes the sentence, so "faturada"
// gives "A passagem informada está faturada." A new argument must fit the feminine noun and leave
// out the final period.
const char* const kFmtEsta = "A passagem informada está %s.";

// Holds one check from start to end. Executar reads the settings and finds the tickets, then Linha
// handles them one by one: it loads the sale, lets Recusas refuse, calculates the amounts and adds
// the row. A refusal is raised as an error, so a single refused leg of a multi-leg sale ends the
// whole check and no partial packet comes back.
class TVerificacao {
public:
    // The module and the session are kept as references and must outlive the object. Verificar
    // meets this by using the object within one call, while its caller holds the session.
    TVerificacao(TSMDevolucao& modulo, const TIdentidade& id, bool cobrarMulta, bool devolverTaxa,
                 Currency jaAgencia, Currency jaFatura, Currency jaCashback, const TSessao& sessao, TGeracao g)
        : modulo_(modulo), id_(id), cobrarMulta_(cobrarMulta), devolverTaxa_(devolverTaxa), jaAgencia_(jaAgencia),
          jaFatura_(jaFatura), jaCashback_(jaCashback), sessao_(sessao), g_(g)
    {
    }

    // The order of the steps decides which message the user gets, so moving a query can change the
    // answer even where the result stays a refusal. The settings come first because Linha depends
    // on the flags that they fill.
    rtl::Variant Executar()
    {
        TParametro parametros(conexao_);
        habilitaSCD_ = parametros.AsBoolean("HabilitaDevolucaoSCD");
        std::string situacao = rtl::Trim(parametros.AsString("TipoSituacaoDevolucaoDinheiro"));
        // An empty setting counts as "Devolução". After trimming, only the exact text
        // "Solicitação" switches request mode on; any other value leaves it off.
        if (situacao.empty()) situacao = "Devolução";
        solicitacao_ = situacao == "Solicitação";

        // Stays 0 when the ticket belongs to no multi-leg sale, and then the check covers the
        // given ticket alone.
        std::int32_t trecho = 0;
        {
            auto q = Abrir(kSqlTrecho, Params(id_));
            if (!q->IsEmpty()) trecho = q->FieldByName("VendaTrecho_Id").AsInteger();
        }
        {
            // Must run before the query of the facts, which sees only tickets in situation "N".
            // Without this step a refunded or cancelled ticket would end in the general "not
            // found" message instead of its own. No row at all is left for that later message.
            auto q = Abrir(kSqlSituacao, Params(id_));
            if (!q->IsEmpty()) {
                const std::string s = rtl::Trim(q->FieldByName("SitBilh").AsString());
                if (s == "D") GerarErro(devolucao::kMsgPassagemJaDevolvida);
                if (s == "C") GerarErro(devolucao::kMsgPassagemCancelada);
            }
        }

        // A setting that is empty or not a number becomes 0 minutes, which makes
        // DataLimiteCancelamento equal to the moment of the sale. The parameter is bound in both
        // branches below, because the inner select names it in either case.
        const std::string tempoCancelar = rtl::Trim(parametros.AsString("TempoCancelarPassagem"));
        db::TParamValues params = Params(id_);
        params.push_back({"TempoCancelarPassagem", rtl::StrToIntDef(tempoCancelar, 0)});
        std::string where;
        // One leg is enough to bring in its whole group: if the given ticket is in a multi-leg
        // sale with three normal legs, the packet gets three rows.
        if (trecho > 0) {
            where = " P.Id IN (SELECT T.Passagem_Id FROM VendaTrechoItem T WHERE T.VendaTrecho_Id = :VendaTrecho_Id)";
            // The list is replaced and not extended, as this WHERE has no placeholder for the
            // ticket key.
            params = {{"VendaTrecho_Id", trecho}, {"TempoCancelarPassagem", rtl::StrToIntDef(tempoCancelar, 0)}};
        } else {
            where = std::string(kWhereIdentidade) + " AND NOT" + kEmDevolucaoViva;
        }
        // The pieces make one statement: the outer select up to its open parenthesis, the inner
        // select up to "AND", the chosen condition, and the closing alias X. Sorting by ticket id
        // gives the legs a fixed order in the packet.
        auto fatos = Abrir(std::string(kSqlFatosExterno) + kSqlFatosInterno + where + ") X ORDER BY X.Passagem_Id",
                           params);
        // No row can mean an unknown key, a ticket in a situation other than "N", or a single
        // ticket that is already in a live refund. The message shows model and series without
        // their padding, but the number with its leading zeros.
        if (fatos->IsEmpty())
            GerarErroFmt("Passagem não encontrada ou indisponível no sistema.\r\rEmpresa: %s\rModelo: %s\rSérie: %s\rBilhete: %s",
                         {id_.Empresa, rtl::Trim(id_.Modelo), rtl::Trim(id_.Serie), id_.Bilhete});

        data::TClientDataSet cds;
        // The layout must be chosen before CreateDataSet, and by the same flag that Linha tests
        // before it writes the V1 fields.
        if (g_.V1)
            data::DefinirCampos(cds.FieldDefs(), devolucao::CamposPacoteDevolucaoV1());
        else
            data::DefinirCampos(cds.FieldDefs(), devolucao::kCamposPacoteDevolucao);
        cds.CreateDataSet();
        // The data set is local and is handed over after the loop, so an error in a later leg also
        // drops the rows already built.
        for (fatos->First(); !fatos->Eof(); fatos->Next()) Linha(*fatos, cds);
        return rtl::Variant(cds.Data());
    }

private:
    // Sends each query of this class through one connection. That matters in step 10, where the
    // rows left by a CALL can be read back only on the connection that made it. The callers use
    // the result without a null test and look at IsEmpty instead.
    std::unique_ptr<db::Query> Abrir(const std::string& sql, const db::TParamValues& params)
    {
        return KorvaneServidor->GetDataSet(sql, conexao_, params);
    }

    // Asked as the last part of each condition, so the permission is looked up only once a rule
    // has already matched.
    bool Permitido(const char* permissao) { return modulo_.VerificarPermissao(permissao, sessao_.Usuario_Id); }

    // Reads the flags that the SQL returns as numbers, where any value other than 0 counts as yes.
    static bool Sim(db::Query& q, const char* campo) { return q.FieldByName(campo).AsInteger() != 0; }
    static Currency Moeda(db::Query& q, const char* campo) { return q.FieldByName(campo).AsCurrency(); }

    // Step 5 (rules a to q) with the right of regret between g and h (step 6).
    void Recusas(db::Query& f, const std::string& tipo, std::int32_t vendaId, Currency totalPagoPassagem,
                 TSMVendas& vendas, bool& arrependimento)
    {
        // An id above 0 means that the ticket has a boarding record, which no permission lifts. If
        // a substitute ticket is also linked, the message names that BP-e instead. When the link
        // exists but the linked ticket cannot be read, control falls through to the general
        // boarding message below.
        const std::int32_t embarque = f.FieldByName("EmbarqueItem_Id").AsInteger();
        if (embarque > 0) {
            const std::int32_t substituta = f.FieldByName("Substituta_Id").AsInteger();
            if (substituta > 0) {
                auto s = Abrir(kSqlIdentidadePassagem, {{"Id", substituta}});
                if (!s->IsEmpty())
                    GerarErroFmt("BP-e já emitido para este VOUCHER\r\nBP-e %s / %s / %s / %s.",
                                 {s->FieldByName("Codigo").AsString(), rtl::Trim(s->FieldByName("Modelo").AsString()),
                                  rtl::Trim(s->FieldByName("Serie").AsString()),
                                  Esquerda(rtl::Trim(s->FieldByName("Bilhete").AsString()), 10, '0')});
            }
            // The boarding data serves the message alone: the refusal stands even if the record
            // cannot be read again. The text " - " is then what the query itself would give for an
            // agency without code and name.
            auto e = Abrir(kSqlEmbarque, {{"Id", embarque}});
            const std::string agencia = e->IsEmpty() ? std::string(" - ") : e->FieldByName("Agencia").AsString();
            const std::string quando = (e->IsEmpty() || e->FieldByName("DataHoraEmbarque").IsNull())
                                           ? std::string()
                                           : rtl::DateTimeToStr(e->FieldByName("DataHoraEmbarque").AsDateTime());
            GerarErroFmt(kMsgEmbarqueRealizado, {agencia, quando});
        }
        // This rule and the next one have no permission that lifts them.
        if (Sim(f, "VendaPorTrocaDePontos"))
            GerarErro("A compra da passagem informada foi realizada através de troca de pontos. \r\nNão é possível realizar a devolução!");
        if (Sim(f, "JaRemarcada")) GerarErro("A passagem informada está com viagem remarcada.");
        // Both facts are needed: the ticket took the place of another one, and a fine ticket is
        // linked to it. A replacement without a fine ticket passes even without the permission.
        if (Sim(f, "JaSubstituida") && Sim(f, "TemPassagemMulta") && !Permitido("actPermitirDevolucaoDePassagemRemarcada"))
            GerarErro("A passagem informada foi realizada através de remarcação.\r\nNão é possível realizar a devolução!");
        if (rtl::SameText(tipo, "27"))
            GerarErro("A passagem informada não pode ser devolvida.\r\nSeguro viagem vinculado com VOUCHER!");
        // A requisitioned ticket that passes here thanks to the permission is marked again in
        // Linha, where the same type "02" sets Requisitada for the calculation.
        if (rtl::SameText(tipo, "02") && !Permitido("actPermitirDevolucaoRequisitada"))
            GerarErro("Devolução de passagem requisitada não disponível!\r\n\r\nUse a substituição de passagem para "
                      "remarcar esta passagem\r\nou entre em contato com o comercial!");

        // The sale id is tested first, so no sale data is loaded for a ticket without a sale. A
        // positive answer lifts none of the rules below; it only travels back to Linha for the
        // calculation.
        arrependimento = vendaId > 0 && DireitoDeArrependimento(f, vendas.DadosDaVenda(vendaId));

        // A ticket without a travel date has no deadline, so the whole block is skipped for it.
        if (!f.FieldByName("Viagem").IsNull()) {
            TParametro parametros(conexao_);
            const std::int32_t maxAnt = parametros.AsInteger("MaxAntDevolverPassagem");
            // Date and departure time are added as days and fractions of a day, and the allowed
            // minutes are taken off in the same unit. For a departure at 14:00 and a setting of
            // 90, 90 / 1440 = 0.0625 day is subtracted and the limit is 12:30. A missing departure
            // time counts as midnight at the start of the travel day, which gives the earliest
            // limit.
            const rtl::TDateTime viagem = rtl::DateOf(f.FieldByName("Viagem").AsDateTime());
            const rtl::TDateTime hora =
                f.FieldByName("HorPart").IsNull() ? rtl::TDateTime() : rtl::TimeOf(f.FieldByName("HorPart").AsDateTime());
            // Minutes as whole seconds, so the limit does not drift by a fraction of a second.
            const rtl::TDateTime limite{viagem.Value + hora.Value - static_cast<double>(maxAnt) / (24.0 * 60.0)};
            // The current time is requested for the issuing agency's id, so the deadline is
            // compared with the time given for that agency.
            const rtl::TDateTime agora =
                KorvaneServidor->DataHoraSeccionamento(f.FieldByName("AgenciaEmitente_Id").AsInteger());
            // The limit itself is already too late: with a limit of 12:30, a request at 12:30
            // sharp needs the permission.
            if (agora.Value >= limite.Value && !Permitido("actPermitirDevolucaoEmbarqueConfigurado"))
                GerarErro("Passagem com o embarque configurado!\r\rO prazo máximo era até " + rtl::DateTimeToStr(limite) +
                          "\r" + "para a devolução dessa passagem.");
        }
        // The SQL counts 12 months from the sale date of the original ticket, not of this one, so
        // a replacement does not start a new term. The day on which the 12 months are complete
        // still passes, and the next day does not.
        if (Sim(f, "Vencida") && !Permitido("actPermitirDevolucaoDePassagemVencida"))
            GerarErroFmt(kFmtEsta, {"vencida.\rNão é possível fazer a devolução sem permissão"});
        // The name is put in lower case because it lands in the middle of the kFmtEsta sentence.
        const std::string situacao = devolucao::NomeSituacao(f.FieldByName("SitBilh").AsString());
        if (!rtl::SameText(situacao, "Normal")) GerarErroFmt(kFmtEsta, {rtl::AnsiLowerCase(situacao)});
        // True for a ticket that still has its seat and whose departure time has passed by the
        // database clock. A ticket whose seat was emptied does not count as travelled.
        const bool realizada = Sim(f, "ViagemRealizada");
        if (realizada && !Permitido("actPermitirDevolucaoEmbarqueConfigurado"))
            GerarErroFmt(kFmtEsta, {"com a viagem realizada\r\nNão é possível fazer a devolução: Use a substtiuição/remarcação"});
        // Comes on top of the rule before it: for a trip that has already run, the user needs both
        // actPermitirDevolucaoEmbarqueConfigurado and actPermitirDevolucaoPassagemForaDoPrazo.
        if (!Sim(f, "PassagemNaoEmbarcada") && realizada && !Permitido("actPermitirDevolucaoPassagemForaDoPrazo"))
            GerarErroFmt(kFmtEsta, {"com a viagem realizada\r\ne sem o evento de não embarque registrado.\r\n\r\n"
                                    "Não é possível fazer a devolução:\r\nUse a substtiuição/remarcação"});
        if (Sim(f, "PassagemNaoEmbarcada") && realizada && !Permitido("actPermitirDevolucaoPassagemNaoEmbarcada"))
            GerarErroFmt(kFmtEsta, {"como \"Não embarcada\"\r\nNão é possível fazer a devolução: Use a substtiuição/remarcação"});
        // Relies on the two flags that Linha has just read for this ticket's sale. One approved
        // link payment is enough to pass. The message sends the user to cancellation, as no
        // payment has been identified that could be given back.
        if (vendaId > 0 && pagtoLink_ && !pagtoLinkAprovado_)
            GerarErroFmt(kFmtEsta, {"como \"Pendente de pagamento\".\rPagamento por link não identificado.\r\r"
                                    "Não é possível realizar a devolução dessa passagem.\rTente realizar o cancelamento de passagem"});
        // These three states have no permission that lifts them. Cancelado and Extraviado come
        // from the individual product found for the ticket number, and read as 0 when there is
        // none.
        if (Sim(f, "Faturada")) GerarErroFmt(kFmtEsta, {"faturada"});
        if (Sim(f, "Cancelado")) GerarErroFmt(kFmtEsta, {"cancelada"});
        if (Sim(f, "Extraviado")) GerarErroFmt(kFmtEsta, {"extraviada"});
        // Compares the full total, with the boarding tax, whatever the caller chose about
        // returning that tax. A ticket with fare 0.00 and a boarding tax of 5.00 is therefore not
        // free and passes the rules below.
        const bool gratuita = totalPagoPassagem == Currency();
        if (rtl::SameText(tipo, "11") && gratuita)
            GerarErro("A passagem informada é idoso gratuita.\r\nNão é possível fazer a devolução: Realize o evento não embarque.");
        // The rules for types "10" and "06" belong to V1, while the one for type "11" above holds
        // in both generations.
        if (g_.V1 && rtl::SameText(tipo, "10") && gratuita)
            GerarErro("A passagem informada é jovem gratuito.\r\nNão é possível fazer a devolução: Realize o evento não embarque.");
        if (g_.V1 && rtl::SameText(tipo, "06") && gratuita)
            GerarErro("A passagem informada é passe deficiente.\r\nNão é possível fazer a devolução: Realize o evento não embarque.");
    }

    // Step 6: a sale of the online channels, televenda or paid by link, within PrazoDireitoDeArrependimento
    // whole days of the ticket's sale date.
    bool DireitoDeArrependimento(db::Query& f, const rtl::Variant& venda)
    {
        // The sale arrives as a packed data set inside a variant and has to be unpacked before its
        // fields can be read. An empty one gives no right of regret.
        data::TClientDataSet cab;
        cab.SetData(venda.AsBytes());
        if (cab.IsEmpty()) return false;
        cab.First();
        const std::string sistema = cab.FieldByName("Sistema").AsString();
        const std::string tipoVenda = cab.FieldByName("Tipo").AsString();
        const std::string pagamento = cab.FieldByName("VendaPagamento_Tipo").AsString();
        bool canal;
        // In V1 a telesale or a link payment counts from any system, while in the other branch it
        // must come from "ZGV". A sale with type "Televenda" from a system in neither list thus
        // has the right in V1 alone. The lists of systems differ too: "zupassagem" is absent from
        // V1, and the two "app_" names are absent from the other.
        if (g_.V1)
            canal = rtl::SameText(sistema, "portais") || rtl::SameText(sistema, "ecommerce") ||
                    rtl::SameText(sistema, "app_travona") || rtl::SameText(sistema, "app_zumais") ||
                    rtl::SameText(tipoVenda, "Televenda") || rtl::SameText(pagamento, "Pagamento por Link");
        else
            canal = rtl::SameText(sistema, "portais") || rtl::SameText(sistema, "zupassagem") ||
                    rtl::SameText(sistema, "ecommerce") ||
                    (rtl::SameText(sistema, "ZGV") &&
                     (rtl::SameText(tipoVenda, "Televenda") || rtl::SameText(pagamento, "Pagamento por Link")));
        if (!canal) return false;
        TParametro parametros(conexao_);
        // A setting of 0 switches the right off completely, so it does not mean "on the day of the
        // sale". A ticket without a sale date has no right either, since no days can be counted.
        const std::int32_t prazo = parametros.AsInteger("PrazoDireitoDeArrependimento");
        if (prazo == 0 || f.FieldByName("Venda").IsNull()) return false;
        // Both sides are cut to the date, so the hour of the sale plays no part. With a term of 7,
        // a ticket sold on the 1st still has the right on the 8th (7 days) and loses it on the 9th
        // (8 days).
        const int dias = rtl::DaysBetween(rtl::DateOf(rtl::Date()), rtl::DateOf(f.FieldByName("Venda").AsDateTime()));
        return dias <= prazo;
    }

    // Step 9: the online-sale total of the ticket (the ALP's additional values counted or not).
    std::optional<Currency> TotalOnline(std::int32_t passagem, bool comAdicionais)
    {
        auto e = Abrir(kSqlEmitida, {{"Id", passagem}});
        // Covers the BPe ticket that has no voucher link, for which the emitted id is NULL. It
        // returns "no online total", which is not the same as a total of 0.00: Linha chooses its
        // path by whether a value is present, not by its amount.
        if (e->IsEmpty() || e->FieldByName("Emitida_Id").IsNull()) return std::nullopt;
        // The flag goes in as 1 or 0 because the SQL compares it with 1. It affects the first
        // source alone, as the totals taken from BPe items have no additional values to leave out.
        auto t = Abrir(kSqlTotalOnline,
                       {{"Emitida_Id", e->FieldByName("Emitida_Id").AsInteger()}, {"ComAdicionais", comAdicionais ? 1 : 0}});
        if (t->IsEmpty()) return std::nullopt;
        return t->FieldByName("Total").AsCurrency();
    }

    // Builds one packet row. Refusals and amounts are settled before Append, so a ticket that is
    // turned down never starts a row.
    void Linha(db::Query& f, data::TClientDataSet& cds)
    {
        const std::int32_t passagem = f.FieldByName("Passagem_Id").AsInteger();
        const std::string tipo = f.FieldByName("TipoBilh").AsString();
        const std::int32_t vendaId = f.FieldByName("Venda_Id").AsInteger();
        const Currency tarifa = Moeda(f, "Tarifa"), seguro = Moeda(f, "Seguro"), pedagio = Moeda(f, "Pedagio"),
                       balsa = Moeda(f, "Balsa"), taxa = Moeda(f, "TaxaEmb"), interm = Moeda(f, "Intermediacao"),
                       servico = Moeda(f, "TaxaServicoValor"), descontos = Moeda(f, "Descontos"),
                       voucher = Moeda(f, "VoucherSeguroViagem_Valor");
        // All parts of the price less the discounts. With fare 100, intermediation 5, service 3,
        // insurance 2, toll 4, ferry 0, boarding tax 6 and discounts 10, the total is 110. The
        // travel-insurance voucher is a separate ticket and is left out here, so it cannot turn a
        // free ticket into a paid one in Recusas.
        const Currency totalPagoPassagem = tarifa + interm + servico + seguro + pedagio + balsa + taxa - descontos;

        // Stays null when the ticket has no sale, and may hold an empty result when the sale row
        // is missing. Later uses must test for both.
        std::unique_ptr<db::Query> venda;
        // The flags are members and outlive a single ticket. Without this reset, a leg that has no
        // sale would keep the payment state of the leg before it.
        pagtoLink_ = pagtoLinkAprovado_ = false;
        if (vendaId > 0) {
            venda = Abrir(kSqlVenda, {{"Venda_Id", vendaId}});
            if (!venda->IsEmpty()) {
                pagtoLink_ = Sim(*venda, "PagtoLink");
                pagtoLinkAprovado_ = Sim(*venda, "PagtoLink_Aprovado");
            }
        }
        TSMVendas vendas;
        bool arrependimento = false;
        // Runs before the calculation and depends on the two payment flags set just above. It also
        // fills the right of regret, which the calculation needs.
        Recusas(f, tipo, vendaId, totalPagoPassagem, vendas, arrependimento);

        devolucao::TEntradaDevolucao e;
        // The boarding tax is taken off when it is not to be returned, and the voucher is then
        // added. With the total of 110 from the example above, a tax of 6 that stays and a voucher
        // of 20, the result is 110 - 6 + 20 = 124.
        e.TotalPago = (devolverTaxa_ ? totalPagoPassagem : totalPagoPassagem - taxa) + voucher;
        // The fine is based on fare, intermediation and service fee alone, and discounts do not
        // lower it. In the same example the base is 100 + 5 + 3 = 108.
        e.BaseMulta = tarifa + interm + servico;
        e.CobrarMulta = cobrarMulta_;
        e.DireitoArrependimento = arrependimento;
        e.JaViaAgencia = jaAgencia_;
        e.JaViaFatura = jaFatura_;
        e.JaCashback = jaCashback_;
        e.HabilitaDevolucaoSCD = habilitaSCD_;
        // Request mode comes from the setting, and the caller can switch it off only through V1
        // with its extra argument.
        e.Solicitacao = solicitacao_ && !(g_.V1 && g_.PermitirGerarDevolucao);
        e.Requisitada = rtl::SameText(tipo, "02");
        // This first look-up counts the additional values of the ALP ticket. The later one for the
        // original ticket leaves them out.
        e.TotalOnline = TotalOnline(passagem, true);
        devolucao::TValoresDevolucao v;
        // An online total of 0.00 also takes this branch, because the test is for presence. The
        // sale payments are then never read, and e.Pagamentos stays empty.
        if (e.TotalOnline) {
            // V1 asks for a permission of its own before an internet ticket (type "15") may be
            // refunded while the SCD setting is on. A total of 0.00 is not stopped here.
            if (g_.V1 && habilitaSCD_ && rtl::SameText(tipo, "15") && *e.TotalOnline > Currency() &&
                !Permitido("actPermitirDevolucaoSCDBilheteInternet"))
                GerarErro("Não é possível fazer a devolução SCD sem permissão para bilhete internet.");
            v = devolucao::CalcularValoresDevolucao(e);
        } else {
            // Step 10: any failure here, the routine's or the check's, carries the step's prefix.
            try {
                // The original ticket is looked up because a replacement may have no online total
                // of its own while the ticket first sold does. That total, if found, goes in as
                // AgenciaInicial, not as TotalOnline, so this path still works with the payments.
                const std::int32_t original = OriginalDe(passagem);
                if (auto t = TotalOnline(original, false)) e.AgenciaInicial = *t;
                // The routine leaves its result in a table that belongs to the connection. The
                // SELECT below must therefore use the same connection and follow this call before
                // the next leg makes its own.
                KorvaneServidor->ExecuteSQL("CALL Proc_ConsDevolucaoPagamento(:Id)", conexao_, {{"Id", passagem}});
                auto p = Abrir(kSqlPagamentos, {});
                // Keeps the order of the query, newest payment first, so the calculation receives
                // the payments in that sequence.
                for (p->First(); !p->Eof(); p->Next())
                    e.Pagamentos.push_back({p->FieldByName("Tipo").AsString(), p->FieldByName("ValorDisponivel").AsCurrency(),
                                            p->FieldByName("VendaPagamento_Id").AsInteger()});
                // Inside the try block, so an error from the calculation gets the prefix here,
                // whereas the same call in the online branch reports its error without one.
                v = devolucao::CalcularValoresDevolucao(e);
            } catch (const std::exception& ex) {
                GerarErro(std::string("Erro ao verificar total de pagamento a devolver disponível: ") + ex.what());
            }
        }

        cds.Append();
        auto F = [&](const char* n) -> data::TField& { return cds.FieldByName(n); };
        // The destination comes first and the source second. Most names are equal, but some
        // differ, such as TipoBilhete_Codigo from TipoBilh and DataVenda from Venda. A column
        // renamed in the SQL must be renamed here too.
        auto copiar = [&](const char* destino, const char* origem) { F(destino).SetValue(f.FieldByName(origem).Value()); };
        copiar("Passagem_Id", "Passagem_Id");
        copiar("Passagem_Empresa", "Passagem_Empresa");
        copiar("Passagem_Modelo", "Passagem_Modelo");
        copiar("Passagem_Serie", "Passagem_Serie");
        copiar("Passagem_Bilhete", "Passagem_Bilhete");
        copiar("Empresa_CodigoNome", "Empresa_CodigoNome");
        copiar("AgenciaEmitente_CodigoNome", "AgenciaEmitente_CodigoNome");
        copiar("TipoBilhete_Codigo", "TipoBilh");
        copiar("TipoBilhete_CodigoDescricao", "TipoBilhete_CodigoDescricao");
        copiar("Linha_CodigoDescricao", "Linha_CodigoDescricao");
        // Only "1", after trimming, is the outward trip; every other value, an empty one included,
        // is shown as "Volta".
        F("Sentido").SetAsString(rtl::Trim(f.FieldByName("Sentido").AsString()) == "1" ? "Ida" : "Volta");
        copiar("DataVenda", "Venda");
        copiar("DataSaida", "Saida");
        // A missing time leaves the field unset, since writing a zero time would show as midnight.
        // TimeOf drops any date part that comes with the value.
        if (!f.FieldByName("HorInic").IsNull()) F("HoraSaida").SetAsDateTime(rtl::TimeOf(f.FieldByName("HorInic").AsDateTime()));
        copiar("Categoria", "Categ");
        copiar("NomePass", "NomePass");
        copiar("NumDoc", "NumDoc");
        copiar("DataViagem", "Viagem");
        if (!f.FieldByName("HorPart").IsNull()) F("HoraViagem").SetAsDateTime(rtl::TimeOf(f.FieldByName("HorPart").AsDateTime()));
        copiar("Poltrona", "Poltrona");
        copiar("Origem_CodigoNome", "Origem_CodigoNome");
        copiar("Destino_CodigoNome", "Destino_CodigoNome");
        copiar("Embarque_CodigoNome", "Embarque_CodigoNome");
        copiar("Desembarque_CodigoNome", "Desembarque_CodigoNome");
        F("Tarifa").SetAsCurrency(tarifa);
        // The voucher is shown inside the insurance. With it, the price columns of the row less
        // Descontos add up to TotalPago, so a change to one of these columns must keep that sum.
        F("Seguro").SetAsCurrency(seguro + voucher);
        F("Pedagio").SetAsCurrency(pedagio);
        F("Outros").SetAsCurrency(balsa);
        // Shown as zero when the tax is not returned, in step with TotalPago, from which it was
        // then taken off.
        F("TaxaEmbarque").SetAsCurrency(devolverTaxa_ ? taxa : Currency());
        F("Intermediacao").SetAsCurrency(interm);
        F("TaxaServicoValor").SetAsCurrency(servico);
        F("Descontos").SetAsCurrency(descontos);
        F("TotalPago").SetAsCurrency(e.TotalPago);
        F("Multa").SetAsCurrency(v.Multa);
        // Left unset when the calculation gives no cashback total, so that "none" stays different
        // from 0.00.
        if (v.TotalCashback) F("TotalCashback").SetAsCurrency(*v.TotalCashback);
        F("TotalDevolver").SetAsCurrency(v.TotalDevolver);
        F("DevolverViaAgencia").SetAsCurrency(v.DevolverViaAgencia);
        F("DevolverViaFatura").SetAsCurrency(v.DevolverViaFatura);
        F("TemPagtoCartaoCredito").SetAsInteger(v.Credito ? 1 : 0);
        // Makes one more check per ticket, after Append. An error here ends the whole check, as in
        // the steps before.
        F("TemPagtoCupomDesconto").SetAsInteger(vendas.ValidarPassagemComCupomDesconto(passagem) ? 1 : 0);
        // The optional ids in this row go out as 0 when nothing was found.
        F("ALP_Id").SetAsInteger(f.FieldByName("ALP_Id").AsInteger());
        F("Venda_Id").SetAsInteger(vendaId);
        F("VendaTrecho_Id").SetAsInteger(f.FieldByName("VendaTrecho_Id").AsInteger());
        // Sent as 0 in both generations; the id of the sale travels in Venda_Id.
        F("VendaPagamento_VendaId").SetAsInteger(0);
        F("PassagemVinculada_Id").SetAsInteger(f.FieldByName("PassagemVinculada_Id").AsInteger());
        F("Contrato_Id").SetAsInteger(f.FieldByName("Contrato_Id").AsInteger());
        F("Credito").SetAsInteger(v.Credito ? 1 : 0);
        // The pointer is null without a sale id and the result is empty without a sale row; both
        // cases go to the V1 branch below. In the other generation the customer fields are then
        // left unset.
        if (venda && !venda->IsEmpty()) {
            F("Cliente_Id").SetAsInteger(venda->FieldByName("Cliente_Id").AsInteger());
            F("Cliente_Nome").SetAsString(venda->FieldByName("Cliente_Nome").AsString());
            F("Cliente_NumDocto").SetAsString(venda->FieldByName("Cliente_NumDocto").AsString());
            F("Cliente_Telefone").SetAsString(venda->FieldByName("Cliente_Telefone").AsString());
        } else if (g_.V1) {
            ClienteDoComplemento(f, cds); // no sale row: the ticket's own people
        }
        F("VoucherSeguroViagem_Id").SetAsInteger(f.FieldByName("VoucherSeguroViagem_Id").AsInteger());
        F("VoucherSeguroViagem_Valor").SetAsCurrency(voucher);
        // Counts the BPe items of the whole sale, not the rows of this packet. A sale made of
        // other kinds of item gives 0.
        F("QtdItens").SetAsInteger(venda && !venda->IsEmpty() ? venda->FieldByName("QtdItens").AsInteger() : 0);
        // These fields are written for V1 alone, matching the layout that Executar chose with the
        // same flag.
        if (g_.V1) {
            F("Pessoa_Id").SetAsInteger(f.FieldByName("Pessoa_Id").AsInteger());
            F("Passageiro_Id").SetAsInteger(f.FieldByName("Passageiro_Id").AsInteger());
            // Cut to 5 characters at most; a shorter code is kept as it is.
            F("CodAgExt").SetAsString(rtl::LeftStr(f.FieldByName("CodAgExt").AsString(), 5));
        }
        cds.Post();
    }

    // V1 without a sale row: the complement's customer, else its passenger (CPF only).
    void ClienteDoComplemento(db::Query& f, data::TClientDataSet& cds)
    {
        // An id above 0 decides, so a customer is preferred even if the person's row later turns
        // out to be missing; there is no second try with the passenger.
        const bool temCliente = f.FieldByName("Pessoa_Id").AsInteger() > 0;
        const std::int32_t pessoa =
            temCliente ? f.FieldByName("Pessoa_Id").AsInteger() : f.FieldByName("Passageiro_Id").AsInteger();
        // With neither person on the ticket, the four customer fields stay unset and the row is
        // still delivered.
        if (pessoa <= 0) return;
        auto c = Abrir(kSqlClienteComplemento, {{"Id", pessoa}});
        if (c->IsEmpty()) return;
        const std::string cpf = c->FieldByName("CPF").AsString();
        cds.FieldByName("Cliente_Id").SetAsInteger(pessoa);
        cds.FieldByName("Cliente_Nome").SetAsString(c->FieldByName("Nome").AsString());
        // The CNPJ is used only for a customer without a CPF. A customer with both gets the CPF,
        // the same preference as in kSqlVenda, and a passenger without a CPF gets an empty text.
        cds.FieldByName("Cliente_NumDocto").SetAsString(temCliente && cpf.empty() ? c->FieldByName("CNPJ").AsString() : cpf);
        cds.FieldByName("Cliente_Telefone").SetAsString(c->FieldByName("Telefone").AsString());
    }

    // Asks the database function for the first ticket in the chain, and uses the ticket itself if
    // the query returns no row.
    std::int32_t OriginalDe(std::int32_t passagem)
    {
        auto q = Abrir("SELECT Func_PassagemOriginal(:Id) AS Original", {{"Id", passagem}});
        return q->IsEmpty() ? passagem : q->FieldByName("Original").AsInteger();
    }

    TSMDevolucao& modulo_;
    TIdentidade id_;
    bool cobrarMulta_, devolverTaxa_;
    Currency jaAgencia_, jaFatura_, jaCashback_;
    // A reference, not a copy: it is read at each permission check, so the session must stay alive
    // until Executar returns.
    const TSessao& sessao_;
    TGeracao g_;
    // Taken once when the object is built and not owned by it. The settings, the queries and the
    // CALL all use this one connection.
    db::Connection* conexao_ = KorvaneServidor->ConexaoMysqlGravacao();
    // Filled from the settings at the start of Executar and the same for all tickets of the check.
    bool habilitaSCD_ = false, solicitacao_ = false;
    // Belong to the ticket in hand: Linha sets them and Recusas reads them.
    bool pagtoLink_ = false, pagtoLinkAprovado_ = false;
};

// The common body of both public methods, which differ only in the TGeracao they pass. An error
// raised by the check leaves cdsCashback as the caller had it, because that is assigned last.
rtl::Variant Verificar(TSMDevolucao& modulo, const std::string& pEmpresa, const std::string& pModelo,
                       const std::string& pSerie, const std::string& pBilhete, rpc::Out<bool>& TemPagtoCartaoCredito,
                       rpc::Out<bool>& TemPagtoCupomDesconto, bool CobrarMulta, bool DevolverTaxaEmbarque,
                       Currency DevolverViaAgencia, Currency DevolverViaFatura, Currency TotalEmCashback,
                       std::shared_ptr<TSessao>& pSessao, rtl::Variant& cdsCashback, TGeracao g)
{
    // Both answers are set to false here and not changed afterwards. The values per ticket are in
    // the packet columns of the same names.
    TemPagtoCartaoCredito = false;
    TemPagtoCupomDesconto = false;
    // Checked before the object is built, as the permission rules read the user id from the
    // session.
    const TSessao& sessao = ParametroInformado(pSessao, "pSessao");
    TVerificacao v(modulo, Identidade(pEmpresa, pModelo, pSerie, pBilhete), CobrarMulta, DevolverTaxaEmbarque,
                   DevolverViaAgencia, DevolverViaFatura, TotalEmCashback, sessao, g);
    rtl::Variant pacote = v.Executar();
    // The caller gets a cashback packet with its columns defined but no rows, so it can open it
    // and add to it without a special case.
    data::TClientDataSet cashback;
    data::DefinirCampos(cashback.FieldDefs(), devolucao::kCamposCashbackDevolucao);
    cashback.CreateDataSet();
    cdsCashback = rtl::Variant(cashback.Data());
    return pacote;
}

} // namespace

rtl::Variant TSMDevolucao::VerificarPassagem(const std::string& pEmpresa, const std::string& pModelo,
                                             const std::string& pSerie, const std::string& pBilhete,
                                             rpc::Out<bool>& TemPagtoCartaoCredito, rpc::Out<bool>& TemPagtoCupomDesconto,
                                             bool CobrarMulta, bool DevolverTaxaEmbarque,
                                             rtl::Currency DevolverViaAgencia, rtl::Currency DevolverViaFatura,
                                             rtl::Currency TotalEmCashback, std::shared_ptr<TSessao>& pSessao,
                                             rtl::Variant& cdsCashback)
{
    // The default TGeracao stands for the generation without the V1 rules, fields and request-mode
    // exception.
    return Verificar(*this, pEmpresa, pModelo, pSerie, pBilhete, TemPagtoCartaoCredito, TemPagtoCupomDesconto,
                     CobrarMulta, DevolverTaxaEmbarque, DevolverViaAgencia, DevolverViaFatura, TotalEmCashback, pSessao,
                     cdsCashback, TGeracao{});
}

rtl::Variant TSMDevolucao::VerificarPassagemV1(const std::string& pEmpresa, const std::string& pModelo,
                                               const std::string& pSerie, const std::string& pBilhete,
                                               rpc::Out<bool>& TemPagtoCartaoCredito,
                                               rpc::Out<bool>& TemPagtoCupomDesconto, bool CobrarMulta,
                                               bool DevolverTaxaEmbarque, rtl::Currency DevolverViaAgencia,
                                               rtl::Currency DevolverViaFatura, rtl::Currency TotalEmCashback,
                                               std::shared_ptr<TSessao>& pSessao, rtl::Variant& cdsCashback,
                                               bool ePermitirGerarDevolucao)
{
    // Passes the extra argument on as the second flag, the one that can keep the calculation out
    // of request mode.
    return Verificar(*this, pEmpresa, pModelo, pSerie, pBilhete, TemPagtoCartaoCredito, TemPagtoCupomDesconto,
                     CobrarMulta, DevolverTaxaEmbarque, DevolverViaAgencia, DevolverViaFatura, TotalEmCashback, pSessao,
                     cdsCashback, TGeracao{true, ePermitirGerarDevolucao});
}
