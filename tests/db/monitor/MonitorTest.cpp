// The monitor module on a session against the test database: the database descriptions, the
// connection counts, the release look-up and the database probe.
#include "common/ZuUtils.h"
#include "common/uTipo.h"
#include "host/uConfigLocal.h"
#include "host/uSMContainer.h"
#include "modules/monitor/uSMMonitor.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>

using namespace korvane::test;

namespace {

// Runs each monitor call on the fixture's session and compares the answer with state the test has
// just arranged: ini settings, connections of a second session, rows of Versao or an unusable
// port. The ini and the table outlive a test, so a test that changes them rewrites the ini or
// empties the table again.
class Monitor : public ::testing::Test {
protected:
    // Declared before the module, so it is built first and destroyed last.
    SessaoDeTeste sessao;
    TSMMonitor monitor;
};

TEST_F(Monitor, DatabaseDescriptionsAreTheIniSettings)
{
    TConfigLocal& ini = ConfigLocal();
    ini.SetSServidorLeitura("replica.interna");
    ini.SetSBancoLeitura("ZGV_Leitura");
    ini.SetSPortaLeitura(3390);
    ini.SetSUsuarioLeitura("leitor");
    const auto gravacao = monitor.RetornaBancoGravacao();
    const auto leitura = monitor.RetornaBancoLeitura();
    // Rewritten before the checks, so a failed one leaves no replica settings behind; both answers
    // must already hold their values.
    EscreverIniDeTeste();
    EXPECT_EQ(gravacao->Endereco, TestDb().host);
    EXPECT_EQ(gravacao->Banco, "ZGV");
    EXPECT_EQ(gravacao->Porta, TestDb().port);
    EXPECT_EQ(gravacao->Usuario, TestDb().user);
    EXPECT_EQ(leitura->Endereco, "replica.interna");
    EXPECT_EQ(leitura->Banco, "ZGV_Leitura");
    EXPECT_EQ(leitura->Porta, 3390);
    EXPECT_EQ(leitura->Usuario, "leitor");
}

TEST_F(Monitor, ConnectionCountsFollowTheSessionsThatOpenedThem)
{
    // Starting counts, since connections may already be open: from 1 and 0, the steps below expect
    // 2 and 0, then 2 and 1, then 1 and 0 once the inner session ends.
    const int gravacao = monitor.RetornaQtConexaoGravacao();
    const int leitura = monitor.RetornaQtConexaoLeitura();
    {
        SessaoDeTeste outra;
        KorvaneServidor->ConexaoMysqlGravacao();
        EXPECT_EQ(monitor.RetornaQtConexaoGravacao(), gravacao + 1);
        EXPECT_EQ(monitor.RetornaQtConexaoLeitura(), leitura);
        KorvaneServidor->ConexaoMysqlLeitura();
        EXPECT_EQ(monitor.RetornaQtConexaoLeitura(), leitura + 1);
    }
    EXPECT_EQ(monitor.RetornaQtConexaoGravacao(), gravacao);
    EXPECT_EQ(monitor.RetornaQtConexaoLeitura(), leitura);
}

TEST_F(Monitor, VersionsAreTheServersOwnAndTheNewestGeneralRelease)
{
    DefinirVersaoExecutavel(VersaoDeTexto("3.4.5.6"));
    struct Caso {
        const char* linhas; // rows of Versao: Id, Descricao, Publicada, Ativo, Sistema_Id, TipoAtualizacao
        const char* cliente;
    };
    const Caso casos[] = {
        {"", ""},
        // By the digits as a number, not the text: 1.0.0.10 is above 1.0.0.9.
        {"(67001, '1.0.0.9', 1, 1, 2, 'Todos'), (67002, '1.0.0.10', 1, 1, 2, 'Todos')", "1.0.0.10"},
        // Unpublished, inactive, another program's or an agency's release is never the answer.
        {"(67001, '1.0.0.9', 1, 1, 2, 'Todos'), (67002, '1.0.0.50', 0, 1, 2, 'Todos'),"
         " (67003, '1.0.0.51', 1, 0, 2, 'Todos'), (67004, '1.0.0.52', 1, 1, 1, 'Todos'),"
         " (67005, '1.0.0.53', 1, 1, 2, 'Seccionamento')",
         "1.0.0.9"},
        {"(67002, '1.0.0.50', 0, 1, 2, 'Todos')", ""},
    };
    for (const Caso& c : casos) {
        ExecRaw("DELETE FROM Versao");
        // An empty case skips the INSERT, which is invalid SQL without rows, and leaves the table
        // empty.
        if (*c.linhas)
            ExecRaw(std::string("INSERT INTO Versao (Id, Descricao, Publicada, Ativo, Sistema_Id, TipoAtualizacao) VALUES ") +
                    c.linhas);
        const auto dados = monitor.RetornaDadosVersao();
        EXPECT_EQ(dados->VersaoServidor, "3.4.5.6");
        EXPECT_EQ(dados->VersaoCliente, c.cliente) << c.linhas;
    }
    ExecRaw("DELETE FROM Versao");
}

TEST_F(Monitor, TheDatabaseProbeAnswersFalseWhenEitherConnectionFails)
{
    EXPECT_TRUE(monitor.TesteBancoDados());
    struct Caso {
        const char* quebrada;
        void (TConfigLocal::*porta)(std::int32_t);
    };
    const Caso casos[] = {{"write", &TConfigLocal::SetSPortaGravacao}, {"read", &TConfigLocal::SetSPortaLeitura}};
    for (const Caso& c : casos) {
        // Idle pooled connections would still work on the old port; closing them forces a new
        // connect.
        KorvaneServidor->PoolConexoes().FecharOciosas();
        (ConfigLocal().*c.porta)(1); // nothing listens there
        // Starts true, so only an actual false answer passes.
        bool resposta = true;
        {
            // A new session, because the fixture's has already probed with the good settings.
            SessaoDeTeste nova;
            TSMMonitor m;
            EXPECT_EQ(ErrorMessage([&] { resposta = m.TesteBancoDados(); }), "(no error)");
        }
        EscreverIniDeTeste();
        EXPECT_FALSE(resposta) << c.quebrada;
    }
    // With the ini restored, a fresh session must connect again.
    SessaoDeTeste depois;
    EXPECT_TRUE(TSMMonitor().TesteBancoDados());
}

} // namespace
