// The sales module's BPe writers served by korvane-servidor, as a point of sale (TCP) and a web client
// (REST) call them: the access key recorded with the ticket's data handed back as the var value, a
// voucher's BPe turned back with its line in the server's issue file, and open-date vouchers issued in
// quantity from a template and a session sent as objects (and refused without a voucher series).
#include "common/uTipo/Comum.h"
#include "common/uTipo/Passagem.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

using e2e::Basic;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

// Tickets 55651..55659 and the vouchers of company 00059; agencies 5565 and 5566 (state Y9), the
// voucher counter of 00059 at 5565.
const char* const kLimpar =
    "DELETE FROM VendaItemBPe WHERE MSGPA50_Id BETWEEN 55651 AND 55659"
    "  OR MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '00059');"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '00059');"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '00059';"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada BETWEEN 55651 AND 55659;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 55651 AND 55659 OR Codigo = '00059';"
    " DELETE FROM BPeNumeracao WHERE Empresa = '00059';"
    " DELETE FROM Seccionamento WHERE Id IN (55651, 55652);"
    " DELETE FROM Localidade WHERE Id = 55651; DELETE FROM UF WHERE Id = 55651;"
    " DELETE FROM PessoaEmpresa WHERE Id = 55651; DELETE FROM Pessoa WHERE Id = 55651";

// Runs against one server process and one set of rows that the three tests share, so what a test
// writes stays visible to the next. The first test reads ticket 55653 with number 53 and its sale
// line; the second cancels that ticket, renumbers it and removes the line, so the two depend on
// running in the order they are written. The third adds vouchers whose Ids the database chooses,
// which is why the cleanup also selects by company 00059 and not just by the fixed Ids. Requests
// are built from the same object types the server uses, and outcomes are read back with raw SQL.
class BPeVendasPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        // Cleaning before the inserts too removes rows that an interrupted run left behind, which
        // would otherwise meet the same fixed Ids.
        ExecRaw(kLimpar);
        // Ticket columns are stored padded: the model right-aligned to 10 characters, the series
        // to 5, the number zero-filled to 10 digits. Expected strings in the tests repeat that
        // padding. The voucher counter starts at 40, so the first voucher issued is 0000000041.
        ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('OutrosTributos', '4,5');"
                " INSERT INTO Pessoa (Id, NomeUsual) VALUES (55651, 'Expresso 59');"
                " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (55651, '00059', 55651);"
                " INSERT INTO UF (Id, Nome, Sigla) VALUES (55651, 'Estado 59', 'Y9');"
                " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (55651, 'Cidade 59', 55651);"
                " INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES"
                "  (55651, '5565', 'Origem 59', 55651), (55652, '5566', 'Destino 59', 55651);"
                " INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('00059', '5565', 'VOUCHER', '9', 40);"
                // 55651 a BPe on seat 12; voucher 55652 ("E") issued as BPe 55653.
                " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, CodOrig, CodDes, Poltrona, SitBilh) VALUES"
                "  (55651, '00059', '       BPE', '    3', '0000000051', '5565', '5566', '12', 'N'),"
                "  (55652, '00059', '   VOUCHER', '    9', '0000000052', '5565', '5566', NULL, 'E'),"
                "  (55653, '00059', '       BPE', '    3', '0000000053', '5565', '5566', '14', 'N');"
                " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (55652, 55653, 10);"
                " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (559, 55651), (559, 55653)");
        // Started last, so the process finds the parameter, the company and the counter already in
        // place.
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        // Teardown mirrors setup: the server object goes first and the rows it works on
        // afterwards.
        delete servidor_;
        servidor_ = nullptr;
        ExecRaw(kLimpar);
        // The shared cleanup does not touch Parametro, so this row is removed by name.
        ExecRaw("DELETE FROM Parametro WHERE Nome = 'OutrosTributos'");
    }
    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }
    // The path is appended as it stands, so callers must encode it themselves; the quotes around a
    // method name are written %22.
    static e2e::RawHttpReply Post(const std::string& caminho, const bj::value& corpo)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/" + caminho, Web(),
                                 bj::serialize(corpo), 10s);
    }
    // The fields of an access-key object as company|name|model|series|number|origin|destination|seat|key.
    static std::string Dados(const bj::value& objeto)
    {
        // A JSON null gives no object; returning the text "null" makes the comparison fail with a
        // readable value instead of dereferencing a null pointer. The seat is a number, so an
        // object without one shows 0 while its empty text fields show nothing.
        auto d = json::Unmarshal<TDadosChaveAcesso>(objeto);
        if (!d) return "null";
        return d->BilheteEmpresa() + "|" + d->EmpresaNomeUsual() + "|" + d->BilheteModelo() + "|" + d->BilheteSerie() +
               "|" + d->BilheteNumero() + "|" + d->Origem_Codigo() + "|" + d->Destino_Codigo() + "|" +
               std::to_string(d->Poltrona()) + "|" + d->ChaveAcesso();
    }
    // The template names no series and no ticket number, because the server takes both from the
    // counter. The model is given unpadded here and is stored as "   VOUCHER".
    static bj::value Modelo(const std::string& passageiro)
    {
        auto m = std::make_shared<TMSGPA50_v2>();
        m->Codigo = m->Empresa = "00059";
        m->Modelo = "VOUCHER";
        m->CodOrig = m->CodEmb = m->CodAgExt = m->Agencia = "5565";
        m->CodDes = m->Desemb = "5566";
        m->Tarifa = 50;
        m->TipoBilh = "01";
        m->SitBilh = "N";
        m->NomePass = passageiro;
        return json::Marshal(m);
    }
    // The agency code is the parameter that matters: 5565 has a voucher counter for company 00059
    // and 5566 has none, so it decides between issue and refusal.
    static bj::value Sessao(const std::string& agencia)
    {
        auto s = std::make_shared<TSessao>();
        s->Seccionamento_Codigo = agencia;
        s->Seccionamento_Nome = "Origem 59";
        s->Funcionario_CodigoSAT = "559";
        s->Funcionario_NomeUsual = "Operador 559";
        return json::Marshal(s);
    }
    static inline Servidor* servidor_ = nullptr;
};

