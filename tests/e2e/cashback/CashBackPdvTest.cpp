// The cash-back module served by korvane-servidor on the demo wallet (db/seed/*/170_CashBack.sql): the
// balances and the history as a point of sale asks for them over TCP and a web client over REST, a
// rule look-up and a credit with their objects.
#include "common/uTipo/Desconto.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Transfer.h"
#include "platform/rpc/Convert.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>


using e2e::Bytes;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

// What the demo wallet relies on beside its own seed: agency 0005 and line 5001.
const std::string kDados =
    "DELETE FROM CarteiraDigital; DELETE FROM CarteiraDigitalItem; DELETE FROM CarteiraDigitalItemCashback;"
    " DELETE FROM CarteiraDigitalItemVendaPagamento; DELETE FROM VendaPagamento; DELETE FROM VendaPagamentoReembolso;"
    " DELETE FROM Cashback; DELETE FROM Pessoa WHERE Id = 53001; DELETE FROM PessoaFisica WHERE Pessoa_Id = 53001;"
    " DELETE FROM Venda WHERE Id = 53001; DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 53000 AND 53999;"
    " DELETE FROM Linha WHERE Id = 50 OR Codigo = '5001'; DELETE FROM TipoVeiculo WHERE Id = 53001 OR CategoriaSAT = '97';"
    + korvane::test::Cenario()
          .Agencia(5, "0005", "Rodoviária de Belo Horizonte")
          .Linha(50, "5001", 1).Com("Descricao", "Belo Horizonte x Curitiba")
          .Sql() +
    " INSERT INTO TipoVeiculo (Id, Descricao_Reduzida, CategoriaSAT) VALUES (53001, 'EXEC', '97')";

// The server on the test tables, kDados and the demo wallet's seed.
class CashBackPdv : public e2e::EventoNoServidor<kDados> {
protected:
    static void SetUpTestSuite()
    {
        // Has to precede the seeds, because kDados deletes wallet, customer and rule rows that the
        // demo wallet needs.
        e2e::EventoNoServidor<kDados>::SetUpTestSuite();
        korvane::test::ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/MyOrb/170_CashBack.sql")), "MyOrb");
        korvane::test::ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/170_CashBack.sql")));
    }
};

// Today plus some days, as the wire writes a date-time.
std::string Dia(int dias)
{
    // 1899-12-30 is day zero of a TDateTime, so the difference in days is already the date's
    // value: 1900-01-01 would be 2. It is a whole number, hence midnight, and follows the
    // database's clock.
    const double hoje = std::stod(korvane::test::ScalarRaw("SELECT DATEDIFF(CURRENT_DATE, '1899-12-30')"));
    return rpc::FormatJsonDateTime(rtl::TDateTime(hoje + dias));
}

// Converts any JSON number, so 9 and 9.0 compare alike; a value that is not a number throws and
// fails the test.
double Numero(const bj::value& v) { return v.to_number<double>(); }

} // namespace

