// The linked-ticket confirmation served by korvane-servidor, as a point of sale calls it over TCP and
// a web client over REST: a child ticket on the fiscal printer with the printer's counters sent as
// TZuDadosECF, and a counter that is no number refused with nothing left.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Passagem.h"
#include "platform/json/Transfer.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using e2e::Basic;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

// Company 96410, agency W961, ids 9641000 to 9641099.
const char* const kApagar =
    "DELETE C FROM MyOrb.MSGPA50Complemento C JOIN MyOrb.MSGPA50 P ON P.Id = C.MSGPA50_Id WHERE P.Empresa = '96410';"
    " DELETE V FROM MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada WHERE P.Empresa = '96410';"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '96410';"
    " DELETE FROM VendaItemECF WHERE Venda_Id = 9641001;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Empresa = '96410';"
    " DELETE FROM Venda WHERE Id = 9641001;"
    " DELETE FROM ECFItem WHERE Id = 9641001; DELETE FROM ECF WHERE Id = 9641001;"
    " DELETE FROM PessoaEmpresa WHERE Id = 9641001; DELETE FROM Pessoa WHERE Id = 9641001;"
    " DELETE FROM Seccionamento WHERE Id = 9641001; DELETE FROM Localidade WHERE Id = 9641001;"
    " DELETE FROM UF WHERE Id = 9641001;";

