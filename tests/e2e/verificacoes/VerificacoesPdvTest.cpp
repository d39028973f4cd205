// The seat and ticket checks and the sale and agency look-ups served by korvane-servidor as a point
// of sale (TCP, terminal 7 of agency 0003) and a web client (REST) call them: the ticket packet, the
// special-ticket counts and the open-sale list decoded field by field; the lock refresh with its
// ticket detail refused on another seller's lock; the API key to the agency's own terminal only.
#include "common/uClassDetalhePassagem.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/horario/RedeTeste.h"
#include "tests/db/verificacoes/ConsultaVendaDados.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

using e2e::Bytes;
using e2e::CampoEsperado;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ScalarRaw;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

// The test network and the look-up rows; agency 0003 (of terminal 7) with its key; on trip 11 a lock of
// another seller on seat 3 and ours (902) on seat 2; a sold ticket with its customer and discounts.
inline const std::string kDadosPdv = korvane::test::kRede + verificacoestest::kDadosConsulta + R"SQL(
UPDATE Seccionamento SET ApiKey = 'chave-0003' WHERE Id = 3;
UPDATE Seccionamento SET ApiKey = 'chave-0002' WHERE Id = 2;
DELETE FROM MyOrb.MSGPA90; DELETE FROM MyOrb.MSGPA50Complemento; DELETE FROM MyOrb.DescontoItem;
DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 95000 AND 95999 OR CodLin = '1001';
INSERT INTO MyOrb.MSGPA90 (Id, Agencia, Agente, CodLin, Saida, HorInic, Sentido, CodEmb, Desemb, Poltrona, dGrav,
  cHoraGr) VALUES
 (901, '0003', 'OUTRO', '1001', '2027-03-01', '08:00', '1', '0002', '0005', 3, CURRENT_DATE, CURRENT_TIME),
 (902, '0003', 'S0001', '1001', '2027-03-01', '08:00', '1', '0002', '0005', 2, CURRENT_DATE - INTERVAL 1 DAY, '07:00');
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, Venda, Poltrona, TipoBilh, NomePass, Fone, NumDoc, OrgExp,
  CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Pedagio, Balsa, DataCaixa, MotViag, Viagem, HorPart, CodLin, Saida, HorInic,
  Sentido, SitBilh) VALUES
 (95001, '00001', '       BPE', '    1', '0000000777', '2027-02-20 10:11:12', '11', '10', 'MARIA', '1130000009',
  '12345678', 'RG', '0002', '0005', 45.5, 1.23, 4.56, 2.1, 0.05, '2027-02-21', NULL, '2027-03-01', '08:00:00', '1001',
  '2027-03-01', '08:00', '1', 'N');
INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id) VALUES (95001, 96301);
UPDATE Pessoa SET Telefone3 = '69999990000', eMailWeb = 'ana@cliente.test' WHERE Id = 96301;
INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES
 (1, '00001', 'BPE', '1', '0000000777', 'Recurso', 2.5), (1, '00001', 'BPE', '1', '0000000777', 'Limite', 1);
)SQL";

// Fixture whose rows come from kDadosPdv through the base class, which also supplies servidor_. It
// adds no SetUp of its own, so a test that changes rows, as the lock refresh does with lock 902,
// has to keep its checks in an order that allows for it.
class VerificacoesPdv : public e2e::EventoNoServidor<kDadosPdv> {
protected:
    // Logs in as terminal 7, which ties the connection to agency 0003; the API key test depends on
    // that identity. ASSERT_TRUE needs the void return, and its failure leaves only this helper.
    static void Conectar(TcpClient& pdv) { ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session")); }

    // Builds the ticket detail for a seat on the 08:00 departure of 2027-03-01, the one both
    // seeded locks are on. Only the seat varies: "2" agrees with lock 902, while "3" asks for the
    // seat of lock 901 and still carries Semaforo_Id 902.
    static bj::value Reserva(const char* poltrona)
    {
        auto d = std::make_shared<TDetalhePassagem>();
        d->CodAgExt = "0003";
        // Both locks belong to agency 0003, so the agent is what tells them apart: S0001 holds 902
        // and OUTRO holds 901.
        d->Operador = "S0001";
        d->CodLin = "1001";
        d->Saida = rtl::EncodeDate(2027, 3, 1);
        d->HorInic = rtl::EncodeTime(8, 0, 0, 0);
        d->Sentido = "1";
        // Boarding and origin share one stop, as do landing and destination, giving the 0002 to
        // 0005 stretch of both locks. The refusal is worded for the stretch, so the stops have to
        // match for seat 3 to clash.
        d->CodEmb = d->CodOrig = "0002";
        d->Desemb = d->CodDes = "0005";
        d->Poltrona = poltrona;
        d->Semaforo_Id = 902;
        return json::Marshal(d);
    }
    // Sends the arguments in the body because the ticket detail is an object and cannot be written
    // into a path. Web user credentials go with each call, as no session is opened first.
    static e2e::RawHttpReply Post(const std::string& metodo, const bj::array& inputs)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22" + metodo + "%22/",
                                 {{"Authorization", e2e::Basic("web", "Senha")}},
                                 bj::serialize(bj::object{{"_parameters", inputs}}), 10s);
    }
    // Sums up the lock in one string: whether its date is today, then its system. The seeded row,
    // dated yesterday and with no system, gives "0|-", and a refreshed one "1|ZGV". IFNULL is
    // needed because CONCAT with a NULL argument returns NULL.
    static std::string Bloqueio902()
    {
        return ScalarRaw("SELECT CONCAT(dGrav = CURRENT_DATE, '|', IFNULL(Sistema, '-')) FROM MyOrb.MSGPA90 WHERE Id = 902");
    }
};

} // namespace