TEST_F(CashBackPdv, PointOfSaleReadsTheBalancesAndTheHistoryOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // Out values in declaration order: used, expired, blocked, available.
    bj::value saldo = pdv.Execute("TSMCashBack.ConsultarSaldoCashback", {53001, Dia(-60), Dia(0)});
    ASSERT_TRUE(saldo.as_object().contains("result")) << bj::serialize(saldo);
    const bj::array& s = saldo.at("result").as_array();
    // ASSERT, since the lines below index all four values.
    ASSERT_EQ(s.size(), 4u);
    // Each amount comes from one ticket of the history below: 9 used is 53002, 9 expired is 53001,
    // 8 blocked is 53004 and 10 available is 53003.
    EXPECT_EQ(Numero(s[0]), 9);
    EXPECT_EQ(Numero(s[1]), 9);
    EXPECT_EQ(Numero(s[2]), 8);
    EXPECT_EQ(Numero(s[3]), 10);

    // The history of the last 60 days: the previous balances, then the packet.
    bj::value historico = pdv.Execute("TSMCashBack.ConsultarHistoricoCashback", {53001, Dia(-60), Dia(0)});
    ASSERT_TRUE(historico.as_object().contains("result")) << bj::serialize(historico);
    const bj::array& h = historico.at("result").as_array();
    ASSERT_EQ(h.size(), 3u);
    // Both previous balances are zero because all four items fall inside the 60 days.
    EXPECT_EQ(Numero(h[0]), 0);
    EXPECT_EQ(Numero(h[1]), 0);
    data::TClientDataSet cds;
    cds.SetData(Bytes(h[2]));
    struct Campo {
        const char* nome;
        data::TFieldType tipo;
    };
    const Campo campos[] = {
        {"Passagem_Id", data::ftInteger},       {"TipoMovimento", data::ftString},    {"Valor", data::ftBCD},
        {"Saldo", data::ftBCD},              {"ValorVencido", data::ftBCD},     {"DataValidade", data::ftDate},
        {"DataHoraRegistro", data::ftDateTime}, {"Observacao", data::ftString},       {"Utilizado", data::ftString},
        {"Disponivel", data::ftString},         {"Vencido", data::ftString},          {"Venda_Id_Entrada", data::ftInteger},
        {"Venda_Id_Saida", data::ftInteger},    {"Descricao_Cashback", data::ftString}, {"Seccionamento_Origem", data::ftString},
    };
    // Must equal the length of campos, as the loop indexes the list and the packet with the same
    // bound.
    ASSERT_EQ(cds.FieldCount(), 15);
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(campos[i].nome);
        EXPECT_EQ(cds.Fields(i).FieldName(), campos[i].nome);
        EXPECT_EQ(cds.Fields(i).DataType(), campos[i].tipo);
    }
    // One line per item, oldest first; every field but the registration time, which moves with the clock.
    const std::vector<std::vector<std::string>> linhas = {
        {"53001", "Débito", "9", "-9", "9", Dia(-8).substr(0, 10), "Cashback da passagem 0000053001", "Não", "Sim", "Sim",
         "53001", "0"},
        {"53002", "Débito", "9", "-9", "0", Dia(40).substr(0, 10), "Cashback da passagem 0000053002", "Sim", "Sim", "Não",
         "53002", "53001"},
        {"53003", "Crédito", "10", "10", "0", Dia(60).substr(0, 10), "Cashback da passagem 0000053003", "Não", "Sim", "Não",
         "53003", "0"},
        {"53004", "Crédito", "8", "8", "0", Dia(90).substr(0, 10), "Cashback da passagem 0000053004", "Não", "Não", "Não",
         "53004", "0"},
    };
    // Names the columns of linhas by position: value i of a row is compared with field nomes[i],
    // so both lists have to change together.
    const char* const nomes[] = {"Passagem_Id", "TipoMovimento", "Valor", "Saldo", "ValorVencido", "DataValidade",
                                 "Observacao", "Utilizado", "Disponivel", "Vencido", "Venda_Id_Entrada", "Venda_Id_Saida"};
    ASSERT_EQ(cds.RecordCount(), 4);
    cds.First();
    // Used and expired items both appear as "Débito" with a negative Saldo; what separates them is
    // ValorVencido, 9 for the expired 53001 and 0 for the used 53002, and the Utilizado and
    // Vencido flags.
    for (const auto& linha : linhas) {
        for (std::size_t i = 0; i < linha.size(); ++i) {
            SCOPED_TRACE(nomes[i]);
            // Text is enough for most fields. DataValidade is written again through the formatter
            // Dia uses and cut to ten characters, so that both sides hold the date without a time.
            std::string valor = cds.FieldByName(nomes[i]).AsString();
            if (std::string(nomes[i]) == "DataValidade")
                valor = rpc::FormatJsonDateTime(cds.FieldByName(nomes[i]).AsDateTime()).substr(0, 10);
            EXPECT_EQ(valor, linha[i]);
        }
        // These fields are the same for the whole wallet, so they are checked here and not
        // repeated in each row of linhas.
        EXPECT_EQ(cds.FieldByName("Descricao_Cashback").AsString(), "53001 - Cashback 5% agências");
        EXPECT_EQ(cds.FieldByName("Seccionamento_Origem").AsString(), "0005 - Rodoviária de Belo Horizonte");
        EXPECT_FALSE(cds.FieldByName("DataHoraRegistro").IsNull());
        // Keeps the dataset in step with linhas; without it each expected row would be compared
        // with the first record.
        cds.Next();
    }

    // From three days back: the available item of five days back is the previous balance.
    historico = pdv.Execute("TSMCashBack.ConsultarHistoricoCashback", {53001, Dia(-3), Dia(0)});
    // This is the 10 of ticket 53003, which now lies before the period and so moves from the rows
    // to the opening balance.
    EXPECT_EQ(Numero(historico.at("result").at(0)), 10);
    EXPECT_EQ(Numero(historico.at("result").at(1)), 0);
    cds.SetData(Bytes(historico.at("result").at(2)));
    // SetData has replaced the earlier four rows. With the items ordered oldest first, the one
    // left after 53003 is 53004.
    EXPECT_EQ(cds.RecordCount(), 1);
}

TEST_F(CashBackPdv, WebClientReadsTheBalanceOverRest)
{
    // A REST answer keeps the first value: the out pValorUtilizado, the out pSaldoDisponivelAnterior.
    auto saldo = Get(servidor_->HttpPort,
                     "/datasnap/rest/TSMCashBack/ConsultarSaldoCashback/53001/" + e2e::Encode(Dia(-60)) + "/" +
                         e2e::Encode(Dia(0)),
                     Web());
    ASSERT_EQ(saldo.Status, 200) << saldo.Body;
    // The used amount, first of the four values that the TCP call returns for the same period.
    EXPECT_EQ(Numero(saldo.Json()), 9);
    auto anterior = Get(servidor_->HttpPort,
                        "/datasnap/rest/TSMCashBack/ConsultarHistoricoCashback/53001/" + e2e::Encode(Dia(-3)) + "/" +
                            e2e::Encode(Dia(0)),
                        Web());
    ASSERT_EQ(anterior.Status, 200) << anterior.Body;
    // The same opening balance as over TCP from three days back; the packet of rows is not part of
    // this answer.
    EXPECT_EQ(Numero(anterior.Json()), 10);
}

