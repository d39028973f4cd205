// The fare module served by korvane-servidor: the fare of a leg with its discount sent as its
// transfer object over TCP, as the point of sale sends it, and over REST, as a web client does; the
// fare classes of a ticket as a packet decoded field by field. On the small fare network of the
// database tests (tests/db/tarifa/RedeTarifa.h, RegraDinamica.h).
#include "common/ZuDesconto.h"
#include "common/uTipo/Tarifa.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Transfer.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/tarifa/RedeTarifa.h"
#include "tests/db/tarifa/RegraDinamica.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using e2e::Bytes;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

const char* const kDados = R"SQL(
DELETE FROM ClasseTarifaria; DELETE FROM ClasseTarifariaPassagem;
INSERT INTO ClasseTarifaria (Id, Descricao) VALUES (1, 'Promocional'), (2, 'Flexível');
INSERT INTO ClasseTarifariaPassagem (Id, Passagem_Id, ClasseTarifaria_Id, Tipo, Percentual) VALUES
  (1, 52001, 1, 'Desconto', 15.5), (2, 52001, 2, 'Acréscimo', 5);
)SQL";

class TarifaPdv : public e2e::EventoNoServidor<kDados> {
protected:
    static void SetUpTestSuite()
    {
        e2e::EventoNoServidor<kDados>::SetUpTestSuite();
        korvane::test::ExecRaw(korvane::test::kRedeTarifa);
        korvane::test::ExecRaw(korvane::test::kRegraDinamica);
    }
    static void TearDownTestSuite()
    {
        e2e::EventoNoServidor<kDados>::TearDownTestSuite();
        korvane::test::ExecRaw(korvane::test::kRedeTarifaFim);
        korvane::test::ExecRaw(korvane::test::kRegraDinamicaFim);
        korvane::test::ExecRaw("DELETE FROM ClasseTarifaria; DELETE FROM ClasseTarifariaPassagem;");
    }
};

// The request the seat confirmation sends for a seat of line 1001, 0002 x 0005, sold on 2027-03-01.
bj::value Pedido(const char* desembarque)
{
    auto p = std::make_shared<TTarifaDesconto_v2>();
    p->Linha_Codigo = "1001";
    p->Origem_Codigo = p->Embarque_Codigo = "0002";
    p->Destino_Codigo = "0005";
    p->Desembarque_Codigo = desembarque;
    p->DataVenda = rtl::TDateTime(rtl::EncodeDate(2027, 3, 1).Value + 9.0 / 24);
    p->DataSaida = rtl::EncodeDate(2027, 3, 2);
    p->HoraSaida = rtl::EncodeTime(8, 0, 0, 0);
    p->MostrarMsgErro = true;
    p->BuscarAdicionalLista = true;
    p->DescontoBusca->Agencia_Codigo = "0002";
    return json::Marshal<TTarifaDesconto_v2>(p);
}

// The answer to 0002 x 0005: the leg's components, the priced fare in place of the fare, the fare
// before it kept as the real one.
void ConferirTarifa(const TTarifaDesconto_v2& t)
{
    EXPECT_EQ(t.Tarifa, rtl::Currency(75));
    EXPECT_EQ(t.TarifaReal, rtl::Currency(100));
    EXPECT_EQ(t.TarifaReferencial, rtl::Currency(110));
    EXPECT_EQ(t.Seguro, rtl::Currency(3.60));
    EXPECT_EQ(t.TaxaEmbarque, rtl::Currency(5.25));
    EXPECT_EQ(t.Pedagio, rtl::Currency(5));
    EXPECT_EQ(t.Adicional, rtl::Currency(1.50));
    ASSERT_TRUE(t.AdicionalLista);
    ASSERT_EQ(t.AdicionalLista->Count(), 1);
    EXPECT_EQ((*t.AdicionalLista)[0]->FDescricao, "Conveniência");
    EXPECT_EQ(t.KmTotal, rtl::Currency(585));
    EXPECT_EQ(t.LinhaTarifa, "1001");
    ASSERT_TRUE(t.DescontoBusca && t.DescontoBusca->Efetivo);
    EXPECT_EQ(t.DescontoBusca->Efetivo->TipoTarifa(), "Precificação");
    EXPECT_EQ(t.DescontoBusca->Efetivo->ValorTarifa(), rtl::Currency(75));
    EXPECT_EQ(t.DescontoBusca->Tarifa, rtl::Currency(100));
}

TEST_F(TarifaPdv, TarifaComDescontoPorTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value r = pdv.Execute("TSMTarifa.BuscarTarifaDesconto_v2", {Pedido("0005")});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // The var argument, then the result.
    ASSERT_EQ(r.at("result").as_array().size(), 2u);
    EXPECT_EQ(r.at("result").at(0).at("type"), "uTipo.TTarifaDesconto_v2");
    EXPECT_EQ(r.at("result").at(1), true);
    ConferirTarifa(*json::Unmarshal<TTarifaDesconto_v2>(r.at("result").at(0)));

    // A leg without a fare: the component's message comes back as the call's error.
    bj::value semTarifa = pdv.Execute("TSMTarifa.BuscarTarifaDesconto_v2", {Pedido("0042")});
    ASSERT_TRUE(semTarifa.as_object().contains("error")) << bj::serialize(semTarifa);
    EXPECT_NE(bj::serialize(semTarifa).find("Tarifa não disponível para origem x destino."), std::string::npos)
        << bj::serialize(semTarifa);
}

// A web client gets the first output of a call alone: here the request it sent, filled in.
TEST_F(TarifaPdv, TarifaComDescontoPorRest)
{
    const std::string texto = bj::serialize(Pedido("0005"));
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMTarifa/BuscarTarifaDesconto_v2/" + e2e::Encode(texto), Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    ConferirTarifa(*json::Unmarshal<TTarifaDesconto_v2>(r.Json()));
}

// The packet of ticket 52001's fare classes, each field with its name, type and value.
void ConferirClasses(const bj::value& pacote)
{
    data::TClientDataSet cds;
    cds.SetData(Bytes(pacote));
    struct Campo {
        const char* nome;
        data::TFieldType tipo;
        const char* valores[2];
    };
    const Campo esperado[] = {
        {"ClasseTarifaria_Id", data::ftInteger, {"1", "2"}},
        {"ClasseTarifaria_Descricao", data::ftString, {"Promocional", "Flexível"}},
        {"Tipo", data::ftString, {"Desconto", "Acréscimo"}},
        {"Percentual", data::ftBCD, {"15,5", "5"}},
    };
    ASSERT_EQ(cds.FieldCount(), 4);
    ASSERT_EQ(cds.RecordCount(), 2);
    for (int linha = 0; linha < 2; ++linha) {
        cds.SetRecNo(linha + 1);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(esperado[i].nome) + " row " + std::to_string(linha + 1));
            EXPECT_EQ(cds.Fields(i).FieldName(), esperado[i].nome);
            EXPECT_EQ(cds.Fields(i).DataType(), esperado[i].tipo);
            EXPECT_EQ(cds.Fields(i).AsString(), esperado[i].valores[linha]);
        }
    }
}

TEST_F(TarifaPdv, ClassesTarifariasPorTcpERest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value r = pdv.Execute("TSMTarifa.ConsClasseTarifariaPassagem", {52001});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    ConferirClasses(r.at("result").at(0));

    auto web = Get(servidor_->HttpPort, "/datasnap/rest/TSMTarifa/ConsClasseTarifariaPassagem/52001", Web());
    ASSERT_EQ(web.Status, 200) << web.Body;
    ConferirClasses(web.Json());
}

} // namespace
