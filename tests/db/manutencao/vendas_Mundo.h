/*
 * Gives each database test the same starting rows and the helpers to read back what a correction
 * did. The fixture runs the SQL text of Mundo() before a test and the clean-up text after it;
 * derived fixtures add their own rows once the base SetUp has run. The clean-up, the audit query
 * and the failing trigger share one id range, so a test's rows and users must stay inside it to be
 * removed, seen or refused.
 */
#pragma once
// The small world of the sales, payments and settings corrections (ids 9940000-9949999): the support
// user 9940001 (profile 9940000 holds the grant) and user 9940002 without it; agency 9940001 "9941"
// of company 99401; pending sale 9940001, confirmed sale 9940002, pending sale 9940003 with a card
// posting; internet tickets 9940101-9940105 without sale and ticket 9940106 of another type. Every row
// of the range is removed before and after each test.
#include "modules/manutencao/uSMManutencaoSuporte.h"
#include "platform/rtl/Variant.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/Mensagem.h"
#include "tests/support/SessaoLogada.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace manutencaovendas {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

inline std::string N(long long v) { return std::to_string(v); }

// User, agency and pending sale share the number 9940001 as keys of separate tables, so equal
// values here do not make the constants interchangeable.
constexpr int kSuporte = 9940001;
// Its profile 9940099 gets no Permissoes row from Mundo().
constexpr int kSemGrant = 9940002;
constexpr int kAgencia = 9940001;
constexpr int kPendente = 9940001;
constexpr int kConfirmada = 9940002;
constexpr int kPendenteComCartao = 9940003;
// What Mensagem and AoMesmoTempo answer for a call that raised nothing; tests compare it
// literally.
const char* const kSemErro = "(sem erro)";
const char* const kSemPermissao = "Usuário sem permissão para manutenção de suporte.";

// Starts with a space so it can follow a column name directly. Both ends are included. It must
// stay above kLimpar, which is built from it during initialisation in order of definition.
const std::string kFaixa = " BETWEEN 9940000 AND 9949999";

// Dependent rows go before the rows they refer to, such as VendaItem before Venda. Rows that code
// under test inserts can get ids outside the range, so a cloned reservation is found by Codigo
// '99401' instead. The last statement has no semicolon; Mundo() adds it.
const std::string kLimpar =
    "DELETE FROM LogSistema WHERE Usuario_Id" + kFaixa + " OR Mensagem LIKE '%N° 994%';"
    " DELETE FROM Permissoes WHERE IdUser" + kFaixa + ";"
    " DELETE FROM Usuarios WHERE IdUser" + kFaixa + ";"
    " DELETE FROM VendaTransacaoCartao WHERE Venda_Id" + kFaixa + " OR SeccionamentoCartaoZuCard_Id" + kFaixa + ";"
    " DELETE FROM VendaPlanoAcerto WHERE Id" + kFaixa + " OR Venda_Id" + kFaixa + ";"
    " DELETE FROM PlanoAcerto WHERE Id" + kFaixa + ";"
    " DELETE FROM Planopagto WHERE Id" + kFaixa + ";"
    " DELETE FROM VendaPagamento WHERE Venda_Id" + kFaixa + ";"
    " DELETE FROM AcertoTEF WHERE Id" + kFaixa + " OR Venda_Id" + kFaixa + ";"
    " DELETE FROM VendaItemBPe WHERE Id" + kFaixa + " OR MSGPA50_Id" + kFaixa + " OR Venda_Id" + kFaixa + ";"
    " DELETE FROM VendaItem WHERE Id" + kFaixa + " OR Venda_Id" + kFaixa + ";"
    " DELETE FROM Venda WHERE Id" + kFaixa + " OR Seccionamento_Id" + kFaixa + ";"
    " DELETE FROM ALPPassagemReserva WHERE ALPPassagem_Id" + kFaixa + ";"
    " DELETE FROM ALPPassagemEmitida WHERE Id" + kFaixa + ";"
    " DELETE FROM ALPPassagem WHERE Id" + kFaixa + ";"
    " DELETE FROM ALPContraPartida WHERE ALP_Id" + kFaixa + ";"
    " DELETE FROM ALP WHERE Id" + kFaixa + " OR Tipo LIKE 'T994%';"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE Id" + kFaixa + ";"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '99401';"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id" + kFaixa + " OR Codigo = '99401';"
    " DELETE FROM BPeNumeracao WHERE Empresa = '99401';"
    " DELETE FROM BPe.WebService WHERE UF_CodigoIBGE BETWEEN 9941 AND 9949;"
    " DELETE FROM BPe.UF WHERE CodigoIBGE BETWEEN 9941 AND 9949;"
    " DELETE FROM Parametro WHERE Nome IN ('VendaInternetPessoa_Id_Vendedor', 'VendaInternetUsuarios_Id');"
    " DELETE FROM PessoaEmpresa WHERE Id" + kFaixa + " OR Codigo = '99401';"
    " DELETE FROM Pessoa WHERE Id" + kFaixa + ";"
    " DELETE FROM Seccionamento WHERE Id" + kFaixa + " OR Codigo IN ('9941', '9942')";

