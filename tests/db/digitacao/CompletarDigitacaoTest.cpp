// CompletarDigitacao_v3 against the database, on the small world of MundoDigitacao.h: the line
// resource, the direction, the operating company and RMD type, the outward ticket of the same sale,
// the fare with taxes to the cent, TemExcesso, the blocked line and the fare refusal.
#include "common/uCLVendaPassagemAberta.h"
#include "host/uConfigLocal.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/digitacao/MundoDigitacao.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LogDepuracao.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using korvane::test::ErrorMessage;
using korvane::test::ExecRaw;
using rtl::Currency;

namespace {

class CompletarDigitacao : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        korvane::test::ServicoDeTeste();
        ExecRaw(digitacao::kLimpar);
        ExecRaw(digitacao::kMundo);
    }
    static void TearDownTestSuite() { ExecRaw(digitacao::kLimpar); }
    korvane::test::SessaoDeTeste sessao_;
    TSMVendas vendas_;
};

// A ticket as the point of sale types it: the stops as boarding and alighting too, the direction as
// typed (the resource check reads it; the server then recomputes it), amounts that it overwrites.
std::shared_ptr<TVendaPassagemAberta_v3> Digitada(const char* linha, const char* origem, const char* destino,
                                                  int venda, const char* sentido = "Volta")
{
    auto pa = std::make_shared<TVendaPassagemAberta_v3>();
    pa->SetLinha_Codigo(linha);
    pa->SetSentido(sentido);
    pa->SetOrigem_Codigo(origem);
    pa->SetDestino_Codigo(destino);
    pa->SetEmbarque_Codigo(origem);
    pa->SetDesembarque_Codigo(destino);
    pa->SetCategoria_Codigo("95");
    pa->SetAgencia_Codigo("9551");
    pa->SetFuncionario_CodigoSAT("SAT955");
    pa->SetDataHoraViagem(rtl::TDateTime(rtl::EncodeDate(2027, 4, 10).Value + 0.25));
    pa->SetDataVenda(rtl::TDateTime(rtl::EncodeDate(2027, 4, 1).Value + 0.5));
    pa->SetDataSaida(rtl::EncodeDate(2027, 4, 10));
    pa->SetHoraSaida(rtl::EncodeTime(6, 0, 0, 0));
    pa->SetVenda_Id(venda);
    pa->SetUsuario_Id(9550002);
    pa->SetBilhete_Numero(955);
    pa->SetDescontoAutorizado(0.50);
    pa->SetDescontoLimite(0.25);
    pa->SetTarifaTela(1);
    pa->SetICMS(1);
    pa->SetValorTotalPago(Currency(5));
    return pa;
}

