// A module that creates TSMEvento in process: the created module runs in the calling session, on
// that session's connections, inside the caller's open transaction.
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
namespace bj = boost::json;

namespace {

TEST(EventoEmProcesso, TheCreatedModuleSeesTheCallersUncommittedChange)
{
    e2e::ResetTables(); // agency 3 ("001"), not blocked for cash sales, with terminal 7
    Servidor servidor;
    TcpClient pdv(servidor.TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // The caller flips the flag without committing; the module it created reads the flipped value.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMTeste.EventoEmProcesso", {3})), R"({"result":[true]})");
    // The caller rolled back: the session's own TSMEvento reads the stored value.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMEvento.AgenciaBloqueadaVendaDinheiro", {3})), R"({"result":[false]})");

    ExecRaw("UPDATE Seccionamento SET BloquearVendaDinheiro = 1 WHERE Id = 3");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMTeste.EventoEmProcesso", {3})), R"({"result":[false]})");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMEvento.AgenciaBloqueadaVendaDinheiro", {3})), R"({"result":[true]})");
}

} // namespace
