// The people module served by korvane-servidor on the demo people and passes (db/seed/*/070_*), called
// as a point of sale calls it over TCP and as a web client calls it over REST.
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataPacket.h"
#include "platform/rpc/Convert.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/Cenario.h"
#include "tests/support/PacoteDelta.h"
#include "tests/support/PdvClientes.h"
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
namespace bj = boost::json;

namespace {

// The tables are filled once for the suite, so what one test writes stays for the next. The
// provider test leaves pass 70 with a second period; a test that counts the periods of that pass
// has to allow for it.
class PessoaPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        // The towns and stops the demo rows name, then the demo rows themselves.
        ExecRaw("DELETE FROM UF; DELETE FROM Localidade; DELETE FROM TipoVeiculo; DELETE FROM Usuarios;"
                "DELETE FROM Pessoa; DELETE FROM PessoaFisica; DELETE FROM PessoaJuridica; DELETE FROM PessoaEndereco;"
                "DELETE FROM PessoaSituacao; DELETE FROM PessoaPasse; DELETE FROM PessoaPasseUF;"
                "DELETE FROM PessoaPasseSeccionamento; DELETE FROM PessoaPasseCategoria; DELETE FROM PessoaPasseVigencia;"
                "DELETE FROM PessoaPasseSituacao; DELETE FROM PessoaPasseAcompanhante; DELETE FROM PessoaPassePassagem;"
                "DELETE FROM Vigencia; DELETE FROM VigenciaCancel; DELETE FROM EmbarqueItem;"
                "DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSGPA50Complemento;"
                "INSERT INTO UF (Id, Nome, Sigla) VALUES (1, 'São Paulo', 'SP'), (2, 'Rio de Janeiro', 'RJ'), (3, 'Minas Gerais', 'MG');"
                "INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1), (3, 'Rio de Janeiro', 2), (4, 'Belo Horizonte', 3);"
                + korvane::test::Cenario()
                      .Agencia(2, "0002", "Rodoviária do Tietê").Com("Localidade_Id", 1)
                      .Agencia(4, "0004", "Rodoviária Novo Rio").Com("Localidade_Id", 3)
                      .Agencia(5, "0005", "Rodoviária de Belo Horizonte").Com("Localidade_Id", 4)
                      .Sql() +
                "INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (1, 'Double Deck', '06')");
        // The people go into the main database. The passes script is run against MyOrb through the
        // second argument, whereas the deletes above reach that schema's tables by their prefix.
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/070_Pessoas.sql")));
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/MyOrb/070_Passes.sql")), "MyOrb");
        // Started after both scripts, so the server comes up on the complete demo data.
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }

    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }
    // Builds the departure as text from the current day: run on 9 March 2027,
    // Amanha("08:00:00.000") gives "2027-03-10 08:00:00.000". The seat limits below are expected
    // for tomorrow's departure, so the demo rows behind them have to be dated relative to the day
    // of the run as well.
    static std::string Amanha(const char* hora)
    {
        return rtl::FormatDateTime("yyyy-mm-dd", rtl::IncDay(rtl::Date())) + " " + hora;
    }
    // Shared by the suite through a static member, because each test gets a fixture object of its
    // own.
    static Servidor* servidor_;
};

Servidor* PessoaPdv::servidor_ = nullptr;

// The situations of the demo customer, as both transports deliver them.
void ConfereSituacoes(const rtl::TBytes& pacote)
{
    data::TClientDataSet cds;
    cds.SetData(pacote);
    // The cursor stands on the first row after SetData, so the first checks need no First(). The
    // ASSERT on the count comes before the step to the second row.
    ASSERT_EQ(cds.RecordCount(), 2);
    ASSERT_EQ(cds.FieldCount(), 4);
    EXPECT_EQ(cds.FieldByName("Operacao").AsString(), "Cadastro de idoso"); // newest first
    EXPECT_EQ(cds.FieldByName("Usuario").AsString(), "Operadora Demonstração");
    cds.Next();
    EXPECT_EQ(cds.FieldByName("Operacao").AsString(), "Cadastro simplificado");
}

} // namespace