TEST_F(VerificacoesPdv, PointOfSaleReadsTheTicketPacketOverTcpAndAnUnusedNumberOverRest)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    // Model and series carry the same leading blanks as the stored ticket, ten and five characters
    // wide.
    bj::value r = pdv.Execute("TSMVendas.VerificarPassagem", {"00001", "       BPE", "    1", "0000000777"});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    data::TClientDataSet cds;
    cds.SetData(Bytes(r.at("result").at(0)));
    ASSERT_EQ(cds.RecordCount(), 1);
    // The row joins several tables: Celular and Email come from person 96301, linked through
    // MSGPA50Complemento, and the discounts from DescontoItem, whose model and series are stored
    // without the blanks. So 2.5 of type Recurso reads "2,5000". MotViag is NULL in the ticket but
    // arrives as 0.
    const CampoEsperado esperado[] = {
        {"Venda", data::ftDateTime, 0, "20/02/2027 10:11:12"},
        {"Poltrona", data::ftString, 3, "11"},
        {"TipoBilh", data::ftString, 2, "10"},
        {"NomePass", data::ftString, 60, "MARIA"},
        {"Fone", data::ftString, 20, "1130000009"},
        {"Celular", data::ftString, 20, "69999990000"},
        {"Email", data::ftString, 100, "ana@cliente.test"},
        {"CPF", data::ftString, 14, "123.456.789-09"},
        {"NumDoc", data::ftString, 20, "12345678"},
        {"OrgExp", data::ftString, 20, "RG"},
        {"CodEmb", data::ftString, 10, "0002"},
        {"Desemb", data::ftString, 10, "0005"},
        {"Tarifa", data::ftBCD, 4, "45,5"},
        {"DescontoRecurso", data::ftString, 255, "2,5000"},
        {"DescontoEfetivo", data::ftString, 255, ""},
        {"DescontoAutorizado", data::ftString, 255, ""},
        {"DescontoLimite", data::ftString, 255, "1,0000"},
        {"Seguro", data::ftBCD, 4, "1,23"},
        {"TaxaEmb", data::ftBCD, 4, "4,56"},
        {"Pedagio", data::ftBCD, 4, "2,1"},
        {"Balsa", data::ftBCD, 4, "0,05"},
        {"DataCaixa", data::ftDate, 0, "21/02/2027"},
        {"MotViag", data::ftInteger, 0, "0"},
        {"Viagem", data::ftDate, 0, "01/03/2027"},
        {"HorPart", data::ftTime, 0, "08:00:00"},
    };
    e2e::ConferirCampos(cds, esperado);
    // An empty text in the list above cannot tell NULL from an empty string, so this checks that a
    // discount type without an item comes as NULL.
    EXPECT_TRUE(cds.FieldByName("DescontoEfetivo").IsNull());

    auto vazio = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/VerificarPassagem/00001/BPE/1/0000000778", Web());
    ASSERT_EQ(vazio.Status, 200) << vazio.Body;
    cds.SetData(Bytes(vazio.Json()));
    EXPECT_EQ(cds.RecordCount(), 0);
    // A packet without rows still describes its columns, the same 25 as in the list above.
    EXPECT_EQ(cds.FieldCount(), 25);
}

