// TSMAgencia: the agent settlement lists of card, PIX, payment-link, POS and cheque payments, read
// from both payment models (the sale payments and the legacy settlement records) for sales and for
// vouchers. The parts of a list are joined by UNION, so rows alike in every column appear once.
#include "modules/agencia/AcertoAgente.h"
#include "modules/agencia/uSMAgencia.h"
#include "platform/data/CampoPacote.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"

#include <string>

namespace {

using Lista = AcertoAgente::Lista;

// Agency, agent and company are all strings and the two dates share a type, so swapped arguments
// still compile. Keep the order agency, agent, company, start, end in each call.
AcertoAgente::Filtro Filtro(const std::string& agencia, const std::string& agente, const std::string& empresa,
                            rtl::TDateTime inicio, rtl::TDateTime fim)
{
    return {agencia, agente, empresa, inicio, fim};
}

// A valid sale (confirmed, not cancelled) of the agency, recorded in the period, whose seller exists;
// the agent filter is on the seller. VendaValida joins it, CondicaoVenda tests it, `extra` adding
// conditions on the sale.
std::string VendaValida()
{
    // The inner joins drop a sale without an agency or seller row. PessoaFuncionario is a left
    // join, so a seller with no employee record stays listed until a filter on PF.CodigoSAT is
    // applied, because a NULL code matches no value.
    return " FROM Venda V"
           " JOIN Seccionamento S ON S.Id = V.Seccionamento_Id"
           " JOIN Pessoa PV ON PV.Id = V.Pessoa_Id_Vendedor"
           " LEFT JOIN PessoaFuncionario PF ON PF.Pessoa_Id = PV.Id";
}

// The text in `extra` goes straight after the cancellation test, so it must start with " AND ".
// The result ends in the agent mark, and callers append further " AND ..." conditions behind it.
// BETWEEN takes in both ends of the period.
std::string CondicaoVenda(const std::string& extra = {})
{
    return " WHERE S.Codigo = :Agencia_Codigo AND V.DataRegistro BETWEEN :DataInicio AND :DataFim AND V.Confirmada = 1"
           " AND NOT EXISTS (SELECT 1 FROM VendaCancelamento VC WHERE VC.Venda_Id = V.Id)" +
           extra + "{agente:PF.CodigoSAT}";
}

// A confirmed voucher emitted at the agency in the period by an existing agent; the agent filter is
// on the emitting agent.
const char* const kAlpValido =
    " FROM ALP A"
    " JOIN Seccionamento S ON S.Id = A.Seccionamento_Id_AgenciaEmitente"
    " JOIN Pessoa PV ON PV.Id = A.Pessoa_Id_AgenteEmitente"
    " LEFT JOIN PessoaFuncionario PF ON PF.Pessoa_Id = PV.Id";

// Confirmada is the only state test on the voucher. A refund row in ALPDevolucao plays no part
// here, whereas CondicaoVenda does drop cancelled sales.
const char* const kCondicaoAlp =
    " WHERE S.Codigo = :Agencia_Codigo AND A.DataRegistro BETWEEN :DataInicio AND :DataFim AND A.Confirmada = 1"
    "{agente:PF.CodigoSAT}";

// A sale payment with a situation row among the given ones.
std::string SituacaoPagamento(const char* situacoes)
{
    // `situacoes` is a ready-made SQL list with its quotes, such as 'Confirmado', 'Aprovado', and
    // the enclosing statement must name the payment VP. EXISTS keeps one row per payment however
    // many situations match. Any situation row counts, not just the latest: a payment holding both
    // 'Confirmado' and 'Cancelado' passes the test for either.
    return std::string(" AND EXISTS (SELECT 1 FROM VendaPagamentoSituacao SIT WHERE SIT.VendaPagamento_Id = VP.Id"
                       " AND SIT.Situacao IN (") +
           situacoes + "))";
}

// Needs AcertoTEF under the alias T. Only 0 gives 'Débito'; any other value, NULL included, falls
// to 'Crédito'.
const char* const kTipoCartaoLegado = "CASE WHEN T.TipoCartao = 0 THEN 'Débito' ELSE 'Crédito' END";

// The document a legacy TEF settlement paid: a sale or a voucher (ALP).
enum class DocumentoTef { Venda, Alp };
// The settlements answer only the company filter's company.
constexpr bool kFiltrarEmpresa = true;

// The legacy TEF settlements of sales or of vouchers, each with every plan of its document;
// `condicao` tests the settlement, `colunas` are the columns after the Venda_Id and ALP_Id pair.
std::string TefLegado(DocumentoTef documento, const std::string& colunas, const std::string& juncao,
                      const std::string& condicao, bool comEmpresa, const std::string& extraVenda = {})
{
    const bool alp = documento == DocumentoTef::Alp;
    // The unused id of the pair is an empty text and the used one is cast to text, so both columns
    // have the same type in each part of the UNION.
    std::string s = alp ? "SELECT '' AS Venda_Id, CAST(T.ALP_Id AS CHAR) AS ALP_Id, "
                        : "SELECT CAST(T.Venda_Id AS CHAR) AS Venda_Id, '' AS ALP_Id, ";
    s += colunas;
    // The plan join multiplies rows: a sale with 2 settlements and 3 plans gives 6 rows here, and
    // the UNION around this part brings them back to 2 if the settlements differ in some listed
    // column. A document without a plan gives no row at all, since the joins are inner.
    if (alp)
        s += std::string(kAlpValido) + " JOIN AcertoTEF T ON T.ALP_Id = A.Id" +
             " JOIN ALPPlanoAcerto PAL ON PAL.ALP_Id = A.Id JOIN PlanoAcerto PA ON PA.Id = PAL.PlanoAcerto_Id";
    else
        s += VendaValida() + " JOIN AcertoTEF T ON T.Venda_Id = V.Id" +
             " JOIN VendaPlanoAcerto VPA ON VPA.Venda_Id = V.Id JOIN PlanoAcerto PA ON PA.Id = VPA.PlanoAcerto_Id";
    // The company comes from the plan, not from the settlement. With the company filter on, a
    // settlement is therefore listed as soon as one plan of its document belongs to that company.
    s += " LEFT JOIN PessoaEmpresa PE ON PE.Id = PA.PessoaEmpresa_Id" + juncao;
    // `extraVenda` reaches sales only; for vouchers it is ignored. The WHERE clause starts here,
    // so `juncao` has to be added before this step and `condicao` after it.
    s += alp ? std::string(kCondicaoAlp) : CondicaoVenda(extraVenda);
    s += condicao;
    if (comEmpresa) s += "{empresa:PE.Codigo}";
    return s;
}

// The counterpart of the AcertoTEFPIX join in kPix: a legacy settlement with a PIX record goes
// there, one without goes to the card lists, and none is in both. The settlement must carry the
// alias T.
const char* const kSemPix = " AND NOT EXISTS (SELECT 1 FROM AcertoTEFPIX X WHERE X.AcertoTEF_Id = T.Id)";

// The card payments of the telling list: the sale payments paired with their first item and grouped,
// then the legacy TEF sales of sales and of vouchers, PIX settlements left out.
std::string SqlTef(bool cobrador)
{
    // For the collector list the sale type is tested in both sale parts, while the voucher part
    // has no such test.
    const std::string tipoVenda = cobrador ? " AND V.Tipo = 'Cobrador'" : "";
    // UNION matches columns by position and takes their names from the first SELECT. With the id
    // pair these make 8 columns, and the closing NULL stands in for the registration time that
    // only the sale payments supply. A column added here must be added at the same place in the
    // SELECT below.
    const std::string colunasLegado = "T.Valor AS Valor, T.CodigoAutorizacao AS CodigoAutorizacao,"
                                      " T.QtdParcela AS QtdParcela, T.Descricao AS Descricao, " +
                                      std::string(kTipoCartaoLegado) + " AS Tipo, NULL AS DataHoraRegistro";
    const std::string condicaoLegado = std::string(" AND T.Valor <> 0 AND T.TipoTransacao = 'VENDA'") + kSemPix;
    // Joining only the item with the lowest Id gives one row per payment, and a payment without
    // items is left out. The grouping then folds payments of one sale that agree in all grouped
    // fields, keeping the earliest time. ComprovanteNSU is grouped but not shown, so payments with
    // different receipts form separate groups, which the UNION merges only if their times are
    // equal too.
    return "SELECT CAST(V.Id AS CHAR) AS Venda_Id, '' AS ALP_Id, VP.Valor AS Valor,"
           " I.AutorizacaoCodigo AS CodigoAutorizacao, I.QtdParcela AS QtdParcela, VP.Tipo AS Descricao,"
           " CASE VP.Tipo WHEN 'Cartão de crédito' THEN 'Crédito' WHEN 'Cartão de débito' THEN 'Débito'"
           "  ELSE I.Operacao END AS Tipo, MIN(VP.DataHoraRegistro) AS DataHoraRegistro" +
           VendaValida() +
           " JOIN VendaPagamento VP ON VP.Venda_Id = V.Id"
           " JOIN VendaPagamentoItem I ON I.Id = (SELECT MIN(X.Id) FROM VendaPagamentoItem X WHERE X.VendaPagamento_Id = VP.Id)"
           " LEFT JOIN PessoaEmpresa PE ON PE.Id = VP.PessoaEmpresa_Id" +
           CondicaoVenda(tipoVenda) + " AND VP.Valor <> 0 AND VP.Tipo NOT IN ('Pix', 'Pagamento por link')" +
           SituacaoPagamento("'Confirmado', 'Aprovado'") + (cobrador ? "" : "{empresa:PE.Codigo}") +
           " GROUP BY V.Id, VP.Valor, I.AutorizacaoCodigo, I.ComprovanteNSU, I.QtdParcela, VP.Tipo, I.Operacao"
           " UNION " +
           TefLegado(DocumentoTef::Venda, colunasLegado, "", condicaoLegado, !cobrador, tipoVenda) + " UNION " +
           TefLegado(DocumentoTef::Alp, colunasLegado, "", condicaoLegado, !cobrador);
}

// The flag passed to SqlTef decides whether the company marks are in the statement: present for
// the agent, absent for the collector. The second member is the error text of the list.
const Lista kTef{SqlTef(false), "Erro ao listar cartões TEF do agente: "};
const Lista kTefCobrador{SqlTef(true), "Erro ao listar cartões TEF do cobrador: "};

// The items of the sale payments as the PIX and cancellation lists show them.
const char* const kColunasItem =
    "VP.Valor AS Valor, I.AutorizacaoCodigo AS CodigoAutorizacao, I.QtdParcela AS QtdParcela, VP.Tipo AS Descricao,"
    " I.Operacao AS Tipo";

// Gives one row per item, unlike SqlTef, which takes the first item only. Valor is the payment's,
// so a payment of 90.00 with two items of different authorization codes shows 90.00 on two rows.
// `vendaId` must end in a comma and a space, because the column list follows it directly, and
// `condicao` may use aliases that `juncao` brings in.
std::string ItensPagamento(const char* vendaId, const std::string& condicao, const std::string& juncao = {})
{
    return std::string("SELECT ") + vendaId + kColunasItem + VendaValida() +
           " JOIN VendaPagamento VP ON VP.Venda_Id = V.Id"
           " JOIN VendaPagamentoItem I ON I.VendaPagamento_Id = VP.Id"
           " LEFT JOIN PessoaEmpresa PE ON PE.Id = VP.PessoaEmpresa_Id" +
           juncao + CondicaoVenda() + condicao + "{empresa:PE.Codigo}";
}

// A std::string filled at start-up, so it must stay above kTefCancelamento, which reads it during
// its own initialization; objects of one source file are initialized from top to bottom. The five
// columns match kColunasItem in order.
const std::string kColunasLegadoCancel = "T.Valor AS Valor, T.CodigoAutorizacao AS CodigoAutorizacao,"
                                         " T.QtdParcela AS QtdParcela, T.Descricao AS Descricao, " +
                                         std::string(kTipoCartaoLegado) + " AS Tipo";

// Only 'Pix' is excluded from the sale payments, so cancelled link payments are listed here,
// although kTef leaves link payments out. Unlike kTef, this list does not drop payments or
// settlements of value 0.
const Lista kTefCancelamento{
    ItensPagamento("CAST(V.Id AS CHAR) AS Venda_Id, '' AS ALP_Id, ",
                   " AND VP.Tipo <> 'Pix'" + SituacaoPagamento("'Cancelado'")) +
        " UNION " +
        TefLegado(DocumentoTef::Venda, kColunasLegadoCancel, "", std::string(" AND T.TipoTransacao = 'CANCELAMENTO'") + kSemPix,
                  kFiltrarEmpresa) +
        " UNION " +
        TefLegado(DocumentoTef::Alp, kColunasLegadoCancel, "", std::string(" AND T.TipoTransacao = 'CANCELAMENTO'") + kSemPix,
                  kFiltrarEmpresa),
    "Erro ao listar cancelamentos de cartões TEF do agente: "};

// PIX: the items of confirmed PIX payments, then the legacy settlements that have a PIX record; a
// "CARDSE" settlement shows as "PIX" with the PIX record's authorization code.
const std::string kColunasPixLegado =
    "T.Valor AS Valor,"
    " CASE WHEN T.Descricao = 'CARDSE' THEN X.CodigoAutorizacao ELSE T.CodigoAutorizacao END AS CodigoAutorizacao,"
    " T.QtdParcela AS QtdParcela, CASE WHEN T.Descricao = 'CARDSE' THEN 'PIX' ELSE T.Descricao END AS Descricao, " +
    std::string(kTipoCartaoLegado) + " AS Tipo";

// The legacy parts pass an empty condition: the inner join on AcertoTEFPIX alone picks the
// settlements. That join also supplies the alias X that kColunasPixLegado reads, so the two belong
// together.
const Lista kPix{ItensPagamento("CAST(V.Id AS CHAR) AS Venda_Id, '' AS ALP_Id, ",
                                " AND VP.Tipo = 'Pix'" + SituacaoPagamento("'Confirmado'")) +
                     " UNION " +
                     TefLegado(DocumentoTef::Venda, kColunasPixLegado, " JOIN AcertoTEFPIX X ON X.AcertoTEF_Id = T.Id", "",
                               kFiltrarEmpresa) +
                     " UNION " +
                     TefLegado(DocumentoTef::Alp, kColunasPixLegado, " JOIN AcertoTEFPIX X ON X.AcertoTEF_Id = T.Id", "",
                               kFiltrarEmpresa),
                 "Erro ao listar PIX do agente: "};

// Cancelled PIX payments, once per cancellation situation of the payment.
const Lista kPixCancelamento{
    ItensPagamento("V.Id AS Venda_Id, 0 AS ALP_Id, ", " AND VP.Tipo = 'Pix' AND SIT.Situacao = 'Cancelado'",
                   " JOIN VendaPagamentoSituacao SIT ON SIT.VendaPagamento_Id = VP.Id"),
    "Erro ao listar PIX cancelados do agente: "};

// Link payments, once per good situation of the payment, in a fixed packet.
const Lista kLink{
    "SELECT V.Id AS Venda_Id, VP.Valor AS Valor, I.AutorizacaoCodigo AS CodigoAutorizacao, I.QtdParcela AS QtdParcela,"
    " VP.Tipo AS Descricao, I.Operacao AS Tipo" +
    VendaValida() +
    " JOIN VendaPagamento VP ON VP.Venda_Id = V.Id"
    " JOIN VendaPagamentoSituacao SIT ON SIT.VendaPagamento_Id = VP.Id AND SIT.Situacao IN ('Confirmado', 'Aprovado')"
    " JOIN VendaPagamentoItem I ON I.VendaPagamento_Id = VP.Id"
    " LEFT JOIN PessoaEmpresa PE ON PE.Id = VP.PessoaEmpresa_Id" +
    CondicaoVenda() + " AND VP.Tipo = 'Pagamento por link'{empresa:PE.Codigo}" + " ORDER BY V.Id, VP.Id, SIT.Id, I.Id"};

// POS cards and cheques of the plans of sales and vouchers, cancelled ones left out.
std::string PlanosDocumento(const std::string& colunas, const char* vinculoVenda, const char* vinculoAlp,
                            const char* tabela, const char* chave, const char* cancelado, const std::string& juncao = {})
{
    // `chave` names a column in two tables: here the link table's reference to the document, and
    // below the same reference in the cancellation table. For POS cards it is CartaoPOS_Id in
    // both. `colunas` can use D for the document, PA for the plan and the aliases of `juncao`.
    const std::string doc = std::string(" JOIN ") + tabela + " D ON D.Id = L." + chave + juncao +
                            " LEFT JOIN PessoaEmpresa PE ON PE.Id = PA.PessoaEmpresa_Id";
    const std::string semCancel = std::string(" AND NOT EXISTS (SELECT 1 FROM ") + cancelado + " C WHERE C." + chave +
                                  " = D.Id){empresa:PE.Codigo}";
    // The link row must match both the plan and the sale or voucher, so a document is listed only
    // under its own record. The id of that record is not a column, so within one Processo two rows
    // alike in the shown columns become one, even from different sales. The 'Venda' and 'ALP' rows
    // never merge.
    return "SELECT 'Venda' AS Processo, " + colunas + VendaValida() +
           " JOIN VendaPlanoAcerto VPA ON VPA.Venda_Id = V.Id JOIN PlanoAcerto PA ON PA.Id = VPA.PlanoAcerto_Id"
           " JOIN " + vinculoVenda + " L ON L.PlanoAcerto_Id = PA.Id AND L.Venda_Id = V.Id" +
           doc + CondicaoVenda() + semCancel + " UNION SELECT 'ALP', " + colunas + kAlpValido +
           " JOIN ALPPlanoAcerto PAL ON PAL.ALP_Id = A.Id JOIN PlanoAcerto PA ON PA.Id = PAL.PlanoAcerto_Id"
           " JOIN " + vinculoAlp + " L ON L.PlanoAcerto_Id = PA.Id AND L.ALP_Id = A.Id" +
           doc + kCondicaoAlp + semCancel;
}

// The value is the plan's, while the numbers and the type come from the card record. A card Tipo
// of 0 reads 'Débito' and anything else, NULL included, 'Crédito'.
const Lista kPos{PlanosDocumento("PA.Valor AS Valor, D.NumeroAutorizacao AS NumeroAutorizacao,"
                                 " D.NumeroDocumento AS NumeroDocumento,"
                                 " CASE WHEN D.Tipo = 0 THEN 'Débito' ELSE 'Crédito' END AS Tipo",
                                 "VendaCartaoPOS", "ALPCartaoPOS", "CartaoPOS", "CartaoPOS_Id", "CartaoPOSCancelado"),
                 "Erro ao listar cartões P.O.S do agente: "};

// The bank is a left join, so a cheque without one is still listed; its Banco is then NULL,
// because CONCAT yields NULL when one of its arguments is NULL.
const Lista kCheques{PlanosDocumento("PA.Valor AS Valor, D.NumeroCheque AS NumeroCheque,"
                                     " CONCAT(B.Codigo, ' - ', B.Nome) AS Banco",
                                     "VendaCheque", "ALPCheque", "Cheque", "Cheque_Id", "ChequeCancelado",
                                     " LEFT JOIN Banco B ON B.Id = D.Banco_Id"),
                     "Erro ao listar cheques do agente: "};

} // namespace

