// The permission check of client actions, the same rule in the sales module (read connection) and in
// the agency module (write connection).
#include "modules/vendas/uSMVendas.h"
#include "tests/db/agencia/AgenciaFixture.h"

using namespace korvane::test;
using namespace agenciatest;

namespace {

// Compared as a whole, so the carriage return in the middle is part of the expected text.
const char* const kSemPerfil = "não foi possível determinar o perfil do Usuário!\rTente novamente por favor.";

// The sales module stands next to the fixture's agency module, and both are asked about the same
// rows.
class Permissao : public AgenciaDb {
protected:
    TSMVendas vendas;
};

} // namespace

// A grant under the user or the user's profile allows the action, and a block on the user wins
// over the profile's grant. Both count only for the same module and action. Without a usable
// profile the check fails with a message instead of answering no.
TEST_F(Permissao, GrantsOfProfileAndUserAndTheirBlocks)
{
    // User 70 has profile 60; user 71 has profile 0; user 79 has no Usuarios row.
    ExecRaw("INSERT INTO Usuarios (IdUser, Login, Nome, Perfil, Tipo) VALUES (60, 'p', 'Perfil', NULL, 'P'),"
            " (70, 'u70', 'Usuário 70', 60, 'U'), (71, 'u71', 'Usuário 71', 0, 'U')");
    struct Caso {
        const char* descricao;
        const char* linhas; // Permissoes rows (IdUser, Modulo, ObjName, Bloqueio); "" for none
        int usuario;
        const char* resultado; // "1", "0" or the message
    } casos[] = {
        {"profile grant", "(60, 'SISPDV', 'actX', 0)", 70, "1"},
        {"user grant", "(70, 'SISPDV', 'actX', 0)", 70, "1"},
        {"block over a profile grant", "(60, 'SISPDV', 'actX', 0), (70, 'SISPDV', 'actX', 1)", 70, "0"},
        {"block alone", "(70, 'SISPDV', 'actX', 1)", 70, "0"},
        {"another module", "(60, 'SISRET', 'actX', 0)", 70, "0"},
        {"another action", "(60, 'SISPDV', 'actY', 0)", 70, "0"},
        {"block in another module", "(60, 'SISPDV', 'actX', 0), (70, 'SISRET', 'actX', 1)", 70, "1"},
        {"no grant at all", "", 70, "0"},
        {"profile 0", "(0, 'SISPDV', 'actX', 0)", 71, kSemPerfil},
        {"no user row", "(60, 'SISPDV', 'actX', 0)", 79, kSemPerfil},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        ExecRaw("DELETE FROM Permissoes");
        // An INSERT with nothing after VALUES is not valid SQL, so the case without rows runs on
        // the emptied table.
        if (*c.linhas) ExecRaw(std::string("INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES ") + c.linhas);
        for (const bool gravacao : {false, true}) {
            SCOPED_TRACE(gravacao ? "TSMAgencia" : "TSMVendas");
            // Stays empty when the check throws; the message then takes its place in the
            // comparison.
            std::string resultado;
            const std::string m = Mensagem([&] {
                resultado = (gravacao ? agencia.VerificarPermissao("actX", c.usuario)
                                      : vendas.VerificarPermissao("actX", c.usuario))
                                ? "1"
                                : "0";
            });
            // "(sem erro)" means that nothing was thrown, so one expected text per case covers
            // yes, no and failure.
            EXPECT_EQ(m == "(sem erro)" ? resultado : m, c.resultado);
        }
    }
}

// The name is compared as a whole with ObjName, quotes included.
TEST_F(Permissao, TheActionNameIsAValueNeverText)
{
    ExecRaw("INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES (91, 'SISPDV', 'actX', 0)");
    // Joined into the SQL as text, this name would make the condition true for any row; as a value
    // it matches no action.
    EXPECT_FALSE(vendas.VerificarPermissao("actX' OR '1' = '1", 81));
    // The plain name passes for the same user, which shows that the refusal above comes from the
    // name and not from a missing grant.
    EXPECT_TRUE(vendas.VerificarPermissao("actX", 81));
}
