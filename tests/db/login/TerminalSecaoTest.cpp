// The user-session rows (one terminal per user, also under two terminals at once), the terminal
// registrations, the terminal authorization by digest, the application-server assignment and the
// screen size, called on a session against the demo rows of the login.
#include "platform/rtl/StrUtils.h"
#include "tests/db/login/LoginFixture.h"
#include "tests/support/ErrorMessage.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <latch>
#include <sstream>
#include <string>
#include <thread>

using namespace korvane::test;

namespace {

using Secao = LoginTeste;
using Terminal = LoginTeste;

// Counts the rows of a table that meet a condition and returns the count as text, which is why
// callers compare it with "1" or "2". The default condition 1 is true for every row, so leaving it
// out counts the whole table. Both arguments go into the statement as they are, so quotes around
// values are the caller's job.
std::string Linhas(const std::string& tabela, const std::string& onde = "1")
{
    return ScalarRaw("SELECT COUNT(*) FROM " + tabela + " WHERE " + onde);
}

// The steps build on each other: PC-A holds the user first, is refused a rival, loses the row to
// PC-B through the second generation, and PC-C can register only because that row was then
// removed.
TEST_F(Secao, OneTerminalPerUser)
{
    rpc::Out<std::string> msg;
    EXPECT_TRUE(principal.RegistrarSecaoUsuario(60001, "PC-A", "HD-A", msg));
    EXPECT_EQ(*msg, "Seção registrada com sucesso.");
    EXPECT_TRUE(principal.RegistrarSecaoUsuario(60001, "  PC-A ", " HD-A  ", msg)) << *msg; // the same, with blanks
    // Had the blanks counted, the second call would have been taken for another terminal and
    // refused like the pairs below.
    EXPECT_EQ(Linhas("UsuarioSecao", "Usuario_Id = 60001 AND Terminal = 'PC-A' AND NumeroHD = 'HD-A'"), "1");

    // Each pair changes one thing only, first the computer name and then the disk, so either
    // difference alone is enough for a refusal. The message names the computer of the stored row,
    // PC-A, even where the caller has that same name.
    for (auto [terminal, hd] : {std::pair{"PC-B", "HD-A"}, std::pair{"PC-A", "HD-B"}}) {
        EXPECT_FALSE(principal.RegistrarSecaoUsuario(60001, terminal, hd, msg));
        EXPECT_EQ(*msg, "Este usuário está ativo em outro terminal, não é possível realizar o login neste terminal!"
                        "\r\n\r\nNome do computador logado: PC-A");
    }

    // The second generation takes over and hands back the row's id.
    const std::int32_t id = principal.RegistrarSecaoUsuario_v2(60001, "PC-B", "HD-B", msg);
    // An id above 0 means success; this generation answers 0 when it fails, as the test of the
    // database errors shows.
    EXPECT_GT(id, 0);
    EXPECT_EQ(*msg, "Seção registrada com sucesso.");
    // The row of PC-A is gone: taking over leaves one row for the user, not two.
    EXPECT_EQ(Linhas("UsuarioSecao", "Usuario_Id = 60001"), "1");
    EXPECT_EQ(ScalarRaw("SELECT Id FROM UsuarioSecao WHERE Usuario_Id = 60001"), std::to_string(id));
    EXPECT_TRUE(principal.ExisteSecaoUsuario(id));
    // This removal goes by the id of the row, while RemoverSecaoUsuario below goes by the id of
    // the user.
    principal.RemoverSecaoUsuario_v2(id);
    EXPECT_FALSE(principal.ExisteSecaoUsuario(id));

    EXPECT_TRUE(principal.RegistrarSecaoUsuario(60001, "PC-C", "HD-C", msg));
    principal.RemoverSecaoUsuario(60001);
    EXPECT_EQ(Linhas("UsuarioSecao", "Usuario_Id = 60001"), "0");
}

// Database errors: the registrations answer with the message, the removals raise it.
TEST_F(Secao, DatabaseErrors)
{
    // With the table renamed away, statements on it fail. The checks are EXPECT and not ASSERT, so
    // a failed one still lets the test reach the rename back at its end.
    ExecRaw("RENAME TABLE UsuarioSecao TO UsuarioSecaoFora");
    rpc::Out<std::string> msg;
    EXPECT_FALSE(principal.RegistrarSecaoUsuario(60001, "PC-A", "HD-A", msg));
    // rfind with position 0 can match only at the start of the text, so this checks the prefix and
    // leaves the rest of the message free.
    EXPECT_EQ(msg->rfind("Erro ao registrar seção: ", 0), 0u) << *msg;
    // Depending on its settings, the server may report the table name as written or in lower case,
    // so the comparison is made in lower case.
    EXPECT_NE(rtl::LowerCase(*msg).find("usuariosecao"), std::string::npos) << *msg; // the database's text
    EXPECT_EQ(principal.RegistrarSecaoUsuario_v2(60001, "PC-A", "HD-A", msg), 0);
    EXPECT_EQ(msg->rfind("Erro ao registrar seção: ", 0), 0u) << *msg;
    EXPECT_EQ(ErrorMessage([&] { principal.RemoverSecaoUsuario(60001); }).rfind("Erro ao remover seção de usuário: ", 0), 0u);
    EXPECT_EQ(ErrorMessage([&] { principal.RemoverSecaoUsuario_v2(1); }).rfind("Erro ao remover seção de usuário: ", 0), 0u);
    ExecRaw("RENAME TABLE UsuarioSecaoFora TO UsuarioSecao");
}

// Two terminals registering one user at the same moment: one row, and the other is refused.
TEST_F(Secao, TwoTerminalsAtOnce)
{
    // The two threads may still happen to run one after the other in a given round, so the race is
    // tried eight times, each from an empty table.
    for (int rodada = 0; rodada < 8; ++rodada) {
        ExecRaw("DELETE FROM UsuarioSecao");
        // Each thread waits here until both have their session and module ready, so the two
        // registrations start as close together as possible.
        std::latch largada(2);
        std::atomic<int> aceitos{0};
        // Each thread writes only its own element and the texts are read after both joins, so no
        // lock is needed; the shared counter is atomic instead.
        std::string mensagens[2];
        auto registrar = [&](int i) {
            SessaoDeTeste propria;
            TSMPrincipal modulo;
            rpc::Out<std::string> msg;
            largada.arrive_and_wait();
            if (modulo.RegistrarSecaoUsuario(60001, "PC-" + std::to_string(i), "HD-" + std::to_string(i), msg)) ++aceitos;
            mensagens[i] = *msg;
        };
        std::thread a(registrar, 0), b(registrar, 1);
        a.join();
        b.join();
        EXPECT_EQ(aceitos.load(), 1) << mensagens[0] << " | " << mensagens[1];
        EXPECT_EQ(Linhas("UsuarioSecao", "Usuario_Id = 60001"), "1");
        // If thread 0 holds the success text, the refused one is thread 1, otherwise it is thread
        // 0. This relies on exactly one having been accepted, which is checked above.
        const int recusado = mensagens[0] == "Seção registrada com sucesso." ? 1 : 0;
        EXPECT_EQ(mensagens[recusado].rfind("Este usuário está ativo em outro terminal", 0), 0u) << mensagens[recusado];
    }
}

TEST_F(Terminal, RegistrationOfTheNewestGeneration)
{
    struct Recusa {
        std::int32_t agencia;
        const char* terminal;
        const char* hd;
        const char* erro;
    };
    // Each row spoils one argument. The message ends with the refused value, hence the 0 after the
    // agency and the trailing blank where the text was empty.
    const Recusa recusas[] = {
        {0, "PC", "HD", "Registro de terminal: Seccionamento não informado 0"},
        {2, "", "HD", "Registro de terminal: Terminal não informado "},
        {2, "PC", "", "Registro de terminal: Número série HD não informado "},
    };
    for (const Recusa& r : recusas)
        EXPECT_EQ(ErrorMessage([&] { principal.RegistrarTerminal_v4(r.agencia, r.terminal, r.hd, "3.1", 1); }), r.erro);

    // A known computer name with a new disk keeps its row; its version is recorded once.
    EXPECT_TRUE(principal.RegistrarTerminal_v4(2, "TIETE-G01", "HD-NOVO", "3.2.0.0", 12));
    EXPECT_TRUE(principal.RegistrarTerminal_v4(2, "TIETE-G01", "HD-NOVO", "3.2.0.0", 12));
    // The row keeps its id 60001 while disk, version and number take the new values; the final 1
    // is the result of IS NOT NULL, so the update time was filled in.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Id, '/', NumeroHD, '/', Versao, '/', Pdv, '/', DataHoraAtualizacao IS NOT NULL)"
                        " FROM Seccionamentopdv WHERE Terminal = 'TIETE-G01'"),
              "60001/HD-NOVO/3.2.0.0/12/1");
    EXPECT_EQ(Linhas("VersaoTerminalHistorico", "SeccionamentoPdv_Id = 60001 AND Sistema_Id = 2"), "1");
    EXPECT_TRUE(principal.RegistrarTerminal_v4(2, "TIETE-G01", "HD-NOVO", "3.3.0.0", 12));
    EXPECT_EQ(Linhas("VersaoTerminalHistorico", "SeccionamentoPdv_Id = 60001"), "2");

    // A new computer gets a row; with the version log off nothing is recorded.
    ExecRaw("UPDATE Parametro SET Valor = 'N' WHERE Nome = 'HabilitaLogAtualizacaoTerminal'");
    EXPECT_TRUE(principal.RegistrarTerminal_v4(2, "TIETE-G09", "HD-9", "3.3.0.0", 19));
    EXPECT_EQ(Linhas("Seccionamentopdv", "Terminal = 'TIETE-G09' AND Seccionamento_Id = 2 AND Pdv = 19"), "1");
    // Counted over the whole table, so a history row for the new terminal would show up here as a
    // third.
    EXPECT_EQ(Linhas("VersaoTerminalHistorico"), "2");

    // Database refusals (a version longer than its column).
    const std::string longa(40, '9');
    // The known name TIETE-G01 fails while its row is updated and the unknown TIETE-G77 while its
    // row is inserted; the two prefixes tell these paths apart.
    EXPECT_EQ(ErrorMessage([&] { principal.RegistrarTerminal_v4(2, "TIETE-G01", "HD-NOVO", longa, 1); })
                  .rfind("Problemas ao atualizar Seccionamento PDV: ", 0),
              0u);
    EXPECT_EQ(ErrorMessage([&] { principal.RegistrarTerminal_v4(2, "TIETE-G77", "HD-77", longa, 1); })
                  .rfind("Erro ao gravar seccionamento PDV: ", 0),
              0u);
}

