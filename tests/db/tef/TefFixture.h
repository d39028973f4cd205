#pragma once
// The payment module on a test session and the small world its card tests share: agency 81001
// ("8101") with five card-operator credentials chosen differently by each reader, agency 81002
// ("8102") with one inactive credential, sales 81001 and 81002 of the first and 81003 of the
// second, user 81001 and the e-mail settings. Payments, postings, tickets of the sales, system log
// rows and e-mails are emptied before every test.
#include "common/ZuLogFile.h"
#include "common/uTipo.h"
#include "modules/pagamento/uSMPagamento.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace teftest {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

// Credentials of agency 81001: 81001 inactive, 81002 active, 81003 active with a token, 81005
// active, 81006 inactive; 81004 belongs to agency 81002 and is inactive.
inline const std::string kMundo =
    "DROP TRIGGER IF EXISTS TefTesteRecusa; DELETE FROM VendaTransacaoCartao;"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Id BETWEEN 81000 AND 81999 OR Seccionamento_Id IN (81001, 81002);"
    " DELETE FROM Seccionamento WHERE Id IN (81001, 81002) OR Codigo IN ('8101', '8102');"
    " DELETE FROM Venda WHERE Id BETWEEN 81000 AND 81999;"
    " DELETE FROM VendaPagamento; DELETE FROM VendaPagamentoItem; DELETE FROM VendaPagamentoSituacao;"
    " DELETE FROM VendaPagamentoItemCancelamento; DELETE FROM LogSistema; DELETE FROM EnviarEmail;"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 81000 AND 81999 OR MSGPA50_Id BETWEEN 81000 AND 81999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 81000 AND 81999;"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada BETWEEN 81000 AND 81999;"
    " DELETE FROM Usuarios WHERE IdUser = 81001;"
    " DELETE FROM Parametro WHERE Nome IN ('Substituicao_EnviarEmail_Remetente', 'Pagamento_EnviarEmail_Destinatario');"
    " INSERT INTO Usuarios (IdUser, Login, Nome) VALUES (81001, 'caixa.tef', 'Caixa do Cartão');"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('Substituicao_EnviarEmail_Remetente', 'vendas@korvane.example'),"
    "  ('Pagamento_EnviarEmail_Destinatario', 'financeiro@korvane.example');"
    + korvane::test::Cenario()
          .Agencia(81001, "8101", "Cartão Centro").Com("Tipo", "Agência Própria")
          .Agencia(81002, "8102", "Cartão Norte").Com("Tipo", "Agência Própria")
          .Sql() +
    " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo, Pessoa_Id, CartaoNumero, CartaoCarteira,"
    "  CartaoSenha, Token) VALUES"
    "  (81001, 81001, 0, NULL, NULL, NULL, NULL, 'tok-velho'),"
    "  (81002, 81001, 1, 81001, '6370000000000001', '0001', 'senha-de-teste', NULL),"
    "  (81003, 81001, 1, 81001, '6370000000000002', '0002', 'senha-de-teste', 'tok-teste'),"
    "  (81004, 81002, 0, NULL, NULL, NULL, NULL, NULL),"
    "  (81005, 81001, 1, NULL, NULL, NULL, NULL, NULL),"
    "  (81006, 81001, 0, NULL, NULL, NULL, NULL, 'tok-inativo');"
    " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora) VALUES"
    "  (81001, 81001, 'Venda', 1, NOW()), (81002, 81001, 'Venda', 1, NOW()), (81003, 81002, 'Venda', 1, NOW())";

inline void ReiniciarMundo() { ExecRaw(kMundo); }

// The postings as "Tipo|credential|sale|voucher|refund|value|observation|registered", in id order;
// NULLs as "-" and the registration as "data" when filled.
inline V Lancamentos()
{
    return ColumnRaw(
        "SELECT CONCAT_WS('|', IFNULL(Tipo, '-'), IFNULL(SeccionamentoCartaoZuCard_Id, '-'), IFNULL(Venda_Id, '-'), IFNULL(ALP_Id, '-'),"
        " IFNULL(DevolucaoPassagem_Id, '-'), Valor, IFNULL(Observacao, '-'), IF(DataHoraRegistro IS NULL, '-', 'data'))"
        " FROM VendaTransacaoCartao ORDER BY Id");
}

inline void Lancamento(const std::string& tipo, int cartao, int venda, const std::string& valor)
{
    ExecRaw("INSERT INTO VendaTransacaoCartao (Tipo, SeccionamentoCartaoZuCard_Id, Venda_Id, Valor, DataHoraRegistro)"
            " VALUES ('" + tipo + "', " + std::to_string(cartao) + ", " + std::to_string(venda) + ", " + valor + ", NOW())");
}

// A file of the test home, "" when it does not exist.
inline std::string LerArquivo(const std::string& relativo)
{
    return korvane::test::ReadText(korvane::test::HomeDeTeste() + relativo);
}

inline void ApagarArquivo(const std::string& relativo) { std::remove((korvane::test::HomeDeTeste() + relativo).c_str()); }

inline std::vector<std::string> Linhas(const std::string& texto)
{
    std::vector<std::string> linhas;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);) linhas.push_back(l);
    return linhas;
}

using korvane::test::Mensagem;

// The logs' clock, fixed on 6 March 2027 at 11:00:00.
inline rtl::TDateTime DiaDoLog() { return rtl::EncodeDateTime(2027, 3, 6, 11, 0, 0, 0); }
inline const char* const kArquivoTEF = "LogTEF/06-03-27.txt";

class TefDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReiniciarMundo();
        zulog::SetClock(&DiaDoLog);
        ApagarArquivo(kArquivoTEF);
    }
    void TearDown() override { zulog::SetClock(nullptr); }

    korvane::test::SessaoDeTeste sessao{"tef-sessao"};
    TSMPagamento pagamento; // created inside the session, as the server creates it
};

} // namespace teftest
