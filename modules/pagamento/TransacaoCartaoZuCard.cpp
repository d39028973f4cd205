// Card-operator (ZuCard) postings and credentials (see TransacaoCartaoZuCard.h).
#include "modules/pagamento/TransacaoCartaoZuCard.h"

#include "common/ZuDialogs.h"
#include "common/uTipo/Pagamento.h"
#include "host/uSMContainer.h"
#include "platform/db/Query.h"

namespace zucard {

namespace {

// The five credential statements differ only in their filters and sort direction; LIMIT 1 keeps
// the row at the chosen end. With rows 3 (active) and 5 (inactive), this one gives 5 and the next
// gives 3.
const char* const kCredencialMaisNova =
    "SELECT Id FROM SeccionamentoCartaoZuCard WHERE Seccionamento_Id = :Seccionamento_Id ORDER BY Id DESC LIMIT 1";
const char* const kCredencialMaisNovaAtiva =
    "SELECT Id FROM SeccionamentoCartaoZuCard WHERE Seccionamento_Id = :Seccionamento_Id AND Ativo"
    " ORDER BY Id DESC LIMIT 1";
const char* const kCredencialPrimeiraAtiva =
    "SELECT Id FROM SeccionamentoCartaoZuCard WHERE Seccionamento_Id = :Seccionamento_Id AND Ativo"
    " ORDER BY Id LIMIT 1";
const char* const kCredencialComToken =
    "SELECT Id FROM SeccionamentoCartaoZuCard WHERE Seccionamento_Id = :Seccionamento_Id AND Ativo"
    " AND Token IS NOT NULL ORDER BY Id LIMIT 1";
const char* const kCredencialPrimeira =
    "SELECT Id FROM SeccionamentoCartaoZuCard WHERE Seccionamento_Id = :Seccionamento_Id ORDER BY Id LIMIT 1";

// The credential's own columns that a posting needs; never its password or token.
const char* const kCartaoDaAgencia =
    "SELECT SeccionamentoCartaoZucard.Id, SeccionamentoCartaoZucard.Seccionamento_Id, SeccionamentoCartaoZucard.Ativo"
    "  FROM SeccionamentoCartaoZucard"
    "  JOIN Seccionamento ON Seccionamento.Id = SeccionamentoCartaoZucard.Seccionamento_Id"
    " WHERE SeccionamentoCartaoZucard.Ativo = 1 AND Seccionamento.Codigo = :Codigo"
    " ORDER BY SeccionamentoCartaoZucard.Id DESC LIMIT 1";

// The placeholder names must match the ones Lancar binds. This text serves postings that carry
// their own time.
const char* const kLancar =
    "INSERT INTO VendaTransacaoCartao (Tipo, SeccionamentoCartaoZuCard_Id, ALP_Id, Venda_Id, DevolucaoPassagem_Id,"
    " Valor, Observacao, DataHoraRegistro)"
    " VALUES (:Tipo, :SeccionamentoCartaoZuCard_Id, :ALP_Id, :Venda_Id, :DevolucaoPassagem_Id, :Valor, :Observacao,"
    " :DataHoraRegistro)";

// The column is absent here because an INSERT that binds NULL to it would pass an explicit value
// instead of leaving the default to apply.
const char* const kLancarSemRegistro =
    "INSERT INTO VendaTransacaoCartao (Tipo, SeccionamentoCartaoZuCard_Id, ALP_Id, Venda_Id, DevolucaoPassagem_Id,"
    " Valor, Observacao)"
    " VALUES (:Tipo, :SeccionamentoCartaoZuCard_Id, :ALP_Id, :Venda_Id, :DevolucaoPassagem_Id, :Valor, :Observacao)";

// An equality never matches NULL, so a posting that Lancar stored without a credential is not
// found by passing 0.
const char* const kExisteDaVenda =
    "SELECT Id FROM VendaTransacaoCartao WHERE Venda_Id = :Venda_Id AND Valor = :Valor AND Tipo = :Tipo"
    " AND SeccionamentoCartaoZuCard_Id = :Cartao LIMIT 1";
const char* const kExisteDeQualquerVenda =
    "SELECT Id FROM VendaTransacaoCartao WHERE Valor = :Valor AND Tipo = :Tipo"
    " AND SeccionamentoCartaoZuCard_Id = :Cartao LIMIT 1";

// With :Todas at 1 the credential filter is switched off; at 0 the row must carry :Cartao.
// COALESCE turns the NULL that SUM gives over no rows into 0.
const char* const kSoma =
    "SELECT COALESCE(SUM(Valor), 0) FROM VendaTransacaoCartao WHERE Venda_Id = :Venda_Id AND Tipo = :Tipo"
    " AND (:Todas = 1 OR SeccionamentoCartaoZuCard_Id = :Cartao)";

// The LEFT JOIN keeps a posting whose credential is NULL or has no matching row; its agency then
// reads 0. An inner join would drop it and let a later posting pass for the first.
const char* const kPrimeiro =
    "SELECT T.SeccionamentoCartaoZuCard_Id, IFNULL(C.Seccionamento_Id, 0) AS Seccionamento_Id"
    "  FROM VendaTransacaoCartao T"
    "  LEFT JOIN SeccionamentoCartaoZucard C ON C.Id = T.SeccionamentoCartaoZuCard_Id"
    " WHERE T.Venda_Id = :Venda_Id AND T.Tipo = :Tipo ORDER BY T.Id LIMIT 1";

// Callers use 0 for "no such record", so a cash sale's posting stores NULL in ALP_Id and
// DevolucaoPassagem_Id.
rtl::Variant IdOuNulo(std::int32_t id) { return id == 0 ? rtl::Null : rtl::Variant(id); }
rtl::Variant TextoOuNulo(const std::string& t) { return t.empty() ? rtl::Null : rtl::Variant(t); }

// Reads go through the write connection too, so a check sees postings made earlier in the caller's
// still uncommitted transaction. The caller owns the returned query.
std::unique_ptr<db::Query> Ler(const char* sql, const db::TParamValues& params)
{
    return KorvaneServidor->GetDataSet(sql, KorvaneServidor->ConexaoMysqlGravacao(), params);
}

} // namespace

std::int32_t Credencial(std::int32_t Seccionamento_Id, Escolha escolha)
{
    // This start value also serves Escolha::Primeira, whose case only breaks.
    const char* sql = kCredencialPrimeira;
    switch (escolha) {
    case Escolha::MaisNova: sql = kCredencialMaisNova; break;
    case Escolha::MaisNovaAtiva: sql = kCredencialMaisNovaAtiva; break;
    case Escolha::PrimeiraAtiva: sql = kCredencialPrimeiraAtiva; break;
    case Escolha::PrimeiraAtivaComToken: sql = kCredencialComToken; break;
    case Escolha::Primeira: break;
    }
    auto q = Ler(sql, {{"Seccionamento_Id", Seccionamento_Id}});
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
}

bool BuscarCartaoZucardAgencia(const std::string& Agencia_Codigo, TSeccionamentoCartaoZucard& cartao)
{
    if (Agencia_Codigo.empty()) GerarErro("Verificação ZuCard sem dados da agência.");
    auto q = Ler(kCartaoDaAgencia, {{"Codigo", Agencia_Codigo}});
    // On this exit cartao is left as the caller passed it; on success only the three fields below
    // change.
    if (q->IsEmpty()) return false;
    cartao.Id = q->FieldByName("Id").AsInteger();
    cartao.Seccionamento_Id = q->FieldByName("Seccionamento_Id").AsInteger();
    cartao.Ativo = q->FieldByName("Ativo").AsInteger() != 0;
    return true;
}

std::int32_t Lancar(const Lancamento& l)
{
    // An amount of 0 is stored as 0, since Valor does not go through the NULL helpers.
    db::TParamValues params{{"Tipo", TextoOuNulo(l.Tipo)},
                            {"SeccionamentoCartaoZuCard_Id", IdOuNulo(l.SeccionamentoCartaoZuCard_Id)},
                            {"ALP_Id", IdOuNulo(l.ALP_Id)},
                            {"Venda_Id", IdOuNulo(l.Venda_Id)},
                            {"DevolucaoPassagem_Id", IdOuNulo(l.DevolucaoPassagem_Id)},
                            {"Valor", l.Valor},
                            {"Observacao", TextoOuNulo(l.Observacao)}};
    // This test and the choice of statement below must agree: only kLancar has the
    // :DataHoraRegistro placeholder.
    if (l.DataHoraRegistro) params.push_back({"DataHoraRegistro", rtl::Variant(*l.DataHoraRegistro)});
    // The insert and the id lookup share one connection because MySQL keeps the last insert id per
    // connection; another insert on it in between would change the answer.
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    KorvaneServidor->ExecuteSQL(l.DataHoraRegistro ? kLancar : kLancarSemRegistro, conexao, params);
    return KorvaneServidor->GetLastInsertId(conexao);
}

bool ExisteLancamento(const std::string& Tipo, std::int32_t SeccionamentoCartaoZuCard_Id, std::int32_t Venda_Id,
                      rtl::Currency Valor)
{
    db::TParamValues params{{"Valor", Valor}, {"Tipo", Tipo}, {"Cartao", SeccionamentoCartaoZuCard_Id}};
    // Venda_Id is bound only after this branch, as the statement for any sale has no such
    // placeholder.
    if (Venda_Id == 0) return !Ler(kExisteDeQualquerVenda, params)->IsEmpty();
    params.push_back({"Venda_Id", Venda_Id});
    return !Ler(kExisteDaVenda, params)->IsEmpty();
}

rtl::Currency SomaLancamentos(const std::string& Tipo, std::int32_t Venda_Id,
                              std::optional<std::int32_t> SeccionamentoCartaoZuCard_Id)
{
    // No credential gives Todas 1 and Cartao 0, which is then ignored; credential 7 gives Todas 0
    // and Cartao 7. An explicit 0 still filters, unlike nullopt.
    auto q = Ler(kSoma, {{"Venda_Id", Venda_Id},
                         {"Tipo", Tipo},
                         {"Todas", SeccionamentoCartaoZuCard_Id ? 0 : 1},
                         {"Cartao", SeccionamentoCartaoZuCard_Id.value_or(0)}});
    // No empty check is needed: an aggregate without GROUP BY returns one row even when nothing
    // matches.
    return q->Fields(0).AsCurrency();
}

std::optional<CredencialDaVenda> PrimeiroLancamento(const std::string& Tipo, std::int32_t Venda_Id)
{
    auto q = Ler(kPrimeiro, {{"Venda_Id", Venda_Id}, {"Tipo", Tipo}});
    if (q->IsEmpty()) return std::nullopt;
    return CredencialDaVenda{q->FieldByName("SeccionamentoCartaoZuCard_Id").AsInteger(),
                             q->FieldByName("Seccionamento_Id").AsInteger()};
}

// Needs cartao's Id and Seccionamento_Id filled, as BuscarCartaoZucardAgencia does, and a nonzero
// Venda_Id, because 0 would widen the duplicate check to all sales.
bool LancarVendaDinheiro(std::int32_t Venda_Id, rtl::Currency Valor, const TSeccionamentoCartaoZucard& cartao)
{
    // Makes a repeated call harmless: after 50.00 is posted, another 50.00 for the same sale and
    // credential returns false, while 80.00 is written.
    if (ExisteLancamento("Venda", cartao.Id, Venda_Id, Valor)) return false;
    Lancamento l;
    l.Tipo = "Venda";
    l.SeccionamentoCartaoZuCard_Id = cartao.Id;
    l.Venda_Id = Venda_Id;
    l.Valor = Valor;
    // Setting the time makes Lancar use kLancar, so the row carries the agency's clock and not the
    // table's default.
    l.DataHoraRegistro = KorvaneServidor->DataHoraSeccionamento(cartao.Seccionamento_Id);
    Lancar(l);
    return true;
}

} // namespace zucard
