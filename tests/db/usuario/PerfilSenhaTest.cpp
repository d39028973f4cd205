// Clones of permissions, profiles and agencies of users, and password changes and comparisons.
#include "common/ZuCrypt.h"
#include "tests/db/usuario/UsuarioTeste.h"
#include "tests/support/Cenario.h"

using namespace korvane::test;
using namespace usuariotest;

namespace {

using Linhas_ = std::vector<std::string>;

// These tests change users through usuario and then read the affected tables directly:
// permissions, profile, password, history and log. Clones exist in two generations, of which only
// the second takes an acting user and records what it did. Clones and password changes report
// failure as false and must then leave every row untouched, so the failure tests compare with the
// state before the call.
class PerfilSenha : public UsuarioDb {};

TEST_F(PerfilSenha, AClonedUserGetsTheOriginsRowsAndProfile)
{
    // ana (101, profile 10) onto caio (103, profile 20); a NULL Bloqueio of the origin becomes a block.
    ExecRaw("INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES (101, 'SISPDV', 'actA', 0),"
            " (101, 'SISPDV', 'actB', NULL), (101, 'SISRET', 'actC', 1), (103, 'SISPDV', 'actVelha', 0)");
    // The "-" stands for NULL. Ana keeps her NULL on actB while caio's copy gets 1, and caio's
    // former row actVelha is gone.
    const Linhas_ esperadas{"101 SISPDV actA 0", "101 SISPDV actB -", "101 SISRET actC 1", "103 SISPDV actA 0",
                            "103 SISPDV actB 1", "103 SISRET actC 1"};
    // The second round starts with the copies from the first still in Permissoes, so it also shows
    // that cloning again replaces rows and does not double them.
    for (const bool v2 : {false, true}) {
        SCOPED_TRACE(v2 ? "second generation" : "first generation");
        // Caio's profile goes back to 20, otherwise the second generation would find no profile
        // change to record.
        ExecRaw("DELETE FROM Historico.Historico; DELETE FROM LogSistema; UPDATE Usuarios SET Perfil = 20 WHERE IdUser = 103");
        EXPECT_TRUE(v2 ? usuario.ClonarPerfilUsuario_v2(101, 10, 103, 20, 900) : usuario.ClonarPerfilUsuario(101, 10, 103, 20));
        EXPECT_EQ(Permissoes(), esperadas);
        EXPECT_EQ(ScalarRaw("SELECT Perfil FROM Usuarios WHERE IdUser = 103"), "10");
        // The first generation has no acting user to name, so it must write neither history nor
        // log.
        if (!v2) {
            EXPECT_TRUE(Historico().empty());
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM LogSistema"), "0");
            continue;
        }
        // The operation follows the copied Bloqueio: actA with 0 gives Inclusão, while actB (NULL
        // turned into 1) and actC (1) give Exclusão. The last row records the new profile, 10.
        EXPECT_EQ(Historico(), (Linhas_{"900 Permissoes ObjName 103 Inclusão 0 actA",
                                        "900 Permissoes ObjName 103 Exclusão 0 actB",
                                        "900 Permissoes ObjName 103 Exclusão 0 actC", "900 Usuarios Perfil 103 Alteração 0 10"}));
        // CONCAT_WS skips NULL values, so the empty place before 11 shows that Mensagem is an
        // empty string and not NULL.
        EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Usuario_Id, Sistema, Operacao, Texto, Mensagem, Atualizado)"
                            " FROM LogSistema ORDER BY Id"),
                  (Linhas_{"900|ZGV XE|Clone de usuário|Clonou usuário.\rUsuário de Origem: 101\rUsuário de Destino: 103||11",
                           "900|ZGV XE|Alteração de perfil|Alterou perfil de usuário.\rPerfil anterior: 20\rPerfil atual: 10||11"}));
        // The clone's rows are not single changes: the permission history does not list them.
        EXPECT_TRUE(Linhas(usuario.CarregarHistoricoPermissao(0, "", "")).empty());
    }
    // The same profile on both sides changes no profile and writes no profile rows.
    ExecRaw("DELETE FROM Historico.Historico; DELETE FROM LogSistema");
    EXPECT_TRUE(usuario.ClonarPerfilUsuario_v2(101, 10, 102, 10, 900));
    // Only rows about Usuarios are counted, because the copied permissions still write their own
    // history.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Historico WHERE Entidade = 'Usuarios'", "Historico"), "0");
    // The one log row is that of the clone itself; there is none for a change of profile.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM LogSistema"), "1");
}