TEST_F(VerificacoesPdv, WebClientCountsTheSpecialTicketsOfADeparture)
{
    // Line, direction, trip date and departure go as path segments; the blank and the colons of
    // "2027-03-01 08:00:00" have to be percent-encoded.
    auto r = Get(servidor_->HttpPort,
                 "/datasnap/rest/TSMVendas/QtdPoltronasEspeciaisPorTipo/1001/1/2027-03-01/2027-03-01%2008%3A00%3A00", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    data::TClientDataSet cds;
    cds.SetData(Bytes(r.Json()));
    ASSERT_EQ(cds.RecordCount(), 1);
    const CampoEsperado esperado[] = {
        {"QtdDeficiente", data::ftLargeint, 0, "0"}, {"QtdJovem", data::ftLargeint, 0, "0"},
        {"QtdIdoso", data::ftLargeint, 0, "0"},      {"QtdJovemParcial", data::ftLargeint, 0, "1"},
        {"QtdMilitar", data::ftLargeint, 0, "0"},    {"QtdEstudanteParcial", data::ftLargeint, 0, "0"},
    };
    e2e::ConferirCampos(cds, esperado);
}

TEST_F(VerificacoesPdv, PointOfSaleListsTheAgentsOpenSalesOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    bj::value r = pdv.Execute("TSMVendas.VerificarVenda", {96001, 96100, 96200});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    data::TClientDataSet cds;
    cds.SetData(Bytes(r.at("result").at(0)));
    ASSERT_EQ(cds.RecordCount(), 3);
    // A sale that has no tickets yet is still listed, with its three counts at 0. The customer's
    // document arrives already punctuated, and the 18 characters of the company form fill the
    // column exactly.
    const CampoEsperado esperado[] = {
        {"Id", data::ftInteger, 0, "96009"},
        {"Tipo", data::ftString, 20, "Requisitada"},
        {"DataRegistro", data::ftDate, 0, "02/12/2026"},
        {"HoraRegistro", data::ftTime, 0, "08:15:00"},
        {"Cliente_Nome", data::ftString, 70, "Construtora Norte Ltda"},
        {"Cliente_Documento", data::ftString, 18, "12.345.678/0001-90"},
        {"Passagens", data::ftLargeint, 0, "0"},
        {"ECF", data::ftLargeint, 0, "0"},
        {"BPe", data::ftLargeint, 0, "0"},
    };
    e2e::ConferirCampos(cds, esperado);
    // Moves to the third sale, whose document has the shorter personal form, 14 characters with
    // its punctuation.
    cds.Last();
    EXPECT_EQ(cds.FieldByName("Cliente_Nome").AsString(), "CONSUMIDOR FINAL");
    EXPECT_EQ(cds.FieldByName("Cliente_Documento").AsString(), "000.000.000-00");
}

TEST_F(VerificacoesPdv, TheLockRefreshIsRefusedOnAnotherSellersLockOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    bj::value r = pdv.Execute("TSMVendas.VerificarPoltronaSemaforoEAtualiza", {Reserva("3")});
    ASSERT_TRUE(r.as_object().contains("error")) << bj::serialize(r);
    EXPECT_EQ(r.at("error").as_string(), "Poltrona 3 em marcação por outro vendedor neste trecho.");
    // The request named lock 902, so this proves that the refusal came before any write: the lock
    // still has yesterday's date.
    EXPECT_EQ(Bloqueio902(), "0|-");

    auto recusa = Post("VerificarPoltronaSemaforoEAtualiza", {Reserva("3")});
    EXPECT_EQ(recusa.Status, 500) << recusa.Body;
    // The fragment stops before the "ç", so the match does not depend on how the body encodes
    // accented letters.
    EXPECT_NE(recusa.Body.find("Poltrona 3 em marca"), std::string::npos) << recusa.Body;
    EXPECT_EQ(Bloqueio902(), "0|-");

    // Our own seat: the lock is refreshed.
    r = pdv.Execute("TSMVendas.VerificarPoltronaSemaforoEAtualiza", {Reserva("2")});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    EXPECT_EQ(Bloqueio902(), "1|ZGV");
}

TEST_F(VerificacoesPdv, TheApiKeyGoesToTheAgencysOwnTerminalOnly)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.SeccionamentoApiKey", {"0003"})), R"({"result":["chave-0003"]})");
    // Agency 0002 has a key in the seeded rows too, so it is the terminal's agency that decides
    // the answer, not a missing key. The call is answered with a result, not an error.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.SeccionamentoApiKey", {"0002"})), R"({"result":[""]})");
    // A REST session has no terminal, hence no agency: no key at all.
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/SeccionamentoApiKey/0003", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    // Compares the raw body, two quote characters: REST sends a lone value as bare JSON, without
    // the result array that TCP puts around it.
    EXPECT_EQ(r.Body, R"("")");
}
