// TSMPagamento: what the point of sale reads around a payment: the payment forms an agency may offer,
// a sale's payment lines, its payment link and card details, whether it went through anti-fraud
// analysis, and the card code a caller typed into the call centre's telephone system. Nothing here
// writes. Card numbers are answered masked (a full number keeps its first six and last four digits).
#include "common/ZuDialogs.h"
#include "common/uRest.h"
#include "host/uSMContainer.h"
#include "modules/pagamento/LinkAntiFraude.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

#include <atomic>
#include <exception>
#include <memory>
#include <string>

namespace {

// The call centre's answer must come within this time (a silent peer would hold the thread forever).
std::atomic<long> gTempoCentralMs{60000};

// A ticket's paid value: fare, fees and taxes of the ticket and its complement (missing values as 0)
// less its discounts.
std::string ValorPago(const std::string& t, const std::string& c)
{
    // The aliases go into the SQL as raw text, so callers pass fixed names such as N and NC. Each
    // addend has its own COALESCE because one NULL would otherwise make the whole sum NULL. The
    // discounts come from a subselect and not a join, so a ticket with several DescontoItem rows
    // is still counted once: fare 100.00 and boarding fee 5.00 with discounts of 10.00 and 5.00
    // give 90.00.
    return "(COALESCE(" + t + ".Tarifa, 0) + COALESCE(" + c + ".IntermediacaoValor, 0) + COALESCE(" + c +
           ".TaxaServicoValor, 0) + COALESCE(" + t + ".Seguro, 0) + COALESCE(" + t + ".Pedagio, 0) + COALESCE(" + t +
           ".Balsa, 0) + COALESCE(" + t + ".TaxaEmb, 0) - COALESCE((SELECT SUM(D.ValorDesconto) FROM MyOrb.DescontoItem D"
           " WHERE D.Empresa = " + t + ".Codigo AND D.Modelo = TRIM(" + t + ".Modelo) AND D.Serie = TRIM(" + t +
           ".Serie) AND D.Bilhete = " + t + ".Bilhete), 0))";
}

// The sale's payments with their card detail, then, for the new ticket of a substitution, one line
// naming the replaced ticket with the smaller of the two paid values.
const std::string kPagamentosDaVenda =
    "SELECT VP.Tipo AS FormaDePagamento, VP.Valor, VP.Valor AS ValorPago, VPI.Comprovante1Via, VPI.Comprovante2Via,"
    " Func_MascararCartao(VPI.CartaoNumero) AS NumeroCartao, VPI.Operacao AS TipoCartao, VPI.Operadora AS Descricao,"
    " VPI.QtdParcela, CONCAT(S.Codigo, ' - ', S.Nome) AS Agencia"
    " FROM VendaPagamento VP"
    " LEFT JOIN VendaPagamentoItem VPI ON VPI.VendaPagamento_Id = VP.Id"
    " LEFT JOIN Venda V ON V.Id = VP.Venda_Id"
    " LEFT JOIN Seccionamento S ON S.Id = V.Seccionamento_Id"
    " WHERE VP.Venda_Id = :Venda_Id"
    " UNION ALL"
    " SELECT MIN(CONCAT(A.Codigo, ' / ', TRIM(A.Modelo), ' / ', TRIM(A.Serie), ' / ', A.Bilhete)),"
    " LEAST(SUM(" + ValorPago("N", "NC") + "), SUM(" + ValorPago("A", "AC") + ")),"
    " LEAST(SUM(" + ValorPago("N", "NC") + "), SUM(" + ValorPago("A", "AC") + ")),"
    " NULL, NULL, NULL, NULL, NULL, NULL, NULL"
    " FROM MyOrb.PassagemVinculo PV"
    " JOIN MyOrb.MSGPA50 A ON A.Id = PV.Passagem_Id_Principal"
    " LEFT JOIN MyOrb.MSGPA50Complemento AC ON AC.MSGPA50_Id = A.Id"
    " JOIN MyOrb.MSGPA50 N ON N.Id = PV.Passagem_Id_Vinculada"
    " LEFT JOIN MyOrb.MSGPA50Complemento NC ON NC.MSGPA50_Id = N.Id"
    " WHERE PV.Passagem_Id_Vinculada = :Passagem_Id AND PV.Tipo = 3"
    " HAVING COUNT(*) > 0";

// One row per link of the sale, in order of Id. The LEFT JOINs keep a link whose sale has no
// client. NULLIF turns an empty telephone into NULL so that COALESCE moves on to the next one:
// with Telefone1 empty and Telefone2 filled, Telefone2 is answered, and with none filled the empty
// text.
const char* const kLinks =
    "SELECT L.LinkCurto, L.Link, L.DataHoraCriacao, L.DataHoraExpiracao, L.CodigoEstabelecimento,"
    " V.Pessoa_Id_Cliente, P.eMailWeb,"
    " COALESCE(NULLIF(P.Telefone1, ''), NULLIF(P.Telefone2, ''), NULLIF(P.Telefone3, ''), '') AS Telefone"
    " FROM VendaPagamentoLink L"
    " LEFT JOIN Venda V ON V.Id = L.Venda_Id"
    " LEFT JOIN Pessoa P ON P.Id = V.Pessoa_Id_Cliente"
    " WHERE L.Venda_Id = :Venda_Id ORDER BY L.Id";

// The inner joins leave out a payment that has no VendaPagamentoItem row, and a sale not marked
// Confirmada gives no rows at all. The sale's Id is answered under two names, and so is the
// payment's Tipo, because the caller's fields are taken straight from these aliases.
const char* const kTransacoesCartao =
    "SELECT V.Id AS Numero, V.Id, V.Tipo AS TipoALP, VPI.Id AS AcertoTEF_Id, VPI.ComprovanteNSU AS NSUComprovante,"
    " VPI.DataHoraRegistro AS DataRegistro, VPI.AutorizacaoCodigo AS CodigoAutorizacao,"
    " Func_MascararCartao(VPI.CartaoNumero) AS NumeroCartao, VP.Tipo AS Descricao, VP.Tipo AS TipoCartao, VP.Valor"
    " FROM VendaPagamentoItem VPI"
    " JOIN VendaPagamento VP ON VP.Id = VPI.VendaPagamento_Id"
    " JOIN Venda V ON V.Id = VP.Venda_Id"
    " WHERE V.Id = :Venda_Id AND V.Confirmada = 1"
    " ORDER BY VPI.Id";

// A sale can have several rows, since EnviarAnaliseAntiFraude inserts a new one on each call. No
// order is asked for because the reader only looks for one matching row.
const char* const kAnalises = "SELECT eStatus   FROM VendaTransacaoAntiFraude WHERE Venda_Id = :Venda_Id";

// Runs a stored procedure and then answers the rows of the table named in tabela. The keys of
// params must match the placeholders written in chamada. The table name is joined into the SQL as
// text, so it has to be a constant of the calling code and not a value received from outside.
rtl::Variant FormasDaAgencia(const char* chamada, const char* tabela, const db::TParamValues& params)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(chamada);
    for (const auto& [nome, valor] : params) q->ParamByName(nome).SetValue(valor);
    q->ExecSQL();
    // The same query object is used again with a new text, after the call has run; reading the
    // table before the call would miss what this call puts there.
    q->Open(std::string("SELECT * FROM ") + tabela);
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// The value of the first non-empty "tag" among the objects of "arrayreturn"; empty when there is none
// or the member is absent, null or the empty text. Any other value that is not an array fails.
std::string PrimeiraTag(const boost::json::object& resposta)
{
    // if_contains answers a null pointer for an absent member, so a missing list is told apart
    // from a malformed one without an exception.
    const boost::json::value* lista = resposta.if_contains("arrayreturn");
    if (!lista || lista->is_null() || (lista->is_string() && lista->get_string().empty())) return {};
    if (!lista->is_array()) GerarErro("arrayreturn não é uma lista");
    for (const boost::json::value& item : lista->get_array()) {
        // An entry that is no object, or whose tag is absent or null, is passed over and does not
        // fail the search.
        if (!item.is_object()) continue;
        const boost::json::value* tag = item.get_object().if_contains("tag");
        if (!tag || tag->is_null()) continue;
        std::string texto;
        // A string is taken directly because serialize would put quotes around it. Other values
        // use their JSON text, so the number 123 becomes 123.
        if (tag->is_string()) texto = std::string(tag->get_string());
        else texto = boost::json::serialize(*tag);
        // An empty tag does not end the search: for a first entry with an empty tag and a second
        // with 123, the answer is 123.
        if (!texto.empty()) return texto;
    }
    return {};
}

} // namespace

