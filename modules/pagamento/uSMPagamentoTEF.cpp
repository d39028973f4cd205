// TSMPagamento: the card and PIX transactions that a point of sale's terminal (TEF) reports, and the
// ones typed in by hand, recorded as sale payments with their card detail and situation; the
// duplicate-payment log and the TEF log lines of each step.
#include "common/ZuDialogs.h"
#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Pagamento.h"
#include "host/uSMContainer.h"
#include "modules/pagamento/EmailPagamento.h"
#include "modules/pagamento/LogTEF.h"
#include "modules/pagamento/TransacaoCartaoZuCard.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <memory>
#include <optional>

namespace {

// ---- Statements ---------------------------------------------------------------------------------

// A payment reported earlier with the same transaction data. The card number is compared as the
// item table keeps it (masked), and the transaction moment at the column's precision.
const char* const kDuplicado =
    "SELECT VendaPagamento.Id FROM VendaPagamento"
    "  JOIN VendaPagamentoItem ON VendaPagamentoItem.VendaPagamento_Id = VendaPagamento.Id"
    " WHERE VendaPagamento.Venda_Id = :Venda_Id AND VendaPagamento.PessoaEmpresa_Id = :Empresa_Id"
    "   AND VendaPagamento.Tipo = :Tipo AND VendaPagamento.Valor = :Valor"
    "   AND VendaPagamentoItem.Operacao = :Operacao AND VendaPagamentoItem.Operadora = :Operadora"
    "   AND VendaPagamentoItem.AutorizacaoCodigo = :AutorizacaoCodigo"
    "   AND VendaPagamentoItem.EstabelecimentoCodigo = :EstabelecimentoCodigo"
    "   AND VendaPagamentoItem.ComprovanteNSU = :ComprovanteNSU"
    "   AND VendaPagamentoItem.CartaoNumero = Func_MascararCartao(:CartaoNumero)"
    "   AND VendaPagamentoItem.CartaoBandeira = :CartaoBandeira"
    "   AND VendaPagamentoItem.DataHoraTransacao = CAST(:DataHoraTransacao AS DATETIME)"
    "   AND VendaPagamentoItem.Gateway = :Gateway"
    " ORDER BY VendaPagamento.Id LIMIT 1";

// Names no company, so that column is left to the table. InserirPagamento picks this statement
// when the request class has no Empresa_Id and the next one when it has.
const char* const kInserirPagamento = "INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (:Venda_Id, :Tipo, :Valor)";
const char* const kInserirPagamentoEmpresa =
    "INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor, PessoaEmpresa_Id) VALUES (:Venda_Id, :Tipo, :Valor, :Empresa_Id)";

// Each parameter here needs an entry of the same name in InserirItem. The card number is bound as
// handed over, while kDuplicado compares the column with the masked form, so that search depends
// on the column holding the mask.
const char* const kInserirItem =
    "INSERT INTO VendaPagamentoItem (VendaPagamento_Id, Operacao, Operadora, QtdParcela, AutorizacaoCodigo,"
    " EstabelecimentoCodigo, Comprovante1Via, Comprovante2Via, ComprovanteNSU, CartaoNumero, CartaoBandeira,"
    " DataHoraTransacao, Gateway)"
    " VALUES (:VendaPagamento_Id, :Operacao, :Operadora, :QtdParcela, :AutorizacaoCodigo, :EstabelecimentoCodigo,"
    " :Comprovante1Via, :Comprovante2Via, :ComprovanteNSU, :CartaoNumero, :CartaoBandeira, :DataHoraTransacao,"
    " :Gateway)";

// Looks for one given situation of a payment, not for its latest. A cancellation adds a
// "Cancelado" row beside the "Confirmado" one instead of changing it, so a payment can have both.
const char* const kSituacao =
    "SELECT Id FROM VendaPagamentoSituacao WHERE VendaPagamento_Id = :VendaPagamento_Id AND Situacao = :Situacao LIMIT 1";
const char* const kInserirSituacao =
    "INSERT INTO VendaPagamentoSituacao (VendaPagamento_Id, Situacao) VALUES (:VendaPagamento_Id, :Situacao)";

// Asked before kInserirCancelamento, so that a cancellation reported again for the same item adds
// no second row and the data of the first report stay.
const char* const kCancelamento =
    "SELECT Id FROM VendaPagamentoItemCancelamento WHERE VendaPagamentoItem_Id = :VendaPagamentoItem_Id LIMIT 1";
const char* const kInserirCancelamento =
    "INSERT INTO VendaPagamentoItemCancelamento (VendaPagamentoItem_Id, AutorizacaoCodigo, ComprovanteNSU,"
    " Comprovante1Via, Comprovante2Via, DataHoraRegistro)"
    " VALUES (:VendaPagamentoItem_Id, :AutorizacaoCodigo, :ComprovanteNSU, :Comprovante1Via, :Comprovante2Via,"
    " :DataHoraRegistro)";

// A payment of the sale of this type and amount, registered on the day given, whose sale belongs to
// the agency of the code; in the company variant, of that company too.
const char* const kPagamentoDoDia =
    "SELECT VendaPagamento.Id FROM VendaPagamento"
    "  JOIN Venda ON Venda.Id = VendaPagamento.Venda_Id"
    "  JOIN Seccionamento ON Seccionamento.Id = Venda.Seccionamento_Id"
    " WHERE VendaPagamento.Venda_Id = :Venda_Id AND VendaPagamento.Tipo = :Tipo AND VendaPagamento.Valor = :Valor"
    "   AND Seccionamento.Codigo = :Agencia_Codigo"
    "   AND DATE(VendaPagamento.DataHoraRegistro) = DATE(:DataHoraRegistro)"
    "   AND (:PorEmpresa = 0 OR VendaPagamento.PessoaEmpresa_Id = :Empresa_Id)"
    " ORDER BY VendaPagamento.Id LIMIT 1";

// A card transaction already recorded on the day of this one, for any sale.
const char* const kTransacaoConhecida =
    "SELECT Id FROM VendaPagamentoItem"
    " WHERE AutorizacaoCodigo = :AutorizacaoCodigo AND EstabelecimentoCodigo = :EstabelecimentoCodigo"
    "   AND ComprovanteNSU = :ComprovanteNSU AND DATE(DataHoraTransacao) = DATE(:DataHoraTransacao)"
    " LIMIT 1";

// Used for the cash payment that a hand-typed transaction replaces; the Id comes from
// PagamentoDoDia.
const char* const kExcluirPagamento = "DELETE FROM VendaPagamento WHERE Id = :Id";

const char* const kNomeUsuario = "SELECT Nome FROM Usuarios WHERE IdUser = :IdUser";

// ---- The request, whichever class it came in -----------------------------------------------------

// The fields of a TVendaPagamento or TVendaPagamentoEmpresa that the writers use; Id and Tipo are
// the request's own, so that the client gets back what was stored.
struct Pedido {
    // Id, Tipo and Item are references into the request object. Assigning to them changes what the
    // client receives, and a Pedido must not outlive the request it was read from. The other
    // fields are copies, so changing those would not reach the client.
    std::int32_t& Id;
    std::string& Tipo;
    std::int32_t Venda_Id;
    std::int32_t Agencia_Id;
    std::string Agencia_Codigo;
    std::int32_t Usuario_Id;
    rtl::Currency Valor;
    rtl::TDateTime DataHoraRegistro;
    TVendaPagamentoItem& Item;
    // Filled only for the company class. It selects the insert statement, switches on the company
    // condition of PagamentoDoDia and decides how GravarManual sets Operacao. A company id of 0
    // still counts as present, because the tests ask whether there is a value and not what it is.
    std::optional<std::int32_t> Empresa_Id;
};

// One reader for both request classes. The requires test is settled at compile time: for a class
// without an Empresa_Id member the assignment is discarded and the optional stays empty, so no
// separate overload is needed.
template <class T>
Pedido Ler(std::shared_ptr<T>& objeto)
{
    T& p = ParametroInformado(objeto, "pVendaPagamento");
    TVendaPagamentoItem& item = ParametroInformado(p.VendaPagamentoItem, "VendaPagamentoItem");
    std::optional<std::int32_t> empresa;
    if constexpr (requires { p.Empresa_Id; }) empresa = p.Empresa_Id;
    // The values are matched to the members of Pedido by position, so a new or moved field has to
    // be changed in both places. Several neighbours share a type, and the compiler would accept a
    // swap.
    return Pedido{p.Id,         p.Tipo,       p.Venda_Id,         p.Agencia_Id, p.Agencia_Codigo,
                  p.Usuario_Id, p.Valor,      p.DataHoraRegistro, item,         empresa};
}

// "CC" and "CD", exactly, as the stored texts; any other type as sent.
std::string TipoNormalizado(const std::string& tipo)
{
    // Applying this twice changes nothing: "CC" gives "Cartão de crédito", which then passes
    // through unchanged. The duplicate log can therefore call it again on a type that was already
    // normalised.
    if (tipo == "CC") return "Cartão de crédito";
    if (tipo == "CD") return "Cartão de débito";
    return tipo;
}

std::string Situacao(const TVendaPagamentoItem& item) { return item.eCancelamento ? "Cancelado" : "Confirmado"; }

// ---- Statements on the session's write connection ------------------------------------------------

db::Connection* Gravacao() { return KorvaneServidor->ConexaoMysqlGravacao(); }

// Reads go through the write connection so that they see rows inserted earlier in the same, still
// unconfirmed transaction. On another connection those rows would not be visible yet.
std::unique_ptr<db::Query> Abrir(const char* sql, const db::TParamValues& params)
{
    return KorvaneServidor->GetDataSet(sql, Gravacao(), params);
}

// First column of the first row as an integer, or 0 when no row matches. Callers treat 0 as "not
// found", so this suits only statements that select an Id.
std::int32_t Primeiro(const char* sql, const db::TParamValues& params)
{
    auto q = Abrir(sql, params);
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
}

// The new id is read on the connection that ran the insert, directly after it, since the last
// insert id belongs to the connection. Another insert placed between the two calls would give the
// wrong id.
std::int32_t Inserir(const char* sql, const db::TParamValues& params)
{
    KorvaneServidor->ExecuteSQL(sql, Gravacao(), params);
    return KorvaneServidor->GetLastInsertId(Gravacao());
}

std::int32_t InserirPagamento(const Pedido& p)
{
    // The three common parameters serve both statements; Empresa_Id is added only for the one that
    // names it.
    db::TParamValues params{{"Venda_Id", p.Venda_Id}, {"Tipo", p.Tipo}, {"Valor", p.Valor}};
    if (!p.Empresa_Id) return Inserir(kInserirPagamento, params);
    params.push_back({"Empresa_Id", *p.Empresa_Id});
    return Inserir(kInserirPagamentoEmpresa, params);
}

// The item columns as the writer stores them.
struct ColunasItem {
    // Just the columns that GravarManual may replace with its own texts; InserirItem takes the
    // rest straight from the request item. CartaoNumero is a Variant because a PIX payment stores
    // NULL there, which a string could not express.
    std::string Operacao, Operadora, CartaoBandeira;
    rtl::Variant CartaoNumero;
};

std::int32_t InserirItem(std::int32_t pagamento, const TVendaPagamentoItem& i, const ColunasItem& c)
{
    return Inserir(kInserirItem, {{"VendaPagamento_Id", pagamento},
                                  {"Operacao", c.Operacao},
                                  {"Operadora", c.Operadora},
                                  {"QtdParcela", i.QtdParcela},
                                  {"AutorizacaoCodigo", i.AutorizacaoCodigo},
                                  {"EstabelecimentoCodigo", i.EstabelecimentoCodigo},
                                  {"Comprovante1Via", i.Comprovante1Via},
                                  {"Comprovante2Via", i.Comprovante2Via},
                                  {"ComprovanteNSU", i.ComprovanteNSU},
                                  {"CartaoNumero", c.CartaoNumero},
                                  {"CartaoBandeira", c.CartaoBandeira},
                                  {"DataHoraTransacao", i.DataHoraTransacao},
                                  {"Gateway", i.Gateway}});
}

// The starting point of both writers: the terminal path stores these values untouched, and the
// hand-typed path overrides some of them afterwards.
ColunasItem ComoEnviado(const TVendaPagamentoItem& i)
{
    return {i.Operacao, i.Operadora, i.CartaoBandeira, rtl::Variant(i.CartaoNumero)};
}

bool TemSituacao(std::int32_t pagamento, const std::string& situacao)
{
    return Primeiro(kSituacao, {{"VendaPagamento_Id", pagamento}, {"Situacao", situacao}}) != 0;
}

void InserirSituacao(std::int32_t pagamento, const std::string& situacao)
{
    Inserir(kInserirSituacao, {{"VendaPagamento_Id", pagamento}, {"Situacao", situacao}});
}

// The type is a separate argument because GravarManual asks twice for the same sale, amount and
// day: once with the request's own type and once with "Dinheiro". Without a company, PorEmpresa is
// 0 and turns the company condition off, so the 0 bound to Empresa_Id is never compared. When
// several payments match, the lowest Id is returned.
std::int32_t PagamentoDoDia(const Pedido& p, const std::string& tipo)
{
    return Primeiro(kPagamentoDoDia, {{"Venda_Id", p.Venda_Id},
                                      {"Tipo", tipo},
                                      {"Valor", p.Valor},
                                      {"Agencia_Codigo", p.Agencia_Codigo},
                                      {"DataHoraRegistro", p.DataHoraRegistro},
                                      {"PorEmpresa", p.Empresa_Id ? 1 : 0},
                                      {"Empresa_Id", p.Empresa_Id.value_or(0)}});
}

// ---- Texts ------------------------------------------------------------------------------------------

std::string Moeda(rtl::Currency v) { return FormatarMoeda(v); }

// A card number as the logs may show it: of a number of more than ten digits (blanks and hyphens
// aside) only the first six and the last four digits remain, the others become "*". Other texts,
// an already masked number among them, are kept.
std::string CartaoMascarado(const std::string& numero)
{
    // Digits are collected without blanks and hyphens; any other character ends the work and
    // returns the text as it came. "4111 1111 1111 1111" gives 16 digits and becomes
    // "411111******1111"; passing that result in again stops at the first "*" and returns it
    // unchanged.
    std::string digitos;
    for (char ch : numero) {
        if (ch >= '0' && ch <= '9') digitos += ch;
        else if (ch != ' ' && ch != '-') return numero;
    }
    // Also keeps the subtraction below from wrapping round, since size() is unsigned. Eleven
    // digits are the shortest number that is masked, with a single "*".
    if (digitos.size() <= 10) return numero;
    return digitos.substr(0, 6) + std::string(digitos.size() - 10, '*') + digitos.substr(digitos.size() - 4);
}

std::string Aspas(const std::string& t) { return "\"" + t + "\""; }

// Every occurrence, case-sensitive.
void Substituir(std::string& texto, const std::string& de, const std::string& para)
{
    texto = rtl::StringReplace(texto, de, para, rtl::rfReplaceAll);
}

// The amount with two decimals and a point, as a statement would carry it.
std::string ValorDoLog(rtl::Currency v)
{
    // Works on a local copy, so the process-wide format settings stay as they are. 1234.5 gives
    // "1234.50"; the pattern "0.00" asks for no thousands separator, so none appears.
    rtl::TFormatSettings fs = rtl::FormatSettings();
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    return rtl::FormatCurr("0.00", v, fs);
}

// A new payment with its item and situation, with the TEF log lines of each insert. A QtdParcela
// of 0 becomes 1 when parcelaMinima is set (in the request too).
void InserirNovaTransacao(Pedido& p, bool parcelaMinima)
{
    using pagamento::GravarLogTEF;
    // The caller must already have opened the transaction, because the three inserts belong
    // together. Their order is fixed: the item and the situation both need the payment id that the
    // first insert returns, and p.Id and item.Id hand the new ids back in the request.
    TVendaPagamentoItem& item = p.Item;
    p.Id = InserirPagamento(p);
    GravarLogTEF("Inserindo VendaPagamento");
    GravarLogTEF("Tipo de pagamento: " + p.Tipo);
    GravarLogTEF("VendaPagamento: " + std::to_string(p.Id) + " Valor: " + Moeda(p.Valor));
    // Has to come before InserirItem, which reads QtdParcela from the same item.
    // GravarTransacaoTEF passes false and stores a 0 as sent; the company variant passes true.
    if (parcelaMinima && item.QtdParcela == 0) item.QtdParcela = 1;
    item.Id = InserirItem(p.Id, item, ComoEnviado(item));
    GravarLogTEF("Inserindo VendaPagamento Item");
    GravarLogTEF("VendaPagamento_Id: " + std::to_string(p.Id) + " VendaPagamentoItem_Id: " + std::to_string(item.Id));
    GravarLogTEF("Autorização: " + item.AutorizacaoCodigo + " NSU: " + item.ComprovanteNSU);
    InserirSituacao(p.Id, Situacao(item));
    GravarLogTEF("VendaPagamentoSituacao: " + std::to_string(p.Id) + " " + Situacao(item));
}

std::string NomeDoUsuario(std::int32_t Usuario_Id)
{
    // Uses the read connection, unlike the other lookups here, because the user's name does not
    // depend on anything the current transaction has written. An unknown id gives a fixed text
    // instead of an error, so the e-mail can still be composed.
    auto q = KorvaneServidor->GetDataSet(kNomeUsuario, KorvaneServidor->ConexaoMysqlLeitura(), {{"IdUser", Usuario_Id}});
    return q->IsEmpty() ? std::string("Usuário não encontrado") : q->Fields(0).AsString();
}

void LogPagamentoDuplicado(const TVendaPagamentoEmpresa& p)
{
    // The day is part of the file name, so all duplicates of one day are collected in one file.
    // The statements below are only text for that log; nothing here is executed.
    const std::string arquivo = "PagamentoDuplicado/" + rtl::FormatDateTime("dd-mm-yy", zulog::Now()) + ".txt";
    auto log = [&](const std::string& texto) { KorvaneServidor->LogTXT(texto, arquivo); };
    // Stands in when the request carries no item, so the replacements below need no null checks.
    // It is declared in the function's own scope because the reference i may point to it until the
    // end.
    const TVendaPagamentoItem vazio;
    const TVendaPagamentoItem& i = p.VendaPagamentoItem ? *p.VendaPagamentoItem : vazio;

    std::string pagamento = "INSERT INTO VendaPagamento \r\n(Venda_Id, Tipo, Valor) \r\nVALUES \r\n(:Venda_Id, :Tipo, :Valor);";
    Substituir(pagamento, ":Venda_Id", std::to_string(p.Venda_Id));
    Substituir(pagamento, ":Tipo", Aspas(TipoNormalizado(p.Tipo)));
    Substituir(pagamento, ":Valor", ValorDoLog(p.Valor));

    const std::string colunas =
        "VendaPagamento_Id, Operacao, Operadora, QtdParcela, AutorizacaoCodigo, \r\n"
        " EstabelecimentoCodigo, Comprovante1Via, Comprovante2Via, ComprovanteNSU, \r\n"
        " CartaoNumero, CartaoBandeira, DataHoraTransacao, Gateway ";
    const std::string valores =
        ":VendaPagamento_Id, :Operacao, :Operadora, :QtdParcela, :AutorizacaoCodigo, \r\n"
        " :EstabelecimentoCodigo, :Comprovante1Via, :Comprovante2Via, :ComprovanteNSU, \r\n"
        " :CartaoNumero, :CartaoBandeira, :DataHoraTransacao, :Gateway ";
    std::string item = "INSERT INTO VendaPagamentoItem \r\n(" + colunas + ") \r\nVALUES \r\n (" + valores + ") ";
    // By now p.Id is the payment found by the duplicate search, not a new one, because
    // GravarTransacaoTEF_Empresa assigns it before calling the log.
    Substituir(item, ":VendaPagamento_Id", std::to_string(p.Id));
    Substituir(item, ":Operacao", Aspas(i.Operacao));
    Substituir(item, ":Operadora", Aspas(i.Operadora));
    Substituir(item, ":QtdParcela", std::to_string(i.QtdParcela));
    Substituir(item, ":AutorizacaoCodigo", Aspas(i.AutorizacaoCodigo));
    Substituir(item, ":EstabelecimentoCodigo", Aspas(i.EstabelecimentoCodigo));
    // The receipts carry card data: they stay out of the log.
    Substituir(item, ":Comprovante1Via", Aspas(""));
    Substituir(item, ":Comprovante2Via", Aspas(""));
    Substituir(item, ":ComprovanteNSU", Aspas(i.ComprovanteNSU));
    Substituir(item, ":CartaoNumero", Aspas(CartaoMascarado(i.CartaoNumero)));
    Substituir(item, ":CartaoBandeira", Aspas(i.CartaoBandeira));
    // In this format "nn" stands for minutes and "mm" for the month.
    Substituir(item, ":DataHoraTransacao", Aspas(rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", i.DataHoraTransacao)));
    Substituir(item, ":Gateway", Aspas(i.Gateway));

    log("Pagamento de duplicado");
    log("----------------------");
    log(pagamento);
    log("----------------------");
    log(item);
}

// A hand-typed transaction, in one transaction: the payment row of the day (or a new one), its
// item and situation, the replaced cash payment and its card-operator refund, the system log row and
// the e-mail.
void GravarManual(Pedido& p)
{
    using pagamento::GravarLogTEF;
    const std::string prefixo = "Erro ao gravar transação TEF Manual: ";
    // Stands before the try block, so a zero amount is refused before a transaction is opened and
    // the message does not get the prefix of the catch below.
    if (p.Valor == rtl::Currency()) GerarErro("Erro ao gravar transação TEF: Valor da transação R$ 0,00");
    TVendaPagamentoItem& item = p.Item;
    try {
        db::NivelTransacao nivel(Gravacao());
        // A payment of the same sale, type and amount already registered that day is taken over
        // and only receives the item, so the sale does not get a second payment row. Only when
        // none is found is a new one inserted.
        p.Id = PagamentoDoDia(p, p.Tipo);
        if (p.Id == 0) p.Id = InserirPagamento(p);
        if (!p.Empresa_Id)
            KorvaneServidor->InserirLog("VendaPagamento - " + std::to_string(p.Id) + " valor: " + rtl::CurrToStr(p.Valor));

        // The search covers all sales, so the same authorisation, establishment and NSU cannot be
        // typed in twice on one day, even for different sales. It runs after the payment may have
        // been inserted; the error leaves the block before Confirmar, so that row is not confirmed
        // either.
        if (Primeiro(kTransacaoConhecida, {{"AutorizacaoCodigo", item.AutorizacaoCodigo},
                                           {"EstabelecimentoCodigo", item.EstabelecimentoCodigo},
                                           {"ComprovanteNSU", item.ComprovanteNSU},
                                           {"DataHoraTransacao", item.DataHoraTransacao}}) != 0)
            GerarErro("Já existe uma transação informada!");

        ColunasItem colunas = ComoEnviado(item);
        // PIX has no card, so fixed texts replace operation, operator and brand, and the number is
        // NULL. The comparison ignores case. This test comes first, so a PIX payment with a
        // company gets these texts too and not the ones of the next branch.
        if (rtl::SameText(p.Tipo, "PIX")) {
            colunas = {"Débito", "PIX", "Carteira digital", rtl::Null};
        } else if (p.Empresa_Id) {
            // With a company the operation follows from the payment type and the value sent is
            // ignored: "Cartão de débito", in any case, gives "Débito" and every other type
            // reaching this line gives "Crédito". Without a company the operation stays as sent.
            colunas.Operacao = rtl::AnsiSameText(p.Tipo, "Cartão de débito") ? "Débito" : "Crédito";
        }
        item.Id = InserirItem(p.Id, item, colunas);
        InserirSituacao(p.Id, Situacao(item));

        // A cash payment of the same amount registered that day is the one this card payment replaces.
        if (const std::int32_t dinheiro = PagamentoDoDia(p, "Dinheiro"); dinheiro != 0) {
            const std::int32_t cartao = zucard::Credencial(p.Agencia_Id, zucard::Escolha::MaisNova);
            // The refund is posted only if the operator has a "Venda" posting for this card, sale
            // and amount, so nothing is returned that was never charged. The delete after this
            // block does not depend on it: the cash payment goes in both cases.
            if (zucard::ExisteLancamento("Venda", cartao, p.Venda_Id, p.Valor)) {
                zucard::Lancamento l;
                l.Tipo = "Devolução";
                l.SeccionamentoCartaoZuCard_Id = cartao;
                l.Venda_Id = p.Venda_Id;
                l.Valor = p.Valor;
                // The posting carries the agency's own time, not the moment sent with the request.
                l.DataHoraRegistro = KorvaneServidor->DataHoraSeccionamento(p.Agencia_Id);
                zucard::Lancar(l);
            }
            KorvaneServidor->ExecuteSQL(kExcluirPagamento, Gravacao(), {{"Id", dinheiro}});
        }

        const std::string venda = std::to_string(p.Venda_Id);
        KorvaneServidor->LogBanco("Korvane", "Inclusão manual de forma de pagamento TEF",
                                  "Inclusão de pagamento: \r\nNúmero da Venda......: " + venda +
                                      "\r\nTipo de pagamento....: " + p.Tipo +
                                      "\r\nValor do pagamento...: " + Moeda(p.Valor),
                                  "", 0, p.Usuario_Id);

        // The log row and the e-mail come before Confirmar, so an exception from either one also
        // keeps the payment from being confirmed. The e-mail routine is given the write
        // connection, the one that holds the open transaction.
        pagamento::EnviarEmailPagamento(Gravacao(), "Inclusão Pagto Venda N° ( " + venda + ")",
                                        {"Inclusão manual de forma de pagamento TEF", "", "Venda N°.............: " + venda,
                                         "Tipo de pagamento....: " + p.Tipo, "Valor do pagamento...: " + Moeda(p.Valor),
                                         "Usuário..............: " + std::to_string(p.Usuario_Id) + " - " +
                                             NomeDoUsuario(p.Usuario_Id)});

        nivel.Confirmar();
    } catch (const std::exception& e) {
        // The same text goes to the TEF log and to the caller. A transaction typed in twice is
        // thus reported as the prefix followed by "Já existe uma transação informada!".
        GravarLogTEF(prefixo + e.what());
        GerarErro(prefixo + e.what());
    }
}

} // namespace

// ---- Private routines ------------------------------------------------------------------------------

void TSMPagamento::GravarLogPagamentoDuplicado(const TVendaPagamentoEmpresa& pVendaPagamento)
{
    LogPagamentoDuplicado(pVendaPagamento);
}

std::string TSMPagamento::NomeUsuario(std::int32_t Usuario_Id) { return NomeDoUsuario(Usuario_Id); }

// ---- Terminal transactions -------------------------------------------------------------------------

void TSMPagamento::GravarTransacaoTEF(std::shared_ptr<TVendaPagamento>& pVendaPagamento)
{
    Pedido p = Ler(pVendaPagamento);
    TVendaPagamentoItem& item = p.Item;
    GravarLogTEF("");
    GravarLogTEF("** INSERINDO INFORMAÇÕES TEF **");
    GravarLogTEF("Cartão de crédito/Débito/Pix");
    GravarLogTEF("");
    if (p.Valor == rtl::Currency()) GerarErro("Erro ao gravar transação TEF: Valor da transação R$ 0,00");
    try {
        db::NivelTransacao nivel(Gravacao());
        // Must precede the insert, which stores p.Tipo. As p.Tipo refers to the request, a client
        // that sent "CC" gets "Cartão de crédito" back.
        p.Tipo = TipoNormalizado(p.Tipo);
        InserirNovaTransacao(p, false);
        nivel.Confirmar();
    } catch (const std::exception& e) {
        GravarLogTEF(std::string("Erro ao gravar transação TEF: ") + e.what());
        GerarErro(std::string("Erro ao gravar transação TEF: ") + e.what());
    }
    // Reached only after Confirmar, so a TEF log block without this closing line belongs to a call
    // that ended in an error.
    GravarLogTEF("** FINALIZANDO INFORMAÇÕES TEF **");
    GravarLogTEF("");
}

void TSMPagamento::GravarTransacaoTEF_Empresa(std::shared_ptr<TVendaPagamentoEmpresa>& pVendaPagamento)
{
    Pedido p = Ler(pVendaPagamento);
    TVendaPagamentoItem& item = p.Item;
    const std::string prefixo = "Erro ao gravar transação TEF Empresa: ";
    GravarLogTEF("");
    GravarLogTEF("** INSERINDO INFORMAÇÕES TEF **");
    GravarLogTEF("Cartão de crédito/Débito/Pix");
    GravarLogTEF("");
    if (p.Valor == rtl::Currency()) GerarErro(prefixo + "Valor da transação R$ 0,00");
    try {
        db::NivelTransacao nivel(Gravacao());
        // Both conditions are needed to cancel a recorded item. A cancellation without an item id
        // takes the other branch, where it is stored as a payment of its own with the situation
        // "Cancelado".
        if (item.Id != 0 && item.eCancelamento) {
            if (Primeiro(kCancelamento, {{"VendaPagamentoItem_Id", item.Id}}) == 0) {
                // The inner handlers name the step that failed. Their error is caught again by the
                // outer handler, so the client reads the company prefix first, then the step, then
                // the database message.
                try {
                    Inserir(kInserirCancelamento, {{"VendaPagamentoItem_Id", item.Id},
                                                   {"AutorizacaoCodigo", item.AutorizacaoCodigo},
                                                   {"ComprovanteNSU", item.ComprovanteNSU},
                                                   {"Comprovante1Via", item.Comprovante1Via},
                                                   {"Comprovante2Via", item.Comprovante2Via},
                                                   {"DataHoraRegistro", item.DataHoraTransacao}});
                } catch (const std::exception& e) {
                    GerarErro(std::string("Problemas ao inserir dados da venda pagamento item cancelamento: ") + e.what());
                }
                GravarLogTEF("VendaPagamentoItemCancelamento: " + std::to_string(item.Id) + " NSU:" + item.ComprovanteNSU);
            }
            // Checked apart from the cancellation row, so a repeated report adds whichever of the
            // two is still absent. The situation hangs on the payment, so the request must bring
            // the payment's Id as well as the item's.
            if (!TemSituacao(p.Id, "Cancelado")) {
                try {
                    InserirSituacao(p.Id, "Cancelado");
                } catch (const std::exception& e) {
                    GerarErro(std::string("Problemas ao inserir dados da venda pagamento situação: ") + e.what());
                }
                GravarLogTEF("VendaPagamentoSituacao: " + std::to_string(p.Id) + " Cancelado");
            }
        } else {
            GravarLogTEF("Validando a existência de um pagamento com os mesmos dados de transação..");
            // Has to come before the search, because kDuplicado compares the type with the stored
            // text: a payment sent as "CD" is on record as "Cartão de débito" and would not be
            // found otherwise.
            p.Tipo = TipoNormalizado(p.Tipo);
            // Empresa_Id can be dereferenced without a test because Ler fills it for each
            // TVendaPagamentoEmpresa.
            const std::int32_t existente = Primeiro(kDuplicado, {{"Venda_Id", p.Venda_Id},
                                                                 {"Empresa_Id", *p.Empresa_Id},
                                                                 {"Tipo", p.Tipo},
                                                                 {"Valor", p.Valor},
                                                                 {"Operacao", item.Operacao},
                                                                 {"Operadora", item.Operadora},
                                                                 {"AutorizacaoCodigo", item.AutorizacaoCodigo},
                                                                 {"EstabelecimentoCodigo", item.EstabelecimentoCodigo},
                                                                 {"ComprovanteNSU", item.ComprovanteNSU},
                                                                 {"CartaoNumero", item.CartaoNumero},
                                                                 {"CartaoBandeira", item.CartaoBandeira},
                                                                 {"DataHoraTransacao", item.DataHoraTransacao},
                                                                 {"Gateway", item.Gateway}});
            if (existente != 0) {
                // The client gets the id of the payment already on record, as if its report had
                // just been stored. A repeated report therefore ends without an error and without
                // a second payment.
                p.Id = existente;
                GravarLogTEF("Já existe um pagamento com os mesmo dados (VendaPagamento_Id: " + std::to_string(p.Id) + ")");
                const std::string situacao = Situacao(item);
                // The situation is compared with the one this report implies. If the stored
                // payment has only "Confirmado" and the report is a cancellation, a "Cancelado"
                // row is added.
                if (TemSituacao(p.Id, situacao)) {
                    GravarLogTEF("Pagamento com situação: " + situacao);
                } else {
                    GravarLogTEF("Pagamento sem registro de situação.");
                    InserirSituacao(p.Id, situacao);
                    GravarLogTEF("Inserindo VendaPagamentoSituacao: " + std::to_string(p.Id) + " " + situacao);
                }
                // Gets the request object itself, whose Id was already changed through p.Id, so
                // the log shows the existing payment.
                GravarLogPagamentoDuplicado(*pVendaPagamento);
            } else {
                GravarLogTEF("Nenhuma transação com os mesmos dados encontrada.");
                InserirNovaTransacao(p, true);
            }
        }
        // Shared by the cancellation, the duplicate and the new payment. An error in any of them
        // skips it and goes to the handler below.
        nivel.Confirmar();
    } catch (const std::exception& e) {
        GravarLogTEF(prefixo + e.what());
        GerarErro(prefixo + e.what());
    }
    GravarLogTEF("** FINALIZANDO INFORMAÇÕES TEF **");
    GravarLogTEF("");
}

// ---- Hand-typed transactions -------------------------------------------------------------------------

void TSMPagamento::GravarTransacaoTEFManual(std::shared_ptr<TVendaPagamento>& pVendaPagamento)
{
    // Adds only the opening log lines; the checks, the transaction and the error handling are in
    // GravarManual, which the company variant shares.
    Pedido p = Ler(pVendaPagamento);
    GravarLogTEF("");
    GravarLogTEF("** INSERINDO INFORMAÇÕES TEF MANUAL **");
    GravarLogTEF("Cartão de crédito/Débito/Pix");
    GravarLogTEF(p.Tipo);
    GravarLogTEF("Comprovante NSU: " + p.Item.ComprovanteNSU);
    GravarManual(p);
}

void TSMPagamento::GravarTransacaoTEFManual_Empresa(std::shared_ptr<TVendaPagamentoEmpresa>& pVendaPagamento)
{
    // Ler fills Empresa_Id for this class, and that alone makes GravarManual take its company
    // branches.
    Pedido p = Ler(pVendaPagamento);
    GravarManual(p);
}