// A ticket of company 99401 issued at agency "9941".
inline std::string Bilhete(int id, const std::string& tipo = "15", const std::string& modelo = "BPE")
{
    // The leading space and closing semicolon let calls be chained. LPAD right-aligns the
    // fixed-width texts: ticket 9940101 gets Bilhete '0009940101', and 'BPE' gets seven spaces in
    // front, hence the TRIM(Modelo) in queries.
    return " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, CodLin,"
           " Sentido, HorInic, HorPart, Categ, CodOrig, CodDes, CodAgExt, Agencia, Poltrona, TipoBilh, SitBilh, NomePass,"
           " Tarifa) VALUES (" + N(id) + ", '99401', '99401', LPAD('" + modelo + "', 10, ' '), '    1', LPAD('" + N(id) +
           "', 10, '0'), '2027-03-01 10:00:00', '10:30:00', '2027-03-10', '2027-03-10', '9941', '1', '15:00:00',"
           " '15:00:00', '01', '9941', '9942', '9941', '9941', '12', '" + tipo + "', 'N', 'PASSAGEIRO " + N(id) +
           "', 88.9);";
}

inline std::string Mundo()
{
    // Cleaning first keeps rows left by an interrupted run from colliding with these inserts.
    std::string sql =
        kLimpar + ";" +
        korvane::test::Cenario()
            .Agencia(kAgencia, "9941", "Agência Suporte")
            .Agencia(9940002, "9942", "Agência Destino")
            .Empresa(9940009, "Viação Suporte", "99401")
            .Sql() +
        " INSERT INTO Usuarios (IdUser, Login, Nome, Ativo, Seccionamento_Id, Perfil, Tipo) VALUES"
        "  (9940000, NULL, 'Perfil Suporte', 1, NULL, NULL, 'P'),"
        "  (9940001, 'suporte994', 'Suporte', 1, 9940001, 9940000, 'U'),"
        "  (9940002, 'vendedor994', 'Vendedor', 1, 9940001, 9940099, 'U'),"
        "  (9940003, 'inativo994', 'Inativo', 0, 9940001, 9940099, 'U');"
        " INSERT INTO Permissoes (Id, IdUser, Modulo, ObjName, Bloqueio) VALUES"
        "  (9940000, 9940000, 'ManutencaoSuporte', 'actManutencaoSuporte', 0);"
        " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (9940001, 9940001, 'Venda', 0),"
        "  (9940002, 9940001, 'Venda', 1), (9940003, 9940001, 'Venda', 0);"
        " INSERT INTO VendaTransacaoCartao (Tipo, SeccionamentoCartaoZuCard_Id, Venda_Id, Valor)"
        "  VALUES ('Venda', 9940011, 9940003, 30);";
    for (int id = 9940101; id <= 9940105; ++id) sql += Bilhete(id);
    sql += Bilhete(9940106, "01");
    return sql;
}

// The audit rows of the world's users, "Operacao|Texto|Mensagem|user", oldest first.
inline V Auditoria()
{
    // CONCAT_WS skips NULL, so a NULL column shortens the line instead of leaving an empty field.
    // A full line has six fields, from Sistema to Usuario_Id, and ends like "|0|9940001".
    return ColumnRaw("SELECT CONCAT_WS('|', Sistema, Operacao, Texto, Mensagem, Atualizado, Usuario_Id) FROM LogSistema"
                     " WHERE Usuario_Id" + kFaixa + " ORDER BY Id");
}

inline V Linhas(const rtl::Variant& pacote) { return korvane::test::LinhasDoPacote(pacote.AsBytes()); }

// A trigger that refuses every audit row of the world's users, to show a correction falls with it.
inline void FalharAuditoria()
{
    // SIGNAL makes the INSERT itself fail, and its text is what the tests expect in the error. The
    // trigger outlives the session that creates it, and a second CREATE under this name would
    // fail, so call this once per test.
    ExecRaw("CREATE TRIGGER ManutencaoVendasTesteFalha BEFORE INSERT ON LogSistema FOR EACH ROW BEGIN"
            " IF NEW.Usuario_Id" + kFaixa + " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'auditoria recusada';"
            " END IF; END");
}

class ManutencaoVendasDb : public ::testing::Test {
protected:
    void SetUp() override { ExecRaw(Mundo()); }
    void TearDown() override
    {
        // Dropped before the rows are deleted, so a failing clean-up cannot leave the trigger
        // behind for later tests; IF EXISTS covers tests that never created it.
        ExecRaw("DROP TRIGGER IF EXISTS ManutencaoVendasTesteFalha");
        ExecRaw(kLimpar);
    }

    korvane::test::SessaoDeTeste sessao;
    // Built with the fixture, before SetUp inserts the user's row, and destroyed before sessao.
    // Tests that run many sessions open another SessaoLogada inside each worker.
    korvane::test::SessaoLogada logada{kSuporte};
    TSMManutencaoSuporte suporte;
};

} // namespace manutencaovendas