// The limit, in milliseconds, is shared by the whole process and applies to calls to the telephone
// system that start after the change. It is atomic because requests on other threads may read it
// meanwhile.
void TSMPagamento::DefinirTempoCentralTelefonica(long ms) { gTempoCentralMs = ms; }

// The time of day is cut from the sale date, so two sales on the same day ask the procedure with
// the same date.
rtl::Variant TSMPagamento::ConsFormaPagamento(rtl::TDateTime dDataVenda, std::int32_t iSeccionamento_Id,
                                              const std::string& sSistema, const std::string& sOperacao)
{
    return FormasDaAgencia("CALL Proc_ConsFormaPagamento(:DataVenda, :Seccionamento_Id, :Sistema, :Operacao); ",
                           "Proc_ConsFormaPagamento",
                           {{"DataVenda", rtl::Variant(rtl::DateOf(dDataVenda))},
                            {"Seccionamento_Id", iSeccionamento_Id},
                            {"Sistema", sSistema},
                            {"Operacao", sOperacao}});
}

// Differs from ConsFormaPagamento in that the amount also goes to the procedure, which is another
// one with its own result table; the call text and the table name must be changed together.
rtl::Variant TSMPagamento::ConsFormaPagamento_V2(rtl::TDateTime dDataVenda, std::int32_t iSeccionamento_Id,
                                                 const std::string& sSistema, const std::string& sOperacao,
                                                 rtl::Currency vValor)
{
    return FormasDaAgencia("CALL Proc_ConsFormaPagamento2(:DataVenda, :Seccionamento_Id, :Sistema, :Operacao, :Valor); ",
                           "Proc_ConsFormaPagamento2",
                           {{"DataVenda", rtl::Variant(rtl::DateOf(dDataVenda))},
                            {"Seccionamento_Id", iSeccionamento_Id},
                            {"Sistema", sSistema},
                            {"Operacao", sOperacao},
                            {"Valor", vValor}});
}

