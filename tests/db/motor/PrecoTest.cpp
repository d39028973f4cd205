// The money of a new ticket, on the real fare engine: the fare and discount columns, the fees, the
// benefits (free, partial, senior club, pass), the fare-class surcharge kept at four decimals, the
// contract terms (cents then one decimal; 100 %; the balance to the cent) and the taxes on the final
// fare to record.
#include "tests/db/motor/ConfirmacaoTeste.h"

#include <gtest/gtest.h>

using namespace motorconf;
using korvane::test::PacoteAberto;
using rtl::Currency;

namespace {

Currency C(double v) { return Currency(v); }

using Preco = ConfirmacaoTeste;

TEST_F(Preco, OrdinarySeatTakesTheEnginesFareFeesAndTaxes)
{
    PacoteAberto r(Confirmar(PedidoPadrao()));
    EXPECT_EQ(r["TarifaReal"].AsCurrency(), C(100));
    EXPECT_EQ(r["TarifaPromocional"].AsCurrency(), C(100));
    EXPECT_EQ(r["TarifaTela"].AsCurrency(), C(100));
    EXPECT_EQ(r["TarifaPadrao"].AsCurrency(), C(100));
    EXPECT_EQ(r["TaxaEmbarque"].AsCurrency(), C(5));
    EXPECT_EQ(r["TaxaEmbarqueTemp"].AsCurrency(), C(5));
    EXPECT_EQ(r["Seguro"].AsCurrency(), C(0));
    EXPECT_EQ(r["Adicional"].AsCurrency(), C(1.5));
    EXPECT_EQ(r["AdicionalTemp"].AsCurrency(), C(1.5));
    EXPECT_EQ(r["DescontoAutorizado"].AsCurrency(), C(0));
    EXPECT_EQ(r["DescontoLimite"].AsCurrency(), C(0));
    EXPECT_EQ(r["DescontoPercentagem"].AsFloat(), 0.0);
    EXPECT_DOUBLE_EQ(r["ICMS"].AsFloat(), 12.0);   // 12 % of 100.00
    EXPECT_DOUBLE_EQ(r["Outros"].AsFloat(), 4.5);  // 4.5 % of 100.00
    EXPECT_EQ(r["SeguroViagem"].AsFloat(), 0.0);
    EXPECT_EQ(r["ValorTotalPago"].AsFloat(), 0.0);
}

struct CasoBeneficio {
    const char* nome;
    std::function<void(THorarioConfirmarFastPrecificacao&)> marcar;
    double tarifaTela;
    double percentagem;
    const char* msg;       // DescontoMsgPassagem
    double tarifaGravar;   // TarifaGravar (-1: not written)
};

void PrintTo(const CasoBeneficio& c, std::ostream* os) { *os << c.nome; }

class Beneficio : public ConfirmacaoTeste, public ::testing::WithParamInterface<CasoBeneficio> {};

TEST_P(Beneficio, Columns)
{
    const CasoBeneficio& c = GetParam();
    auto p = PedidoPadrao();
    c.marcar(*p);
    PacoteAberto r(Confirmar(p));
    const Currency gravar = r["TarifaPromocional"].AsCurrency();
    EXPECT_EQ(r["TarifaTela"].AsCurrency(), C(c.tarifaTela));
    EXPECT_EQ(r["DescontoPercentagem"].AsFloat(), c.percentagem);
    EXPECT_EQ(r["DescontoMsgPassagem"].AsString(), c.msg);
    EXPECT_EQ(r.Nulo("TarifaGravar") ? -1.0 : r["TarifaGravar"].AsCurrency().ToDouble(), c.tarifaGravar);
    if (c.percentagem == 100) {
        EXPECT_EQ(r["DescontoValor"].AsCurrency(), gravar);
        EXPECT_EQ(r["DescontoBeneficio"].AsCurrency(), gravar);
        EXPECT_EQ(r["TarifaReal"].AsCurrency(), gravar);
        EXPECT_EQ(r["DescontoRecurso"].AsCurrency(), C(0));
    }
    if (c.percentagem == 50) {
        EXPECT_EQ(r["TarifaTipo"].AsString(), "Líquida");
        EXPECT_EQ(r["DescontoValor"].AsCurrency(), r["TarifaReal"].AsCurrency() - C(c.tarifaTela));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Passagens, Beneficio,
    ::testing::Values(
        CasoBeneficio{"Crianca", [](auto& p) { p.Crianca = true; }, 0, 100, "Gratuidade", -1},
        CasoBeneficio{"IdosoGratuito", [](auto& p) { p.IdosoGratuito = true; }, 0, 100, "Gratuidade", -1},
        // the half fare is the engine's; the step writes the columns
        CasoBeneficio{"JovemParcial", [](auto& p) { p.JovemParcial = true; }, 50, 50, "", 50},
        // both a partial and a free flag end with the free columns, TarifaGravar of the partial step kept
        CasoBeneficio{"ParcialEGratuito", [](auto& p) { p.JovemParcial = true; p.Jovem = true; }, 0, 100, "Gratuidade", 50},
        // the senior club suppresses both benefit steps: the engine's senior fare (half the reference
        // fare 110.00) with the ordinary columns
        CasoBeneficio{"MelhorIdade", [](auto& p) { p.MelhorIdade = true; p.Crianca = true; p.IdosoParcial = true; }, 55, 0, "",
                      -1}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Preco, APassAloneGivesTheHolderAsPassengerAndTheOrdinaryFare)
{
    korvane::test::ExecRaw("INSERT INTO PessoaPasse (Id, DataEmissao, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario,"
                           " Confirmado) VALUES (75010, '2026-01-01', 'Normal', 1, 1, 1)");
    auto p = PedidoPadrao();
    p->PasseLivre = true;
    auto& passe = *p->DadosPasseLivre;
    passe.Id = 75010;
    passe.Pessoa_Id = 1;
    passe.Pessoa_Nome = "Maria Souza";
    passe.Pessoa_CPF = "123.456.789-09";
    passe.Pessoa_RG = "12345";
    passe.Pessoa_Email = "maria@exemplo.com";
    PacoteAberto r(Confirmar(p));
    korvane::test::ExecRaw("DELETE FROM PessoaPasse");
    EXPECT_EQ(r["Passageiro_Nome"].AsString(), "Maria Souza");
    EXPECT_EQ(r["Passageiro_CPF"].AsString(), "123.456.789-09");
    EXPECT_EQ(r["Passageiro_RG"].AsString(), "12345");
    EXPECT_EQ(r["Passageiro_OrgaoExp"].AsString(), "RG");
    EXPECT_EQ(r["Pessoa_Id"].AsInteger(), 1);
    EXPECT_EQ(r["TarifaTela"].AsCurrency(), C(100));
    EXPECT_EQ(r["DescontoPercentagem"].AsFloat(), 0.0);
}

TEST_F(Preco, FareClassSurchargeKeepsFourDecimalsAndTheTaxesFollowIt)
{
    auto p = PedidoPadrao();
    p->Origem_Codigo = p->Embarque_Codigo = "0003"; // fare 33.33
    p->ClasseTarifaria_Id = 3;
    p->ClasseTarifaria_Descricao = "Premium";
    p->ClasseTarifaria_Tipo = "A";
    p->ClasseTarifaria_Percentual = C(10);
    PacoteAberto r(Confirmar(p));
    EXPECT_EQ(r["ClasseTarifaria_Id"].AsInteger(), 3);
    EXPECT_EQ(r["ClasseTarifaria_Descricao"].AsString(), "Premium");
    EXPECT_EQ(r["ClasseTarifaria_Tipo"].AsString(), "A");
    EXPECT_EQ(r["ClasseTarifaria_Percentual"].AsCurrency(), C(10));
    EXPECT_EQ(r["ClasseTarifaria_ValorAcrescimo"].AsCurrency(), Currency::FromRaw(33330)); // 3.333
    EXPECT_EQ(r["TarifaTela"].AsCurrency(), Currency::FromRaw(366630));                   // 36.663
    EXPECT_EQ(r["TarifaReal"].AsCurrency(), C(33.33));
    EXPECT_DOUBLE_EQ(r["ICMS"].AsFloat(), 4.40);   // 12 % of 36.663 = 4.39956
    EXPECT_DOUBLE_EQ(r["Outros"].AsFloat(), 1.65); // 4.5 % of 36.663 = 1.649835
}

struct CasoContrato {
    const char* nome;
    double percAcrescimo;
    double percDesconto;
    bool comItinerario;         // origin, destination and itinerary value 123.45
    double valorAcrescimo;      // Contrato_ValorAcrescimo (-1: not written)
    double valorDesconto;       // Contrato_ValorDesconto (-1: not written)
};

void PrintTo(const CasoContrato& c, std::ostream* os) { *os << c.nome; }

class Contrato : public ConfirmacaoTeste, public ::testing::WithParamInterface<CasoContrato> {};

TEST_P(Contrato, TermsOnTheContractBase)
{
    const CasoContrato& c = GetParam();
    auto p = PedidoPadrao();
    auto& k = *p->Contrato;
    k.Id = 75020;
    k.PercAcrescimo = C(c.percAcrescimo);
    k.PercDesconto = C(c.percDesconto);
    if (c.comItinerario) {
        k.Origem_Codigo = "0002";
        k.Destino_Codigo = "0005";
        k.Itinerario_Id = 75021;
        k.Itinerario_Valor = C(124.95); // less the fare's additional 1.50: base 123.45
    }
    PacoteAberto r(Confirmar(p));
    auto valor = [&r](const char* campo) { return r.Nulo(campo) ? -1.0 : r[campo].AsCurrency().ToDouble(); };
    EXPECT_EQ(valor("Contrato_ValorAcrescimo"), c.valorAcrescimo);
    EXPECT_EQ(valor("Contrato_ValorDesconto"), c.valorDesconto);
    EXPECT_EQ(r.Nulo("Contrato_ItinerarioID") ? 0 : r["Contrato_ItinerarioID"].AsInteger(), c.comItinerario ? 75021 : 0);
    // the fare columns are not changed by the contract
    EXPECT_EQ(r["TarifaTela"].AsCurrency(), C(100));
    EXPECT_DOUBLE_EQ(r["ICMS"].AsFloat(), 12.0);
}

INSTANTIATE_TEST_SUITE_P(
    Termos, Contrato,
    ::testing::Values(
        // 10 % of 123.45 = 12.345 -> 12.35 -> 12.4
        CasoContrato{"AcrescimoCentavosDepoisUmaDecimal", 10, 0, true, 12.4, -1},
        // the discount applies to the base raised by the surcharge: 5 % of 135.85 = 6.7925 -> 6.79 -> 6.8
        CasoContrato{"AcrescimoEDesconto", 10, 5, true, 12.4, 6.8},
        CasoContrato{"DescontoDeCemPorCento", 0, 100, true, -1, 123.45},
        // no origin or destination on a direct trip: base 0, so 0 whatever the percentages
        CasoContrato{"SemItinerarioBaseZero", 10, 5, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Preco, ContractBalanceCoversTheSeatToTheCent)
{
    // amount: base 123.45 (itinerary value less the fare's additional 1.50) + boarding fee 5.00 +
    // additional 1.50 = 129.95
    struct {
        double saldo;
        bool liberado;
        const char* esperado;
    } casos[] = {
        {129.95, false, "(aceita)"},
        {129.94, false, "Saldo insuficiente."},
        {0, false, "(aceita)"},      // no balance: no check
        {1, true, "(aceita)"},       // released contract: no check
    };
    for (const auto& c : casos) {
        auto p = PedidoPadrao();
        auto& k = *p->Contrato;
        k.Id = 75020;
        k.Origem_Codigo = "0002";
        k.Destino_Codigo = "0005";
        k.Itinerario_Valor = C(124.95);
        k.Saldo = C(c.saldo);
        k.Liberado = c.liberado;
        EXPECT_EQ(Recusa(p), c.esperado) << "saldo " << c.saldo;
    }
}

} // namespace
