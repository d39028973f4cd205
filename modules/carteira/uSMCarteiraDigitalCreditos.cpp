// TSMCarteiraDigital: the spendable credits of a person, their sum, the wallet payments of a sale and
// the monthly-credit check, on the session's write connection (they see the caller's open writes).
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/carteira/uSMCarteiraDigital.h"
#include "platform/db/Query.h"

#include <exception>
#include <memory>
#include <string>

namespace {

// The person's credits that a payment may spend; L is the credit's cash-back detail, if any.
const char* const kDe =
    " FROM CarteiraDigital CD"
    " JOIN CarteiraDigitalItem I ON I.CarteiraDigital_Id = CD.Id"
    " LEFT JOIN CarteiraDigitalItemCashback L ON L.CarteiraDigitalItem_Id = I.Id";
const char* const kDisponiveis =
    " WHERE CD.Pessoa_Id = :Pessoa_Id AND I.Utilizado = 'Não' AND I.DataValidade >= CURDATE()"
    "   AND (I.Tipo <> 'Cashback' OR L.Ativo = 1)";

const std::string kItens =
    std::string("SELECT 'x' AS Selecionado, P.Id, P.NomeUsual, I.CarteiraDigital_Id, I.Id AS CarteiraDigitalItem_Id,"
                " I.Valor, I.DataValidade, CASE WHEN L.Id IS NULL OR L.Ativo = 1 THEN 1 ELSE 0 END AS Ativo") +
    kDe + " JOIN Pessoa P ON P.Id = CD.Pessoa_Id" + kDisponiveis +
    " AND (:SomenteCashBack = 0 OR I.Tipo = 'Cashback') ORDER BY I.DataValidade DESC, I.Id";

const std::string kCreditosCashback =
    std::string("SELECT I.CarteiraDigital_Id, I.Id AS CarteiraDigitalItem_Id, L.Id AS CarteiraDigitalItemCashback_Id,"
                " I.Valor") +
    kDe + kDisponiveis + " AND I.Tipo = 'Cashback' ORDER BY I.DataValidade DESC, I.Id";

const std::string kSomaCashback =
    std::string("SELECT COALESCE(SUM(I.Valor), 0) AS Valor") + kDe + kDisponiveis + " AND I.Tipo = 'Cashback'";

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

std::unique_ptr<db::Query> Gravacao(const std::string& sql, std::int32_t pessoa)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(sql);
    q->ParamByName("Pessoa_Id").SetAsInteger(pessoa);
    return q;
}

} // namespace

rtl::Variant TSMCarteiraDigital::CarregarCarteiraDigitalItens(std::int32_t iPessoa_Id, bool eSomenteCashBack)
{
    auto q = Gravacao(kItens, iPessoa_Id);
    q->ParamByName("SomenteCashBack").SetAsInteger(eSomenteCashBack ? 1 : 0);
    q->Open();
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

rtl::Currency TSMCarteiraDigital::CarregarCreditoDigitalPessoa(std::int32_t iPessoa_Id)
{
    auto q = Gravacao(kSomaCashback, iPessoa_Id);
    q->Open();
    return q->FieldByName("Valor").AsCurrency();
}

rtl::Variant TSMCarteiraDigital::CarregarCreditosDigitalPessoa(std::int32_t iPessoa_Id)
{
    auto q = Gravacao(kCreditosCashback, iPessoa_Id);
    q->Open();
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

rtl::Variant TSMCarteiraDigital::ConsultarCarteiraDigitalVendaItemPagamento(std::int32_t iVenda_Id)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kPagamentosDaVenda);
    q->ParamByName("Venda_Id").SetAsInteger(iVenda_Id);
    q->Open();
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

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