// Copies the rows into an in-memory dataset whose names, types and widths are fixed here, so the
// caller's layout does not depend on the column types the UNION yields. The two ids are used
// independently: the sale selects the payments, the ticket selects the substitution line.
rtl::Variant TSMPagamento::ConsultarVendaPagamento(std::int32_t pPassagem_Id, std::int32_t pVenda_Id)
{
    // In a UNION the column names come from the first SELECT, so the second must keep its ten
    // columns in the same positions. Its HAVING drops the row of NULLs that an aggregate gives
    // without matches, so a ticket that replaced none adds no line.
    auto q = KorvaneServidor->GetDataSet(kPagamentosDaVenda, KorvaneServidor->ConexaoMysqlGravacao(),
                                         {{"Venda_Id", pVenda_Id}, {"Passagem_Id", pPassagem_Id}});
    data::TClientDataSet cds;
    auto& d = cds.FieldDefs();
    d.Add("FormaDePagamento", data::ftString, 50);
    d.Add("Valor", data::ftCurrency);
    d.Add("ValorPago", data::ftCurrency);
    d.Add("Comprovante1via", data::ftString, 500);
    d.Add("Comprovante2via", data::ftString, 500);
    d.Add("NumeroCartao", data::ftString, 50);
    d.Add("TipoCartao", data::ftString, 50);
    d.Add("Descricao", data::ftString, 80);
    d.Add("QtdParcela", data::ftInteger);
    d.Add("Agencia", data::ftString, 50);
    cds.CreateDataSet();
    for (q->First(); !q->Eof(); q->Next()) {
        cds.Append();
        // On the substitution line this field holds the replaced ticket's code, model, series and
        // number, not a payment type. Its amount is the smaller value: a new ticket of 80.00
        // replacing one of 100.00 shows 80.00.
        cds.FieldByName("FormaDePagamento").SetAsString(q->FieldByName("FormaDePagamento").AsString());
        cds.FieldByName("Valor").SetAsCurrency(q->FieldByName("Valor").AsCurrency());
        cds.FieldByName("ValorPago").SetAsCurrency(q->FieldByName("ValorPago").AsCurrency());
        cds.FieldByName("Comprovante1via").SetAsString(q->FieldByName("Comprovante1Via").AsString());
        cds.FieldByName("Comprovante2via").SetAsString(q->FieldByName("Comprovante2Via").AsString());
        cds.FieldByName("NumeroCartao").SetAsString(q->FieldByName("NumeroCartao").AsString());
        cds.FieldByName("TipoCartao").SetAsString(q->FieldByName("TipoCartao").AsString());
        cds.FieldByName("Descricao").SetAsString(q->FieldByName("Descricao").AsString());
        cds.FieldByName("QtdParcela").SetAsInteger(q->FieldByName("QtdParcela").AsInteger());
        cds.FieldByName("Agencia").SetAsString(q->FieldByName("Agencia").AsString());
        cds.Post();
    }
    cds.First();
    return rtl::Variant(cds.Data());
}

