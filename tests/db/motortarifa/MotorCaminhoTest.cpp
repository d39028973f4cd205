// Which path prices the leg, and the earlier method's differences: its outside path asks the service
// and keeps the leg fare with nothing to record or pay, its failure is the silent abort, and its
// discounted-fare step leaves DescontoPercentagem alone.
#include "tests/db/motortarifa/MotorTarifaTeste.h"

#include "modules/precificacao/uSMPrecificacaoVedidIrir.h"
#include "platform/rtl/Exceptions.h"
#include "tests/fakes/FakePrecificacao.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace motortest;
using korvane::test::ExecRaw;
using rtl::Currency;

namespace {

Currency C(double v) { return Currency(v); }

class MotorCaminho : public MotorTeste {
protected:
    static void SetUpTestSuite()
    {
        MotorTeste::SetUpTestSuite();
        TSMPrecificacaoVedidIrir::DefinirTempos(2000, 1000);
    }
    static void TearDownTestSuite()
    {
        TSMPrecificacaoVedidIrir::DefinirTempos(60000, 60000);
        ExecRaw("DELETE FROM Precificacao.Precificacao");
        MotorTeste::TearDownTestSuite();
    }
    void SetUp() override
    {
        MotorTeste::SetUp();
        ExecRaw("DELETE FROM Precificacao.Precificacao; DELETE FROM Parametro WHERE Nome = 'PrecificacaoVedidIrirURL';"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('PrecificacaoVedidIrirURL', " +
                korvane::test::QuotedRaw(fake.UrlBase()) + ")");
    }
    // A rule of the outside service for schedule 10.
    static void RegraVedidIrir()
    {
        ExecRaw("INSERT INTO Precificacao.Precificacao (Id, Descricao, Tipo, Forma, Horario_Id) VALUES"
                " (90, 'Fora', 'VedidIrir', 'Acréscimo', 10)");
    }

    bool PrecificarAnterior(const std::shared_ptr<TTarifaV2>& t)
    {
        auto r = t;
        return modulo.BuscarTarifaDesconto(r);
    }

    fakes::FakePrecificacao fake;
};

// The earlier request with the leg of the current one.
std::shared_ptr<TTarifaV2> TrechoAnterior()
{
    auto atual = Trecho();
    auto t = std::make_shared<TTarifaV2>();
    t->SetLinha_Id(atual->Linha_Id());
    t->SetLinha_Codigo(atual->Linha_Codigo());
    t->SetHorario_Id(atual->Horario_Id());
    t->SetViagem_Id(atual->Viagem_Id());
    t->SetAgencia_Id(atual->Agencia_Id());
    t->SetOrigem_Codigo(atual->Origem_Codigo());
    t->SetDestino_Codigo(atual->Destino_Codigo());
    t->SetEmbarque_Codigo(atual->Embarque_Codigo());
    t->SetDesembarque_Codigo(atual->Desembarque_Codigo());
    t->SetCategoria_Codigo(atual->Categoria_Codigo());
    t->SetDataOperacao(atual->DataOperacao());
    t->SetDataVenda(atual->DataVenda());
    t->SetDataViagem(atual->DataViagem());
    t->SetDataSaida(atual->DataSaida());
    t->SetHoraSaida(atual->HoraSaida());
    t->SetHorario_Sentido(atual->Horario_Sentido());
    t->SetBuscarLinhaEstadual(true);
    t->SeteCalcularBeneficios(true);
    t->SetSessao(atual->Sessao());
    return t;
}

// With a rule of the outside service that answers nothing usable, the current method on the outside
// path leaves Tarifa at 0 (the callers then price again without the service); the switch and the
// connection discount send the leg to the discount rules.
TEST_F(MotorCaminho, TheOutsidePathOnlyWhenAllowedAndWithoutAConnectionDiscount)
{
    RegraVedidIrir();
    fake.ResponderCorpo("indisponível", 503);
    struct Caso {
        const char* nome;
        bool permitido, descontoConexao;
        double tarifa, pagar;
    } casos[] = {
        {"allowed: the outside path, no usable price", true, false, 0, 0},
        {"not allowed: the discount rules", false, false, 100, 105},
        {"a connection discount: the discount rules", true, true, 100, 105},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto t = Trecho();
        t->SeteDescontoConexao(caso.descontoConexao);
        ASSERT_TRUE(Precificar(t, caso.permitido));
        EXPECT_EQ(t->Tarifa(), C(caso.tarifa));
        EXPECT_EQ(t->TarifaPagar(), C(caso.pagar));
        EXPECT_EQ(t->ListaTarifaCategoria().empty(), caso.tarifa == 0);
        EXPECT_EQ(Chamadas().size(), caso.tarifa == 0 ? 0u : 1u); // the rule search runs on the discount path only
        ExecRaw("DELETE FROM MotorEco.Chamada");
    }
    EXPECT_EQ(fake.Pedidos().size(), 1u);
}

// The callers' re-price: the second call without the service prices the leg as a request priced
// without it from the start, but for the lists the discount path appends to.
TEST_F(MotorCaminho, ServiceDownThenTheRepriceWithoutIt)
{
    RegraVedidIrir();
    fake.ResponderCorpo("", 500);
    DescontosPoltrona({{3, 10}});
    Responder({31, "Líquida", 15});
    auto t = Trecho();
    ASSERT_TRUE(Precificar(t, true));
    ASSERT_EQ(t->Tarifa(), Currency());
    t->SetePrecificacaoVedidIrir(false);
    t->SetePrecificacao(false);
    ASSERT_TRUE(Precificar(t, false));

    auto direto = Trecho();
    ASSERT_TRUE(Precificar(direto, false));
    EXPECT_EQ(t->Tarifa(), direto->Tarifa());
    EXPECT_EQ(t->TarifaPagar(), direto->TarifaPagar());
    EXPECT_EQ(t->TarifaPromocional(), direto->TarifaPromocional());
    EXPECT_EQ(t->DescontoValor(), direto->DescontoValor());
    EXPECT_EQ(t->TarifaMenorPreco(), direto->TarifaMenorPreco());
    EXPECT_EQ(t->MenorPoltrona(), direto->MenorPoltrona());
    EXPECT_EQ(t->TarifaCalculada()->TarifaGravar(), direto->TarifaCalculada()->TarifaGravar());
    EXPECT_EQ(t->TarifaCalculada()->TarifaReal(), direto->TarifaCalculada()->TarifaReal());
    EXPECT_EQ(t->ListaTarifaPoltrona(), direto->ListaTarifaPoltrona());
    EXPECT_EQ(t->AdicionalLista()->Count(), 1); // one item per additional fare, however often priced
}

TEST_F(MotorCaminho, TheEarlierOutsidePathKeepsTheLegFareWithNothingToRecordOrPay)
{
    RegraVedidIrir();
    fake.ResponderPrecos({{"Convencional", "77,00"}});
    auto t = TrechoAnterior();
    t->SetListaPrecoApBom("01=9,00");
    t->SetTarifaPagar(C(1));
    ASSERT_TRUE(PrecificarAnterior(t));
    EXPECT_EQ(fake.Pedidos().size(), 1u);
    EXPECT_TRUE(t->ePrecificacao());
    EXPECT_EQ(t->Tarifa(), C(100));
    EXPECT_EQ(t->TaxaEmbarque(), C(5));
    EXPECT_EQ(t->TarifaCalculada()->TarifaGravar(), Currency());
    EXPECT_EQ(t->TarifaCalculada()->TarifaReal(), Currency());
    EXPECT_EQ(t->TarifaCalculada()->PrecoCategoriaConvencional(), Currency()); // the answer is not used
    EXPECT_EQ(t->TarifaPagar(), Currency());
    EXPECT_EQ(t->TarifaPrecificada(), Currency());
    EXPECT_EQ(t->ListaPrecoApBom(), "");
    EXPECT_EQ(t->AdicionalLista()->Count(), 1);
    EXPECT_TRUE(Chamadas().empty());
}

TEST_F(MotorCaminho, TheEarlierOutsidePathAbortsWhenTheServiceFails)
{
    RegraVedidIrir();
    fake.ResponderCorpo("", 500);
    auto t = TrechoAnterior();
    EXPECT_EQ(korvane::test::ErrorMessage<rtl::EAbort>([&] { PrecificarAnterior(t); }), "Operation aborted");
    EXPECT_EQ(t->Tarifa(), C(100)); // the leg fare, read before the abort, reaches the caller's request
}

// The earlier discount path: the same amounts, but the discounted-fare step leaves DescontoPercentagem
// as the caller set it; and no Funcionario_Id reaches the rule checks (the rule search still gets it).
TEST_F(MotorCaminho, TheEarlierDiscountPathLeavesTheDiscountPercentageAlone)
{
    Responder({41, "Líquida", 15});
    auto atual = Trecho();
    atual->SetDescontoPercentagem(C(33));
    ASSERT_TRUE(Precificar(atual));
    auto anterior = TrechoAnterior();
    anterior->SetDescontoPercentagem(C(33));
    ASSERT_TRUE(PrecificarAnterior(anterior));
    EXPECT_EQ(atual->DescontoPercentagem(), C(15));
    EXPECT_EQ(anterior->DescontoPercentagem(), C(33));
    EXPECT_EQ(anterior->TarifaPagar(), atual->TarifaPagar());
    EXPECT_EQ(anterior->TarifaPagar(), C(90));
    EXPECT_EQ(anterior->TarifaPromocional(), C(85));
    EXPECT_EQ(anterior->DescontoValor(), C(15));
    EXPECT_EQ(anterior->Efetivo()->Id(), 41);
    EXPECT_EQ(anterior->ListaTarifaCategoria(), "01=90,00");
    const auto chamadas = Chamadas();
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_EQ(chamadas[0], chamadas[1]);
}

// The regular branch after a progressive discounted fare of 85.00 on 100.00: the earlier method records
// the full fare as the promotional one and leaves the net rule's percentage as the caller sent it.
TEST_F(MotorCaminho, TheEarlierRegularBranchAfterAProgressiveFare)
{
    Responder({51, "Líquida", 15, 1});
    auto atual = Trecho();
    atual->TarifaCalculada()->SetDescontoPercentual(C(7));
    ASSERT_TRUE(Precificar(atual));
    auto anterior = TrechoAnterior();
    anterior->TarifaCalculada()->SetDescontoPercentual(C(7));
    ASSERT_TRUE(PrecificarAnterior(anterior));
    for (const TTarifaCalculadaV1* c : {atual->TarifaCalculada().get(), anterior->TarifaCalculada().get()}) {
        EXPECT_EQ(c->TarifaGravar(), C(85));
        EXPECT_EQ(c->TarifaReal(), C(100));
    }
    EXPECT_EQ(atual->TarifaCalculada()->TarifaPromocional(), C(85));
    EXPECT_EQ(anterior->TarifaCalculada()->TarifaPromocional(), C(100));
    EXPECT_EQ(atual->TarifaCalculada()->DescontoPercentual(), C(15));
    EXPECT_EQ(anterior->TarifaCalculada()->DescontoPercentual(), C(7));
}

TEST_F(MotorCaminho, ARequestWithoutItsObjectsGetsThem)
{
    auto t = Trecho();
    t->SetTarifaCalculada(nullptr);
    t->SetEfetivo(nullptr);
    t->SetAdicionalLista(nullptr);
    t->SetDescontoProgressivo(nullptr);
    ASSERT_TRUE(Precificar(t));
    ASSERT_TRUE(t->TarifaCalculada() && t->Efetivo() && t->AdicionalLista() && t->DescontoProgressivo());
    EXPECT_EQ(t->TarifaPagar(), C(105));
    std::shared_ptr<TTarifaV1> nenhum;
    EXPECT_EQ(korvane::test::ErrorMessage([&] { modulo.BuscarTarifaDescontoV1(nenhum, true); }),
              "Parâmetro não informado: TarifaV1");
}

} // namespace
