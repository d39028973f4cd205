// TSMVendas: the card records and receipts the point of sale reads around a sale's payment forms, and
// the sale's parcelling exception. Every statement runs on the session's write connection, outside any
// transaction of its own, so that a caller inside one sees its own rows. Packets built field by field
// cut a longer text to the field's size.
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"

#include <memory>
#include <string>

namespace {

// Reads card data for the point of sale and links a sale to a parcelling exception. The three
// reads each bind one id to a fixed SELECT and return the rows as a Variant packet; two take their
// columns straight from the SQL aliases, while the receipts are copied row by row into a dataset
// with its own field sizes. The exception insert is the one write, guarded by a lookup on the
// sale. No state is kept between calls.
const char* const kCaixaCartao =
    "SELECT T.Id AS AcertoTEF, T.DataRegistro AS DataOperacao, B.Descricao AS Bandeira, G.Descricao AS Grupo, T.Valor"
    " FROM AcertoTEF T"
    " JOIN Seccionamento S ON S.Codigo = T.Agencia AND S.Id = :Seccionamento_Id"
    " JOIN BandeiraTEF B ON B.Id = T.BandeiraTEF_Id"
    " JOIN GrupoTEF G ON G.Id = T.GrupoTEF_Id"
    " WHERE T.DataCaixa IS NULL AND T.Codigo IS NULL"
    " ORDER BY T.DataRegistro";

// The LEFT JOIN keeps a card payment that has no item yet: it still yields one row, with its three
// columns NULL.
const char* const kComprovantes =
    "SELECT VPI.AutorizacaoCodigo, VPI.Comprovante1Via, VPI.Comprovante2Via"
    " FROM VendaPagamento VP LEFT JOIN VendaPagamentoItem VPI ON VPI.VendaPagamento_Id = VP.Id"
    " WHERE VP.Venda_Id = :Venda_Id AND VP.Tipo IN ('Cartão de crédito', 'Cartão de débito')";

// One row per "Confirmado" situation of a payment that has no "Cancelado" one.
const char* const kTransacoesConfirmadas =
    "SELECT PE.Codigo AS Empresa_Codigo, Func_MascararCartao(VPI.CartaoNumero) AS NumeroCartao,"
    " VPI.Operadora AS Descricao, VPI.ComprovanteNSU AS NSU, VPI.ComprovanteNSU AS NSUComprovante,"
    " VPI.DataHoraRegistro AS DataRegistro, VP.Valor, '' AS Agencia, VPI.Operacao AS TipoCartao"
    " FROM VendaPagamento VP"
    " JOIN VendaPagamentoItem VPI ON VPI.VendaPagamento_Id = VP.Id"
    " JOIN VendaPagamentoSituacao S ON S.VendaPagamento_Id = VP.Id AND S.Situacao = 'Confirmado'"
    " LEFT JOIN PessoaEmpresa PE ON PE.Id = VP.PessoaEmpresa_Id"
    " WHERE VP.Venda_Id = :Venda_Id"
    "   AND NOT EXISTS (SELECT 1 FROM VendaPagamentoSituacao C WHERE C.VendaPagamento_Id = VP.Id AND C.Situacao = 'Cancelado')";

// Looks at the sale alone, whichever exception it is tied to.
const char* const kExcecaoDaVenda = "SELECT 1 FROM VendaParcelamentoExcecaoItem WHERE Venda_Id = :Venda_Id LIMIT 1";

const char* const kIncluirExcecao =
    "INSERT INTO VendaParcelamentoExcecaoItem (VendaParcelamentoExcecao_Id, Venda_Id)"
    " VALUES (:VendaParcelamentoExcecao_Id, :Venda_Id)";

std::unique_ptr<db::Query> Ler(const char* sql, const db::TParamValues& params)
{
    return KorvaneServidor->GetDataSet(sql, KorvaneServidor->ConexaoMysqlGravacao(), params);
}

} // namespace

// The inner joins drop a record whose agency code, brand or group has no match, and a record with
// DataCaixa or Codigo filled in is left out too.
rtl::Variant TSMVendas::CarregarCaixaCartao(std::int32_t pSeccionamento_Id)
{
    return KorvaneServidor->ResultOleVariantMaster(kCaixaCartao, {{"Seccionamento_Id", pSeccionamento_Id}});
}

rtl::Variant TSMVendas::CarregarComprovanteTEF(std::int32_t pVenda_Id)
{
    data::TClientDataSet cds;
    auto& d = cds.FieldDefs();
    d.Add("AutorizacaoCodigo", data::ftString, 20);
    d.Add("Comprovante1via", data::ftString, 800);
    d.Add("Comprovante2via", data::ftString, 800);
    // The field definitions must be complete before this call, which builds the dataset's
    // structure from them.
    cds.CreateDataSet();
    auto q = Ler(kComprovantes, {{"Venda_Id", pVenda_Id}});
    for (q->First(); !q->Eof(); q->Next()) {
        cds.Append();
        cds.FieldByName("AutorizacaoCodigo").SetAsString(q->FieldByName("AutorizacaoCodigo").AsString());
        cds.FieldByName("Comprovante1via").SetAsString(q->FieldByName("Comprovante1Via").AsString());
        cds.FieldByName("Comprovante2via").SetAsString(q->FieldByName("Comprovante2Via").AsString());
        cds.Post();
    }
    cds.First();
    // A sale without card payments still returns a packet, with the three fields and no rows.
    return rtl::Variant(cds.Data());
}

// The joins multiply: a payment with two items and one "Confirmado" situation gives two rows, both
// carrying the payment's full Valor.
rtl::Variant TSMVendas::TransacaoTEFNSU(std::int32_t pVenda_Id)
{
    auto q = Ler(kTransacoesConfirmadas, {{"Venda_Id", pVenda_Id}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

void TSMVendas::ProcessarCaixaCartao(std::int32_t /*pAcertoTEF_Id*/, const std::string& /*pAgencia*/) {}

// The first exception stays: if the sale is already under exception 3, a call with 5 inserts
// nothing and still returns true, so the result doesn't tell whether a row was written.
bool TSMVendas::IncluirVendaParcelamentoExcecaoItem(std::int32_t iVendaParcelamentoExcecao_Id, std::int32_t iVenda_Id)
{
    if (Ler(kExcecaoDaVenda, {{"Venda_Id", iVenda_Id}})->IsEmpty())
        KorvaneServidor->ExecuteSQL(kIncluirExcecao, KorvaneServidor->ConexaoMysqlGravacao(),
                                    {{"VendaParcelamentoExcecao_Id", iVendaParcelamentoExcecao_Id}, {"Venda_Id", iVenda_Id}});
    return true;
}
