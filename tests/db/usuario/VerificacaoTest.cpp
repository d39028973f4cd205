// The permission rule as the user module, the refunds module and the profile listing answer it.
#include "modules/devolucao/uSMDevolucao.h"
#include "tests/db/usuario/UsuarioTeste.h"

using namespace korvane::test;
using namespace usuariotest;

namespace {

// This text and the next differ only in the case of "não" and "Usuário", and the tests compare
// them exactly, so each module must keep its own spelling.
const char* const kSemPerfilDevolucao = "não foi possível determinar o perfil do Usuário!\rTente novamente por favor.";
const char* const kSemPerfilAplicar = "Não foi possível determinar o perfil do usuário!\rTente novamente por favor.";

class Verificacao : public UsuarioDb {
protected:
    // A base class's members are built first, so the session already exists when this module is
    // created.
    TSMDevolucao devolucao;
};

TEST_F(Verificacao, TheRuleOfProfileAndUserRows)
{
    // User 101 of profile 10 asks "actX".
    struct Caso {
        const char* descricao;
        const char* linhas; // Permissoes rows (IdUser, Modulo, ObjName, Bloqueio)
        bool permitido;
        // Linhas joins every field of the packet, so these texts also fix its shape at two fields.
        // An empty list means that the packet has no row.
        std::vector<std::string> aplicar; // AplicarPerfil(101, 10, "SISPDV"): "ObjName UsuarioBloqueado"
    } casos[] = {
        {"a profile grant", "(10, 'SISPDV', 'actX', 0)", true, {"actX 0"}},
        {"a profile grant with a user block", "(10, 'SISPDV', 'actX', 0), (101, 'SISPDV', 'actX', 1)", false,
         {"actX 1", "actX 1"}},
        {"a user extra without a profile grant", "(101, 'SISPDV', 'actX', 0)", true, {"actX 0"}},
        {"an extra with a NULL Bloqueio", "(101, 'SISPDV', 'actX', NULL)", true, {"actX 0"}},
        {"a user block alone", "(101, 'SISPDV', 'actX', 1)", false, {"actX 1"}},
        {"no row", "(20, 'SISPDV', 'actX', 0), (102, 'SISPDV', 'actX', 0)", false, {}},
        {"a grant of another module", "(10, 'SISRET', 'actX', 0)", false, {}},
        {"a block in another module", "(10, 'SISPDV', 'actX', 0), (101, 'SISRET', 'actX', 1)", true, {"actX 0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // Each case replaces the rows of the one before. The insert needs at least one tuple, so
        // "no row" gives rows to profile 20 and user 102, neither of which counts for user 101
        // under profile 10.
        ExecRaw(std::string("DELETE FROM Permissoes; INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES ") +
                c.linhas);
        EXPECT_EQ(usuario.VerificarPermissaoUsuarioPerfil(101, 10, "actX"), c.permitido);
        EXPECT_EQ(devolucao.VerificarPermissao("actX", 101), c.permitido);
        // The block flag belongs to the action, not to the row: with a grant for 10 and a block
        // for 101, both rows come back as "actX 1".
        EXPECT_EQ(Linhas(usuario.AplicarPerfil(101, 10, "SISPDV")), c.aplicar);
    }
}

TEST_F(Verificacao, TheCheckUsesTheProfileTheCallerGivesAndTheRefundsCopyReadsItsOwn)
{
    // The only grant is for profile 20. User 101 is stored with profile 10 and user 103 with 20,
    // so the answers below change only with the profile used.
    ExecRaw("INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES (20, 'SISPDV', 'actX', 0)");
    EXPECT_FALSE(usuario.VerificarPermissaoUsuarioPerfil(101, 10, "actX"));
    EXPECT_TRUE(usuario.VerificarPermissaoUsuarioPerfil(101, 20, "actX"));
    EXPECT_FALSE(devolucao.VerificarPermissao("actX", 101));
    EXPECT_TRUE(devolucao.VerificarPermissao("actX", 103));
    // The action's name is a value, never statement text.
    EXPECT_FALSE(devolucao.VerificarPermissao("actY' OR '1' = '1", 103));
}

TEST_F(Verificacao, RefusalsWithoutAProfile)
{
    // User 104 has a row with profile 0 and user 999 has no row at all; both must end in the same
    // refusal.
    ExecRaw("INSERT INTO Usuarios (IdUser, Login, Nome, Perfil, Tipo) VALUES (104, 'semperfil', 'Sem', 0, 'U')");
    EXPECT_EQ(Mensagem([&] { devolucao.VerificarPermissao("actX", 104); }), kSemPerfilDevolucao);
    EXPECT_EQ(Mensagem([&] { devolucao.VerificarPermissao("actX", 999); }), kSemPerfilDevolucao);
    // User 101 is stored with profile 10, yet the 0 passed here is refused: the argument decides.
    EXPECT_EQ(Mensagem([&] { usuario.AplicarPerfil(101, 0, "SISPDV"); }), kSemPerfilAplicar);
}

TEST_F(Verificacao, AplicarPerfilListsTheModulesRowsByActionAndExistePermissaoSeesAnyOwnRow)
{
    // The rows of 102 must stay out of the list although that user shares profile 10.
    ExecRaw("INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES (10, 'SISPDV', 'mnuB', 0),"
            " (10, 'SISPDV', 'actA', 0), (10, 'SISPDV', 'actA', 0), (101, 'SISPDV', 'actC', 0),"
            " (101, 'SISPDV', 'mnuB', 1), (10, 'SISRET', 'actZ', 0), (102, 'SISPDV', 'actD', 0)");
    // One row per holder and action (the profile's two actA rows are one), ordered by the action.
    EXPECT_EQ(Linhas(usuario.AplicarPerfil(101, 10, "SISPDV")),
              (std::vector<std::string>{"actA 0", "actC 0", "mnuB 1", "mnuB 1"}));
    EXPECT_EQ(Linhas(usuario.AplicarPerfil(101, 10, "SISRET")), (std::vector<std::string>{"actZ 0"}));

    EXPECT_TRUE(usuario.ExistePermissao("mnuB", 101)); // a block row counts
    EXPECT_TRUE(usuario.ExistePermissao("actC", 101));
    EXPECT_FALSE(usuario.ExistePermissao("actA", 101)); // the profile's row is not the user's
    // Id 10 does hold an actZ row, but under SISRET, so it is the module that makes this false.
    EXPECT_FALSE(usuario.ExistePermissao("actZ", 10));  // another module
}

} // namespace
