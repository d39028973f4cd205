// Coupons served by korvane-servidor on the test database: the fourth generation's check with its
// out-arguments, a refusal whose "\r" arrives intact, and a ticket's coupon packet decoded field by
// field, over TCP as a point of sale calls and over REST as a web client calls.
#include "platform/data/ClientDataSet.h"
#include "tests/e2e/evento/EventoNoServidor.h"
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

// Agency 001 (Id 3) of the test tables sells; coupon 1 "PDV10": 10 %, cap 20.00, reserved to person
// 700, open-date sales, valid around today at any hour; coupon 2 "GASTO" used up (1 of 1). Ticket
// 00001 / MP / A / 0000000123 used coupon 1, issued at 001 by user 70.
const char* const kDados =
    "DELETE FROM CupomDesconto; DELETE FROM CupomDescontoItem; DELETE FROM CupomDescontoAgencia;"
    "DELETE FROM CupomDescontoCancelado; DELETE FROM Usuarios; DELETE FROM MyOrb.MSGPA50;"
    "INSERT INTO Usuarios (IdUser, Login, Nome) VALUES (70, 'demo', 'Operadora');"
    "INSERT INTO CupomDesconto (Id, Cupom, Confirmado, Emissor, Tipo, Pessoa_Id, Percentagem, DescontoMaximoPermitido,"
    " TipoDesconto, DescontoTotal, VendaEmAberto, AplicarSobreDescontos, QuantidadeMaxima, QuantidadeMaximaLimite,"
    " DataVigenciaInicial, DataVigenciaFinal, DataHoraRegistro, Seccionamento_Id, Usuario_Id) VALUES"
    " (1, 'PDV10', 1, 1, 1, 700, 10, 20, 1, 0, 1, 1, 5, 1, CURRENT_DATE - INTERVAL 1 DAY, CURRENT_DATE + INTERVAL 1 DAY,"
    "  '2027-01-02 09:30:00', 3, 70),"
    " (2, 'GASTO', 1, 1, 1, NULL, 5, 5, 2, 0, 0, 0, 1, 1, CURRENT_DATE - INTERVAL 1 DAY, CURRENT_DATE + INTERVAL 1 DAY,"
    "  NULL, 3, 70);"
    "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, CodAgExt) VALUES"
    " (50, '00001', '00001', '        MP', '    A', '0000000123', '001'), (51, '00001', '00001', '        MP', '    A', '0000000124', '001');"
    "INSERT INTO CupomDescontoItem (CupomDesconto_Id, MSGPA50_Id, DataHoraRegistro) VALUES (1, 50, NOW()), (2, 51, NOW());";

using CupomPdv = e2e::EventoNoServidor<kDados>;

const char* const kGasto = "Quantidade máxima de cupons já emitido: Emitidos 1 Quantidade máxima 1";

// The coupon packet of ticket 123, checked field by field.
void ConferirCupomDaPassagem(const rtl::TBytes& pacote)
{
    data::TClientDataSet cds;
    cds.SetData(pacote);
    const char* const campos[] = {"Id", "Cupom", "Agencia", "DataHoraRegistro", "Percentagem", "DescontoMaximoPermitido",
                                  "DataVigenciaInicial", "DataVigenciaFinal", "Usuario"};
    ASSERT_EQ(cds.FieldCount(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(cds.Fields(i).FieldName(), campos[i]);
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 1);
    EXPECT_EQ(cds.FieldByName("Cupom").AsString(), "PDV10");
    EXPECT_EQ(cds.FieldByName("Agencia").AsString(), "001 - Agência Centro");
    EXPECT_EQ(cds.FieldByName("DataHoraRegistro").AsDateTime(), rtl::EncodeDateTime(2027, 1, 2, 9, 30, 0, 0));
    EXPECT_EQ(cds.FieldByName("Percentagem").AsCurrency(), rtl::Currency(10));
    EXPECT_EQ(cds.FieldByName("DescontoMaximoPermitido").AsCurrency(), rtl::Currency(20));
    EXPECT_EQ(cds.FieldByName("DataVigenciaFinal").AsDateTime() - cds.FieldByName("DataVigenciaInicial").AsDateTime(), 2.0);
    EXPECT_EQ(cds.FieldByName("Usuario").AsString(), "70 - Operadora");
}

TEST_F(CupomPdv, PontoDeVendaVerificaCupomPorTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // Out-arguments in their order, then the percentage.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMDesconto.VerificarCupomDescontoV4", {"PDV10", "001", 900, true})),
              R"({"result":[20,false,700,1,true,true,10]})");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMDesconto.VerificarCupomDescontoV4", {"GASTO", "001", 900, false})),
              bj::serialize(bj::value{{"error", kGasto}}));
    bj::value nada = pdv.Execute("TSMDesconto.VerificarCupomDescontoV4", {"NADA", "001", 900, false});
    EXPECT_EQ(bj::value_to<std::string>(nada.at("error")),
              "Não foi encontrado nenhum cupom de desconto\rCupom informado: NADA");

    bj::value r = pdv.Execute("TSMDesconto.CupomDescontoPassagem", {"00001", "MP", "A", "123"});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    ConferirCupomDaPassagem(Bytes(r.at("result").at(0)));
}

TEST_F(CupomPdv, ClienteWebVerificaCupomPorRest)
{
    auto ok = Get(servidor_->HttpPort, "/datasnap/rest/TSMDesconto/VerificarCupomDescontoV4/PDV10/001/900/false", Web());
    EXPECT_EQ(ok.Status, 200);
    EXPECT_EQ(ok.Body, "20"); // REST answers with the first value alone: the cap, the first out-argument

    auto recusa = Get(servidor_->HttpPort, "/datasnap/rest/TSMDesconto/VerificarCupomDescontoV4/NADA/001/900/false", Web());
    EXPECT_EQ(bj::value_to<std::string>(recusa.Json().at("error")),
              "Não foi encontrado nenhum cupom de desconto\rCupom informado: NADA");
    EXPECT_NE(recusa.Body.find("\\r"), std::string::npos) << recusa.Body;

    auto pacote = Get(servidor_->HttpPort, "/datasnap/rest/TSMDesconto/CupomDescontoPassagem/00001/MP/A/123", Web());
    ASSERT_EQ(pacote.Status, 200) << pacote.Body;
    ConferirCupomDaPassagem(Bytes(pacote.Json()));
}

} // namespace