// Four calls go through the same method: two over TCP on ticket 55651, then two over REST on
// 55659, which has no row, and on 55653. The stored keys are checked once at the end, so they show
// the last write for each ticket.
TEST_F(BPeVendasPdv, TheAccessKeyComesBackAsTheVarValueOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    // The calls below go over this connection, so the test stops here if no session was opened.
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // TCP: the var value, then no result (a procedure); a null object comes back made.
    const bj::value tcp = pdv.Execute("TSMVendas.IncluirChaveAcesso",
                                      {55651, "35270100059", json::Marshal(std::make_shared<TDadosChaveAcesso>())});
    ASSERT_TRUE(tcp.as_object().contains("result")) << bj::serialize(tcp);
    // Exactly one element: a second one would mean the server had started to answer with a result
    // for a procedure.
    ASSERT_EQ(tcp.at("result").as_array().size(), 1u) << bj::serialize(tcp);
    EXPECT_EQ(Dados(tcp.at("result").at(0)), "00059|Expresso 59|       BPE|    3|0000000051|5565|5566|12|35270100059");
    const bj::value nulo = pdv.Execute("TSMVendas.IncluirChaveAcesso", {55651, "35270100060", nullptr});
    EXPECT_EQ(Dados(nulo.at("result").at(0)), "00059|Expresso 59|       BPE|    3|0000000051|5565|5566|12|35270100060");

    // REST: the object is the one body parameter; the answer is the var value itself. A ticket that
    // does not exist hands the object back as it came, and its key is still recorded where it can be.
    auto dados = std::make_shared<TDadosChaveAcesso>();
    // "antes" is a marker no row contains, so finding it in the reply proves that the server
    // returned the object sent and did not build a new one.
    dados->SetBilheteEmpresa("antes");
    const auto r = Post("%22IncluirChaveAcesso%22/55659/K55659", json::Marshal(dados));
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(Dados(bj::parse(r.Body)), "antes|||||||0|");
    // The same marked object is sent again, this time for a ticket that exists: "antes" gives way
    // to 00059, so data already in the object is overwritten.
    const auto r2 = Post("%22IncluirChaveAcesso%22/55653/K55653", json::Marshal(dados));
    ASSERT_EQ(r2.Status, 200) << r2.Body;
    EXPECT_EQ(Dados(bj::parse(r2.Body)), "00059|Expresso 59|       BPE|    3|0000000053|5565|5566|14|K55653");
    // Ticket 55651 was given two keys, ending in 059 and then 060; the later one must have
    // replaced the earlier.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(MSGPA50_Id, '=', ChaveAcessoZGV) ORDER BY MSGPA50_Id) FROM VendaItemBPe"
                        " WHERE MSGPA50_Id IN (55651, 55653)"),
              "55651=35270100060,55653=K55653");
}

