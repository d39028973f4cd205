// TSMCarteiraDigital: the spendable credits of a person, their sum, the wallet payments of a sale and
// the monthly-credit check, on the session's write connection (they see the caller's open writes).
#include "common/ZuDialogs.h"
#include "host/uCreditoDisponivel.h"
#include "host/uSMContainer.h"
#include "modules/carteira/uSMCarteiraDigital.h"
#include "platform/db/Query.h"

#include <exception>
#include <memory>
#include <string>

namespace {

// The person's spendable credits (host::SelecaoCreditosDisponiveis, the selection the payments
// spend from); Ativo is 0 only for a credit whose cash-back details are all inactive.
const std::string kItens = host::SelecaoCreditosDisponiveis(
    "'x' AS Selecionado, CD.Pessoa_Id AS Id,"
    " (SELECT P.NomeUsual FROM Pessoa P WHERE P.Id = CD.Pessoa_Id) AS NomeUsual, I.CarteiraDigital_Id,"
    " I.Id AS CarteiraDigitalItem_Id, I.Valor, I.DataValidade,"
    " CASE WHEN L.Id IS NOT NULL OR NOT EXISTS (SELECT 1 FROM CarteiraDigitalItemCashback X"
    "   WHERE X.CarteiraDigitalItem_Id = I.Id) THEN 1 ELSE 0 END AS Ativo",
    host::EscopoCredito::Pessoa, host::LeituraCredito::Simples);

// Uses the same scope and reading as kItens and differs only in its columns, which add the id of
// the cash-back detail. It is restricted to cash-back only when SomenteCashback is bound to 1.
const std::string kCreditosCashback = host::SelecaoCreditosDisponiveis(
    "I.CarteiraDigital_Id, I.Id AS CarteiraDigitalItem_Id, L.Id AS CarteiraDigitalItemCashback_Id, I.Valor",
    host::EscopoCredito::Pessoa, host::LeituraCredito::Simples);

// COALESCE turns the NULL sum of an empty selection into 0. The aggregate gives one row in any
// case, so the caller reads Valor without testing for an empty result.
const std::string kSomaCashback =
    "SELECT COALESCE(SUM(D.Valor), 0) AS Valor FROM (" +
    host::SelecaoCreditosDisponiveis("I.Valor", host::EscopoCredito::Pessoa, host::LeituraCredito::Simples) + ") D";

// The LEFT JOINs keep a payment that has no linked credit, and its NULL wallet id sorts first. The
// amount shown is that of the payment, so a payment linked to two credits would show its full
// amount on both rows.
const char* const kPagamentosDaVenda =
    "SELECT P.Nome AS CarteiraDigital_Nome, CD.Id AS CarteiraDigital_Id, IP.CarteiraDigitalItem_Id,"
    " VP.Valor AS CarteiraDigital_Valor, VP.DataHoraRegistro"
    " FROM VendaPagamento VP"
    " LEFT JOIN CarteiraDigitalItemVendaPagamento IP ON IP.VendaPagamento_Id = VP.Id"
    " LEFT JOIN CarteiraDigitalItem I ON I.Id = IP.CarteiraDigitalItem_Id"
    " LEFT JOIN CarteiraDigital CD ON CD.Id = I.CarteiraDigital_Id"
    " LEFT JOIN Pessoa P ON P.Id = CD.Pessoa_Id"
    " WHERE VP.Venda_Id = :Venda_Id AND VP.Tipo = 'Carteira digital'"
    " ORDER BY CD.Id, VP.Id, IP.Id";

const char* const kDisponivelMensal = "SELECT Func_CarteiraDigitalDisponivel(:iPessoa_Id) AS Disponivel; ";

// Returns the query unopened and owned by the caller, with only the person bound. The caller still
// has to bind SomenteCashback before Open.
std::unique_ptr<db::Query> Gravacao(const std::string& sql, std::int32_t pessoa)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(sql);
    q->ParamByName("Pessoa_Id").SetAsInteger(pessoa);
    return q;
}

} // namespace

// The flag reaches the SQL as 1 or 0, and the rows are packed into the result before the query is
// freed on return.
rtl::Variant TSMCarteiraDigital::CarregarCarteiraDigitalItens(std::int32_t iPessoa_Id, bool eSomenteCashBack)
{
    auto q = Gravacao(kItens, iPessoa_Id);
    q->ParamByName("SomenteCashback").SetAsInteger(eSomenteCashBack ? 1 : 0);
    q->Open();
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// Binds the same restriction as CarregarCreditosDigitalPessoa, so the sum and that list cover the
// same credits; changing one alone would make them disagree.
rtl::Currency TSMCarteiraDigital::CarregarCreditoDigitalPessoa(std::int32_t iPessoa_Id)
{
    auto q = Gravacao(kSomaCashback, iPessoa_Id);
    q->ParamByName("SomenteCashback").SetAsInteger(1);
    q->Open();
    return q->FieldByName("Valor").AsCurrency();
}

rtl::Variant TSMCarteiraDigital::CarregarCreditosDigitalPessoa(std::int32_t iPessoa_Id)
{
    auto q = Gravacao(kCreditosCashback, iPessoa_Id);
    q->ParamByName("SomenteCashback").SetAsInteger(1);
    q->Open();
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// Selects by sale and not by person, so it creates its query directly: the helper would bind a
// Pessoa_Id that this text does not have.
rtl::Variant TSMCarteiraDigital::ConsultarCarteiraDigitalVendaItemPagamento(std::int32_t iVenda_Id)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kPagamentosDaVenda);
    q->ParamByName("Venda_Id").SetAsInteger(iVenda_Id);
    q->Open();
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// The parameter here is called iPessoa_Id, so the helper does not fit this text either. A SELECT
// of a function call without a table gives one row, which is why the result is read without a test
// for empty. A failure of the database function reaches the client with the prefix below, while
// the other methods here let their errors through unchanged.
bool TSMCarteiraDigital::ExisteCreditoDigitalMensalDisponivel(std::int32_t iPessoa_Id)
{
    try {
        auto q = KorvaneServidor->CriarADQueryGravacao(kDisponivelMensal);
        q->ParamByName("iPessoa_Id").SetAsInteger(iPessoa_Id);
        q->Open();
        return q->FieldByName("Disponivel").AsBoolean();
    } catch (const std::exception& e) {
        GerarErro(std::string("Problemas ao verificar se existe crédito disponivel mensal: ") + e.what());
    }
}
