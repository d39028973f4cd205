// TSMPagamento: the refund account of a refund share. A customer's PIX key or bank account is stored
// once (ContaReembolso, linked by PessoaContaReembolso) and reused when the same customer names it
// again; another customer's account with the same data is never reused. Everything runs on the
// session's write connection inside the caller's transaction.
#include "common/ZuDialogs.h"
#include "common/uTipo/Substituicao.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace {

// True when the share's payment is returned to an account: not a credit card, not a credit link (a
// link payment without its item does not count either), and not cash when cash refunds are settled
// as "Devolução".
const char* const kExigeConta =
    "SELECT 1"
    "  FROM VendaPagamentoReembolso R"
    "  JOIN VendaPagamento VP ON VP.Id = R.VendaPagamento_Id"
    "  LEFT JOIN VendaPagamentoItem I ON I.VendaPagamento_Id = VP.Id"
    " WHERE R.Id = :Id"
    "   AND VP.Tipo <> 'Cartão de crédito'"
    "   AND NOT (VP.Tipo = 'Pagamento por link' AND I.Operacao = 'Crédito')"
    "   AND (:DinheiroSemConta = 0 OR VP.Tipo <> 'Dinheiro')"
    " LIMIT 1";

// The customer's own account with these data. An empty text is stored and bound as NULL, and a NULL
// matches nothing: an account that lacks one of the compared values is never reused.
const char* const kContaBancariaDoCliente =
    "SELECT CR.Id"
    "  FROM PessoaContaReembolso PCR"
    "  JOIN ContaReembolso CR ON CR.Id = PCR.ContaReembolso_Id"
    "  JOIN Pessoa P ON P.Id = PCR.Pessoa_Id"
    " WHERE PCR.Pessoa_Id = :Pessoa_Id AND CR.TipoReembolso = 'Conta bancária' AND CR.TipoConta = :TipoConta"
    "   AND CR.Banco = :Banco AND CR.Agencia = :Agencia AND CR.Conta = :Conta"
    " ORDER BY PCR.Id LIMIT 1";

const char* const kChavePixDoCliente =
    "SELECT CR.Id"
    "  FROM PessoaContaReembolso PCR"
    "  JOIN ContaReembolso CR ON CR.Id = PCR.ContaReembolso_Id"
    "  JOIN Pessoa P ON P.Id = PCR.Pessoa_Id"
    " WHERE PCR.Pessoa_Id = :Pessoa_Id AND CR.TipoReembolso = 'PIX' AND CR.TipoChave = :TipoChave"
    "   AND CR.ChavePix = :ChavePix"
    " ORDER BY PCR.Id LIMIT 1";

const char* const kInserirConta =
    "INSERT INTO ContaReembolso (TipoReembolso, TipoChave, ChavePix, Banco, Agencia, Conta, TipoConta)"
    " VALUES (:TipoReembolso, :TipoChave, :ChavePix, :Banco, :Agencia, :Conta, :TipoConta)";

const char* const kInserirPessoaConta =
    "INSERT INTO PessoaContaReembolso (Pessoa_Id, ContaReembolso_Id) VALUES (:Pessoa_Id, :ContaReembolso_Id)";

const char* const kApontarConta = "UPDATE VendaPagamentoReembolso SET ContaReembolso_Id = :ContaReembolso_Id WHERE Id = :Id";

constexpr std::array<const char*, 5> kTiposChave = {"CPF", "CNPJ", "Telefone", "Aleatória", "E-Mail"};
constexpr std::array<const char*, 3> kTiposConta = {"Conta poupança", "Conta corrente", "Conta salário"};

// The text of a kind code; none for a code outside the list.
template <std::size_t N>
std::optional<std::string> TextoDoTipo(const std::array<const char*, N>& textos, std::int32_t codigo)
{
    if (codigo < 0 || static_cast<std::size_t>(codigo) >= N) return std::nullopt;
    return std::string(textos[static_cast<std::size_t>(codigo)]);
}
std::optional<std::string> TipoChave(const TContaReembolso& c) { return TextoDoTipo(kTiposChave, c.TipoChave()); }
std::optional<std::string> TipoConta(const TContaReembolso& c) { return TextoDoTipo(kTiposConta, c.TipoConta()); }

void AtribuirTextoOuNulo(db::TParam& p, const std::string& texto)
{
    if (texto.empty())
        p.Clear();
    else
        p.SetAsString(texto);
}

void Executar(db::Query& q, const char* prefixo)
{
    try {
        q.ExecSQL();
    } catch (const std::exception& erro) {
        GerarErro(std::string(prefixo) + erro.what());
    }
}

