// The refund confirmation served by korvane-servidor: a point of sale (TCP, terminal 7) asks
// VerificarPassagem for a ticket's eligibility packet and hands the packet back to
// ConfirmarDevolucaoPassagemV4 with its session and request objects; a web client (REST) confirms
// another ticket's packet the same way; the same packet again is refused over both transports. The
// tickets are rows of the eligibility tests' fixture (tests/db/elegibilidade/ElegibilidadeDados.h).
#include "common/uTipo/Comum.h"
#include "common/uTipo/Substituicao.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Marshal.h"
#include "tests/db/elegibilidade/ElegibilidadeDados.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ColumnRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;
using V = std::vector<std::string>;
using namespace std::chrono_literals;
using namespace elegibilidadetest;

namespace {

// Tickets 9569901 (paid cash 100.00) and 9569902 (paid by credit card 80.00 and cash 20.00) of
// agency 9561, the "VOUCHER" counter of the fine vouchers, and the refund confirmation's settings.
inline const std::string kDados = std::string(kLimpeza) +
    "DELETE FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id IN (SELECT Id FROM DevolucaoPassagem"
    " WHERE Seccionamento_Id_AgenciaEmitente = 9560001);"
    " DELETE FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id IN (SELECT Id FROM DevolucaoPassagem"
    " WHERE Seccionamento_Id_AgenciaEmitente = 9560001);"
    " DELETE FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9560001;"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '95601'; DELETE FROM BPeNumeracao WHERE Agencia = '9561';"
    " DELETE FROM MyOrb.MSGPA50 WHERE Codigo = '95601';"
    " DELETE FROM Parametro WHERE Nome IN ('PrazoBaixaSCD', 'HabilitaDevolucaoContaReembolso',"
    "  'HabilitarCatracaEletronicaEmitente');" +
    kBase +
    "INSERT INTO Parametro (Nome, Valor) VALUES ('PrazoBaixaSCD', '30'), ('HabilitaDevolucaoContaReembolso', '0'),"
    " ('HabilitarCatracaEletronicaEmitente', '0');"
    " INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('95601', '9561', 'VOUCHER', '1', 0);"
    " UPDATE Seccionamento SET Pessoa_Id_Emitente = 9560001 WHERE Id = 9560001;" +
    Sql({.id = 9569901}) + Pagamento(9569901, 1, "Dinheiro", 100) + Sql({.id = 9569902}) +
    Pagamento(9569902, 1, "Dinheiro", 20) + Pagamento(9569902, 2, "Cartão de crédito", 80);

class ConfirmacaoPdv : public e2e::EventoNoServidor<kDados> {
protected:
    static void TearDownTestSuite()
    {
        e2e::EventoNoServidor<kDados>::TearDownTestSuite();
        korvane::test::ExecRaw(kDados.substr(0, kDados.find(kBase)));
    }

    static std::shared_ptr<TSessao> Sessao()
    {
        auto s = std::make_shared<TSessao>();
        s->Usuario_Id = kUsuarioPermitido;
        s->Seccionamento_Id = 9560001;
        s->Seccionamento_Codigo = "9561";
        s->Seccionamento_Nome = "Rodoviária Elegível";
        s->Funcionario_CodigoSAT = "S956";
        s->Funcionario_NomeUsual = "Bia";
        return s;
    }
    static bj::value Pedido()
    {
        auto p = std::make_shared<TDevolucaoPassagemV2>();
        p->AgenciaEmitente_Id = 9560001;
        p->AgenteEmitente_Id = kUsuarioPermitido;
        p->DevolucaoPassagemTipo_Id = 1;
        p->PessoaCliente_Id = 9560002;
        p->PessoaCliente_nome = "Cliente";
        p->PessoaCliente_doc = "111.222.333-44";
        p->CobrarMulta = true;
        p->Situacao = "Devolução";
        return json::Marshal(p);
    }