// A clone deletes the destination's rows before copying, so with the same user on both sides it
// would destroy its own source.
TEST_F(PerfilSenha, AUserClonedOntoHimselfKeepsEverything)
{
    ExecRaw("INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES (101, 'SISPDV', 'actA', 0),"
            " (101, 'SISPDV', 'actB', NULL)");
    const Linhas_ antes = Permissoes();
    // Profile 20 is passed as the origin's although ana has 10, and her profile must still stay
    // 10.
    EXPECT_TRUE(usuario.ClonarPerfilUsuario(101, 20, 101, 10));
    EXPECT_TRUE(usuario.ClonarPerfilUsuario_v2(101, 20, 101, 10, 900));
    // The NULL on actB must survive too; a real copy would have made it 1.
    EXPECT_EQ(Permissoes(), antes);
    EXPECT_EQ(ScalarRaw("SELECT Perfil FROM Usuarios WHERE IdUser = 101"), "10");
    EXPECT_TRUE(Historico().empty());
}

TEST_F(PerfilSenha, AFailedCloneLeavesEveryRowAndAnswersFalse)
{
    ExecRaw("INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES (101, 'SISPDV', 'actA', 0),"
            " (103, 'SISPDV', 'actVelha', 0)");
    const Linhas_ antes = Permissoes();
    {
        Falha falha("Permissoes"); // the first copy fails, after the destination's rows were deleted
        // Both generations answer false and let no exception through.
        EXPECT_FALSE(usuario.ClonarPerfilUsuario(101, 10, 103, 20));
        EXPECT_FALSE(usuario.ClonarPerfilUsuario_v2(101, 10, 103, 20, 900));
    }
    {
        // By the time this fails the old rows are deleted and the new ones copied, so the rollback
        // has to cover both.
        Falha falha("Historico", "Historico"); // the history of the second generation fails
        EXPECT_FALSE(usuario.ClonarPerfilUsuario_v2(101, 10, 103, 20, 900));
    }
    // One comparison covers all three failed clones, since none of them may leave a trace.
    EXPECT_EQ(Permissoes(), antes);
    EXPECT_EQ(ScalarRaw("SELECT Perfil FROM Usuarios WHERE IdUser = 103"), "20");
    EXPECT_TRUE(Historico().empty());
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM LogSistema"), "0");
    // The module goes on working on a fresh connection.
    EXPECT_TRUE(usuario.ClonarPerfilUsuario(101, 10, 103, 20));
}

TEST_F(PerfilSenha, ProfilesTheirNamesAndTheUsersAgency)
{
    EXPECT_TRUE(usuario.InserirPerfil("Fiscal", "P"));
    // A profile is stored as a row of Usuarios, told apart from users by its Tipo.
    EXPECT_EQ(ScalarRaw("SELECT Tipo FROM Usuarios WHERE Nome = 'Fiscal'"), "P");
    EXPECT_EQ(usuario.PerfilSetText(20), "Supervisor");
    // An unknown id gives an empty text, not an error.
    EXPECT_EQ(usuario.PerfilSetText(999), "");
    EXPECT_EQ(usuario.PerfilUsuarioSetText(101), "10");
    EXPECT_EQ(usuario.PerfilUsuarioSetText(999), "");

    // The user is given by login here, not by id. The log text then names the user and both
    // profiles, whereas the second generation of the clone writes ids.
    usuario.AtualizarPerfil("ana", 20, 900);
    EXPECT_EQ(ScalarRaw("SELECT Perfil FROM Usuarios WHERE IdUser = 101"), "20");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Usuario_Id, Sistema, Operacao, Texto, Atualizado) FROM LogSistema"),
              "900|Korvane PDV|Alteração de perfil|Alterou perfil do usuário: Ana\rPerfil anterior: Caixa\rPerfil atual: Supervisor|1");

    ExecRaw("DELETE FROM Seccionamento WHERE Id = 65001;"
            + korvane::test::Cenario().Agencia(65001, "6501", "Agência de Teste").Sql());
    // The agency is given by its code, "6501", and stored by its id, 65001.
    usuario.AtualizarSeccionamento("ana", "6501");
    EXPECT_EQ(ScalarRaw("SELECT Seccionamento_Id FROM Usuarios WHERE IdUser = 101"), "65001");
    EXPECT_EQ(Mensagem([&] { usuario.AtualizarSeccionamento("ana", "9999"); }),
              "Seccionamento não cadastrado ou indisponivel: 9999");
    // The refused code must leave the earlier agency in place.
    EXPECT_EQ(ScalarRaw("SELECT Seccionamento_Id FROM Usuarios WHERE IdUser = 101"), "65001");
}