TEST_F(CompletarDigitacao, CompletesStopsDirectionRoundTripFareAndTaxes)
{
    const struct {
        const char* nome;
        const char *origem, *destino, *digitado; // as typed
        int venda;
        const char *origemFinal, *destinoFinal, *embarque, *desembarque, *sentido;
        int ida; // the outward ticket found, 0 for none
        double tarifa, recurso, icms, outros, taxa, pedagio, liquida, total;
    } casos[] = {
        // 10.25 x 10 % = 1.025 and x 7.5 % = 0.76875: half a cent goes up (a binary product would give 1.02).
        {"no resource, outward ticket Beta -> Alfa in the sale", "9551", "9552", "Volta", 9550001, "9551", "9552",
         "9551", "9552", "Ida", 9550014, 10.25, 0, 1.03, 0.77, 2.50, 3.00, 9.50, 16.20},
        // Of the three Alfa -> Beta tickets only 9550011 counts: 9550012 is of type "02", 9550013 is linked.
        {"the way back: a type 02 and a linked ticket never count", "9552", "9551", "Ida", 9550001, "9552",
         "9551", "9552", "9551", "Volta", 9550011, 10.25, 0, 1.03, 0.77, 0, 3.00, 9.50, 13.70},
        {"the resource Beta x Delta gives the journey's ends", "9553", "9554", "Ida", 9550001, "9552", "9554",
         "9553", "9554", "Ida", 0, 40.00, 4.00, 4.00, 3.00, 0, 0, 35.25, 36.45},
        {"the resource on the way back: its ends reversed", "9554", "9553", "Volta", 9550001, "9554", "9552",
         "9554", "9553", "Volta", 0, 40.00, 4.00, 4.00, 3.00, 0, 0, 35.25, 36.45},
        {"no sale: no round trip", "9552", "9551", "Volta", 0, "9552", "9551", "9552", "9551", "Volta", 0, 10.25,
         0, 1.03, 0.77, 0, 3.00, 9.50, 13.70},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto pa = Digitada("9550L", c.origem, c.destino, c.venda, c.digitado);
        vendas_.CompletarDigitacao_v3(pa);
        const TVendaPassagemAberta_v3& r = *pa;
        EXPECT_EQ(r.Origem_Codigo(), c.origemFinal);
        EXPECT_EQ(r.Destino_Codigo(), c.destinoFinal);
        EXPECT_EQ(r.Embarque_Codigo(), c.embarque);
        EXPECT_EQ(r.Desembarque_Codigo(), c.desembarque);
        EXPECT_EQ(r.Sentido(), c.sentido);
        EXPECT_EQ(r.EmpresaViajou_Codigo(), "955");
        EXPECT_EQ(r.EmpresaViajou_NomeUsual(), "Expresso Digitação");
        EXPECT_EQ(r.NumeroRmd(), "0955");
        EXPECT_EQ(r.TipoRmd_Descricao(), "Motorista Digitação");
        EXPECT_EQ(r.VendaCasada(), c.ida != 0);
        EXPECT_EQ(r.Passagem_Id_Ida_VendaCasada(), c.ida);
        EXPECT_DOUBLE_EQ(r.TarifaTela(), c.tarifa);
        EXPECT_DOUBLE_EQ(r.DescontoRecurso(), c.recurso);
        EXPECT_DOUBLE_EQ(r.DescontoEfetivo(), 0);
        EXPECT_DOUBLE_EQ(r.ICMS(), c.icms);
        EXPECT_DOUBLE_EQ(r.Outros(), c.outros);
        EXPECT_DOUBLE_EQ(r.TaxaEmbarque(), c.taxa);
        EXPECT_DOUBLE_EQ(r.Seguro(), 1.20);
        EXPECT_DOUBLE_EQ(r.Pedagio(), c.pedagio);
        EXPECT_DOUBLE_EQ(r.Balsa(), 0);
        EXPECT_DOUBLE_EQ(r.TarifaLiquida(), c.liquida);
        EXPECT_DOUBLE_EQ(r.Total(), c.total);
        EXPECT_EQ(r.TarifaReal(), Currency(c.tarifa));
        EXPECT_EQ(r.ValorTotalPago(), Currency());
    }
}

// A ticket with excess baggage keeps every amount it was sent; the rest is completed as usual.
TEST_F(CompletarDigitacao, TemExcessoKeepsTheAmounts)
{
    auto pa = Digitada("9550L", "9553", "9554", 9550001, "Ida");
    pa->SetTemExcesso(true);
    pa->SetTarifaTela(99.99);
    pa->SetDescontoRecurso(1.11);
    pa->SetICMS(2.22);
    pa->SetOutros(3.33);
    pa->SetTaxaEmbarque(4.44);
    pa->SetTarifaLiquida(88.88);
    pa->SetTotal(123.45);
    pa->SetTarifaReal(Currency(77.77));
    pa->SetTarifaTipo("Excesso");
    vendas_.CompletarDigitacao_v3(pa);
    EXPECT_EQ(pa->Origem_Codigo(), "9552");
    EXPECT_EQ(pa->Embarque_Codigo(), "9553");
    EXPECT_EQ(pa->Sentido(), "Ida");
    EXPECT_EQ(pa->EmpresaViajou_Codigo(), "955");
    EXPECT_EQ(pa->NumeroRmd(), "0955");
    EXPECT_DOUBLE_EQ(pa->TarifaTela(), 99.99);
    EXPECT_DOUBLE_EQ(pa->DescontoRecurso(), 1.11);
    EXPECT_DOUBLE_EQ(pa->ICMS(), 2.22);
    EXPECT_DOUBLE_EQ(pa->Outros(), 3.33);
    EXPECT_DOUBLE_EQ(pa->TaxaEmbarque(), 4.44);
    EXPECT_DOUBLE_EQ(pa->TarifaLiquida(), 88.88);
    EXPECT_DOUBLE_EQ(pa->Total(), 123.45);
    EXPECT_EQ(pa->TarifaReal(), Currency(77.77));
    EXPECT_EQ(pa->TarifaTipo(), "Excesso");
    EXPECT_EQ(pa->ValorTotalPago(), Currency(5));
}