// REST sends the CPF as bare digits and TCP sends it with dots and dash. Both must find the same
// customer, so the look-up may not depend on how the number is written.
TEST_F(PessoaPdv, SituationsByBareCpfOverRestAndTcp)
{
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMPessoa/ConsultaPessoaSituacao/11144477735", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    ConfereSituacoes(rpc::BytesFromJson(r.Json()));

    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value t = pdv.Execute("TSMPessoa.ConsultaPessoaSituacao", {"111.444.777-35"});
    ASSERT_TRUE(t.as_object().contains("result")) << bj::serialize(t);
    // The TCP reply wraps its outputs in an array, so the packet is element 0, while the REST body
    // above is the packet itself.
    ConfereSituacoes(rpc::BytesFromJson(t.at("result").at(0)));
}

TEST_F(PessoaPdv, ChecksBeforeMarkingASpecialSeat)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // The out values come back in their order: senior, disabled, youth.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.VerificarLimitePoltronaEspecial", {"1001", "1", Amanha("08:00:00.000")})),
              R"({"result":[0,1,0]})");
    // The same line and day one hour later has no special seat taken, so the count belongs to one
    // departure and not to the whole day.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.VerificarLimitePoltronaEspecial", {"1001", "1", Amanha("09:00:00.000")})),
              R"({"result":[0,0,0]})");
    // Asked for a pass, the limit check gives back a single value instead of the three kinds
    // above.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.VerificarLimitePoltronaPasse", {70, "1001", "1", Amanha("08:00:00.000")})),
              R"({"result":[1]})");
    // An empty result means that the stop is allowed. Pass 70 lists the state SP, where agency
    // 0002 lies, and the stop 0004 itself, as the provider test below shows. The code is added to
    // the failure text because both turns of the loop share one line.
    for (const char* codigo : {"0002", "0004"})
        EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.VerificarTrechosPasse", {70, codigo, "Embarque"})), R"({"result":[]})")
            << codigo;
    // Agency 0005 lies in Minas Gerais and is refused. The message takes over the kind of stop
    // that the caller sent, and the quotes around the code appear escaped because the serialized
    // JSON is compared.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.VerificarTrechosPasse", {70, "0005", "Desembarque"})),
              R"({"error":"O Desembarque \"0005\" não é permitido para este passe."})");
    // Pass 71 cannot be confirmed as long as it has no validity period.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.ConfirmarPessoaPasse", {71})),
              R"({"error":"Falta informar a vigência do passe."})");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.GerarNumeroPasse", {"00001", "123"})), R"({"result":["0001230002"]})");

    // The departure contains a space and colons, so it has to be encoded before it can stand as
    // one segment of the path.
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMPessoa/VerificarLimitePoltronaEspecial/1001/1/" +
                                          e2e::Encode(Amanha("08:00:00.000")), Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(r.Body, "0"); // REST answers with the first value alone: the seniors' count
}

