// Pass tickets served by korvane-servidor: a point of sale confirms the seats marked for a free pass
// with their seat packet (TSMPessoa.ConfirmarOperacaoPessoaPasse), over REST and over TCP, and reads
// the written ticket back through TSMVendas.BuscarPassagemConfirmacao, decoded field by field.
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Convert.h"
#include "tests/db/passe/PasseRede.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using e2e::Basic;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using namespace passetest;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

// The server and the network data are set up once for the suite, while the pass data is loaded
// again before each test. Confirming seats uses up forms and quota, so a test needs a fresh start.
class ConfirmacaoPassePdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // before the network, whose agencies it would empty
        ExecRaw(korvane::test::kRede);
        // Started after the tables are filled, so that the server finds the network in place.
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }
    // Runs on a live server: the pass rows change in the database while the process stays up.
    void SetUp() override { ExecRaw(kPasse); }

    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }

    // The six arguments of the confirmation in call order: pass 70, sale 77, seat packet, form,
    // session and a flag. Both transports use this list, so they are tested with the same input.
    // The checks at the end of the test look up the same 70 and 77.
    static bj::array Argumentos(const Assento& assento, bool utilizado)
    {
        const rtl::Variant pacote = Pacote({assento});
        // The form and the session are sent in object form and numbered apart, 1 and 2, within the
        // one call. The session's agency "0002" and operator "1234" reappear in the written ticket
        // as CodAgExt and Operador.
        return bj::array{70,
                         77,
                         rpc::BytesToJson(pacote.AsBytes()),
                         bj::value{{"type", "uTipo.TImpressoPersistent"},
                                   {"id", 1},
                                   {"fields", {{"Empresa_Codigo", "00001"}, {"Utilizado", utilizado}}}},
                         bj::value{{"type", "uTipo.TSessao"},
                                   {"id", 2},
                                   {"fields",
                                    {{"Seccionamento_Codigo", "0002"},
                                     {"Seccionamento_Nome", "Tietê"},
                                     {"Funcionario_CodigoSAT", "1234"},
                                     {"Funcionario_NomeUsual", "Ana"}}}},
                         true};
    }

    static Servidor* servidor_;
};

// The member is not inline, so it needs this one definition outside the class.
Servidor* ConfirmacaoPassePdv::servidor_ = nullptr;

// The ticket packet of number `numero` on seat `poltrona` of trip 11, field by field, as both
// transports deliver it. Venda and Hora are the moment of the sale; NumRmd and TipLin as stored.
void ConfereBilhete(const rtl::TBytes& pacote, const std::string& numero, const std::string& poltrona)
{
    // Works on the decoded bytes alone, so it does not matter which transport delivered them.
    data::TClientDataSet cds;
    cds.SetData(pacote);
    ASSERT_EQ(cds.RecordCount(), 1);
    // The ticket's id is not known beforehand, so it is looked up by number: '501' is padded to
    // 0000000501, as stored.
    const std::string id = ScalarRaw("SELECT Id FROM MyOrb.MSGPA50 WHERE Bilhete = LPAD('" + numero + "', 10, '0')");
    // A field name and its expected text. The text "*" means that the value is not compared in the
    // loop, though the name still is.
    struct Campo {
        const char* nome;
        std::string valor;
    };
    // Listed in the packet's field order. Modelo and Serie come back padded on the left, to ten
    // and five characters. Bilhete gets 10 minus the length of `numero` in zeros, seven for "501",
    // so `numero` may have at most ten digits.
    const Campo esperado[] = {
        {"Id", id}, {"Codigo", "00001"}, {"Modelo", "     PASSE"}, {"Serie", "    1"},
        {"Bilhete", std::string(10 - numero.size(), '0') + numero}, {"Empresa", "00001"}, {"CodLin", "1001"},
        {"Linha", "1001"}, {"Sentido", "1"}, {"Categ", "06"}, {"Venda", "*"}, {"Hora", "*"}, {"Saida", "01/03/2027"},
        {"HorInic", "08:00:00"}, {"Viagem", "01/03/2027"}, {"HorPart", "09:30:00"}, {"CodOrig", "0002"},
        {"CodDes", "0005"}, {"CodEmb", "0002"}, {"Desemb", "0005"}, {"Poltrona", poltrona}, {"Tarifa", "0"},
        {"Seguro", "0"}, {"TaxaEmb", "0"}, {"Pedagio", "0"}, {"Balsa", "0"}, {"ExcBag", "0"}, {"TipVenda", "1"},
        {"CodAgExt", "0002"}, {"TipoBilh", "06"}, {"SitBilh", "N"}, {"NomePass", "Helena Costa"},
        {"NumDoc", "98.765.432-1"}, {"OrgExp", "SSP"}, {"Fone", "(21) 3555-6666"}, {"Operador", "1234"},
        {"CodOAg", "3"}, {"OperConf", "1234"}, {"ModRmd", ""}, {"SerieRmd", ""}, {"NumRmd", "*"}, {"TipLin", "*"},
        {"Class", "02"}, {"TipoSI", ""}, {"NumReq", ""}, {"MotViag", "0"}, {"PassagemVinculada_Id", "0"},
    };
    // Asserted before the loop, because the field index is also used on `esperado` and must not
    // run past its end.
    ASSERT_EQ(cds.FieldCount(), static_cast<int>(std::size(esperado)));
    for (int i = 0; i < cds.FieldCount(); ++i) {
        // Names the field in a failure message, which would otherwise show two bare values.
        SCOPED_TRACE(esperado[i].nome);
        EXPECT_EQ(cds.Fields(i).FieldName(), esperado[i].nome);
        if (esperado[i].valor != "*") {
            EXPECT_EQ(cds.Fields(i).AsString(), esperado[i].valor);
        }
    }
    // The moment of sale differs from run to run, so Venda and Hora are just required to be
    // filled.
    EXPECT_FALSE(cds.FieldByName("Venda").IsNull());
    EXPECT_FALSE(cds.FieldByName("Hora").IsNull());
    // Compared with the stored row rather than a constant. The IFNULL calls are needed because
    // CONCAT gives NULL as soon as one part is NULL.
    EXPECT_EQ(cds.FieldByName("NumRmd").AsString() + "|" + cds.FieldByName("TipLin").AsString(),
              ScalarRaw("SELECT CONCAT(IFNULL(NumRmd, ''), '|', IFNULL(TipLin, '')) FROM MyOrb.MSGPA50 WHERE Id = " + id));
}

} // namespace