// The blocked line is refused after the company and RMD type and before the round trip and the fare
// (the line has no fare at all: a fare search first would answer the fare refusal instead).
TEST_F(CompletarDigitacao, RefusalsLeaveTheStepsDoneSoFar)
{
    auto bloqueada = Digitada("9551L", "9552", "9551", 9550001);
    EXPECT_EQ(ErrorMessage([&] { vendas_.CompletarDigitacao_v3(bloqueada); }),
              "\r\rLinha \"9551L\" bloqueada para vendas no ZGV.\rUtilize o Viarota para realizar vendas nessa linha.");
    EXPECT_EQ(bloqueada->Sentido(), "Volta");
    EXPECT_EQ(bloqueada->EmpresaViajou_Codigo(), "955");
    EXPECT_EQ(bloqueada->NumeroRmd(), "0955");
    EXPECT_FALSE(bloqueada->VendaCasada());
    EXPECT_DOUBLE_EQ(bloqueada->TarifaTela(), 1);

    auto semTarifa = Digitada("9550L", "9551", "9553", 0);
    semTarifa->SetSentido("Ida");
    EXPECT_EQ(ErrorMessage([&] { vendas_.CompletarDigitacao_v3(semTarifa); }),
              "Tarifa não disponível para origem x destino.");
    EXPECT_EQ(semTarifa->EmpresaViajou_Codigo(), "955");
    EXPECT_DOUBLE_EQ(semTarifa->TarifaTela(), 1);
    EXPECT_DOUBLE_EQ(semTarifa->ICMS(), 1);

    // A stop off the line is the direction search's own refusal.
    auto foraDaLinha = Digitada("9551L", "9551", "9554", 0);
    EXPECT_EQ(ErrorMessage([&] { vendas_.CompletarDigitacao_v3(foraDaLinha); }),
              "Seccionamento não disponível na linha: 9554");
}

// A user allowed to mark a partial senior out of time gets the debug-log line; another does not.
TEST_F(CompletarDigitacao, PermissionLogLine)
{
    const std::string pasta = korvane::test::HomeDeTeste() + "LogServidor";
    ConfigLocal().SetSModoDebug(true);
    const struct {
        int usuario;
        bool linha;
    } casos[] = {{9550002, true}, {9550003, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        std::filesystem::remove_all(pasta);
        auto pa = Digitada("9550L", "9551", "9552", 0);
        pa->SetUsuario_Id(c.usuario);
        vendas_.CompletarDigitacao_v3(pa);
        const std::string log = korvane::test::LogDepuracao();
        const std::string texto =
            "Usuário " + std::to_string(c.usuario) + " com permissão para marcar idoso parcial - Bilhete 955";
        EXPECT_EQ(log.find(texto) != std::string::npos, c.linha) << log;
    }
    ConfigLocal().SetSModoDebug(false);
    std::filesystem::remove_all(pasta);
}

// The completed object travels in the platform's object form under its unit's type name and comes
// back field for field.
TEST_F(CompletarDigitacao, ObjectFormRoundTrip)
{
    auto pa = Digitada("9550L", "9551", "9552", 9550001);
    vendas_.CompletarDigitacao_v3(pa);
    const boost::json::value v = json::Marshal(pa);
    EXPECT_EQ(v.at("type").as_string(), "uCLVendaPassagemAberta.TVendaPassagemAberta_v3");
    const auto& campos = v.at("fields").as_object();
    EXPECT_EQ(campos.at("FPassagem_Id_Ida_VendaCasada").to_number<int>(), 9550014);
    EXPECT_DOUBLE_EQ(campos.at("FICMS").to_number<double>(), 1.03);
    EXPECT_EQ(campos.at("FEmpresaViajou_NomeUsual").as_string(), "Expresso Digitação");
    const auto lido = json::Unmarshal<TVendaPassagemAberta_v3>(v);
    ASSERT_TRUE(lido);
    EXPECT_EQ(json::Marshal(lido), v);
}

} // namespace
