// The pricing of a pre-paid voucher's tele-sale reservation, on the fare engine's small network
// (trip 100 of 2027-03-10 08:00, 0002 x 0005, fare 100.00, boarding fee 5.00) with the outside pricing
// service faked: the priced fare and values written back into the detail and the record, half the
// fare for a partial senior, a leg without a fare, and the service failing or silent.
#include "common/uClassDetalhePassagem.h"
#include "modules/precificacao/uSMPrecificacaoVedidIrir.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/NivelTransacao.h"
#include "tests/db/dinamica/DinamicaDados.h"
#include "tests/db/motortarifa/MotorTarifaTeste.h"
#include "tests/fakes/FakePrecificacao.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;

namespace {

// An amount as the DECIMAL(18,4) column reads it (positive amounts).
std::string Quatro(rtl::Currency c)
{
    const std::string f = std::to_string(c.Raw() % 10000);
    return std::to_string(c.Raw() / 10000) + "." + std::string(4 - f.size(), '0') + f;
}

class ReservaAlp : public motortest::MotorTeste {
protected:
    static void SetUpTestSuite()
    {
        MotorTeste::SetUpTestSuite();
        ExecRaw(dinamicatest::kRedeVenda);
        TSMPrecificacaoVedidIrir::DefinirTempos(2000, 1000);
    }
    static void TearDownTestSuite()
    {
        TSMPrecificacaoVedidIrir::DefinirTempos(60000, 60000);
        MotorTeste::TearDownTestSuite();
    }
    void SetUp() override
    {
        MotorTeste::SetUp();
        ExecRaw("DELETE FROM Precificacao.Precificacao; DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSGPA50Complemento;"
                " DELETE FROM MyOrb.Desconto; DELETE FROM MyOrb.DescontoItem;"
                // sale by travel date: the fares in force on the travel day price the reservation
                " DELETE FROM RegrasPorData; DELETE FROM RegrasPorDataVigencia;"
                " INSERT INTO RegrasPorData (Id, Tipo) VALUES (78500, 2);"
                " INSERT INTO RegrasPorDataVigencia (RegrasPorData_Id, Vigencia_Id) VALUES (78500, 1);"
                " DELETE FROM Parametro WHERE Nome = 'PrecificacaoVedidIrirURL';"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('PrecificacaoVedidIrirURL', " +
                korvane::test::QuotedRaw(fake.UrlBase()) + ")");
    }
    // A rule of the outside service for schedule 10: the engine asks the service for the seat.
    static void RegraVedidIrir()
    {
        ExecRaw("INSERT INTO Precificacao.Precificacao (Id, Descricao, Tipo, Forma, Horario_Id) VALUES"
                " (78001, 'Fora', 'VedidIrir', 'Acréscimo', 10)");
    }

    static TDetalhePassagem Detalhe()
    {
        TDetalhePassagem d;
        d.Codigo = d.Empresa = "00001";
        d.Modelo = "RESERVA";
        d.Serie = "    9";
        d.Bilhete = "0000000051";
        d.CodAgExt = d.Agencia = "0002";
        d.Operador = "S0001";
        d.CodLin = "1001";
        d.Saida = d.Viagem = rtl::EncodeDate(2027, 3, 10);
        d.HorInic = d.HorPart = rtl::EncodeTime(8, 0, 0, 0);
        d.Sentido = "1";
        d.CodOrig = d.CodEmb = "0002";
        d.CodDes = d.Desemb = "0005";
        d.Categ = "01";
        d.Poltrona = "03";
        d.NomePass = "ALP TELEVENDA";
        d.Venda = rtl::TDateTime(rtl::EncodeDate(2027, 3, 1) + rtl::EncodeTime(9, 15, 0, 0));
        d.Tarifa = rtl::Currency(1); // the client's fare, replaced by the priced one
        d.AlpTelevenda = true;
        return d;
    }

    // Writes the reservation in a transaction of its own; the error's text, "(sem erro)" for none.
    std::string Gravar(TDetalhePassagem& d)
    {
        return Mensagem([&] {
            db::NivelTransacao t(KorvaneServidor->ConexaoMysqlGravacao());
            vendas.GravarReserva(d, nullptr);
            t.Confirmar();
        });
    }
    static std::string TarifaGravada()
    {
        return ScalarRaw("SELECT CONCAT_WS('|', Tarifa, TaxaEmb, Seguro, Pedagio, Balsa) FROM MyOrb.MSGPA50");
    }

    fakes::FakePrecificacao fake;
    TSMVendas vendas;
};

} // namespace

TEST_F(ReservaAlp, TheFareTableFareWithoutAServiceRuleAndHalfOfItForAPartialSenior)
{
    TDetalhePassagem d = Detalhe();
    ASSERT_EQ(Gravar(d), "(sem erro)");
    EXPECT_EQ(d.Tarifa, rtl::Currency(100));
    EXPECT_EQ(d.TaxaEmbarque, rtl::Currency(5));
    EXPECT_EQ(TarifaGravada(), "100.0000|5.0000|0.0000|0.0000|0.0000");
    EXPECT_TRUE(fake.Pedidos().empty());

    ExecRaw("DELETE FROM MyOrb.MSGPA50");
    TDetalhePassagem idoso = Detalhe();
    idoso.MarcacaoIdosoParcial = true;
    ASSERT_EQ(Gravar(idoso), "(sem erro)");
    // A partial senior is priced on the leg's reference fare (110.00); the record holds half of it.
    EXPECT_EQ(idoso.Tarifa, rtl::Currency(110));
    EXPECT_EQ(ScalarRaw("SELECT Tarifa FROM MyOrb.MSGPA50"), "55.0000");
}

TEST_F(ReservaAlp, TheOutsideServicesPriceAndHalfOfItForAPartialSenior)
{
    RegraVedidIrir();
    fake.ResponderPrecos({{"Convencional", "77,31"}});
    TDetalhePassagem d = Detalhe();
    ASSERT_EQ(Gravar(d), "(sem erro)");
    EXPECT_EQ(fake.Pedidos().size(), 1u);
    const rtl::Currency precificada = d.Tarifa;
    EXPECT_GT(precificada, rtl::Currency());
    EXPECT_EQ(ScalarRaw("SELECT Tarifa FROM MyOrb.MSGPA50"), Quatro(precificada));

    ExecRaw("DELETE FROM MyOrb.MSGPA50");
    TDetalhePassagem idoso = Detalhe();
    idoso.MarcacaoIdosoParcial = true;
    ASSERT_EQ(Gravar(idoso), "(sem erro)");
    // The record holds half of the priced fare; the detail keeps the priced fare itself.
    EXPECT_EQ(ScalarRaw("SELECT Tarifa * 2 = " + Quatro(idoso.Tarifa) + " FROM MyOrb.MSGPA50"),
              "1");
}

TEST_F(ReservaAlp, ALegWithoutAFareIsRefusedAndNothingIsWritten)
{
    TDetalhePassagem d = Detalhe();
    d.CodOrig = d.CodEmb = "0003";
    EXPECT_EQ(Gravar(d), "Erro ao buscar tarifa precificação: Tarifa não disponível para origem x destino.");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50"), "0");
}

TEST_F(ReservaAlp, AServiceThatFailsOrIsSilent)
{
    RegraVedidIrir();
    struct Caso {
        const char* nome;
        std::function<void()> servico;
    } casos[] = {
        {"an error status", [&] { fake.ResponderCorpo("indisponível", 503); }},
        {"silence past the time-out", [&] { fake.Silenciar(3000); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw("DELETE FROM MyOrb.MSGPA50");
        c.servico();
        TDetalhePassagem d = Detalhe();
        const std::string erro = Gravar(d);
        // Priced again without the service: the fare table's fare, not 0.
        EXPECT_EQ(erro, "(sem erro)");
        EXPECT_EQ(TarifaGravada(), "100.0000|5.0000|0.0000|0.0000|0.0000");
    }
}