// The steps build on each other: the two confirmations fill the quota, and the refusal further
// down depends on that. A step taken out or moved changes the later counts.
TEST_F(ConfirmacaoPassePdv, APassIsConfirmedOverRestAndOverTcpAndItsTicketReadBack)
{
    // Lock 41 holds seat 4 and lock 42 seat 5. The same pairs are passed in the Assento values
    // below, and a confirmation releases its lock.
    Semaforo(41, 4);
    Semaforo(42, 5);
    // First seat over REST, on form 501. The form is sent with Utilizado false and is found marked
    // as used afterwards.
    auto r = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMPessoa/%22ConfirmarOperacaoPessoaPasse%22/",
                               Web(), bj::serialize(bj::object{{"_parameters", Argumentos(Assento{4, 41, "501"}, false)}}),
                               20s);
    ASSERT_EQ(r.Status, 200) << r.Body;
    // The ticket is identified by company, model, series and number. They are given unpadded,
    // "PASSE", "1" and "501", although the row stores them padded.
    auto lido = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/BuscarPassagemConfirmacao/00001/PASSE/1/501", Web());
    ASSERT_EQ(lido.Status, 200) << lido.Body;
    // Seat 4 of the request is written as "04". The REST body is the packet itself, so it is
    // decoded without unwrapping.
    ConfereBilhete(rpc::BytesFromJson(lido.Json()), "501", "04");

    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // The second seat has its own lock and form, so nothing of the first confirmation is reused.
    bj::value t = pdv.Execute("TSMPessoa.ConfirmarOperacaoPessoaPasse", Argumentos(Assento{5, 42, "502"}, false));
    ASSERT_TRUE(t.as_object().contains("result")) << bj::serialize(t);
    t = pdv.Execute("TSMVendas.BuscarPassagemConfirmacao", {"00001", "PASSE", "1", "502"});
    ASSERT_TRUE(t.as_object().contains("result")) << bj::serialize(t);
    ConfereBilhete(rpc::BytesFromJson(t.at("result").at(0)), "502", "05");

    // Both locks released, both forms used, both tickets recorded for the pass and linked to the sale.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM MyOrb.MSGPA90),"
                        " (SELECT GROUP_CONCAT(Numero ORDER BY Numero) FROM ProdutoIndividual WHERE Utilizado = 1),"
                        " (SELECT COUNT(*) FROM PessoaPassePassagem WHERE PessoaPasse_Id = 70),"
                        " (SELECT COUNT(*) FROM VendaItemReserva WHERE Venda_Id = 77))"),
              "0|501,502|2|2");

    // The quota is full now: a third seat is refused with its message, over both transports, and
    // keeps its lock.
    Semaforo(43, 6);
    // Lock 43 and form 503 are new, which leaves the number of seats already marked as the reason
    // for the refusal.
    t = pdv.Execute("TSMPessoa.ConfirmarOperacaoPessoaPasse", Argumentos(Assento{6, 43, "503"}, false));
    EXPECT_EQ(bj::serialize(t), R"({"error":"Já foram marcadas todas poltronas especiais disponíveis para este horário."})");
    // The same seat, lock and form can be sent again because the refused call before it left the
    // lock in place.
    r = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMPessoa/%22ConfirmarOperacaoPessoaPasse%22/",
                          Web(), bj::serialize(bj::object{{"_parameters", Argumentos(Assento{6, 43, "503"}, false)}}), 20s);
    // The message is searched for inside the body, so the check does not depend on how REST wraps
    // an error.
    EXPECT_NE(r.Body.find("Já foram marcadas todas poltronas especiais disponíveis para este horário."), std::string::npos)
        << r.Body;
    // Locks 41 and 42 went with their confirmations, and 43 outlives both refusals.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Id) FROM MyOrb.MSGPA90"), "43");

    // An unknown identity reads back as an empty packet.
    t = pdv.Execute("TSMVendas.BuscarPassagemConfirmacao", {"00001", "PASSE", "1", "999"});
    ASSERT_TRUE(t.as_object().contains("result")) << bj::serialize(t);
    data::TClientDataSet vazio;
    vazio.SetData(rpc::BytesFromJson(t.at("result").at(0)));
    // The packet must still decode: "not found" is a data set with zero rows here, not an error
    // and not a bare number.
    EXPECT_EQ(vazio.RecordCount(), 0);
}
