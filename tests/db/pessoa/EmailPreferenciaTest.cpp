// A customer's e-mail choices: the stored row, the privacy-log line of each change, and the
// promotions consent reported to the marketing platform's fake (token, list, one event per
// segmentation), with each failure undoing the whole change.
#include "common/uTipo/Pessoa.h"
#include "tests/db/pessoa/PassageiroFixture.h"
#include "tests/fakes/FakeRDStation.h"

#include <gtest/gtest.h>

using namespace pessoatest;
using fakes::FakeRDStation;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

namespace {

// GoogleTest builds a new fixture object for each test, so the fake's request list starts empty
// and tests can compare total counts.
class EmailPreferencia : public PassageiroDb {
protected:
    // The short limit keeps the time-out case quick, since there the fake never answers.
    static void SetUpTestSuite() { TSMPessoa::DefinirTempoServicosExternos(600); }
    // The limit is set on the class, not on an object, so it would carry over into later suites of
    // the same program if it were not put back.
    static void TearDownTestSuite() { TSMPessoa::DefinirTempoServicosExternos(60000); }

    void SetUp() override
    {
        PassageiroDb::SetUp();
        Configurar();
    }
    // Kept apart from SetUp because the failure test calls it again after each table reset. It
    // also clears the logs, so each case reads only its own lines.
    void Configurar()
    {
        DefinirParametro("TokenRDStationURL", rd.UrlToken());
        DefinirParametro("SegmentationsRDSationURL", rd.UrlSegmentacoes());
        DefinirParametro("EventsRDStationURL", rd.UrlEventos());
        ApagarLogs();
    }

    // Saves one set of choices and returns the error text or "(sem erro)". User 7 and section 2
    // are the values that reappear as "|7|2|" in LogLgpd.
    std::string Gravar(std::int32_t pessoaId, bool transacional, bool novidades, bool carrinho, bool nps)
    {
        auto d = std::make_shared<TPessoaEmailPreferencia>();
        d->Pessoa_Id = pessoaId;
        d->EmailTransacional = transacional;
        d->EmailNovidades = novidades;
        d->EmailCarrinhoAbandonado = carrinho;
        d->EmailNPS = nps;
        auto s = std::make_shared<TSessao>();
        s->Usuario_Id = 7;
        s->Seccionamento_Id = 2;
        return Mensagem([&] { pessoa.InserirAlterarPessoaEmailPreferencia(d, s); });
    }

    // One digit per choice, in the order of Gravar's arguments: "1101" is everything on except the
    // abandoned cart.
    static std::string Escolhas(std::int32_t pessoaId)
    {
        return ScalarRaw("SELECT CONCAT(EmailTransacional, EmailNovidades, EmailCarrinhoAbandonado, EmailNPS)"
                         " FROM PessoaEmailPreferencia WHERE Pessoa_Id = " + std::to_string(pessoaId));
    }
    // Columns are joined with | and rows with #, oldest first. IFNULL turns an empty table into ''
    // instead of NULL.
    static std::string LogLgpd()
    {
        return ScalarRaw("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', Pessoa_Id, Usuario_Id, Seccionamento_Id, Sistema,"
                         " Operacao, Texto) ORDER BY Id SEPARATOR '#'), '') FROM LogSistemaLGPD");
    }
    // Joins the logs whose name starts with "Log/"; rfind with position 0 is a starts-with test.
    static std::string LogServico()
    {
        std::string tudo;
        for (const auto& [arquivo, texto] : ArquivosDeLog())
            if (arquivo.rfind("Log/", 0) == 0) tudo += texto;
        return tudo;
    }
    // Looks through all the log files, not just those LogServico reads. It sees only what was
    // written since the last ApagarLogs, so call it before clearing.
    void LogsSemDadosSensiveis()
    {
        for (const auto& [arquivo, texto] : ArquivosDeLog())
            for (const std::string& proibido : {std::string("joana@exemplo.com.br"), std::string(FakeRDStation::kToken),
                                               std::string("s3gr3d0"), std::string("127.0.0.1"), std::string("Bearer")})
                EXPECT_EQ(texto.find(proibido), std::string::npos) << arquivo << " holds " << proibido << ":\n" << texto;
    }