TEST_F(Terminal, OlderGenerations)
{
    EXPECT_TRUE(principal.RegistrarTerminal(2, "TIETE-G01")); // known: nothing written
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Pdv, '/', NumeroHD) FROM Seccionamentopdv WHERE Id = 60001"), "10/HD-TIETE-01");
    EXPECT_TRUE(principal.RegistrarTerminal(2, "TIETE-G20"));
    EXPECT_TRUE(principal.RegistrarTerminal_v2(2, "TIETE-G01", 21));
    EXPECT_TRUE(principal.RegistrarTerminal_v2(2, "TIETE-G21", 21));
    EXPECT_TRUE(principal.RegistrarTerminal_v3(2, "TIETE-G01", "HD-TROCADO", 22));
    EXPECT_TRUE(principal.RegistrarTerminal_v3(2, "TIETE-G22", "HD-22", 22));
    // Read after the calls of both v2 and v3 on this terminal, so the row shows what the last one
    // wrote.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Pdv, '/', NumeroHD) FROM Seccionamentopdv WHERE Id = 60001"), "22/HD-TROCADO");
    // Each generation stores more: the first neither number nor disk, v2 the number, v3 both.
    // COALESCE is needed because CONCAT with a NULL gives NULL, and GROUP_CONCAT would then drop
    // that terminal from the list.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Terminal, ':', COALESCE(Pdv, '-'), ':', COALESCE(NumeroHD, '-'))"
                        " ORDER BY Terminal) FROM Seccionamentopdv WHERE Terminal IN ('TIETE-G20', 'TIETE-G21', 'TIETE-G22')"),
              "TIETE-G20:-:-,TIETE-G21:21:-,TIETE-G22:22:HD-22");
    // A database error answers false.
    const std::string longo(80, 'X');
    // The name of 80 characters is what the database refuses. These three generations answer false
    // where RegistrarTerminal_v4 raises an error.
    EXPECT_FALSE(principal.RegistrarTerminal(2, longo));
    EXPECT_FALSE(principal.RegistrarTerminal_v2(2, longo, 1));
    EXPECT_FALSE(principal.RegistrarTerminal_v3(2, longo, "HD", 1));
}

