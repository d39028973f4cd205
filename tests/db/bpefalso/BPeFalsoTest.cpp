// korvane-bpe-falso, the demo's stand-in of the BPe service, as scripts/run starts it: on the port it
// is given, it writes into the database what the real service writes for an authorised and for a
// contingency answer and prints one line a request; a database it cannot reach fails the request
// with a 500, and it goes on serving.
#include "tests/fakes/FakeBPe.h"
#include "tests/support/RawClients.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using namespace std::chrono_literals;

namespace {

// Sale items 55491 and 55492 (sale 5549); the keys the fake gives them.
const char* const kLimpar =
    "DELETE FROM VendaItemBPe WHERE Id BETWEEN 55491 AND 55499;"
    " DELETE FROM BPe.Transacao WHERE ChaveAcesso_Id IN (SELECT Id FROM BPe.ChaveAcesso WHERE Chave LIKE '411905123456780001906300100005549%');"
    " DELETE FROM BPe.BPe WHERE ChaveAcesso_Id IN (SELECT Id FROM BPe.ChaveAcesso WHERE Chave LIKE '411905123456780001906300100005549%');"
    " DELETE FROM BPe.ChaveAcesso WHERE Chave LIKE '411905123456780001906300100005549%'";

std::string Programa()
{
    return (std::filesystem::path(KORVANE_SERVIDOR_PATH).parent_path() / "korvane-bpe-falso").string();
}

// The program on a free port of 127.0.0.1, on the tests' database unless told otherwise.
class Falso {
public:
    explicit Falso(std::vector<std::string> opcoes, bool bancoDosTestes = true) : porta_(korvane::test::FreeServerPort())
    {
        const korvane::test::DbSettings& t = korvane::test::TestDb();
        setenv("KORVANE_DB_PASSWORD", t.password.c_str(), 1); // the password is read from the environment only
        std::vector<std::string> args = {"--porta", std::to_string(porta_), "--ambiente", "2"};
        if (bancoDosTestes) {
            args.insert(args.end(), {"--banco-host", t.host, "--banco-porta", std::to_string(t.port), "--banco-usuario", t.user});
            if (!t.socket.empty()) args.insert(args.end(), {"--banco-socket", t.socket});
        }
        args.insert(args.end(), opcoes.begin(), opcoes.end());
        processo_ = std::make_unique<korvane::test::ServerProcess>(Programa(), args, home_.Path());
        for (int i = 0; i < 100 && Saida().find("listening on") == std::string::npos; ++i)
            std::this_thread::sleep_for(50ms);
    }
    std::string Saida() const { return processo_->Stdout(); }
    e2e::RawHttpReply Emitir(int item)
    {
        return e2e::HttpExchange(porta_, "POST", "/bpe.v2/emitir", {{"Content-Type", "application/json"}},
                                 "{\"id\":" + std::to_string(item) + ",\"pessoa_id\":5549}", 10s);
    }
    korvane::test::ServerProcess& Processo() { return *processo_; }
    int Porta() const { return porta_; }

private:
    korvane::test::TempHome home_;
    int porta_;
    std::unique_ptr<korvane::test::ServerProcess> processo_;
};

class BPeFalso : public ::testing::Test {
protected:
    void SetUp() override
    {
        ExecRaw(kLimpar);
        ExecRaw("INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (55491, 5549, 55491), (55492, 5549, 55492)");
    }
    void TearDown() override { ExecRaw(kLimpar); }
    static std::string Item(int id)
    {
        return ScalarRaw("SELECT CONCAT_WS('|', IFNULL(ChaveAcesso, '-'), IFNULL(Protocolo, '-'), DataHoraAutorizacao IS NOT NULL,"
                         " DataHoraContingencia IS NOT NULL, IFNULL(Processado, '-')) FROM VendaItemBPe WHERE Id = " +
                         std::to_string(id));
    }
};

TEST_F(BPeFalso, WritesAsTheServiceDoesAndPrintsALineARequest)
{
    const struct {
        const char* nome;
        std::vector<std::string> opcoes;
        int item;
        int tipoEmissao;
        bool autorizada;
        const char* linhaItem; // authorised|contingency|processed after key and protocol
        const char* linhasBPe;  // BPe.BPe and BPe.Transacao rows of the key
    } casos[] = {
        {"authorised", {}, 55491, 1, true, "|1|0|1", "1|1"},
        {"contingency", {"--contingencia"}, 55492, 2, false, "|0|1|-", "0|0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Falso falso(c.opcoes);
        ASSERT_NE(falso.Saida().find("bpe-falso: listening on http://127.0.0.1:" + std::to_string(falso.Porta()) + "/bpe.v2/"),
                  std::string::npos)
            << falso.Saida() << falso.Processo().Stderr();
        const auto r = falso.Emitir(c.item);
        EXPECT_EQ(r.Status, 200) << r.Body;
        const std::string chave = fakes::FakeBPe::ChaveDoItem(c.item, c.tipoEmissao);
        EXPECT_NE(r.Body.find("\"chave_de_acesso\":\"" + chave + "\""), std::string::npos) << r.Body;
        const std::string protocolo = c.autorizada ? "1411" + chave.substr(25, 11) : "-";
        EXPECT_EQ(Item(c.item), chave + "|" + protocolo + c.linhaItem);
        EXPECT_EQ(ScalarRaw("SELECT CONCAT((SELECT COUNT(*) FROM BPe.BPe B WHERE B.ChaveAcesso_Id = C.Id), '|',"
                            " (SELECT COUNT(*) FROM BPe.Transacao T WHERE T.ChaveAcesso_Id = C.Id))"
                            " FROM BPe.ChaveAcesso C WHERE C.TipoAmbiente = 2 AND C.Chave = '" + chave + "'"),
                  c.linhasBPe);
        EXPECT_NE(falso.Saida().find("POST /bpe.v2/emitir (id " + std::to_string(c.item) + ") -> 200 chave_de_acesso " + chave),
                  std::string::npos)
            << falso.Saida();
        falso.Processo().Signal(SIGTERM);
        EXPECT_EQ(falso.Processo().WaitExit(5s), std::optional<int>(0));
    }
}

// A database out of reach: the request fails with the reason, nothing is written, the fake stays up.
TEST_F(BPeFalso, ADatabaseOutOfReachFailsTheRequestNotTheFake)
{
    Falso falso({"--banco-host", "127.0.0.1", "--banco-porta", std::to_string(korvane::test::FreeServerPort())}, false);
    for (int vez = 0; vez < 2; ++vez) {
        const auto r = falso.Emitir(55491);
        EXPECT_EQ(r.Status, 500) << r.Body;
        EXPECT_NE(r.Body.find("\"erro\":\"FakeBPe: banco: "), std::string::npos) << r.Body;
    }
    EXPECT_TRUE(falso.Processo().Running());
    EXPECT_EQ(Item(55491), "-|-|0|0|-");
}

// Options it cannot take stop it before it listens.
TEST(BPeFalsoOpcoes, RefusesABadPortAndAPasswordOnTheCommandLine)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--porta", "70000"}, {"--porta", "12a"}, {"--banco-senha", "x"}, {"--ambiente", "3"}}) {
        korvane::test::TempHome home;
        korvane::test::ServerProcess p(Programa(), args, home.Path());
        EXPECT_EQ(p.WaitExit(5s), std::optional<int>(2)) << args[0] << " " << args[1];
    }
}

} // namespace
