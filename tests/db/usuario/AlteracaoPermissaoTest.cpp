// Grants, withdrawals and deletions of permissions on profiles and users, with their history rows,
// and the transaction that keeps a change and its history together.
#include "tests/db/usuario/UsuarioTeste.h"

using namespace korvane::test;
using namespace usuariotest;

namespace {

using Linhas_ = std::vector<std::string>;

// The tests here fill Permissoes with rows, call one method of the shared usuario module, and read
// Permissoes and the history back as text lines, so a change and its record are checked together.
// A table of cases covers the normal outcomes. A second test makes the history write fail and
// expects the permission change to be undone, and a third checks the history writer alone. Both
// tables are compared whole, so each step must start from known rows.
class AlteracaoPermissao : public UsuarioDb {};

// Bloqueio 0 is a grant and 1 a block, and a user's own row exists only where the user differs
// from the profile. With "10 SISPDV actX 0" present, granting actX to 101 just removes the block
// row; without that profile row, the same call leaves "101 SISPDV actX 0".
TEST_F(AlteracaoPermissao, GrantWithdrawAndDeleteOnProfilesAndUsers)
{
    // The acting administrator is 900; ana (101) and bia (102) are of profile 10, caio (103) of 20.
    struct Caso {
        const char* descricao;
        // This text is pasted straight after VALUES, so it must be valid SQL tuples in exactly
        // this column order.
        const char* linhas; // Permissoes rows before (IdUser, Modulo, ObjName, Bloqueio); "" for none
        std::function<void(TSMUsuario&)> alteracao;
        // Rows that must survive have to be listed too, such as caio's "103 SISPDV actX 1" after a
        // grant to profile 10.
        Linhas_ depois;    // every Permissoes row after
        // In "900 Permissoes ObjName 101 Inclusão 11 actX", 900 made the change and 101 is the
        // user or profile it applies to. An empty list demands that no history row is written, as
        // for InserePermissaoPerfil, which takes no acting user.
        Linhas_ historico; // the history rows written
    } casos[] = {
        {"a user grant over a profile grant lifts the user's block and adds no extra",
         "(10, 'SISPDV', 'actX', 0), (101, 'SISPDV', 'actX', 1)",
         [](TSMUsuario& u) { u.InserePermissaoUsuario(101, 10, "actX", 900); },
         {"10 SISPDV actX 0"},
         {"900 Permissoes ObjName 101 Inclusão 11 actX"}},
        {"a user grant without a profile grant inserts an extra", "",
         [](TSMUsuario& u) { u.InserePermissaoUsuario(101, 10, "actX", 900); },
         {"101 SISPDV actX 0"},
         {"900 Permissoes ObjName 101 Inclusão 11 actX"}},
        {"a user grant turns the user's one block into a grant", "(101, 'SISPDV', 'actX', 1)",
         [](TSMUsuario& u) { u.InserePermissaoUsuario(101, 10, "actX", 900); },
         {"101 SISPDV actX 0"},
         {"900 Permissoes ObjName 101 Inclusão 11 actX"}},
        {"a user grant replaces the user's several rows by one", "(101, 'SISPDV', 'actX', 1), (101, 'SISRET', 'actX', 1)",
         [](TSMUsuario& u) { u.InserePermissaoUsuario(101, 10, "actX", 900); },
         {"101 SISPDV actX 0"},
         {"900 Permissoes ObjName 101 Inclusão 11 actX"}},
        {"a withdrawal without a profile grant deletes the user's extra", "(101, 'SISPDV', 'actX', 0)",
         [](TSMUsuario& u) { EXPECT_TRUE(u.DesativarPermissao(101, "actX", 900)); },
         {},
         {"900 Permissoes ObjName 101 Exclusão 11 actX"}},
        {"a withdrawal of a profile grant blocks a user without rows", "(10, 'SISPDV', 'actX', 0)",
         [](TSMUsuario& u) { EXPECT_TRUE(u.DesativarPermissao(101, "actX", 900)); },
         {"10 SISPDV actX 0", "101 SISPDV actX 1"},
         {"900 Permissoes ObjName 101 Exclusão 11 actX"}},
        {"a withdrawal of a profile grant turns the user's one extra into a block",
         "(10, 'SISPDV', 'actX', 0), (101, 'SISPDV', 'actX', 0)",
         [](TSMUsuario& u) { EXPECT_TRUE(u.DesativarPermissao(101, "actX", 900)); },
         {"10 SISPDV actX 0", "101 SISPDV actX 1"},
         {"900 Permissoes ObjName 101 Exclusão 11 actX"}},
        {"a withdrawal of a profile grant leaves exactly one block of a user holding it twice",
         "(10, 'SISPDV', 'actX', 0), (101, 'SISPDV', 'actX', 0), (101, 'SISPDV', 'actX', 1)",
         [](TSMUsuario& u) { EXPECT_TRUE(u.DesativarPermissao(101, "actX", 900)); },
         {"10 SISPDV actX 0", "101 SISPDV actX 1"},
         {"900 Permissoes ObjName 101 Exclusão 11 actX"}},
        {"a profile grant replaces the extras and blocks of the profile's users only",
         "(10, 'SISRET', 'actX', 0), (101, 'SISPDV', 'actX', 1), (102, 'SISPDV', 'actX', 0),"
         " (102, 'SISRET', 'actX', 0), (103, 'SISPDV', 'actX', 1), (101, 'SISPDV', 'actY', 0)",
         [](TSMUsuario& u) { u.InserePermissaoPerfil(10, "actX"); },
         {"10 SISPDV actX 0", "101 SISPDV actY 0", "103 SISPDV actX 1"},
         {}},
        {"deleting a profile row also deletes its users' rows for the action",
         "(10, 'SISPDV', 'actX', 0), (101, 'SISPDV', 'actX', 1), (103, 'SISPDV', 'actX', 1)",
         [](TSMUsuario& u) { u.DeletarPermissoes(10, "SISPDV", "actX", 900); },
         {"103 SISPDV actX 1"},
         {"900 Permissoes ObjName 10 Exclusão 11 actX"}},
        {"deleting a user's row", "(10, 'SISPDV', 'actX', 0), (101, 'SISPDV', 'actX', 1), (101, 'SISRET', 'actX', 1)",
         [](TSMUsuario& u) { u.DeletarPermissoes(101, "SISPDV", "actX", 900); },
         {"10 SISPDV actX 0", "101 SISRET actX 1"},
         {"900 Permissoes ObjName 101 Exclusão 11 actX"}},
        {"deleting a row that is not there writes no history", "(101, 'SISRET', 'actX', 1)",
         [](TSMUsuario& u) { u.DeletarPermissoes(101, "SISPDV", "actX", 900); },
         {"101 SISRET actX 1"},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // All cases run in one test on the same database, so rows left by the previous case would
        // show up in the comparisons below.
        ExecRaw("DELETE FROM Permissoes; DELETE FROM Historico.Historico");
        // With no tuples the INSERT would end at VALUES and be a syntax error, so an empty text
        // skips it.
        if (*c.linhas) ExecRaw(std::string("INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES ") + c.linhas);
        // The expectations inside the withdrawal lambdas run here, under the case's trace.
        c.alteracao(usuario);
        EXPECT_EQ(Permissoes(), c.depois);
        EXPECT_EQ(Historico(), c.historico);
    }
    // The history rows carry the database's date and time.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Historico WHERE DataOperacao IS NULL OR HoraOperacao IS NULL", "Historico"),
              "0");
}

// The permission change and its history row share one transaction: when the history cannot be
// written, the change must be undone as well.
TEST_F(AlteracaoPermissao, AChangeWhoseHistoryRowFailsLeavesThePermissionsAsTheyWere)
{
    ExecRaw("INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES (10, 'SISPDV', 'actX', 0),"
            " (101, 'SISPDV', 'actY', 0)");
    // The snapshot is taken after the setup rows are in, so "as they were" includes them.
    const Linhas_ antes = Permissoes();
    // While this object lives, writes to the history table fail, so it covers all four calls
    // below.
    Falha falha("Historico", "Historico");
    // Each call would change Permissoes in its own way: add an extra for actZ, block the profile's
    // actX, delete the extra actY, and delete the profile's row.
    const std::function<void()> alteracoes[] = {
        [&] { usuario.InserePermissaoUsuario(101, 10, "actZ", 900); },
        [&] { usuario.DesativarPermissao(101, "actX", 900); },
        [&] { usuario.DesativarPermissao(101, "actY", 900); },
        [&] { usuario.DeletarPermissoes(10, "SISPDV", "actX", 900); },
    };
    for (const auto& alteracao : alteracoes) {
        // The failure must reach the caller as an exception, also from DesativarPermissao, which
        // has a bool result.
        EXPECT_EQ(Mensagem(alteracao), "falha de teste");
        // Checking inside the loop pins a lost row on the call that lost it.
        EXPECT_EQ(Permissoes(), antes);
    }
}

TEST_F(AlteracaoPermissao, GravarHistoricoPermissaoWritesTheRowAsGiven)
{
    usuario.GravarHistoricoPermissao(900, "Permissoes", "ObjName", 101, "Inclusão", 11, "actX");
    EXPECT_EQ(Historico(), (Linhas_{"900 Permissoes ObjName 101 Inclusão 11 actX"}));
    // The database compares the date with its own, so the clock of the test's machine plays no
    // part.
    EXPECT_EQ(ScalarRaw("SELECT DataOperacao = CURRENT_DATE FROM Historico", "Historico"), "1");
}

} // namespace