TEST_F(CashBackPdv, PointOfSaleFindsTheRuleAndCreditsATicketOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    auto consulta = std::make_shared<TConsCashBak>();
    consulta->DataVenda = rtl::Now();
    // The trip leaves in three days, at 20:00. The date goes into both DataViagem and DataSaida,
    // and the hour travels apart in HoraSaida.
    consulta->DataViagem = consulta->DataSaida = rtl::TDateTime(rtl::Date().Value + 3);
    consulta->HoraSaida = rtl::EncodeTime(20, 0, 0, 0);
    consulta->Linha_Codigo = "5001";
    consulta->Horario_Sentido = "Ida";
    consulta->Origem_Codigo = consulta->Embarque_Codigo = consulta->Agencia_Codigo = "0005";
    consulta->Destino_Codigo = consulta->Desembarque_Codigo = "0006";
    // The category of the vehicle type that kDados inserts; the look-up needs it to find a vehicle
    // type.
    consulta->Categoria_Codigo = "97";
    bj::value regra = pdv.Execute("TSMCashBack.ConsultarCashBack", {json::Marshal<TConsCashBak>(consulta)});
    ASSERT_TRUE(regra.as_object().contains("result")) << bj::serialize(regra);
    // The request (a var argument), the rule (out), then the result.
    const bj::array& r = regra.at("result").as_array();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].at("type"), "uTipo.TConsCashBak");
    auto achada = json::Unmarshal<TCashBack>(r[1]);
    // Checked before achada is dereferenced below.
    ASSERT_TRUE(achada);
    EXPECT_EQ(achada->Id(), 53001);
    EXPECT_EQ(achada->Descricao(), "Cashback 5% agências");
    EXPECT_EQ(achada->Emissor(), "Agência");
    EXPECT_EQ(achada->Valor(), rtl::Currency(5));
    EXPECT_EQ(r[2], true);

    // Only the category changes, to one without a vehicle type, so the refusal can come from
    // nothing else in the request.
    consulta->Categoria_Codigo = "96";
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMCashBack.ConsultarCashBack", {json::Marshal<TConsCashBak>(consulta)})),
              R"({"error":"Erro ao consultar cash back: Tipo de veículo ID não encontrado categoria SAT: 96"})");

    // 5 % of 180.10 is 9.005: 9.00 credited, once however often it is asked.
    auto credito = std::make_shared<TGerarCashback>();
    credito->CarteiraDigital_Id = 53001;
    credito->Usuario_Id = 70;
    credito->Seccionamento_Id = 5;
    credito->Cashback_Id = 53001;
    credito->Passagem_Id = 53004;
    credito->Tipo = "Cashback";
    credito->Utilizado = "Não";
    // This text marks the new credit: the count and the clean-up below both find it by Observacao,
    // so no seeded item may carry it.
    credito->Observacao = "Cashback da remarcação";
    credito->Valor = rtl::Currency(9.005L);
    credito->Percentual = 5;
    credito->DataOperacao = rtl::Now();
    credito->DataValidade = rtl::TDateTime(rtl::Date().Value + 90);
    credito->Ativo = true;
    // Sends the identical credit twice. Both calls must answer true, although the second adds
    // nothing.
    for (int i = 0; i < 2; ++i) {
        bj::value feito = pdv.Execute("TSMCashBack.GerarCreditoDigitalCashBack", {json::Marshal<TGerarCashback>(credito)});
        ASSERT_TRUE(feito.as_object().contains("result")) << bj::serialize(feito);
        EXPECT_EQ(feito.at("result").at(1), true);
    }
    // GROUP_CONCAT would join two credits as "9.0000,9.0000", so this one comparison checks both
    // the amount and that there is a single row.
    EXPECT_EQ(korvane::test::ScalarRaw("SELECT GROUP_CONCAT(Valor) FROM CarteiraDigitalItem WHERE Observacao = 'Cashback da remarcação'"),
              "9.0000");
    bj::value saldo = pdv.Execute("TSMCashBack.ConsultarSaldoCashback", {53001, Dia(-60), Dia(0)});
    // The available balance rises from 10 to 19, by the single credit of 9.
    EXPECT_EQ(Numero(saldo.at("result").at(3)), 19);
    // Removes the credit and its cash-back link in one statement. The other tests count on an
    // available balance of 10 and four history rows, so it cannot stay.
    korvane::test::ExecRaw("DELETE I, L FROM CarteiraDigitalItem I JOIN CarteiraDigitalItemCashback L ON L.CarteiraDigitalItem_Id = I.Id"
                           " WHERE I.Observacao = 'Cashback da remarcação'");
}