void ApontarConta(std::int32_t VendaPagamentoReembolso_Id, std::int32_t ContaReembolso_Id)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kApontarConta);
    q->ParamByName("ContaReembolso_Id").SetAsInteger(ContaReembolso_Id);
    q->ParamByName("Id").SetAsInteger(VendaPagamentoReembolso_Id);
    Executar(*q, "Problemas ao atualizar venda pagamento reembolso: ");
}

// The customer's account with the request's data; 0 when there is none (an unknown kind matches no
// account).
std::int32_t ContaDoCliente(const TContaReembolso& c)
{
    const bool pix = c.TipoReembolso() == 0;
    const std::optional<std::string> tipo = pix ? TipoChave(c) : TipoConta(c);
    if (!tipo) return 0;
    auto q = KorvaneServidor->CriarADQueryGravacao(pix ? kChavePixDoCliente : kContaBancariaDoCliente);
    q->ParamByName("Pessoa_Id").SetAsInteger(c.Pessoa_Id());
    if (pix) {
        q->ParamByName("TipoChave").SetAsString(*tipo);
        AtribuirTextoOuNulo(q->ParamByName("ChavePix"), c.ChavePix());
    } else {
        q->ParamByName("TipoConta").SetAsString(*tipo);
        AtribuirTextoOuNulo(q->ParamByName("Banco"), c.Banco());
        AtribuirTextoOuNulo(q->ParamByName("Agencia"), c.Agencia());
        AtribuirTextoOuNulo(q->ParamByName("Conta"), c.Conta());
    }
    q->Open();
    return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}

} // namespace

bool TSMPagamento::PagamentoExigeContaReembolso(std::int32_t VendaPagamentoReembolso_Id)
{
    const bool dinheiroSemConta = TParametro().AsString("TipoSituacaoDevolucaoDinheiro") == "Devolução";
    auto q = KorvaneServidor->CriarADQueryGravacao(kExigeConta);
    q->ParamByName("Id").SetAsInteger(VendaPagamentoReembolso_Id);
    q->ParamByName("DinheiroSemConta").SetAsInteger(dinheiroSemConta ? 1 : 0);
    q->Open();
    return !q->IsEmpty();
}

void TSMPagamento::GravarVendaPagamentoReembolso(std::shared_ptr<TContaReembolso>& ContaReembolso)
{
    TContaReembolso& c = ParametroInformado(ContaReembolso, "ContaReembolso");
    if (c.ChavePix().empty() && c.Conta().empty()) return;
    if (!PagamentoExigeContaReembolso(c.VendaPagamentoReembolso_Id())) return;

    if (const std::int32_t existente = ContaDoCliente(c); existente != 0) {
        ApontarConta(c.VendaPagamentoReembolso_Id(), existente);
        return;
    }

    auto conta = KorvaneServidor->CriarADQueryGravacao(kInserirConta);
    conta->ParamByName("TipoReembolso").SetAsString(c.TipoReembolso() == 0 ? "PIX" : "Conta bancária");
    // Both kinds are written whatever the account kind; an unknown code cannot be stored.
    const std::optional<std::string> tipoChave = TipoChave(c);
    const std::optional<std::string> tipoConta = TipoConta(c);
    if (!tipoChave || !tipoConta)
        GerarErro("Problemas ao gravar conta reembolso: " +
                  (tipoChave ? "Tipo de conta inválido: " + std::to_string(c.TipoConta())
                             : "Tipo de chave inválido: " + std::to_string(c.TipoChave())));
    conta->ParamByName("TipoChave").SetAsString(*tipoChave);
    conta->ParamByName("TipoConta").SetAsString(*tipoConta);
    AtribuirTextoOuNulo(conta->ParamByName("ChavePix"), c.ChavePix());
    AtribuirTextoOuNulo(conta->ParamByName("Banco"), c.Banco());
    AtribuirTextoOuNulo(conta->ParamByName("Agencia"), c.Agencia());
    AtribuirTextoOuNulo(conta->ParamByName("Conta"), c.Conta());
    Executar(*conta, "Problemas ao gravar conta reembolso: ");
    c.SetId(KorvaneServidor->GetLastInsertId(KorvaneServidor->ConexaoMysqlGravacao()));

    if (c.Pessoa_Id() > 0) {
        auto ligacao = KorvaneServidor->CriarADQueryGravacao(kInserirPessoaConta);
        ligacao->ParamByName("Pessoa_Id").SetAsInteger(c.Pessoa_Id());
        ligacao->ParamByName("ContaReembolso_Id").SetAsInteger(c.Id());
        Executar(*ligacao, "Problemas ao gravar Pessoa conta reembolso: ");
    }
    ApontarConta(c.VendaPagamentoReembolso_Id(), c.Id());
}