    // The eligibility packet of a ticket over TCP: the outputs are the two flags, the session, the
    // cash-back packet, then the packet itself.
    static bj::value Verificar(TcpClient& pdv, int passagem)
    {
        const bj::value r = pdv.Execute("TSMDevolucao.VerificarPassagem",
                                        {kEmpresa, kModelo, kSerie, Numero(passagem), true, false, 0, 0, 0,
                                         json::Marshal(Sessao()), nullptr});
        EXPECT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
        const bj::array& saidas = r.at("result").as_array();
        EXPECT_EQ(saidas.size(), 5u);
        return saidas.back();
    }
    static bj::array Argumentos(const bj::value& pacote)
    {
        return {pacote, nullptr, json::Marshal(Sessao()), Pedido(), nullptr};
    }
};

} // namespace

TEST_F(ConfirmacaoPdv, TheEligibilityPacketGoesBackToTheConfirmationOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // Over TCP: the packet of 9569901 (fine 5.00, 95.00 back in cash) confirmed as it came.
    const bj::value pacote1 = Verificar(pdv, 9569901);
    data::TClientDataSet cds;
    cds.SetData(e2e::Bytes(pacote1));
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("Multa").AsCurrency(), rtl::Currency(5));
    EXPECT_EQ(cds.FieldByName("DevolverViaAgencia").AsCurrency(), rtl::Currency(95));
    const bj::value r = pdv.Execute("TSMDevolucao.ConfirmarDevolucaoPassagemV4", Argumentos(pacote1));
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const std::int64_t id1 = r.at("result").at(0).to_number<std::int64_t>();
    ASSERT_GT(id1, 0);
    const std::string onde = " FROM DevolucaoPassagem WHERE Id = " + std::to_string(id1);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Confirmada, Situacao, ValorMulta, ValorRestituirViaAgencia, Usuario_Id,"
                        " Pessoa_Nome_Cliente)" + onde),
              "1|Devolução|5.0000|95.0000|9560002|Cliente");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9569901"), "D");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(VendaPagamento_Id, '=', Valor) FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id = " +
                        std::to_string(id1)),
              (V{"95699011=95.0000"}));

    // Over REST: the packet of 9569902 (taken over TCP) confirmed by a web client; the answer is the id.
    const bj::value pacote2 = Verificar(pdv, 9569902);
    const auto resposta = e2e::HttpExchange(servidor_->HttpPort, "POST",
                                            "/datasnap/rest/TSMDevolucao/%22ConfirmarDevolucaoPassagemV4%22/", Web(),
                                            json::Serialize(bj::object{{"_parameters", Argumentos(pacote2)}}), 10s);
    ASSERT_EQ(resposta.Status, 200) << resposta.Body;
    const std::int64_t id2 = bj::parse(resposta.Body).to_number<std::int64_t>();
    EXPECT_GT(id2, id1);
    EXPECT_EQ(ScalarRaw("SELECT Numero FROM DevolucaoPassagem WHERE Id = " + std::to_string(id2)),
              std::to_string(std::stoll(ScalarRaw("SELECT Numero" + onde)) + 1));
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(VendaPagamento_Id, '=', Valor) FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id = " +
                        std::to_string(id2) + " ORDER BY Id"),
              (V{"95699022=80.0000", "95699021=15.0000"}));

    // The first packet again: the duplicate refusal over both transports, nothing more written.
    const std::string antes = ScalarRaw("SELECT COUNT(*) FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9560001");
    const bj::value recusa = pdv.Execute("TSMDevolucao.ConfirmarDevolucaoPassagemV4", Argumentos(pacote1));
    ASSERT_TRUE(recusa.as_object().contains("error")) << bj::serialize(recusa);
    const std::string erro(recusa.at("error").as_string());
    EXPECT_EQ(erro.rfind("Erro ao gravar a devolução de passagem: Já existe uma devolução para o bilhete abaixo: ", 0), 0u) << erro;
    const auto web = e2e::HttpExchange(servidor_->HttpPort, "POST",
                                       "/datasnap/rest/TSMDevolucao/%22ConfirmarDevolucaoPassagemV4%22/", Web(),
                                       json::Serialize(bj::object{{"_parameters", Argumentos(pacote1)}}), 10s);
    EXPECT_EQ(web.Status, 500) << web.Body;
    EXPECT_NE(web.Body.find("Já existe uma devolução para o bilhete abaixo"), std::string::npos) << web.Body;
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9560001"), antes);
}