TEST_F(BPeVendasPdv, AVouchersBPeIsTurnedBackOverRestAndItsLineWritten)
{
    // The path carries the reason, ticket Id, company, model, series and new number, in that
    // order. The reason has a space and accented letters, so it must be encoded to travel as one
    // segment.
    auto r = Get(servidor_->HttpPort,
                 "/datasnap/rest/TSMVendas/AtualizarPassagemVoucher/" + e2e::Encode("Rejeição 559") + "/55653/00059/BPE/3/953",
                 Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(r.Body, "true");
    // The voucher goes from E back to N and keeps its number. The BPe becomes C and takes the
    // number passed in, 953, padded to 0000000953.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id, '=', Bilhete, '/', SitBilh) ORDER BY Id) FROM MyOrb.MSGPA50"
                        " WHERE Id IN (55652, 55653)"),
              "55652=0000000052/N,55653=0000000953/C");
    // Two counts joined as text: "00" means that both the link and the sale line are gone, while
    // "10" would mean the link was left.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT((SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = 55653),"
                        " (SELECT COUNT(*) FROM VendaItemBPe WHERE MSGPA50_Id = 55653))"),
              "00");
    // The server names the file after the current day, so the test builds the same name from
    // today's date.
    std::ifstream f(servidor_->Home.File("EmissaoBPe/" + rtl::FormatDateTime("dd-mm-yy", rtl::Now()) + ".txt"));
    std::stringstream s;
    s << f.rdbuf();
    // The search begins at " = ", leaving whatever precedes it in the line unchecked. The values
    // appear as they were sent, so the number is 953 without padding.
    EXPECT_NE(s.str().find(" = Rejeição 559:55653|00059|BPE|3|953\n"), std::string::npos) << s.str();
}

TEST_F(BPeVendasPdv, OpenDateVouchersAreIssuedOverTcpAndRefusedOverRestWithoutASeries)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // Two vouchers are asked for. The method has nothing to hand back, so success is an empty
    // result list.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.BPe_ConfirmarPassagemEmAberto_Voucher",
                                        {Modelo("ANA"), Sessao("5565"), 2, 0})),
              R"({"result":[]})");
    // From a counter at 40, two vouchers take 41 and 42, both with series 9. Excluding the fixed
    // Ids leaves out voucher 55652, which setup inserted.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS('|', Modelo, Serie, Bilhete, NomePass) ORDER BY Bilhete SEPARATOR ';')"
                        " FROM MyOrb.MSGPA50 WHERE Codigo = '00059' AND TRIM(Modelo) = 'VOUCHER' AND Id NOT BETWEEN 55651 AND 55659"),
              "   VOUCHER|    9|0000000041|ANA;   VOUCHER|    9|0000000042|ANA");

    // Every input after the first object goes in the body, as the parameter list.
    const auto r = Post("%22BPe_ConfirmarPassagemEmAberto_Voucher%22/",
                        bj::object{{"_parameters", bj::array{Modelo("BIA"), Sessao("5566"), 1, 0}}});
    // The template still names agency 5565; it is the session's 5566 that has no counter, and so
    // no series.
    EXPECT_EQ(r.Status, 500) << r.Body;
    // The match stops at "Numera", before the rest of the word, so the remainder of the message is
    // free to vary.
    EXPECT_NE(r.Body.find("SMVendas.ConfirmarPassagemEmAberto_Voucher - Numera"), std::string::npos) << r.Body;
    // A refusal must leave no voucher behind.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE NomePass = 'BIA' AND Codigo = '00059'"), "0");
}

} // namespace
