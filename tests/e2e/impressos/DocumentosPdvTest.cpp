// The ticket documents and the fiscal printers of TSMImpressos served by korvane-servidor, as a point
// of sale calls them over TCP and a web client over REST: the second copy of a ticket with its
// issuing company, the printer of a point of sale, and the printers' maintenance set through dspECF.
#include "common/uTipo/Comum.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataPacket.h"
#include "platform/json/Transfer.h"
#include "platform/rpc/Convert.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PacoteDelta.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ScalarRaw;
namespace bj = boost::json;

namespace {

// Exercises ticket copies and fiscal printers from the client's side: rows are inserted with known
// values, the server is called, and the answer or the tables are compared with figures that follow
// from those rows. The sample data begins with these deletes, so rows left by an interrupted run
// do not collide with the inserts, and the suite runs them again at the end. Most deletes go by
// the key range 9601000 to 9601099, but printers and groups are also matched by serial and by
// agency, because the provider test creates rows whose keys the server chooses.
const char* const kApagar =
    "DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9601000 AND 9601099;"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '96010';"
    " DELETE FROM Produto WHERE Id BETWEEN 9601000 AND 9601099;"
    " DELETE FROM ProdutoImpresso WHERE Id BETWEEN 9601000 AND 9601099;"
    " DELETE FROM ModeloImpresso WHERE Id BETWEEN 9601000 AND 9601099;"
    " DELETE FROM SerieImpresso WHERE Id BETWEEN 9601000 AND 9601099;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9601000 AND 9601099;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9601000 AND 9601099;"
    " DELETE FROM PessoaJuridica WHERE Pessoa_Id BETWEEN 9601000 AND 9601099;"
    " DELETE FROM PessoaEndereco WHERE Pessoa_Id BETWEEN 9601000 AND 9601099;"
    " DELETE FROM Localidade WHERE Id BETWEEN 9601000 AND 9601099;"
    " DELETE FROM UF WHERE Id BETWEEN 9601000 AND 9601099;"
    " DELETE FROM ECFItem WHERE ECF_Id BETWEEN 9601000 AND 9601099 OR Id BETWEEN 9601000 AND 9601099;"
    " DELETE FROM ECFItem WHERE Serial = 'SER-NOVA';"
    " DELETE FROM ECF WHERE Id BETWEEN 9601000 AND 9601099 OR Seccionamento_Id = 9601001;";

// Company 96010 (two companies at point of sale 3 of agency "D961"), a ticket of its form DOE/1.
const std::string kDados = std::string(kApagar) +
    "INSERT INTO UF (Id, Nome, Sigla, ICMSSaida) VALUES (9601001, 'Estado Documentos', 'ZD', 12);"
    "INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9601001, 'Lages', 9601001);"
    "INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES (9601001, 'D961', 'Agência Cópias', 9601001);"
    "INSERT INTO Pessoa (Id, Nome, NomeUsual, Telefone2) VALUES (9601001, 'Viação Documentos Ltda', 'Documentos', '4933'),"
    " (9601002, 'Viação Segunda Ltda', 'Segunda', NULL);"
    "INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ, InscricaoEstadual) VALUES (9601001, '12.345.678/0001-90', '254.000.111');"
    "INSERT INTO PessoaEndereco (Pessoa_Id, Tipo, Localidade_Id, Logradouro, Numero, Bairro, CEP) VALUES"
    " (9601001, 'Comercial', 9601001, 'Avenida Brasil', '55', 'Centro', '88500000'),"
    " (9601001, 'Residencial', 9601001, 'Outra rua', '1', 'Outro', '88500001');"
    "INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9601001, '96010', 9601001), (9601002, '96011', 9601002);"
    "INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9601001, 'DOE');"
    "INSERT INTO SerieImpresso (Id, Codigo) VALUES (9601001, 'D1');"
    "INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo, ControlaEstoque)"
    " VALUES (9601001, 'DOE96010', 'Bilhete de cópia', 9601001, 'Impresso', 1);"
    "INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, SubTipo, Informatizado, ModeloImpresso_id, SerieImpresso_id,"
    " NumeroInicial, NumeroFinal, BloquearVenda) VALUES (9601001, 9601001, 'Passagem', 'Normal', 0, 9601001, 9601001, 1, 500, 0);"
    "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Viagem, HorPart, SitBilh, Sentido,"
    " Tarifa, Seguro, TaxaEmb, Pedagio, CodAgExt, CodOrig, CodDes, NomePass, NumDoc, TipoBilh, TipLin) VALUES"
    " (9601001, '96010', '96010', '       DOE', '   D1', '0000000007', '2026-04-01 09:00:00', '09:00:00', '2026-04-02',"
    "  '07:15:00', 'N', '2', 80, 2, 5, 0, 'D961', 'D961', 'D961', 'Ana Souza', 'RG 123', '01', '2');"
    "INSERT INTO ECF (Id, Seccionamento_Id) VALUES (9601001, 9601001);"
    "INSERT INTO ECFItem (Id, ECF_Id, Serial, Porta, Pessoa_Id, PDV, Sequencial, Serie, NumeroBilhete) VALUES"
    " (9601001, 9601001, 'SER-DOC-1', 'COM1', 9601001, 3, 4, 'E', 120),"
    " (9601002, 9601001, 'SER-DOC-2', 'COM2', 9601002, 3, 11, 'F', 8);";

// The two printers share point of sale 3 and differ in company, sequence number and last ticket:
// 96010 has 4 and 120, 96011 has 11 and 8. The expected model names and numbers in the tests come
// from these values.
class DocumentosPdv : public e2e::EventoNoServidor<kDados> {
protected:
    // Replaces the base's suite teardown for GoogleTest, so the base's is called first and the
    // deletes follow.
    static void TearDownTestSuite()
    {
        e2e::EventoNoServidor<kDados>::TearDownTestSuite();
        korvane::test::ExecRaw(kApagar);
    }
    static void Conectar(TcpClient& pdv) { ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session")); }
    static e2e::RestReply Rest(const std::string& caminho) { return Get(servidor_->HttpPort, "/datasnap/rest/" + caminho, Web()); }
};

// The copy decoded as the point of sale reads it: the ticket's display texts and taxes, and the
// owner of the form's product with its commercial address; the reason writes the history note.
TEST_F(DocumentosPdv, TheSecondCopyOfATicket)
{
    // The session supplies the agency and employee on whose behalf the copy is made; it travels as
    // a marshalled object among the plain arguments.
    auto sessao = std::make_shared<TSessao>();
    sessao->Seccionamento_Codigo = "D961";
    sessao->Seccionamento_Nome = "Agência Cópias";
    sessao->Funcionario_CodigoSAT = "55";
    sessao->Funcionario_NomeUsual = "Caixa";
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    // The ticket is asked for as DOE, D1 and 7, while its row holds the model and series padded
    // with spaces and the number as 0000000007. Finding it shows that the server brings the short
    // forms to the stored width.
    bj::value r = pdv.Execute("TSMImpressos.ImprimirSegundaViaBilhete",
                              {"96010", "DOE", "D1", "7", json::Marshal<TSessao>(sessao), "Cliente pediu"});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // A marshalled object keeps its members under "fields", and so does each object inside it,
    // hence the repeated step down.
    const bj::object& copia = r.at("result").at(0).as_object();
    const bj::object& dados = copia.at("fields").at("FDadosPassagem").at("fields").as_object();
    EXPECT_EQ(dados.at("Id").to_number<int>(), 9601001);
    EXPECT_EQ(dados.at("Codigo").as_string(), "96010");
    // The company is shown as code and usual name, not the full name, which appears only in the
    // company object below.
    EXPECT_EQ(dados.at("Empresa").as_string(), "96010 - Documentos");
    EXPECT_EQ(dados.at("Modelo").as_string(), "DOE");
    // Stored codes come back as display text: the row holds '2' in both Sentido and TipLin, giving
    // "Volta" here and "Estadual" below.
    EXPECT_EQ(dados.at("Sentido").as_string(), "Volta");
    EXPECT_EQ(dados.at("TipLin").as_string(), "Estadual");
    EXPECT_EQ(dados.at("Agencia").as_string(), "D961 - Agência Cópias");
    // The rate is the ICMSSaida of the state ZD, where the ticket's agency is located.
    EXPECT_EQ(dados.at("PercICMS").to_number<double>(), 12);
    // The tax is taken on the fare alone: 80 x 12% = 9.6. On the total of 87 it would be 10.44.
    EXPECT_EQ(dados.at("ICMS").to_number<double>(), 9.6);
    const bj::object& empresa = copia.at("fields").at("FPessoaEmpresa").at("fields").as_object();
    EXPECT_EQ(empresa.at("Nome").as_string(), "Viação Documentos Ltda");
    EXPECT_EQ(empresa.at("CNPJ").as_string(), "12.345.678/0001-90");
    EXPECT_EQ(empresa.at("InscEstadual").as_string(), "254.000.111");
    EXPECT_EQ(empresa.at("Telefone").as_string(), "4933");
    // The company has two addresses in the sample data; the 'Comercial' one must be chosen over
    // the 'Residencial' one, whose street is 'Outra rua'.
    EXPECT_EQ(empresa.at("Endereco").as_string(), "Avenida Brasil");
    // The house number is inserted as the text '55' and comes back as a number.
    EXPECT_EQ(empresa.at("Numero").to_number<int>(), 55);
    EXPECT_EQ(empresa.at("Cidade").as_string(), "Lages");
    EXPECT_EQ(empresa.at("UF_Sigla").as_string(), "ZD");
    // Fare, insurance, boarding fee and toll added up: 80 + 2 + 5 + 0 = 87.
    EXPECT_EQ(copia.at("fields").at("FTotal").to_number<double>(), 87);
    // Exactly one, since the sample data starts by deleting the notes of company 96010.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '96010' AND CBILHET = '0000000007'"), "1");

    // REST by id: the same ticket, and a second note for its reason.
    auto porId = Rest("TSMImpressos/ImprimirSegundaViaBilhetePorID/9601001/" +
                      e2e::Encode(bj::serialize(json::Marshal<TSessao>(sessao))) + "/Segunda%20c%C3%B3pia");
    ASSERT_EQ(porId.Status, 200) << porId.Body;
    EXPECT_EQ(porId.Json().at("fields").at("FDadosPassagem").at("fields").at("NomePass").as_string(),
              "Ana Souza");
    // Two only because the TCP call above has already written the first note; the counts depend on
    // the order of the two calls.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '96010' AND CBILHET = '0000000007'"), "2");
}

// The printer of a point of sale by company (a short code padded), and its refusal, over both
// transports; the list of the point of sale's printers with two-digit model suffixes.
TEST_F(DocumentosPdv, ThePrintersOfAPointOfSale)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    // Two printers stand at point of sale 3, so the company decides: 96011 must give SER-DOC-2 and
    // not the printer of 96010.
    bj::value r = pdv.Execute("TSMImpressos.SerieECF", {"D961", "96011", 3});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    ASSERT_TRUE(r.at("result").at(0).as_object().contains("fields")) << bj::serialize(r);
    const bj::object& ecf = r.at("result").at(0).at("fields").as_object();
    // The model name is put together from ECF, the agency D961 and the printer's sequence number
    // 11.
    EXPECT_EQ(ecf.at("ModeloBilhete").as_string(), "ECFD96111");
    EXPECT_EQ(ecf.at("Serial").as_string(), "SER-DOC-2");
    auto rest = Rest("TSMImpressos/SerieECF/D961/96010/3");
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    // REST answers with the object alone.
    ASSERT_TRUE(rest.Json().as_object().contains("fields")) << rest.Body;
    // Here the sequence number 4 is not padded, so the name is ECFD9614; the list further down
    // writes the same printer as ECFD96104.
    EXPECT_EQ(rest.Json().at("fields").at("ModeloBilhete").as_string(), "ECFD9614");
    // No printer is inserted for point of sale 9, so the call is refused with an error and does
    // not return an empty object.
    auto recusa = Rest("TSMImpressos/SerieECF/D961/96010/9");
    EXPECT_EQ(recusa.Status, 500);
    EXPECT_EQ(bj::value_to<std::string>(recusa.Json().at("error")), "Impressora não cadastrada ou indisponível ECF no caixa 9");