// The suite's tickets and the printer's last number live in the database and move on with each
// successful call. A test added here must continue from the number the previous one left in
// ECFItem.
class PassagemVinculoPdv : public ::testing::Test {
protected:
    // Prepares the rows, then the missing parameter, then the server, so the process starts with
    // all of them in place.
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha" and terminal 7
        // The clean-up comes first, in the same batch, so leftovers of an interrupted run don't
        // clash with the fixed ids. In kApagar the complements and links go before MSGPA50,
        // because their deletes join with it to find the company's tickets.
        ExecRaw(std::string(kApagar) +
                // Agency W961 (ICMS 12.5 %): its printer SER-W of company 96410 at point of sale 4, numbered 300; an adult's
                // paying ticket with a real fare of 42.
                "INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9641001, 'Viação Vínculo Pdv', 'Vínculo');"
                "INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9641001, '96410', 9641001);"
                "INSERT INTO UF (Id, Nome, Sigla, ICMSSaida) VALUES (9641001, 'Estado Vínculo', 'ZW', 12.5);"
                "INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9641001, 'Cidade Vínculo', 9641001);"
                "INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES (9641001, 'W961', 'Agência Vínculo', 9641001);"
                "INSERT INTO ECF (Id, Seccionamento_Id) VALUES (9641001, 9641001);"
                "INSERT INTO ECFItem (Id, ECF_Id, Serial, Pessoa_Id, PDV, Sequencial, Serie, NumeroBilhete)"
                " VALUES (9641001, 9641001, 'SER-W', 9641001, 4, 1, '1', 300);"
                "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, CodLin, Linha, TipLin, TipoBilh,"
                " Sentido, Categ, Poltrona, NomePass, Tarifa, Venda, Viagem, Saida, HorInic, HorPart, CodOrig, CodDes, CodEmb,"
                " Desemb, CodAgExt,"
                " SitBilh) VALUES (9641001, '96410', '96410', '       ADU', '    1', '0000000100', 'L964', 'L964', '3', '01',"
                " '1', '01', '09', 'ANA ADULTA', 42, '2027-03-01 10:00:00', '2027-03-02', '2027-03-02', '08:00:00', '08:00:00',"
                " 'W961', 'W961', 'W961', 'W961', 'W961', 'N');"
                "INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Viagem_Id, TarifaTipo, TarifaReal, TarifaPromocional)"
                " VALUES (9641001, 77, 'Normal', 42, 42);"
                "INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (9641001, 9641001, 'Venda', 0);");
        // The complement writer reads the other-taxes rate; added only when missing.
        if (ScalarRaw("SELECT COUNT(*) FROM Parametro WHERE Nome = 'OutrosTributos'") == "0") {
            // Only runs when no such row exists, so a value already in the database is neither
            // changed nor doubled.
            ExecRaw("INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('OutrosTributos', '0')");
            // Remembers that the row is this suite's own; TearDownTestSuite removes it only then
            // and leaves a row found at the start.
            outrosInserido_ = true;
        }
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        // The server goes first, so nothing is still writing tickets of company 96410 while they
        // are deleted.
        delete servidor_;
        servidor_ = nullptr;
        ExecRaw(kApagar);
        if (outrosInserido_) ExecRaw("DELETE FROM Parametro WHERE Nome = 'OutrosTributos'");
    }

    // A child on ticket ADU / 1 number 100, fiscal-printer number `numero`, with the counters sent.
    static bj::array Entradas(int numero, const std::string& coo)
    {
        // The child's data sits on the adult's keys: company, model, series and number are those
        // of seeded ticket 100, while name and type describe the child. Model and series keep the
        // padding of the stored row, 10 and 5 characters.
        auto p = std::make_shared<TMSGPA50>();
        p->Codigo = "96410";
        p->Empresa = "96410";
        p->Modelo = "       ADU";
        p->Serie = "    1";
        p->Bilhete = "0000000100";
        p->Agencia = "W961";
        p->CodAgExt = "W961";
        p->NomePass = "JOÃO CRIANÇA";
        // Comes back unchanged as the type of the new ticket, the first part of what Contadores
        // returns.
        p->TipoBilh = "08";
        p->TipoDescricao = "Gratuidade criança";
        // The same point of sale number as the seeded ECFItem row of printer SER-W.
        p->PDV = 4;
        p->Venda_Id = 9641001;
        auto i = std::make_shared<TImpresso>();
        i->Empresa_Codigo = "96410";
        i->Modelo_Codigo = "ECFW9611";
        i->Serie_Codigo = "1";
        // Seeded at 300, the printer's last number makes 301 the next one; the test then goes on
        // with 302 and 303.
        i->Bilhete_Numero = numero;
        auto s = std::make_shared<TSessao>();
        s->Seccionamento_Codigo = "W961";
        s->Seccionamento_Nome = "Agência Vínculo";
        auto ecf = std::make_shared<TZuDadosECF>();
        // The printer is named by its serial; the stored counters must then point at ECFItem
        // 9641001, the row with Serial SER-W.
        ecf->SetNumeroFabricacaoECF("SER-W");
        // Counters are handed over as text, exactly as given, so the test can send leading zeros
        // or something that isn't a number; the server does the conversion.
        ecf->SetCOO(coo);
        // Leading zeros are dropped and the stored value is one higher: "000017" is kept as 18.
        // GRG and GNF move the same way, 3 to 4 and 4 to 5, while CRZ stays at 12.
        ecf->SetCCF("000017");
        ecf->SetGRG("3");
        ecf->SetGNF("4");
        ecf->SetCRZ("12");
        // Six positional arguments. The counters travel as an object in the marshaller's form,
        // just like the ticket, the form and the session.
        return {json::Marshal<TMSGPA50>(p), json::Marshal<TImpresso>(i), 9641001, json::Marshal<TSessao>(s),
                json::Marshal<TZuDadosECF>(ecf), true};
    }
    // Gathers a ticket's type, passenger, printer counters, tax rate and link type in one string,
    // so a single comparison covers them all. `bilhete` is the stored ten-digit form, "0000000301"
    // and not "301". The inner join needs the VendaItemECF row: a ticket saved without its
    // counters gives no row. CONCAT_WS skips NULLs, so a missing value shortens the string and the
    // comparison fails.
    static std::string Contadores(const std::string& bilhete)
    {
        return ScalarRaw("SELECT CONCAT_WS('|', P.TipoBilh, P.NomePass, E.NumeroECF, E.CRZ, E.COO, E.CCF, E.GRG, E.GNF,"
                         " E.ECFItem_Id, E.Aliquota, (SELECT Tipo FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = P.Id))"
                         " FROM MyOrb.MSGPA50 P JOIN VendaItemECF E ON E.MSGPA50_Id = P.Id"
                         " WHERE P.Empresa = '96410' AND P.Bilhete = '" + bilhete + "'");
    }
    static inline Servidor* servidor_ = nullptr;
    // True only between the insert in SetUpTestSuite and the clean-up.
    static inline bool outrosInserido_ = false;
};