    // As a member it is built before SetUp runs, so its URLs are ready when Configurar stores
    // them.
    FakeRDStation rd;
};

TEST_F(EmailPreferencia, FirstChoicesLogEveryActiveOneAndReportTheConsentPerSegmentation)
{
    EXPECT_EQ(Gravar(300, true, true, false, true), "(sem erro)");
    EXPECT_EQ(Escolhas(300), "1101");
    // On a first save only the choices switched on get a sentence; the cart, left off, gets none.
    EXPECT_EQ(LogLgpd(), "300|7|2|ZGV XE|LGPD - Atualização de cadastro|"
                         "Ativou o envio de e-mails transacionais.\r\n"
                         "Ativou o envio de e-mails promocionais, newsletters e novidades.\r\n"
                         "Ativou o envio de e-mails de pesquisa NPS.\r\n");

    const auto pedidos = rd.Pedidos();
    // One token request, one segmentation list, then one event each for A and B. ASSERT stops the
    // test here, because the indexes below need all four.
    ASSERT_EQ(pedidos.size(), 4u);
    EXPECT_EQ(pedidos[0].Metodo, "GET");
    EXPECT_EQ(pedidos[0].Alvo, "/auth/token?client_id=korvane&client_secret=s3gr3d0");
    // The token request carries its credentials in the query string; the three that follow carry
    // the token it returned.
    EXPECT_FALSE(pedidos[0].TemCabecalho("Authorization"));
    EXPECT_EQ(pedidos[1].Metodo, "GET");
    EXPECT_EQ(pedidos[1].Alvo, "/segmentations");
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(pedidos[i].Cabecalho("Authorization"), std::string("Bearer ") + FakeRDStation::kToken);
        EXPECT_FALSE(pedidos[i].TemCabecalho("User-Agent"));
    }
    EXPECT_EQ(pedidos[2].Metodo, "POST");
    EXPECT_EQ(pedidos[2].Alvo, "/events");
    EXPECT_EQ(pedidos[2].Cabecalho("Content-Type"), "application/json; charset=utf-8");
    // The body is compared as text, so the order of the keys matters as well as their values.
    EXPECT_EQ(pedidos[2].Corpo, R"({"event_type":"CONVERSION","event_family":"CDP","payload":{"conversion_identifier":"A",)"
                                R"("email":"joana@exemplo.com.br","available_for_mailing":true}})");
    EXPECT_EQ(pedidos[3].Corpo, R"({"event_type":"CONVERSION","event_family":"CDP","payload":{"conversion_identifier":"B",)"
                                R"("email":"joana@exemplo.com.br","available_for_mailing":true}})");

    // The same choices again: no log row, no request. Switching promotions off reports false.
    EXPECT_EQ(Gravar(300, true, true, false, true), "(sem erro)");
    EXPECT_EQ(rd.Pedidos().size(), 4u);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM LogSistemaLGPD"), "1");
    EXPECT_EQ(Gravar(300, false, false, false, true), "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT Texto FROM LogSistemaLGPD ORDER BY Id DESC LIMIT 1"),
              "Desativou o envio de e-mails transacionais.\r\n"
              "Desativou o envio de e-mails promocionais, newsletters e novidades.\r\n");
    // Four more requests, token included: the token is fetched again for each reported change, not
    // kept from the last one.
    ASSERT_EQ(rd.Pedidos().size(), 8u);
    EXPECT_NE(rd.Pedidos()[7].Corpo.find(R"("available_for_mailing":false})"), std::string::npos);
    // Three saves leave a single row, so later saves update the first one.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaEmailPreferencia WHERE Pessoa_Id = 300"), "1");
    LogsSemDadosSensiveis();
}

TEST_F(EmailPreferencia, ChangesThatNeedNoReportSendNothing)
{
    EXPECT_EQ(Gravar(300, false, false, false, true), "(sem erro)"); // only NPS
    EXPECT_EQ(LogLgpd(), "300|7|2|ZGV XE|LGPD - Atualização de cadastro|Ativou o envio de e-mails de pesquisa NPS.\r\n");
    // Promotions for people without a usable e-mail: logged, nothing sent.
    ExecRaw("UPDATE Pessoa SET eMailWeb = 'nao-e-email' WHERE Id = 500");
    EXPECT_EQ(Gravar(500, false, true, false, false), "(sem erro)");
    EXPECT_EQ(Gravar(200, false, true, false, false), "(sem erro)"); // NULL e-mail
    EXPECT_EQ(Escolhas(500), "0100");
    // One log row for each of the three customers: the privacy log does not depend on whether
    // anything could be sent.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM LogSistemaLGPD"), "3");
    EXPECT_TRUE(rd.Pedidos().empty());
}