    bj::value lista = pdv.Execute("TSMImpressos.ImpressorasECF", {"D961", 3});
    // The answer holds a whole packet as numbers, so the failure message is cut to its first 300
    // characters.
    ASSERT_TRUE(lista.as_object().contains("result")) << bj::serialize(lista).substr(0, 300);
    data::TClientDataSet cds;
    cds.SetData(e2e::Bytes(lista.at("result").at(0)));
    ASSERT_EQ(cds.RecordCount(), 2);
    // The list pads the sequence number to two digits, 4 becoming 04. The checks expect company
    // 96010 before 96011, so they also depend on the order of the rows.
    EXPECT_EQ(cds.FieldByName("Modelo").AsString(), "ECFD96104");
    EXPECT_EQ(cds.FieldByName("NumeroBilhete").AsInteger(), 120); // no ticket of the model yet
    cds.Next();
    EXPECT_EQ(cds.FieldByName("Empresa_Codigo").AsString(), "96011");
    EXPECT_EQ(cds.FieldByName("Modelo").AsString(), "ECFD96111");
}

// The maintenance set through the provider: the group with its printers nested, then a new group with
// a printer under it; the new key comes back in pId and the printer takes it.
TEST_F(DocumentosPdv, ThePrinterGroupThroughTheProvider)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    // The group is selected by its key, sent as a name and value pair.
    const bj::array params = {bj::array{"Id", 9601001}};
    bj::value r = pdv.Execute("TSMImpressos.AS_GetRecords", {"dspECF", -1, 1, "", params, nullptr});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // The bytes are kept because they serve twice: decoded below as a client would, and later as
    // the base for the changes sent back.
    const rtl::TBytes pacote = rpc::BytesFromJson(r.at("result").as_array()[3]);
    data::TClientDataSet cds;
    cds.SetData(pacote);
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("Seccionamento_Codigo").AsString(), "D961");
    // The printers are not a separate packet: they sit in a dataset field of the group's record,
    // and this reference belongs to cds, so it must not outlive it.
    data::TClientDataSet& itens = cds.NestedDataSet("QECFItem");
    ASSERT_EQ(itens.RecordCount(), 2);
    EXPECT_EQ(itens.FieldByName("Empresa_NomeUsual").AsString(), "Documentos");

    // Building the changes on the packet just fetched gives them the field definitions the server
    // itself sent, nested dataset included.
    korvane::test::Delta d(data::packet::ReadBinary(pacote));
    // No Id is given, so the server has to provide one. The group stores its agency by key; the
    // code "X" matches no agency in the sample data, and the insert is still expected to succeed
    // with it.
    d.Mestre(data::packet::rsInserted, {{"Seccionamento_Id", 9601001}, {"Seccionamento_Codigo", "X"}});
    // The printer is sent without a group key, because the group it hangs under has none yet.
    d.Detalhe("QECFItem", data::packet::rsInserted,
              {{"Serial", "SER-NOVA"}, {"Pessoa_Id", 9601002}, {"PDV", 5}, {"Sequencial", 2}, {"Empresa_Codigo", "X"}});
    bj::value a = pdv.Execute("TSMImpressos.AS_ApplyUpdates",
                              {"dspECF", rpc::BytesToJson(data::packet::WriteBinary(d.Pacote())), -1, nullptr});
    ASSERT_TRUE(a.as_object().contains("result")) << bj::serialize(a);
    // The first output is the number of errors; a rejected row would be counted here while the
    // call itself still answers with a result.
    EXPECT_EQ(a.at("result").at(0).to_number<int>(), 0) << bj::serialize(a);
    // The sample group 9601001 is the only other one of this agency, so the highest key is the new
    // group's.
    const std::string novo = ScalarRaw("SELECT MAX(Id) FROM ECF WHERE Seccionamento_Id = 9601001");
    // If no group had been inserted, the query would return the sample group's own key.
    EXPECT_NE(novo, "9601001");
    // Proves that the key given to the group during the update was passed on to its printer.
    EXPECT_EQ(ScalarRaw("SELECT ECF_Id FROM ECFItem WHERE Serial = 'SER-NOVA'"), novo);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(PDV, '/', Sequencial) FROM ECFItem WHERE Serial = 'SER-NOVA'"), "5/2");
}

} // namespace