// Joins the text of all files under the log folder, in no fixed order, so callers can only search
// it. If the folder can't be opened, the error code keeps the iterator from throwing and the
// result is empty.
std::string ServiceLog()
{
    std::string tudo;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(HomeDeTeste() + "Log", ec)) {
        std::ifstream in(e.path());
        // A new stream for each entry matters: inserting from an empty file sets the fail bit, and
        // a shared stream would then ignore the files after it.
        std::ostringstream ss;
        ss << in.rdbuf();
        tudo += ss.str();
    }
    return tudo;
}

// Authorization at a restricted agency (0003) by the newest situation row and its digest; agencies
// off the list, or with the switch off, authorize every terminal.
TEST_F(Terminal, AuthorizationByDigest)
{
    // The newest row of terminal 60002 with the situation and time given, its digest made with the salt.
    auto situacao = [](int id, const char* situacao, const char* quando, const char* texto) {
        // The digest is SHA-256 over the given text, a bar and the salt. The text is passed apart
        // from the columns and has to repeat them as terminal, situation, user and time; the NULL
        // user is written as 0, as in 60002|Inativo|0|2026-02-01 09:00:00:000.
        ExecRaw(std::string("INSERT INTO SeccionamentoPdvSituacao (Id, SeccionamentoPdv_Id, Usuario_Id, Situacao,"
                            " DataHoraRegistro, ChaveSistema) VALUES (") +
                std::to_string(id) + ", 60002, NULL, '" + situacao + "', '" + quando + "', SHA2(CONCAT('" + texto +
                "|', " + QuotedRaw(kSaltDemo) + "), 256))");
    };
    EXPECT_TRUE(principal.TerminalAutorizado(60002, "0003"));  // the demo row "Ativo", with milliseconds
    EXPECT_FALSE(principal.TerminalAutorizado(60003, "0003")); // no situation row
    EXPECT_TRUE(principal.TerminalAutorizado(60001, "0002"));  // an agency off the list
    // The caller passes the text without the salt, and the milliseconds follow a colon, not a
    // point. The result must equal the digest stored in the demo row.
    EXPECT_EQ(TSMPrincipal::GerarChaveSistema("60002|Ativo|60007|2026-01-10 08:30:00:250"),
              ScalarRaw("SELECT ChaveSistema FROM SeccionamentoPdvSituacao WHERE Id = 60001"));

    situacao(60010, "Inativo", "2026-02-01 09:00:00", "60002|Inativo|0|2026-02-01 09:00:00:000");
    // The digest of this row is right, so an inactive terminal gets a plain false and no error.
    EXPECT_FALSE(principal.TerminalAutorizado(60002, "0003"));
    situacao(60011, "Ativo", "2026-02-02 09:00:00", "60002|Ativo|0|2026-02-02 09:00:00:000"); // whole seconds: ":000"
    EXPECT_TRUE(principal.TerminalAutorizado(60002, "0003"));

    // A forged row: its digest does not match.
    ExecRaw("UPDATE SeccionamentoPdvSituacao SET Situacao = 'Ativo' WHERE Id = 60010;"
            "UPDATE SeccionamentoPdvSituacao SET DataHoraRegistro = '2026-02-03 09:00:00' WHERE Id = 60010");
    const std::string chaveInvalida = "Erro ao validar autorização do terminal: Chave inválida!";
    // Row 60010 now says Ativo and is dated past row 60011, which makes it the newest, but its
    // digest still covers Inativo and the old time. A mismatch raises an error instead of
    // answering false.
    EXPECT_EQ(ErrorMessage([&] { principal.TerminalAutorizado(60002, "0003"); }), chaveInvalida);
    // The log entry puts the prefix in front of a message that already starts with it, so the
    // prefix is expected twice.
    EXPECT_NE(ServiceLog().find("Erro ao validar autorização do terminal: " + chaveInvalida), std::string::npos);
    EXPECT_EQ(ServiceLog().find(kSaltDemo), std::string::npos);

    // The login meets the same error.
    rpc::Out<std::string> msg;
    rtl::Variant pacote;
    // The error passes through the login as raised, unlike the ordinary refusals, which answer
    // false with a text in msg.
    EXPECT_EQ(ErrorMessage([&] {
                  principal.VerificaLoginTerminalSeccionamento("caixa.campinas", "Campinas2026", "3.1", "CAMPINAS-G01",
                                                               "HD-CAMP-01", msg, pacote);
              }),
              chaveInvalida);

    // With another salt even the genuine rows fail; with the switch off, nothing is checked.
    ExecRaw("DELETE FROM SeccionamentoPdvSituacao WHERE Id >= 60010");
    // Only the demo rows are left, and their digests were made with the demo salt, so the new salt
    // can't reproduce them.
    ConfigLocal().SetSaltChaveSistema("OutroSaltQualquer");
    EXPECT_EQ(ErrorMessage([&] { principal.TerminalAutorizado(60002, "0003"); }), chaveInvalida);
    ExecRaw("UPDATE Parametro SET Valor = 'N' WHERE Nome = 'HabilitaSeccionamentoRestrito'");
    // Terminal 60003 has no situation row and was refused above; now it passes, even with the
    // changed salt still set.
    EXPECT_TRUE(principal.TerminalAutorizado(60003, "0003"));
}

