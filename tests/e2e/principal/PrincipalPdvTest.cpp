// The main module and the ticket-type look-up served by korvane-servidor on the demo rows of the
// service's look-ups (db/seed/ZGV/180_*), called as a point of sale calls them over TCP and as a web
// client calls them over REST.
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using e2e::Basic;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
namespace bj = boost::json;

namespace {

class PrincipalPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        ExecRaw("DELETE FROM PessoaEmpresa; DELETE FROM TipoBilhete; DELETE FROM SeccionamentoCatracaEletronica;"
                "DELETE FROM BPeEmpresaEmitente; DELETE FROM BPeNumeracao; DELETE FROM Fidelidade;"
                "DELETE FROM ZuPassagem.Gateway; DELETE FROM ZuPassagem.Gateway_Param;"
                + korvane::test::Cenario()
                      .Agencia(2, "0002", "Rodoviária do Tietê")
                      .Agencia(4, "0004", "Rodoviária Novo Rio")
                      .Sql() +
                "INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1);"
                "INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (1, '01', 'Normal'), (11, '11', 'Idoso')");
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/180_Servico.sql")));
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }

    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }
    static inline Servidor* servidor_ = nullptr;
};

// The demo turnstile of 00001 at 0002: true there, false at 001 (inactive) and for another company.
TEST_F(PrincipalPdv, TurnstileCheckOverRestAndTcp)
{
    struct Caso {
        const char* empresa;
        const char* embarque;
        const char* emitente;
        bool ativa;
    };
    const Caso casos[] = {{"00001", "0002", "0002", true},
                          {"00001", "0002", "001", true}, // the boarding agency counts
                          {"00001", "001", "0002", false},
                          {"00009", "0002", "0002", false}};
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    for (const Caso& c : casos) {
        auto r = Get(servidor_->HttpPort,
                     std::string("/datasnap/rest/TSMPrincipal/VerificarEmissaoTaxaVirtual/") + c.empresa + "/" +
                         c.embarque + "/" + c.emitente,
                     Web());
        EXPECT_EQ(r.Status, 200) << r.Body;
        EXPECT_EQ(r.Body, c.ativa ? "true" : "false") << c.embarque;
        EXPECT_EQ(bj::serialize(pdv.Execute("TSMPrincipal.VerificarEmissaoTaxaVirtual", {c.empresa, c.embarque, c.emitente})),
                  c.ativa ? R"({"result":[true]})" : R"({"result":[false]})")
            << c.embarque;
    }
}

TEST_F(PrincipalPdv, TicketTypeDescriptionOverRestAndTcp)
{
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMEvento/TipoBilhete_Descricao/11", Web());
    EXPECT_EQ(r.Status, 200);
    EXPECT_EQ(r.Body, R"("Idoso")");
    EXPECT_EQ(Get(servidor_->HttpPort, "/datasnap/rest/TSMEvento/TipoBilhete_Descricao/99", Web()).Body, R"("")");

    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMEvento.TipoBilhete_Descricao", {"11"})), R"({"result":["Idoso"]})");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMEvento.TipoBilhete_Descricao", {"99"})), R"({"result":[""]})");
}

// The demo numbering of 00001 at 0002 hands out consecutive numbers, one call after another.
TEST_F(PrincipalPdv, TheDemoBPeCounterGivesConsecutiveNumbers)
{
    auto chamar = [] {
        const auto serie = korvane::test::ColumnRaw("CALL Proc_CalcularSerieBilhete_DS('0002', '00001', 'BPE0002')");
        return (serie.empty() ? "-" : serie[0]) + "/" +
               korvane::test::ScalarRaw("SELECT UltimoBilhete FROM BPeNumeracao WHERE Modelo = 'BPE0002'");
    };
    EXPECT_EQ(chamar(), "    1/1"); // the series as stored
    EXPECT_EQ(chamar(), "    1/2");
}

} // namespace
