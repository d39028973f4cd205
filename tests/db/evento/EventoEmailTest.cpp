// The e-mail outbox: TSMEvento.EnviarEmail writes one row on the session's write connection, inside
// the transaction its caller holds open there.
#include "common/uTipo/Servico.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace korvane::test;

namespace {

// AppendLine ends each piece with a CRLF, so the stored body is corpo, a line break, the footer
// and a last line break.
std::shared_ptr<TEnviarEmail> Email(const std::string& assunto, const std::string& corpo)
{
    auto e = std::make_shared<TEnviarEmail>();
    e->Remetente = "sac@korvane.com.br";
    e->Destinatario = "financeiro@korvane.com.br; auditoria@korvane.com.br";
    e->Assunto = assunto;
    e->Mensagem.AppendLine(corpo).AppendLine("E-mail gerado automaticamente pelo sistema.");
    return e;
}

// Rows of the outbox as the session's own write connection sees them.
std::string ContarNaSessao()
{
    // Reading through the write connection shows a row that is not committed yet, which ScalarRaw
    // cannot see.
    auto q = KorvaneServidor->CriarADQueryGravacao();
    q->Open("SELECT COUNT(*) AS N FROM EnviarEmail");
    return q->FieldByName("N").AsString();
}

class EventoEmail : public ::testing::Test {
protected:
    // The tests compare absolute counts, so rows left by an earlier test must go first.
    void SetUp() override { ExecRaw("DELETE FROM EnviarEmail"); }

    // Declared before evento, so the session is built first and destroyed last.
    SessaoDeTeste sessao;
    TSMEvento evento;
};

TEST_F(EventoEmail, TheRowBelongsToTheCallersTransaction)
{
    db::Connection* gravacao = KorvaneServidor->ConexaoMysqlGravacao();
    gravacao->StartTransaction();
    evento.EnviarEmail(Email("Inclusão Pagto Venda N° ( 66001)", "Pagamento em dinheiro de R$ 10,00"));
    EXPECT_EQ(ContarNaSessao(), "1");                                 // the caller sees its row
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM EnviarEmail"), "0");    // the mailing program does not, yet
    gravacao->Rollback();
    // Zero here as well shows that EnviarEmail did not commit on its own.
    EXPECT_EQ(ContarNaSessao(), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM EnviarEmail"), "0");

    gravacao->StartTransaction();
    evento.EnviarEmail(Email("Exclusão Pagto venda N° ( 66002)", "Pagamento removido"));
    gravacao->Commit();
    // No WHERE is needed: the first message was rolled back, so this is the only row.
    EXPECT_EQ(ScalarRaw("SELECT Assunto FROM EnviarEmail"), "Exclusão Pagto venda N° ( 66002)");
}

TEST_F(EventoEmail, WithoutATransactionEachCallStandsAloneAndKeepsTheBodyWhole)
{
    std::string corpo;
    for (int i = 0; i < 400; ++i) corpo += "Linha " + std::to_string(i) + " – ação\r\n";
    ASSERT_GT(corpo.size(), 5000u);
    evento.EnviarEmail(Email("Relatório", corpo));
    evento.EnviarEmail(Email("Relatório", corpo)); // the same message twice is two messages

    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM EnviarEmail WHERE Assunto = 'Relatório'"), "2");
    // corpo already ends with a CRLF and AppendLine adds another, hence the blank line before the
    // footer.
    EXPECT_EQ(ScalarRaw("SELECT Mensagem FROM EnviarEmail ORDER BY Id LIMIT 1"),
              corpo + "\r\nE-mail gerado automaticamente pelo sistema.\r\n");
    // Email() never sets TipoMensagem, so "text" is what a message gets by default.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Remetente, ' | ', Destinatario, ' | ', TipoMensagem) FROM EnviarEmail LIMIT 1"),
              "sac@korvane.com.br | financeiro@korvane.com.br; auditoria@korvane.com.br | text");

    // Nothing is validated: empty addresses are queued as they come.
    evento.EnviarEmail(std::make_shared<TEnviarEmail>());
    // A NULL column would not match = '', so the count of 1 shows that empty strings are stored.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM EnviarEmail WHERE Remetente = '' AND Mensagem = ''"), "1");
}

TEST_F(EventoEmail, AMissingObjectIsRefusedAndWritesNothing)
{
    try {
        evento.EnviarEmail(nullptr);
        // FAIL returns from the test, so the row count below is checked only after the exception
        // was caught.
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Parâmetro não informado: aDados");
    }
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM EnviarEmail"), "0");
}

} // namespace