// The point of sale edits a pass through the provider: it fetches the demo pass with its nested
// lists, then sends a change packet; the periods it adds go through the update rules.
TEST_F(PessoaPdv, TheDemoPassThroughTheProvider)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // The double brackets are intended: the call has one output, and that output is itself a list
    // of names.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.AS_GetProviderNames", {})),
              R"({"result":[["dspDependente","dspPessoaPasse"]]})");

    // Provider parameters travel as name and value pairs; this one selects the demo pass.
    const bj::array params = {bj::array{"Id", 70}};
    // RecsOut is not among the arguments because it is only an output. Params and OwnerData are
    // sent and also come back, which is why the reply has four elements.
    bj::value r = pdv.Execute("TSMPessoa.AS_GetRecords", {"dspPessoaPasse", -1, 1, "", params, nullptr});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array& resposta = r.at("result").as_array(); // RecsOut, Params, OwnerData, the packet
    ASSERT_EQ(resposta.size(), 4u);
    EXPECT_EQ(resposta[0].to_number<int>(), 1);
    // Kept in binary form because it is used three times: read by the data set here, and later as
    // the base of both change packets.
    const rtl::TBytes pacote = rpc::BytesFromJson(resposta[3]);
    data::TClientDataSet cds;
    cds.SetData(pacote);
    ASSERT_EQ(cds.RecordCount(), 1);
    struct Campo {
        const char* nome;
        data::TFieldType tipo;
        int tamanho;
        const char* valor;
    };
    // Name, type, size and text of the pass's own columns, in packet order. Size is 0 for the
    // types without a length, and a null valor marks a column whose content is not compared, here
    // the issue date.
    const Campo mestre[] = {
        {"PessoaPasse_Id", data::ftAutoInc, 0, "70"},
        {"DataEmissao", data::ftDate, 0, nullptr},
        {"Numero", data::ftString, 10, "123"},
        {"Tipo", data::ftFixedChar, 19, "Deficiente"},
        {"Instituicao_Id", data::ftLongWord, 0, "701"},
        {"Instituicao_Nome", data::ftString, 70, "Instituto Caminhos Livres"},
        {"Instituicao_NomeUsual", data::ftString, 50, "Caminhos Livres"},
        {"Beneficiario_Id", data::ftLongWord, 0, "702"},
        {"Beneficiario_CPF", data::ftString, 14, "987.654.321-00"},
        {"Beneficiario_Nome", data::ftString, 70, "Helena Costa"},
        {"Beneficiario_NomeUsual", data::ftString, 50, "Helena"},
        {"Observacao", data::ftString, 100, "Cadeira de rodas"},
        {"Confirmado", data::ftBoolean, 0, "True"},
        {"NecessidadeDeAuxilioNoEmbarque", data::ftInteger, 0, "1"},
        {"TipoDeAuxilioNoEmbarque", data::ftInteger, 0, "2"},
        {"ObrigatorioAcompanhante", data::ftBoolean, 0, "True"},
        {"PasseLivreDigital", data::ftBoolean, 0, "False"},
        {"Situacao", data::ftFixedChar, 9, "Normal"},
        {"pId", data::ftLargeint, 0, "0"},
    };
    // 19 columns of the pass plus 6 nested lists. The ASSERT keeps the fixed bounds of both loops
    // inside the packet.
    ASSERT_EQ(cds.FieldCount(), 25);
    for (int i = 0; i < 19; ++i) {
        const data::TField& f = cds.Fields(i);
        EXPECT_EQ(f.FieldName(), mestre[i].nome);
        EXPECT_EQ(f.DataType(), mestre[i].tipo) << mestre[i].nome;
        EXPECT_EQ(f.Size(), mestre[i].tamanho) << mestre[i].nome;
        if (mestre[i].valor) EXPECT_EQ(f.AsString(), mestre[i].valor) << mestre[i].nome;
    }
    // The nested lists, named after their queries, with the demo pass's rows.
    struct Lista {
        const char* nome;
        int linhas;
        const char* campo;
        const char* valor;
    } listas[] = {
        {"QPessoaPasseUF", 2, "UF_Sigla", "SP"},
        {"QPessoaPasseSeccionamento", 1, "Seccionamento_Codigo", "0004"},
        {"QPessoaPasseVigencia", 1, "ObsInicial", "Laudo médico"},
        {"QPessoaPasseSituacao", 1, "Usuario", "Operadora Demonstração"},
        {"QPessoaPasseAcompanhante", 1, "Nome", "Paulo Costa"},
        {"QPessoaPasseCategoria", 1, "CategoriaSAT", "06"},
    };
    // The lists follow directly after the 19 plain columns: i = 0 reads column 19, QPessoaPasseUF,
    // and i = 5 reads column 24, QPessoaPasseCategoria. The text is compared on the first row of
    // each list only.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(cds.Fields(19 + i).FieldName(), listas[i].nome);
        EXPECT_EQ(cds.Fields(19 + i).DataType(), data::ftDataSet);
        data::TClientDataSet& n = cds.NestedDataSet(listas[i].nome);
        EXPECT_EQ(n.RecordCount(), listas[i].linhas) << listas[i].nome;
        EXPECT_EQ(n.FieldByName(listas[i].campo).AsString(), listas[i].valor) << listas[i].nome;
    }
    // The state is looked up from the stop: agency 0004 lies in town 3, that town belongs to state
    // 2, and state 2 has the abbreviation RJ.
    EXPECT_EQ(cds.NestedDataSet("QPessoaPasseSeccionamento").FieldByName("Seccionamento_UFSigla").AsString(), "RJ");

    // A change packet: a new period of the pass that overlaps the current one is refused (a
    // reconcile error), one after it is written and linked.
    korvane::test::Delta d(data::packet::ReadBinary(pacote));
    // The pass itself is sent unmodified with just its key. It is there to carry the nested change
    // and to say which pass the new period belongs to.
    d.Mestre(data::packet::rsUnmodified, {{"PessoaPasse_Id", 70}});
    // The period from today to ten days ahead falls inside the one the demo pass already has,
    // which is what the update rule must refuse.
    d.Detalhe("QPessoaPasseVigencia", data::packet::rsInserted,
              {{"PessoaPasse_Id", 70}, {"DataInicial", rtl::Date()}, {"DataFinal", rtl::IncDay(rtl::Date(), 10)}});
    // A refused record does not make the call fail: the reply still has "result", with the number
    // of errors first and the packet of failed records last.
    bj::value a = pdv.Execute("TSMPessoa.AS_ApplyUpdates",
                              {"dspPessoaPasse", rpc::BytesToJson(data::packet::WriteBinary(d.Pacote())), -1, nullptr});
    ASSERT_TRUE(a.as_object().contains("result")) << bj::serialize(a);
    EXPECT_EQ(a.at("result").at(0).to_number<int>(), 1); // ErrorCount
    data::TClientDataSet falhas; // the record that failed, with its message and its nested list
    falhas.SetData(rpc::BytesFromJson(a.at("result").as_array().back()));
    ASSERT_EQ(falhas.RecordCount(), 1);
    EXPECT_EQ(falhas.FieldByName("ERROR_MESSAGE").AsString(), "A vigência informada inclui datas que já estão em outra vigência.");
    // The context names the nested list in which the error arose, although the failed record
    // itself is the pass.
    EXPECT_EQ(falhas.FieldByName("ERROR_CONTEXT").AsString(), "QPessoaPasseVigencia");
    // Reads the table directly to see that the refused period left no row behind. ScalarRaw gives
    // text, hence the "1" in quotes.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaPasseVigencia WHERE PessoaPasse_Id = 70"), "1");

    // Starts again from the packet as it was fetched, so that the refused period is not sent a
    // second time.
    korvane::test::Delta ok(data::packet::ReadBinary(pacote));
    ok.Mestre(data::packet::rsUnmodified, {{"PessoaPasse_Id", 70}});
    // Begins 400 days ahead, after the current period, and has no end date. The query below uses
    // the missing end to tell this period from the demo one.
    ok.Detalhe("QPessoaPasseVigencia", data::packet::rsInserted,
               {{"PessoaPasse_Id", 70}, {"DataInicial", rtl::IncDay(rtl::Date(), 400)}, {"ObsInicial", "renovação"}});
    a = pdv.Execute("TSMPessoa.AS_ApplyUpdates", {"dspPessoaPasse", rpc::BytesToJson(data::packet::WriteBinary(ok.Pacote())), -1, nullptr});
    ASSERT_TRUE(a.as_object().contains("result")) << bj::serialize(a);
    EXPECT_EQ(a.at("result").at(0).to_number<int>(), 0) << bj::serialize(a);
    // Goes from the link row to the period through Vigencia_Id, so finding the text proves that
    // both rows were written and joined to pass 70.
    EXPECT_EQ(ScalarRaw("SELECT Vigencia.ObsInicial FROM PessoaPasseVigencia JOIN Vigencia ON Vigencia.Id = PessoaPasseVigencia.Vigencia_Id"
                        " WHERE PessoaPasse_Id = 70 AND Vigencia.DataFinal IS NULL"),
              "renovação");
}