// Sale payments come with the registration time, legacy settlements with NULL in that column. PIX
// and link payments of the sales model are excluded and have lists of their own.
rtl::Variant TSMAgencia::ListarCartoesTEFAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                rtl::TDateTime DataFim)
{
    return AcertoAgente::Listar(kTef, Filtro(Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim));
}

// Takes no company: the filter gets an empty one, and the kTefCobrador statement holds no company
// mark to apply it to.
rtl::Variant TSMAgencia::ListarCartoesTEFCobrador(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                  rtl::TDateTime DataInicio, rtl::TDateTime DataFim)
{
    return AcertoAgente::Listar(kTefCobrador, Filtro(Agencia_Codigo, Agente_Codigo, "", DataInicio, DataFim));
}

// The period applies to the registration date of the sale or voucher, not to the date of the
// cancellation. The sale itself must still be uncancelled; only its payment was.
rtl::Variant TSMAgencia::ListarCartoesTEFAgenteCancelamento(const std::string& Agencia_Codigo,
                                                            const std::string& Agente_Codigo,
                                                            const std::string& Empresa_Codigo,
                                                            rtl::TDateTime DataInicio, rtl::TDateTime DataFim)
{
    return AcertoAgente::Listar(kTefCancelamento,
                                Filtro(Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim));
}

