// The SCD vouchers served by korvane-servidor: a point of sale (TCP, terminal 7) and a web client
// (REST) look a voucher up by its identifier and read the packet field by field, then pay it out;
// the second payout is refused through pMsg over both transports. The rows are the database tests'
// fixture (tests/db/devolucaoscd/ScdDados.h).
#include "platform/data/ClientDataSet.h"
#include "platform/json/Marshal.h"
#include "tests/db/devolucaoscd/ScdDados.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ScalarRaw;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

inline const std::string kDados = devscd::kMundo;

class ScdPdv : public e2e::EventoNoServidor<kDados> {
protected:
    static void TearDownTestSuite()
    {
        e2e::EventoNoServidor<kDados>::TearDownTestSuite();
        korvane::test::ExecRaw(devscd::kLimpar);
    }
    static bj::array Baixa(int item, int passagem, double valor)
    {
        return {item, 9670004, passagem, valor, json::Marshal(devscd::Sessao())};
    }
    static e2e::RawHttpReply BaixaRest(int item, int passagem, double valor)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMDevolucao/%22ConfirmarBaixaSCD%22/", Web(),
                                 json::Serialize(bj::object{{"_parameters", Baixa(item, passagem, valor)}}), 10s);
    }
};

// The VerificarSCD packet of "SCD967A" as the client decodes it.
void ConferirVerificarSCD(const rtl::TBytes& bytes, const char* baixado)
{
    data::TClientDataSet cds;
    cds.SetData(bytes);
    ASSERT_EQ(cds.RecordCount(), 1);
    const e2e::CampoEsperado esperado[] = {
        {"Devolucao_Id", data::ftInteger, 0, "9670001"},
        {"DevolucaoPassagemItem_Id", data::ftInteger, 0, "9670001"},
        {"DevolucaoNumero", data::ftInteger, 0, "96701"},
        {"DataOperacao", data::ftDate, 0, "10/11/2026"},
        {"DataLiberarPagamento", data::ftDate, 0, "10/12/2026"},
        {"Passagem_Id", data::ftInteger, 0, "9670001"},
        {"Identificador", data::ftString, 40, "SCD967A"},
        {"Codigo", data::ftString, 5, "00967"},
        {"Modelo", data::ftString, 10, "BPE"},
        {"Serie", data::ftString, 5, "1"},
        {"Bilhete", data::ftString, 10, "0009670001"},
        {"PassageiroNome", data::ftString, 60, "PASSAGEIRO 1"},
        {"PassageiroDocumento", data::ftString, 20, "RG-1"},
        {"Embarque", data::ftString, 73, "9672 - SCD Norte"},
        {"Desembarque", data::ftString, 73, "9673 - SCD Sul"},
        {"DataVenda", data::ftDateTime, 0, "02/11/2026 09:30:00"},
        {"DataViagem", data::ftDate, 0, "20/11/2026"},
        {"HoraViagem", data::ftTime, 0, "08:15:00"},
        {"Poltrona", data::ftString, 3, "01"},
        {"AgenteEmitenteSCD", data::ftString, 73, "9671 - SCD Centro"},
        {"Valor", data::ftBCD, 4, "40"},
        {"SCDBaixado", data::ftInteger, 0, baixado},
    };
    e2e::ConferirCampos(cds, esperado);
}

} // namespace

TEST_F(ScdPdv, AVoucherIsLookedUpAndPaidOutOnceOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // The look-up over both transports, before the payout.
    const bj::value r = pdv.Execute("TSMDevolucao.VerificarSCD", {"SCD967A"});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    ConferirVerificarSCD(e2e::Bytes(r.at("result").at(0)), "0");
    const auto web = e2e::Get(servidor_->HttpPort, "/datasnap/rest/TSMDevolucao/VerificarSCD/SCD967A/", Web());
    ASSERT_EQ(web.Status, 200) << web.Body;
    ConferirVerificarSCD(e2e::Bytes(bj::parse(web.Body)), "0");
    // A quote in the identifier finds nothing and raises nothing.
    const bj::value aspas = pdv.Execute("TSMDevolucao.VerificarSCD", {"SCD967A' OR '1'='1"});
    ASSERT_TRUE(aspas.as_object().contains("result")) << bj::serialize(aspas);
    data::TClientDataSet vazio;
    vazio.SetData(e2e::Bytes(aspas.at("result").at(0)));
    EXPECT_EQ(vazio.RecordCount(), 0);

    // Payout over TCP: pMsg, then the result.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMDevolucao.ConfirmarBaixaSCD", Baixa(9670001, 9670001, 40))),
              R"({"result":["SCD baixado com sucesso.",true]})");
    const bj::value depois = pdv.Execute("TSMDevolucao.VerificarSCD", {"SCD967A"});
    ConferirVerificarSCD(e2e::Bytes(depois.at("result").at(0)), "1");

    // The same item again over both transports: refused through pMsg, never an error.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMDevolucao.ConfirmarBaixaSCD", Baixa(9670001, 9670001, 40))),
              R"({"result":["Este documento SCD já foi baixado.",false]})");
    const auto recusa = BaixaRest(9670001, 9670001, 40);
    EXPECT_EQ(recusa.Status, 200) << recusa.Body;
    EXPECT_EQ(bj::parse(recusa.Body), bj::value("Este documento SCD já foi baixado.")) << recusa.Body;
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM DevolucaoPassagemBaixaScd WHERE DevolucaoPassagemItem_Id = 9670001"), "1");

    // A web client pays out another voucher; an amount above it is refused.
    const auto acima = BaixaRest(9670008, 9670008, 15.01);
    EXPECT_EQ(bj::parse(acima.Body), bj::value("O valor da baixa é maior que o valor do documento SCD.")) << acima.Body;
    const auto ok = BaixaRest(9670008, 9670008, 15);
    EXPECT_EQ(ok.Status, 200) << ok.Body;
    EXPECT_EQ(bj::parse(ok.Body), bj::value("SCD baixado com sucesso.")) << ok.Body;
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Valor, Usuario_Id) FROM DevolucaoPassagemBaixaScd"
                        " WHERE DevolucaoPassagemItem_Id = 9670008"),
              "15.0000|9670001");
}