// Three calls in a fixed order, followed through the printer's last number: 300 becomes 301 over
// TCP, 302 over REST, and stays at 302 after the refusal.
TEST_F(PassagemVinculoPdv, AChildTicketOnTheFiscalPrinter)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // COO goes out as "0041", with zeros in front, to show that it is read as the decimal number
    // 41.
    bj::value r = pdv.Execute("TSMImpressos.ConfirmarPassagemVinculo", Entradas(301, "0041"));
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // Passagem, Impresso, Layout, Impressora, LPP, Altura, Largura, Sessao, ADadosECF, the result.
    const bj::array& a = r.at("result").as_array();
    // Checked before the indexing below, which goes up to 9.
    ASSERT_EQ(a.size(), 10u) << bj::serialize(r);
    // The fiscal printer's ticket comes back with no flat layout, and the call still succeeds.
    EXPECT_EQ(a[2].as_string(), "");
    EXPECT_EQ(a[9].as_bool(), true);
    // The counters come back as a typed object in the same form they were sent.
    EXPECT_EQ(a[8].at("type"), "uTipo.TZuDadosECF") << bj::serialize(a[8]);
    // Here the first value is the new ticket, already carrying its database id; the next query
    // confirms that this id is number 301 and not the adult's 100.
    const int id = a[0].at("fields").at("Id").to_number<int>();
    EXPECT_EQ(ScalarRaw("SELECT Bilhete FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(id)), "0000000301");
    // Sent 0041, 000017, 3 and 4 are stored as 42, 18, 4 and 5; CRZ 12 is unchanged. The rate 12,5
    // is the 12.5 of the agency's state, written with a comma.
    EXPECT_EQ(Contadores("0000000301"), "08|JOÃO CRIANÇA|SER-W|12|42|18|4|5|9641001|12,5|2");
    // Two side effects in one string: the printer's last number moved from 300 to 301, and the
    // sale seeded with Confirmada 0 is now confirmed.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', (SELECT NumeroBilhete FROM ECFItem WHERE Id = 9641001),"
                        " (SELECT Confirmada FROM Venda WHERE Id = 9641001))"),
              "301|1");

    // REST: the same call by POST; REST answers with the first value alone (the new ticket).
    const auto rest = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMImpressos/%22ConfirmarPassagemVinculo%22/",
                                        {{"Authorization", Basic("web", "Senha")}},
                                        bj::serialize(bj::object{{"_parameters", Entradas(302, "42")}}), 20s);
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    const bj::value corpo = bj::parse(rest.Body);
    EXPECT_EQ(corpo.at("type"), "uTipo.TMSGPA50") << rest.Body;
    // The id is larger than that of the TCP call, so this is a new row and not the earlier ticket
    // returned again.
    EXPECT_GT(corpo.at("fields").at("Id").to_number<int>(), id) << rest.Body;
    // COO was sent as "42" this time and is stored as 43; the other counters repeat, since
    // Entradas sends the same ones.
    EXPECT_EQ(Contadores("0000000302"), "08|JOÃO CRIANÇA|SER-W|12|43|18|4|5|9641001|12,5|2");

    // A counter that is no decimal number is refused behind the prefix, and nothing of it stays.
    const std::string antes = ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Empresa = '96410'");
    // Only the counter is wrong: 303 is the next number in line, so the refusal can't come from
    // the numbering.
    r = pdv.Execute("TSMImpressos.ConfirmarPassagemVinculo", Entradas(303, "$2A"));
    ASSERT_TRUE(r.as_object().contains("error")) << bj::serialize(r);
    // The whole text is compared: the method's prefix, then the conversion message quoting the
    // counter as it was sent.
    EXPECT_EQ(r.at("error").as_string(), "1701 ConfirmarPassagemVinculo - '$2A' is not a valid integer value");
    // Compared with the count taken just before the call, which holds however many tickets the
    // earlier steps made.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Empresa = '96410'"), antes);
    // The number is not used up either: it stays at 302, so 303 is still free for the next ticket.
    EXPECT_EQ(ScalarRaw("SELECT NumeroBilhete FROM ECFItem WHERE Id = 9641001"), "302");
}

} // namespace