// Sale payments need a 'Confirmado' situation here; 'Aprovado' alone, which is enough in the card
// and link lists, does not list a PIX payment.
rtl::Variant TSMAgencia::ListarPIXTEFAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                            const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                            rtl::TDateTime DataFim)
{
    return AcertoAgente::Listar(kPix, Filtro(Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim));
}

// Reads the sale payments only, with no legacy part. Venda_Id is the plain id and ALP_Id the
// number 0, where the other PIX list gives both as text.
rtl::Variant TSMAgencia::ListarPIXTEFAgenteCancelamento(const std::string& Agencia_Codigo,
                                                        const std::string& Agente_Codigo,
                                                        const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                        rtl::TDateTime DataFim)
{
    return AcertoAgente::Listar(kPixCancelamento,
                                Filtro(Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim));
}

// Copies the query into an in-memory dataset instead of packing it through Listar, so the field
// types and sizes are set here and not by the query. With no payments the client still gets the
// seven fields, with no rows.
rtl::Variant TSMAgencia::ListarCartoesPagamentoPorLink(const std::string& Agencia_Codigo,
                                                       const std::string& Agente_Codigo,
                                                       const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                       rtl::TDateTime DataFim)
{
    // Not wrapped: a failure reaches the client as raised. The query is freed on every path.
    std::unique_ptr<db::Query> q =
        AcertoAgente::Abrir(kLink, Filtro(Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim));
    data::TClientDataSet cds;
    static constexpr data::TCampoPacote kCampos[] = {
        {"Venda_Id", data::ftInteger},
        {"ALP_Id", data::ftInteger},
        {"Valor", data::ftCurrency},
        {"CodigoAutorizacao", data::ftString, 15},
        {"QtdParcela", data::ftInteger},
        {"Descricao", data::ftString, 30},
        {"Tipo", data::ftString, 10},
    };
    // The fields must be defined before CreateDataSet, which builds the dataset from them, and
    // rows can be appended only after that.
    data::DefinirCampos(cds.FieldDefs(), kCampos);
    cds.CreateDataSet();
    // Rows keep the order of the query: sale, payment, situation, item. A column added to kLink
    // reaches the client only if it is also added to kCampos and copied in this loop.
    for (; !q->Eof(); q->Next()) {
        cds.Append();
        cds.FieldByName("Venda_Id").SetAsInteger(q->FieldByName("Venda_Id").AsInteger());
        // The query has no ALP_Id column, as link payments are read from sales only. The constant
        // 0 keeps the field in the packet.
        cds.FieldByName("ALP_Id").SetAsInteger(0);
        cds.FieldByName("Valor").SetAsCurrency(q->FieldByName("Valor").AsCurrency());
        cds.FieldByName("CodigoAutorizacao").SetAsString(q->FieldByName("CodigoAutorizacao").AsString());
        cds.FieldByName("QtdParcela").SetAsInteger(q->FieldByName("QtdParcela").AsInteger());
        cds.FieldByName("Descricao").SetAsString(q->FieldByName("Descricao").AsString());
        cds.FieldByName("Tipo").SetAsString(q->FieldByName("Tipo").AsString());
        cds.Post();
    }
    q->Close();
    cds.First();
    // The Variant is built before the local dataset is destroyed on return.
    return rtl::Variant(cds.Data());
}

// Processo tells sales ('Venda') from vouchers ('ALP'). Cards with a row in CartaoPOSCancelado are
// left out.
rtl::Variant TSMAgencia::ListarCartoesPOSAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                rtl::TDateTime DataFim)
{
    return AcertoAgente::Listar(kPos, Filtro(Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim));
}

// Works like the POS list on the cheque tables, with the company taken from the plan and cheques
// found in ChequeCancelado left out.
rtl::Variant TSMAgencia::ListarChequesAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                             const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                             rtl::TDateTime DataFim)
{
    return AcertoAgente::Listar(kCheques, Filtro(Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim));
}
