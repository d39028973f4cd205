// The requisition a contract sale opens and the reservation's system-log entry, against the database
// (ids 9_540_201…).
#include "common/uTipo/Comum.h"
#include "common/uTipo/Horario.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

namespace {

// Checks two writes of the sales module by calling it directly and reading the rows back with raw
// SQL. Each test starts from the same seeded world of fixed ids, which the fixture deletes before
// and after it. Rows the module creates itself are found through the seeded contract or user id,
// so this cleanup covers them too.
const char* const kLimpar =
    "DELETE FROM Requisicao WHERE Contrato_Id = 9540201; DELETE FROM Usuarios WHERE IdUser = 9540201;"
    " DELETE FROM PessoaFuncionario WHERE Pessoa_Id = 9540201; DELETE FROM Pessoa WHERE Id = 9540201;"
    " DELETE FROM Linha WHERE Id = 9540201; DELETE FROM Seccionamento WHERE Id IN (9540201, 9540202); DELETE FROM LogSistema WHERE Usuario_Id = 9540201";
// The log test passes only SAT9542 and 9542L; the user id and the names Alfa and Beta in its entry
// must be found through these rows.
const char* const kMundo =
    "INSERT INTO Pessoa (Id, Nome) VALUES (9540201, 'Caixa Digitacao');"
    " INSERT INTO PessoaFuncionario (Pessoa_Id, CodigoSAT) VALUES (9540201, 'SAT9542');"
    " INSERT INTO Usuarios (IdUser, Login, Pessoa_Id_Funcionario) VALUES (9540201, 'caixa.digitacao', 9540201);"
    " INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (9540201, '95421', 'Alfa'), (9540202, '95422', 'Beta');"
    " INSERT INTO Linha (Id, Codigo, Pessoa_Id, SeccionamentoOrigem_Id, SeccionamentoDestino_Id) VALUES"
    "  (9540201, '9542L', 1, 9540201, 9540202)";

class Digitacao : public testing::Test {
protected:
    void SetUp() override
    {
        korvane::test::ServicoDeTeste();
        // Rows left by an interrupted run would collide with the fixed ids inserted next.
        ExecRaw(kLimpar);
        ExecRaw(kMundo);
    }
    void TearDown() override { ExecRaw(kLimpar); }
    korvane::test::SessaoDeTeste sessao_;
};

TEST_F(Digitacao, RequisitionOpenedOnce)
{
    TSMVendas vendas;
    auto contrato = std::make_shared<TContrato>();
    contrato->Id = 9540201;
    contrato->NumeroManual = "REQ-1";
    contrato->Qtd_PassagemEmitir = 3;
    auto sessao = std::make_shared<TSessao>();
    sessao->Seccionamento_Id = 3;
    sessao->Funcionario_Id = 9540201;
    vendas.GravarRequisicao(contrato, sessao, "");
    ASSERT_GT(contrato->Requisicao_Id, 0);
    // The first 3 is the session's Seccionamento_Id, the last the contract's Qtd_PassagemEmitir;
    // the 1 after REQ-1 is the date comparison being true. CONCAT_WS skips NULL columns, so a NULL
    // here would shorten the string and fail the match.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Id, Seccionamento_Id_Agencia, Pessoa_Id_Agente, NumeroManual,"
                        " DataEmissao = CURDATE(), Situacao, Confirmada, QtdMaxPassagem) FROM Requisicao"
                        " WHERE Contrato_Id = 9540201"),
              std::to_string(contrato->Requisicao_Id) + "|3|9540201|REQ-1|1|Normal|1|3");
    // A contract with its requisition writes nothing more.
    const int primeira = contrato->Requisicao_Id;
    // The same contract object goes in again, now carrying the Requisicao_Id that the first call
    // stored in it.
    vendas.GravarRequisicao(contrato, sessao, "");
    EXPECT_EQ(contrato->Requisicao_Id, primeira);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Requisicao WHERE Contrato_Id = 9540201"), "1");
}

TEST_F(Digitacao, ReservationLogEntry)
{
    TSMVendas vendas;
    // A TDateTime counts days, with the time as a fraction: 19:30 adds 0.8125 to the date.
    const rtl::TDateTime saida(rtl::EncodeDate(2027, 5, 4).Value + rtl::EncodeTime(7, 5, 0, 0).Value);
    const rtl::TDateTime expira(rtl::EncodeDate(2027, 5, 3).Value + rtl::EncodeTime(19, 30, 0, 0).Value);
    vendas.GravarReservarHistorico(expira, saida, "0003", "Campinas", "SAT9542", "Caixa", "9542L", 0);
    const std::string texto = ScalarRaw(
        "SELECT CONCAT_WS('|', Sistema, Operacao, Mensagem, Atualizado, Texto) FROM LogSistema WHERE Usuario_Id = 9540201");
    // The empty part between the bars shows Mensagem is an empty string, not NULL.
    const std::string inicio = "ZGV|Confirmação de reserva (ZGV XE)||0|Operação.....: Confirmação de reserva (ZGV XE)\r\n"
                               "Seccionamento: 0003 - Campinas\r\nUsuário......: SAT9542 - Caixa\r\nData e hora..: ";
    // The text continues with the time of writing, which varies, so only the parts before and
    // after it are compared.
    ASSERT_EQ(texto.substr(0, inicio.size()), inicio) << texto;
    const std::string fim = " ( Servidor ) \r\nLinha........: 9542L\r\nDescrição....: Alfa x Beta\r\n"
                            "Data saída...: 04/05/2027\r\nHora saída...: 07:05\r\nData expirar.: 03/05/2027\r\n"
                            "Hora expirar.: 19:30";
    // Without this check a shorter text would wrap the unsigned subtraction below and make substr
    // throw.
    ASSERT_GE(texto.size(), fim.size());
    EXPECT_EQ(texto.substr(texto.size() - fim.size()), fim) << texto;

    // An unknown SAT code writes nothing and raises nothing.
    vendas.GravarReservarHistorico(expira, saida, "0003", "Campinas", "SAT-NENHUM", "X", "9542L", 0);
    // The one row counted is the entry of the first call.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM LogSistema WHERE Usuario_Id = 9540201"), "1");
}

} // namespace