TEST_F(EmailPreferencia, APlatformFailureUndoesTheWholeChange)
{
    // pedidos is how many requests go out before the failure stops the run: 1 when the token fails
    // or never comes, 4 when the list and event A succeed and event B fails.
    struct Caso {
        const char* nome;
        FakeRDStation::Modo modo;
        std::size_t pedidos;
        const char* segmentacao; // in the service log line
    };
    const std::string erro = "Erro ao inserir/atualizar dados pessoa email preferencia. "
                             "Erro ao atualizar preferências de envio de e-mails promocionais, newsletters e novidades.";
    for (const Caso& c : {Caso{"token", FakeRDStation::Modo::FalhaToken, 1, ""},
                          Caso{"second event", FakeRDStation::Modo::FalhaSegundoEvento, 4, "B"},
                          Caso{"time-out", FakeRDStation::Modo::Silencio, 1, ""}}) {
        ReiniciarTabelasPassageiro();
        Configurar();
        // An existing row gives the undo something to return to: the save asks for "1100", and
        // "0001" must still be there afterwards.
        ExecRaw("INSERT INTO PessoaEmailPreferencia (Id, Pessoa_Id, EmailNPS) VALUES (1, 300, 1)");
        rd.DefinirModo(c.modo);
        // The fake lives through all three cases and keeps its list, so only the difference
        // belongs to this case.
        const std::size_t antes = rd.Pedidos().size();
        EXPECT_EQ(Gravar(300, true, true, false, false), erro) << c.nome;
        EXPECT_EQ(rd.Pedidos().size() - antes, c.pedidos) << c.nome;
        // Only the database goes back. In the second case the platform has already received event
        // A.
        EXPECT_EQ(Escolhas(300), "0001") << c.nome;
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM LogSistemaLGPD"), "0") << c.nome;
        // The service log is kept in files, so it outlives the undo. Its line names the customer
        // and the segmentation reached: "(300,)" for the token, "(300,B)" for the second event.
        const std::string log = LogServico();
        EXPECT_NE(log.find(std::string("Erro ao atualizar preferência de email na RDStation (300,") + c.segmentacao + "): "),
                  std::string::npos)
            << c.nome << ": " << log;
        LogsSemDadosSensiveis();
    }
    // A missing setting counts as a failure, with the reader's message in the log.
    rd.DefinirModo(FakeRDStation::Modo::Sucesso);
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'EventsRDStationURL'");
    ApagarLogs();
    EXPECT_EQ(Gravar(300, false, true, false, false), erro);
    EXPECT_NE(LogServico().find("Parametro não configurado: EventsRDStationURL"), std::string::npos) << LogServico();
}

TEST_F(EmailPreferencia, ReadingTheChoices)
{
    // Two rows for one customer with opposite values show which row each reader uses:
    // CarregarPessoaEmailPreferencia takes Id 2, VerificaPreferenciaEmail takes Id 1.
    ExecRaw("INSERT INTO PessoaEmailPreferencia (Id, Pessoa_Id, EmailTransacional, EmailNovidades, EmailNPS) VALUES"
            " (1, 300, 1, 0, 0), (2, 300, 0, 1, 1)");
    auto ds = Abrir(pessoa.CarregarPessoaEmailPreferencia(300));
    ASSERT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName("Id").AsInteger(), 2); // the newest
    EXPECT_EQ(ds->FieldByName("EmailNovidades").AsInteger(), 1);
    // A customer without stored choices gives an empty result, not a row of defaults.
    EXPECT_EQ(Abrir(pessoa.CarregarPessoaEmailPreferencia(400))->RecordCount(), 0);

    struct Caso {
        std::int32_t pessoa;
        const char* tipo;
        bool esperado;
    };
    // EmailNovidades is 1 only in row 2, so false confirms that row 1 is read. Id is 1 in that row
    // and still gives false: a text that is not the name of a choice is answered with false, as is
    // a customer without a row.
    for (const Caso& c : {Caso{300, "EmailTransacional", true}, // the first row
                          Caso{300, "emailnps", false}, Caso{300, "EmailNovidades", false},
                          Caso{300, "Id", false}, Caso{300, "EmailNPS FROM Pessoa --", false},
                          Caso{400, "EmailTransacional", false}})
        EXPECT_EQ(pessoa.VerificaPreferenciaEmail(c.pessoa, c.tipo), c.esperado) << c.tipo;
}

} // namespace
