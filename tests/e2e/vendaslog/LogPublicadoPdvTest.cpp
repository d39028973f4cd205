// The three logs a point of sale writes through korvane-servidor, over TCP (terminal 7) and REST: a
// line of the server's text log (korvane-servidor.log in its home), a LogSistema row, and a
// change-history row. Rows of user 9770901 only.
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

const std::string kLimpar =
    "DELETE FROM LogSistema WHERE Usuario_Id = 9770901; DELETE FROM Historico.Historico WHERE Usuario = 9770901";

class VendasLogPdv : public e2e::EventoNoServidor<kLimpar> {
protected:
    static void TearDownTestSuite()
    {
        e2e::EventoNoServidor<kLimpar>::TearDownTestSuite();
        ExecRaw(kLimpar);
    }

    static std::string Arquivo() { return servidor_->Home.File("korvane-servidor.log"); }

    // The text log's lines without their "dd/mm/yyyy hh:nn:ss " stamp, which a first line carries and
    // a further line of one message replaces by as many blanks.
    static std::vector<std::string> Linhas()
    {
        std::vector<std::string> linhas;
        std::ifstream in(Arquivo(), std::ios::binary);
        static const std::regex carimbo(R"(^(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d| {19}) )");
        for (std::string l; std::getline(in, l);) {
            EXPECT_TRUE(std::regex_search(l, carimbo)) << l;
            linhas.push_back(l.substr(std::min<std::size_t>(l.size(), 20)));
        }
        return linhas;
    }

    // A REST call by the web client; the HTTP status.
    static int Rest(const std::string& metodo, const bj::array& argumentos)
    {
        const auto r = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22" + metodo + "%22/", Web(),
                                         bj::serialize(bj::object{{"_parameters", argumentos}}), 10s);
        EXPECT_EQ(r.Status, 200) << metodo << ": " << r.Body;
        return r.Status;
    }
};

} // namespace

// The text log: login cut or padded to 15, operation to 20, then the text; a text of several lines
// goes one under the other below the stamp, each line trimmed; a file that cannot be written leaves
// the call answered.
TEST_F(VendasLogPdv, TheTextLogLineOverTcpAndRest)
{
    std::filesystem::remove(Arquivo());
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const bj::value r = pdv.Execute("TSMVendas.LogArquivo", {"Substituição", "Passagem 0000001234 trocada", "maria"});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    Rest("LogArquivo", {"Operação de nome muito comprido", "Primeira\r\nSegunda", "usuario.com.login.longo"});
    EXPECT_EQ(Linhas(), (std::vector<std::string>{
                            "maria" + std::string(10, ' ') + "Substituição" + std::string(8, ' ') +
                                "Passagem 0000001234 trocada",
                            "usuario.com.logOperação de nome muiPrimeira",
                            "Segunda",
                        }));

    // The log's name taken by a folder: the line is lost, the call still answered.
    std::filesystem::remove(Arquivo());
    std::filesystem::create_directory(Arquivo());
    const bj::value perdida = pdv.Execute("TSMVendas.LogArquivo", {"Venda", "Não gravada", "joao"});
    EXPECT_TRUE(perdida.as_object().contains("result")) << bj::serialize(perdida);
    std::filesystem::remove(Arquivo());
}

// LogSistema: one row with the database's date and time; a row the table refuses (a system name
// longer than its column) goes to the text log with an empty login instead, and the caller hears
// nothing of it.
TEST_F(VendasLogPdv, TheSystemLogRowOrItsTextLineOverTcpAndRest)
{
    std::filesystem::remove(Arquivo());
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const bj::value r =
        pdv.Execute("TSMVendas.LogBanco", {"ZGV XE", "Substituição", "Passagem 1234", "Troca de data", 1, 9770901});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    Rest("LogBanco", {"Korvane PDV", "Venda", "Venda 99", "", 0, 9770901});
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Sistema, Operacao, Texto, Mensagem, Atualizado,"
                        " DataOperacao = CURDATE(), TIMESTAMPDIFF(SECOND, TIMESTAMP(DataOperacao, HoraOperacao), NOW()) < 60)"
                        " FROM LogSistema WHERE Usuario_Id = 9770901 ORDER BY Id"),
              (std::vector<std::string>{"ZGV XE|Substituição|Passagem 1234|Troca de data|1|1|1",
                                        "Korvane PDV|Venda|Venda 99||0|1|1"}));

    const std::string longo(61, 'S');
    const bj::value recusada = pdv.Execute("TSMVendas.LogBanco", {longo, "Cancelamento", "Passagem 77", "m", 0, 9770901});
    EXPECT_TRUE(recusada.as_object().contains("result")) << bj::serialize(recusada);
    Rest("LogBanco", {longo, "Estorno", "Venda 98", "m", 0, 9770901});
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM LogSistema WHERE Usuario_Id = 9770901"), "2");
    // The blank login leads the line, which the text log trims.
    EXPECT_EQ(Linhas(), (std::vector<std::string>{"Cancelamento" + std::string(8, ' ') + "Passagem 77",
                                                  "Estorno" + std::string(13, ' ') + "Venda 98"}));
}

// The change history: each value in its own column, the user in Usuario, the database's date.
TEST_F(VendasLogPdv, TheChangeHistoryRowOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const bj::value r = pdv.Execute("TSMVendas.LogHistorico",
                                    {"Alteração", "Passagem", "NomePass", "MARIA SILVA", 9770201, 2, 9770901});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    Rest("LogHistorico", {"Inclusão", "Venda", "Confirmada", "1", 9770001, 1, 9770901});
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Operacao, Entidade, Atributo, Valor, Chave, Tipo, DataOperacao = CURDATE())"
                        " FROM Historico.Historico WHERE Usuario = 9770901 ORDER BY Id"),
              (std::vector<std::string>{"Alteração|Passagem|NomePass|MARIA SILVA|9770201|2|1",
                                        "Inclusão|Venda|Confirmada|1|9770001|1|1"}));
}