// Answers one record per link, and an empty dataset with the same fields when the sale has none.
rtl::Variant TSMPagamento::CarregarLinkDePagamento(std::int32_t iVenda_Id)
{
    auto q = KorvaneServidor->GetDataSet(kLinks, KorvaneServidor->ConexaoMysqlGravacao(), {{"Venda_Id", iVenda_Id}});
    data::TClientDataSet cds;
    auto& d = cds.FieldDefs();
    d.Add("ALP_Id", data::ftInteger);
    d.Add("Venda_Id", data::ftInteger);
    d.Add("LinkCurto", data::ftBlob);
    d.Add("Link", data::ftBlob);
    // Adds the remaining fields the loop fills, such as the dates and the client's data, and must
    // run before CreateDataSet, which builds the dataset from the definitions gathered so far.
    pagamento::CamposFinaisLink(cds);
    cds.CreateDataSet();
    for (q->First(); !q->Eof(); q->Next()) {
        cds.Append();
        // Taken from the argument because the query does not select the sale's id.
        cds.FieldByName("Venda_Id").SetAsInteger(iVenda_Id);
        for (const char* campo : {"LinkCurto", "Link", "DataHoraCriacao", "DataHoraExpiracao", "CodigoEstabelecimento"})
            cds.FieldByName(campo).SetValue(q->FieldByName(campo).Value());
        cds.FieldByName("ClienteId").SetValue(q->FieldByName("Pessoa_Id_Cliente").Value());
        cds.FieldByName("ClienteCelular").SetAsString(q->FieldByName("Telefone").AsString());
        cds.FieldByName("ClienteEmail").SetValue(q->FieldByName("eMailWeb").Value());
        cds.Post();
    }
    cds.First();
    return rtl::Variant(cds.Data());
}

rtl::Variant TSMPagamento::CarregarPagamentoTransacaoCartao(std::int32_t iVenda_Id, rpc::Out<bool>& eTelevenda)
{
    // Set before anything can fail, so the output has a value on every path.
    eTelevenda = false;
    // Reads through ConexaoMysqlLeitura, unlike the other queries here, which use
    // ConexaoMysqlGravacao.
    auto q = KorvaneServidor->GetDataSet(kTransacoesCartao, KorvaneServidor->ConexaoMysqlLeitura(), {{"Venda_Id", iVenda_Id}});
    try {
        return KorvaneServidor->ResultOleVariantQuery(*q);
    } catch (const std::exception& erro) {
        GerarErro(std::string("Erro ao carregar forma de pagamento venda: ") + erro.what());
    }
}

// One row with a listed status is enough, whatever the other rows hold; a sale without rows
// answers false.
bool TSMPagamento::ConsultarAnaliseAntiFraude(std::int32_t iVenda_Id)
{
    auto q = KorvaneServidor->GetDataSet(kAnalises, KorvaneServidor->ConexaoMysqlGravacao(), {{"Venda_Id", iVenda_Id}});
    for (q->First(); !q->Eof(); q->Next()) {
        const std::string status = rtl::AnsiUpperCase(q->FieldByName("eStatus").AsString());
        if (status == "APR" || status == "PAV" || status == "ERR" || status == "APQ") return true;
    }
    return false;
}

// Posts a form to the telephone system and answers the first tag found in its JSON. Empty text is
// a normal answer, meaning that no tag was there; a bad status or a malformed body raises an error
// instead.
std::string TSMPagamento::BuscarCVVDigitado(const std::string& URL, const std::string& Usuario, const std::string& Senha,
                                            const std::string& Ramal, const std::string& TipoChamada)
{
    // The credentials travel only in the form body: no log line, error text or answer carries them.
    TArrayParamRequest campos;
    AdicionarParametroRequisicao(campos, "user", Usuario, true, rpGETorPOST);
    AdicionarParametroRequisicao(campos, "pass", Senha, true, rpGETorPOST);
    // The extension is the called side of an incoming call and the calling side of any other:
    // RECEBIMENTO, in any letter case, sends it as dst, everything else as src. Without an
    // extension neither field is sent.
    if (!Ramal.empty())
        AdicionarParametroRequisicao(campos, rtl::AnsiUpperCase(TipoChamada) == "RECEBIMENTO" ? "dst" : "src", Ramal, true,
                                     rpGETorPOST);
    TOpcoesRequisicaoRest opcoes;
    opcoes.TimeoutMs = gTempoCentralMs;
    opcoes.ConnectTimeoutMs = gTempoCentralMs;
    // The slash is added here, so URL is expected without one at its end.
    auto resposta = ExecutarRequisicaoRest(net::TRESTRequestMethod::rmPOST, URL + "/" + "crmlistcallsclient", campos, "", opcoes);
    // Anything outside 200 to 299 fails, redirects included. The error carries the status only,
    // not the body, which may hold what the caller typed.
    if (resposta->StatusCode < 200 || resposta->StatusCode > 299)
        GerarErro("Erro ao consultar informação do CVV: " + std::to_string(resposta->StatusCode) + " " + resposta->StatusText);
    // This overload of parse throws on malformed text, so the check below only has to deal with
    // valid JSON of another kind, such as a list.
    const boost::json::value json = boost::json::parse(resposta->Content);
    if (!json.is_object()) GerarErro("A resposta da central telefônica não é um objeto JSON");
    return PrimeiraTag(json.get_object());
}