TEST_F(PerfilSenha, APasswordChangeStoresTheScrambleTheDigestAndItsHistory)
{
    EXPECT_TRUE(usuario.AtualizarSenhaUsuario("Nova#1", "ana.nova", 101));
    // The password is kept in two forms: scrambled in Senha and as a SHA-512 digest in
    // SenhaSHA512. Both are made from the same plain text.
    EXPECT_EQ(ScalarRaw("SELECT Senha FROM Usuarios WHERE IdUser = 101"), EncriptarSenha("Nova#1"));
    EXPECT_EQ(ScalarRaw("SELECT SenhaSHA512 = SHA2('Nova#1', 512) FROM Usuarios WHERE IdUser = 101"), "1");
    EXPECT_EQ(ScalarRaw("SELECT Login FROM Usuarios WHERE IdUser = 101"), "ana.nova");
    // Both ids are 101, because this call records the user as the one who made the change. The row
    // holds the new password, not the old one.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Usuario_Id, Usuario_Id_Alterador, Senha) FROM AlteracaoSenha"),
              (Linhas_{"101|101|" + EncriptarSenha("Nova#1")}));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM AlteracaoSenha WHERE DataAlteracao IS NULL OR HoraAlteracao IS NULL"), "0");

    // An id that no user has: true, and no history row.
    EXPECT_TRUE(usuario.AtualizarSenhaUsuario("x", "ninguem", 999));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM AlteracaoSenha"), "1");

    // This call names someone else as the changer and stores no password. COALESCE turns the NULL
    // into "-", since CONCAT_WS would otherwise drop it and give "102|900".
    usuario.LogAlteracaoSenha(102, 900);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Usuario_Id, Usuario_Id_Alterador, COALESCE(Senha, '-'))"
                        " FROM AlteracaoSenha WHERE Usuario_Id = 102"),
              "102|900|-");
}

// Login, password and digest are written together with the history row, so a failure there must
// undo all three.
TEST_F(PerfilSenha, AFailedPasswordChangeLeavesEveryRowAndAnswersFalse)
{
    // The scrambled text is turned into a quoted SQL literal before it joins the statement.
    ExecRaw("UPDATE Usuarios SET Senha = " + QuotedRaw(EncriptarSenha("Antiga")) + " WHERE IdUser = 101");
    {
        Falha falha("AlteracaoSenha");
        EXPECT_FALSE(usuario.AtualizarSenhaUsuario("Nova", "ana.nova", 101));
    }
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Login, Senha, COALESCE(SenhaSHA512, '-')) FROM Usuarios WHERE IdUser = 101"),
              "ana|" + EncriptarSenha("Antiga") + "|-");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM AlteracaoSenha"), "0");
    // The old password must still be accepted after the failed change.
    EXPECT_TRUE(usuario.SenhaUsuario(101, "Antiga"));
}

// Upper and lower case count, and so does a trailing blank, which some database collations ignore.
// The entry with quotes must be treated as plain text.
TEST_F(PerfilSenha, PasswordsAreComparedInTheStoredFormByteForByte)
{
    ExecRaw("UPDATE Usuarios SET Senha = " + QuotedRaw(EncriptarSenha("Segredo")) + " WHERE IdUser = 101");
    struct Caso {
        const char* senha;
        bool igual;
    } casos[] = {{"Segredo", true}, {"segredo", false}, {"SEGREDO", false}, {"Segredo ", false}, {"", false},
                 {"' OR '1' = '1", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.senha);
        EXPECT_EQ(usuario.SenhaUsuario(101, c.senha), c.igual);
        // None of the entries may match user 102, whose password is not set here, and that
        // includes the empty one.
        EXPECT_FALSE(usuario.SenhaUsuario(102, c.senha));
    }
}

// After Primeira and Segunda the previous password is Primeira; after Terceira it is Segunda, and
// Primeira no longer matches. Only one step back counts.
TEST_F(PerfilSenha, SenhaAnteriorIsThePasswordBeforeTheLatestChange)
{
    EXPECT_TRUE(usuario.AtualizarSenhaUsuario("Primeira", "ana", 101));
    // One change: there is no earlier password.
    EXPECT_FALSE(usuario.SenhaAnterior(101, "Primeira"));
    EXPECT_TRUE(usuario.AtualizarSenhaUsuario("Segunda", "ana", 101));
    EXPECT_TRUE(usuario.SenhaAnterior(101, "Primeira"));
    EXPECT_FALSE(usuario.SenhaAnterior(101, "primeira"));
    // The current password is not its own predecessor.
    EXPECT_FALSE(usuario.SenhaAnterior(101, "Segunda"));
    EXPECT_FALSE(usuario.SenhaAnterior(102, "Primeira"));
    EXPECT_TRUE(usuario.AtualizarSenhaUsuario("Terceira", "ana", 101));
    EXPECT_TRUE(usuario.SenhaAnterior(101, "Segunda"));
    EXPECT_FALSE(usuario.SenhaAnterior(101, "Primeira"));
}

} // namespace