TEST_F(Terminal, ApplicationServerAndScreenSize)
{
    ConfigLocal().SetServidoresAplicacao("10.0.0.1, 10.0.0.2");
    std::string cheio = "INSERT INTO ServidorConexao (IPServidor, IPCliente) VALUES ('10.0.0.1', '192.168.0.1')";
    // Adds clients 2 to 95 to the first value, giving 95 rows on the first server in a single
    // insert.
    for (int i = 2; i <= 95; ++i) cheio += ", ('10.0.0.1', '192.168.0." + std::to_string(i) + "')";
    ExecRaw(cheio);
    rpc::Out<std::string> servidor;
    const std::int32_t primeiro = principal.VerificarConexaoDataSnap(0, "192.168.1.1", servidor);
    EXPECT_EQ(*servidor, "10.0.0.1"); // 95 rows: one more still fits
    EXPECT_EQ(principal.VerificarConexaoDataSnap(0, "192.168.1.2", servidor), primeiro + 1);
    EXPECT_EQ(*servidor, "10.0.0.2");
    // A known id gets its own server back whatever the client address. No row is added, which the
    // next new id, primeiro + 2, confirms.
    EXPECT_EQ(principal.VerificarConexaoDataSnap(primeiro, "qualquer", servidor), primeiro);
    EXPECT_EQ(*servidor, "10.0.0.1");
    EXPECT_EQ(principal.VerificarConexaoDataSnap(0, "192.168.1.1", servidor), primeiro + 2); // anew
    EXPECT_EQ(Linhas("ServidorConexao", "IPCliente = '192.168.1.1'"), "2");

    ConfigLocal().SetServidoresAplicacao("10.0.0.1");
    // The only server left in the list is already full, so the answer is id 0 and an empty server
    // name.
    EXPECT_EQ(principal.VerificarConexaoDataSnap(0, "192.168.1.3", servidor), 0);
    EXPECT_EQ(*servidor, "");
    // A database error is not passed on.
    ExecRaw("RENAME TABLE ServidorConexao TO ServidorConexaoFora");
    // The id is the one that found its server above, so the 0 and the empty name come from the
    // error alone.
    EXPECT_EQ(principal.VerificarConexaoDataSnap(primeiro, "192.168.1.4", servidor), 0);
    EXPECT_EQ(*servidor, "");
    ExecRaw("RENAME TABLE ServidorConexaoFora TO ServidorConexao");

    principal.GravarTamanhoTela(2, 1366, 768, "TIETE-G01");
    principal.GravarTamanhoTela(2, 1920, 1080, "TIETE-G01");
    // The first size recorded for a terminal stays: the second call neither changes it nor adds a
    // row, which would appear here after a comma.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Tamanho_Largura, 'x', Tamanho_Altura)) FROM TamanhoTela"
                        " WHERE Terminal_Nome = 'TIETE-G01' AND Seccionamento_Id = 2"),
              "1366x768");
}

} // namespace
