// The sales module's frame: the modules it owns, and the shapes its methods take on the session's
// write connection (look-up, own transaction as a level of the caller's, caller's transaction).
#include "common/uTipo/Horario.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/NivelTransacao.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace korvane::test;

namespace {

// Sales from id 990000 up belong to these tests. Deleting them before and after each test clears
// what an aborted run left and leaves the other sales alone, so an id below that limit would be
// neither cleaned up nor seen by Vendas.
class Formas : public ::testing::Test {
protected:
    void SetUp() override { ExecRaw("DELETE FROM Venda WHERE Id >= 990000"); }
    void TearDown() override { ExecRaw("DELETE FROM Venda WHERE Id >= 990000"); }

    static void Inserir(db::Connection* c, int id)
    {
        vendas::Executar(c, "INSERT INTO Venda (Id, Seccionamento_Id) VALUES (:Id, 1)", {{"Id", id}});
    }
    static std::string Vendas()
    {
        // GROUP_CONCAT over no rows is NULL, which IFNULL turns into the empty string the tests
        // compare with.
        return ScalarRaw("SELECT IFNULL(GROUP_CONCAT(Id ORDER BY Id), '') FROM Venda WHERE Id >= 990000");
    }

    SessaoDeTeste sessao;
};

} // namespace

TEST_F(Formas, TheOwnedModulesComeOnFirstUseAndGoWithTheModuleButTheContractStays)
{
    auto contrato = std::make_shared<TContrato>();
    contrato->Id = 5;
    {
        TSMVendas v;
        EXPECT_EQ(v.ModulosCriados(), 0);
        EXPECT_FALSE(v.FAtendimentoAlpManual);
        // The module gets a bare pointer, so the shared count stays at 1 and ownership stays with
        // the test. The checks after the block read the contract once the module is gone.
        v.FContrato = contrato.get();
        TSMEvento& e = v.SMEvento();
        EXPECT_EQ(&e, &v.SMEvento()); // one instance for the module's life
        v.SMDesconto();
        v.SMTarifa();
        v.SMPrincipal();
        // Four modules were asked for; the second call of SMEvento added none.
        EXPECT_EQ(v.ModulosCriados(), 4);
        v.DSServerModuleDestroy();
        EXPECT_EQ(v.ModulosCriados(), 0);
    }
    EXPECT_EQ(contrato.use_count(), 1);
    EXPECT_EQ(contrato->Id, 5);
}

TEST_F(Formas, ALookUpWithoutARowGivesTheEmptyValue)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    const char* sql = "SELECT Id, Tipo, DataHora FROM Venda WHERE Id = :Id";
    EXPECT_EQ(vendas::Consultar<std::int32_t>(c, sql, {{"Id", 990001}}, "Id"), 0);
    EXPECT_EQ(vendas::Consultar<std::string>(c, sql, {{"Id", 990001}}, "Tipo"), "");
    EXPECT_FALSE(vendas::Existe(c, sql, {{"Id", 990001}}));
    Inserir(c, 990001);
    EXPECT_EQ(vendas::Consultar<std::int32_t>(c, sql, {{"Id", 990001}}, "Id"), 990001);
    // A NULL date reads as 0.0, the same value a missing row would give. Consultar alone cannot
    // tell the two apart, so a caller that needs to know asks Existe.
    EXPECT_EQ(vendas::Consultar<rtl::TDateTime>(c, sql, {{"Id", 990001}}, "DataHora").Value, 0.0); // NULL
    EXPECT_TRUE(vendas::Existe(c, sql, {{"Id", 990001}}));
}

TEST_F(Formas, AnOwnTransactionInsideTheCallersIsASavepointAndItsFailureKeepsTheCallersRows)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    {
        db::NivelTransacao chamador(c);
        Inserir(c, 990001);
        // 990002 goes in first and the duplicate fails after it, so the count of 1 below proves
        // that the successful insert was undone too.
        const std::string msg = Mensagem([&] {
            vendas::TransacaoPropria("Erro ao gravar teste: ", [](db::Connection* p) {
                Inserir(p, 990002);
                Inserir(p, 990001); // duplicate key
            });
        });
        // rfind from position 0 tests the beginning only, as the server goes on to name the key.
        EXPECT_EQ(msg.rfind("Erro ao gravar teste: Duplicate entry '990001'", 0), 0u) << msg;
        // Its own part is gone, the caller's row and transaction are still there.
        EXPECT_EQ(vendas::Consultar<std::int32_t>(c, "SELECT COUNT(*) AS N FROM Venda WHERE Id >= 990000", {}, "N"), 1);
        // The value the body returns is handed through to the caller.
        const int id = vendas::TransacaoPropria("x", [](db::Connection* p) {
            Inserir(p, 990003);
            return 990003;
        });
        EXPECT_EQ(id, 990003);
        // Without this call the level rolls back on leaving the block, and 990003 would be lost
        // with it.
        chamador.Confirmar();
    }
    EXPECT_EQ(Vendas(), "990001,990003");

    // Alone, it commits on success and leaves nothing on failure.
    Mensagem([&] {
        vendas::TransacaoPropria("", [](db::Connection* p) {
            Inserir(p, 990004);
            throw rtl::Exception("recusa");
        });
    });
    EXPECT_EQ(Vendas(), "990001,990003");
}

TEST_F(Formas, ACallersTransactionMethodRolledBackByItsCallerLeavesNoRow)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    {
        db::NivelTransacao chamador(c);
        // With no connection given, the session's write connection is used. The count of 2 read on
        // c shows that both rows are in the same open transaction.
        Inserir(vendas::ConexaoDoChamador(nullptr), 990005);
        Inserir(vendas::ConexaoDoChamador(c), 990006);
        EXPECT_EQ(vendas::Consultar<std::int32_t>(c, "SELECT COUNT(*) AS N FROM Venda WHERE Id >= 990000", {}, "N"), 2);
    } // not confirmed
    EXPECT_EQ(Vendas(), "");
}
