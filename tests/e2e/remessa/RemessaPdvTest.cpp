// The remittance modules in korvane-servidor as the point of sale calls them over TCP and a web client
// over REST, on the remittance tests' world: the entity module's JSON with its lists and the
// confirmation's out packets; the nested collector packet field by field, an agent provider apply with
// a refused range, and the receipt.
#include "common/uBaseObject.h"
#include "orm/tbRemessaEstoque.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataPacket.h"
#include "platform/rpc/Convert.h"
#include "tests/db/remessa/RemessaDados.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PacoteDelta.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>

using e2e::Pdv;
using e2e::TcpClient;
using namespace std::chrono_literals;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;

namespace {

// Drives one server through both transports while checking its effects directly in the database.
// The server lives for the whole suite, but the remittance world is written again before each
// test, so confirmations and receipts made by one test do not decide the next. Agencia creates an
// unconfirmed remittance by SQL, and Linhas turns an answered packet into comparable text.
class RemessaPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    // Runs with the server already up and over whatever the previous test left, so the script must
    // bear being executed repeatedly.
    void SetUp() override { ExecRaw(remessatest::Mundo()); }
    static void TearDownTestSuite()
    {
        // The server goes first, then the rows it was working on.
        delete servidor_;
        servidor_ = nullptr;
        ExecRaw(remessatest::kApagar);
    }
    static std::map<std::string, std::string> Web() { return {{"Authorization", e2e::Basic("web", "Senha")}}; }
    static std::string N(int v) { return std::to_string(v); }
    // Inserts a remittance with a single item for the numbers de to ate, both included, and
    // returns its id.
    static int Agencia(int de, int ate)
    {
        ExecRaw("INSERT INTO RemessaEstoque (Lote, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataRemessa, HoraRemessa)"
                " VALUES ('L961', 9610001, 9610002, '2027-01-10', '08:00:00')");
        // The id is read back as the highest one of this origin, which holds only while ids grow
        // and nobody else inserts for the same origin in between.
        const std::string id = ScalarRaw("SELECT MAX(Id) FROM RemessaEstoque WHERE Seccionamento_Id_Origem = 9610001");
        ExecRaw("INSERT INTO RemessaEstoqueItem (RemessaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal) VALUES (" + id +
                ", 9610001, " + N(de) + ", " + N(ate) + ")");
        return std::stoi(id);
    }
    // Gives one string per row, values joined by "|", with no line for the fields; a packet
    // without rows gives an empty vector.
    static std::vector<std::string> Linhas(const bj::value& bytes)
    {
        data::TClientDataSet cds;
        cds.SetData(rpc::BytesFromJson(bytes));
        std::vector<std::string> out;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            std::string l;
            for (int i = 0; i < cds.FieldCount(); ++i) l += (i ? "|" : "") + cds.Fields(i).AsString();
            out.push_back(l);
        }
        return out;
    }
    static inline e2e::Servidor* servidor_ = nullptr;
};

// The agency remittance as the entity's JSON over REST (its items in the list), saved over TCP, and
// confirmed over TCP: the three out packets before the answer, false with the package row, then true.
TEST_F(RemessaPdv, EntityModuleOverRestAndTcp)
{
    // The range is picked to fail: 12 to 30 is refused by the first confirmation below, while 11
    // to 30, one number longer, passes.
    const int id = Agencia(12, 30);
    auto rest = e2e::HttpExchange(servidor_->HttpPort, "GET", "/datasnap/rest/TSMRemessaEstoqueOO/CarregarDados/" + N(id), Web(), "", 20s);
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    const bj::value j = bj::parse(rest.Body);
    // Class names and member names are part of the JSON itself, and JSONParaObjeto rebuilds the
    // entity from this same value further down.
    EXPECT_EQ(j.at("type"), "tbRemessaEstoque.TCLRemessaEstoque");
    const auto& f = j.at("fields");
    EXPECT_EQ(f.at("FId").to_number<int>(), id);
    EXPECT_EQ(f.at("FLote"), "L961");
    EXPECT_EQ(f.at("FOrigem_Id").to_number<int>(), 9610001);
    EXPECT_EQ(f.at("FDestino_Codigo"), "9612");
    // The flag travels as a number; to_number would throw on a JSON true or false.
    EXPECT_EQ(f.at("FConfirmada").to_number<int>(), 0);
    // The list is an object of its own, so its elements sit two levels down, under the list's
    // "fields" and "FItems".
    const auto& itens = f.at("FItens").at("fields").at("FItems").as_array();
    // Makes index 0 valid without fixing the length of the array.
    ASSERT_GE(itens.size(), 1u);
    EXPECT_EQ(itens[0].at("type"), "tbRemessaEstoque.Item.TCLRemessaEstoqueItem");
    EXPECT_EQ(itens[0].at("fields").at("FProduto_Codigo"), "RMA961");
    EXPECT_EQ(itens[0].at("fields").at("FSerieImpresso_Codigo"), "1");
    EXPECT_EQ(itens[0].at("fields").at("FNumeroInicial").to_number<int>(), 12);

    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // The value read over REST is sent back over TCP untouched, so what one transport writes the
    // other must accept.
    bj::value r = pdv.Execute("TSMRemessaEstoqueOO.ConfirmarRemessaEstoque", {j});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array falhou = r.at("result").as_array();
    // The three out packets are elements 0 to 2 and the function's own answer is the last one,
    // hence back() in the later checks.
    ASSERT_EQ(falhou.size(), 4u);
    EXPECT_EQ(Linhas(falhou[0]), (std::vector<std::string>{"RMA961|Bilhete de remessa|12|30"}));
    EXPECT_TRUE(Linhas(falhou[1]).empty());
    EXPECT_TRUE(Linhas(falhou[2]).empty());
    // A range that cannot be confirmed is no error: the call has a "result" whose last element is
    // false, and the first packet names the product and range concerned. Only the repeated
    // confirmation at the end of this test answers with "error".
    EXPECT_EQ(falhou[3], bj::value(false));

    // Saved again with a whole range (a new item; the first one deleted), then confirmed.
    auto e = TZuBaseObject::JSONParaObjeto<TCLRemessaEstoque>(j);
    ASSERT_TRUE(e);
    // The id is taken while the item is still in the list. The item is then removed twice: on the
    // server by its own call, and from the local list by Delete(0), so that the object saved below
    // no longer carries it.
    const int primeiro = (*e->Itens())[0]->Id();
    r = pdv.Execute("TSMRemessaEstoqueOO.ExcluirItemRemessaEstoque", {primeiro});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    auto item = std::make_shared<TCLRemessaEstoqueItem>();
    item->SetProduto_Id(9610001);
    item->SetNumeroInicial(11);
    item->SetNumeroFinal(30);
    e->Itens()->Delete(0);
    e->Itens()->Add(item);
    // The answer of the save is not read back into e, so both confirmations below send the object
    // just as it was saved.
    r = pdv.Execute("TSMRemessaEstoqueOO.Execute", {TZuBaseObject::ObjetoParaJSON(e)});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    r = pdv.Execute("TSMRemessaEstoqueOO.ConfirmarRemessaEstoque", {TZuBaseObject::ObjetoParaJSON(e)});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    EXPECT_EQ(r.at("result").as_array().back(), bj::value(true));
    // 11 to 30 with both ends is 30 - 11 + 1 = 20 tickets in transit.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ProdutoIndividual WHERE Produto_Id = 9610001 AND EmTransito = 1"), "20");
    // e was never refreshed and still says it is unconfirmed, so the refusal has to come from what
    // the server has stored.
    r = pdv.Execute("TSMRemessaEstoqueOO.ConfirmarRemessaEstoque", {TZuBaseObject::ObjetoParaJSON(e)});
    EXPECT_EQ(bj::serialize(r), R"({"error":"Esta remessa já foi confirmada."})");
}

// The collector remittance as one nested packet through dspRECob, an agent remittance applied through
// dspRemessaAgente with one refused range, and the receipt over REST (a second one refused).
TEST_F(RemessaPdv, ProviderModuleOverTcpAndRest)
{
    ExecRaw("INSERT INTO RemessaEstoqueCob (Seccionamento_Id_Origem, Seccionamento_Id_Destino, Pessoa_Id_Cobrador, DataRemessa, HoraRemessa)"
            " VALUES (9610001, 9610005, 9610001, '2027-01-10', '08:00:00')");
    const std::string cob = ScalarRaw("SELECT MAX(Id) FROM RemessaEstoqueCob WHERE Seccionamento_Id_Origem = 9610001");
    // Two items (1 to 10 of one product, 1 to 5 of another) and one trip; these are the counts and
    // values expected of the nested sets below.
    ExecRaw("INSERT INTO RemessaEstoqueCobItem (RemessaEstoqueCob_Id, Produto_Id, NumeroInicial, NumeroFinal) VALUES (" + cob +
            ", 9610001, 1, 10), (" + cob + ", 9610002, 1, 5); INSERT INTO RemessaEstoqueCobViagem (RemessaEstoqueCob_Id, Viagem_Id) VALUES (" +
            cob + ", 9619999)");
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value r = pdv.Execute("TSMRemessaEstoqueOO.CarregarDadosCob", {std::stoi(cob)});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // The loaded packet goes back as the argument without being decoded here. The confirmation
    // must come before the provider's read, which expects Confirmada to be "True".
    r = pdv.Execute("TSMRemessaEstoqueOO.ConfirmarRemessaEstoqueCob", {r.at("result").at(0)});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    EXPECT_EQ(r.at("result").as_array().back(), bj::value(true));

    // Parameters travel as a list of [name, value] pairs, here a single pair.
    const bj::array params = {bj::array{"RemessaEstoqueCob_Id", std::stoi(cob)}};
    r = pdv.Execute("TSMRemessaEstoque.AS_GetRecords", {"dspRECob", -1, 1, "", params, nullptr});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    data::TClientDataSet cds;
    // The packet is the function's return value and so comes last, after the out parameters.
    cds.SetData(rpc::BytesFromJson(r.at("result").as_array().back()));
    ASSERT_EQ(cds.RecordCount(), 1);
    // Every value is compared as text, with "" for a field that has none. The pointer taken from
    // cob stays valid because cob is const and outlives the table.
    const struct {
        const char *campo, *valor;
    } cabecalho[] = {{"RemessaEstoqueCob_Id", cob.c_str()}, {"Origem_Id", "9610001"}, {"Origem_Codigo", "9611"},
                     {"Origem_Nome", "Origem 961"},         {"Destino_Id", "9610005"}, {"Destino_Codigo", "9615"},
                     {"Destino_Nome", "Outra 961"},         {"Cobrador_Id", "9610001"}, {"Cobrador_Codigo", "C9611"},
                     {"Cobrador_Nome", "Cobrador 961"},     {"Confirmada", "True"},   {"UsuarioRecebimento", ""},
                     {"Estorno_Obs", ""}};
    for (const auto& c : cabecalho) EXPECT_EQ(cds.FieldByName(c.campo).AsString(), c.valor) << c.campo;
    // Asked with IsNull, since an empty AsString would not tell a null from an empty text.
    EXPECT_TRUE(cds.FieldByName("DataRecebimento").IsNull());
    data::TClientDataSet& itens = cds.NestedDataSet("QREItem");
    ASSERT_EQ(itens.RecordCount(), 2);
    const struct {
        const char *produto, *empresa, *modelo;
        int de, ate;
    } esperados[] = {{"RMA961", "96100", "RMA", 1, 10}, {"RMB961", "96100", "RMB", 1, 5}};
    // The rows are walked by Next() alongside the expected table, so their order counts: the
    // nested set must stand on its first row at the start, and the count checked above keeps the
    // loop from running past the end.
    for (const auto& e : esperados) {
        EXPECT_EQ(itens.FieldByName("RemessaEstoqueCob_Id").AsString(), cob);
        EXPECT_EQ(itens.FieldByName("Produto_Codigo").AsString(), e.produto);
        EXPECT_EQ(itens.FieldByName("Empresa_Codigo").AsString(), e.empresa);
        EXPECT_EQ(itens.FieldByName("Modelo_Codigo").AsString(), e.modelo);
        EXPECT_EQ(itens.FieldByName("Serie_Codigo").AsString(), "1");
        EXPECT_EQ(itens.FieldByName("NumeroInicial").AsInteger(), e.de);
        EXPECT_EQ(itens.FieldByName("NumeroFinal").AsInteger(), e.ate);
        itens.Next();
    }
    EXPECT_EQ(cds.NestedDataSet("QREViagem").RecordCount(), 1);
    EXPECT_EQ(cds.NestedDataSet("QREViagem").FieldByName("Viagem_Id").AsInteger(), 9619999);
    // A nested set without rows is still in the packet and can be asked for its count.
    EXPECT_EQ(cds.NestedDataSet("QRERecItem").RecordCount(), 0);

    // A new agent remittance with two items of one product, the second overlapping the first.
    const bj::array semChave = {bj::array{"Id", 0}};
    r = pdv.Execute("TSMRemessaEstoque.AS_GetRecords", {"dspRemessaAgente", -1, 1, "", semChave, nullptr});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // The packet just fetched supplies the structure of the delta, so the rows added below fit the
    // fields the provider itself sent.
    korvane::test::Delta d(data::packet::ReadBinary(rpc::BytesFromJson(r.at("result").as_array().back())));
    // The master is sent with the provisional key -1 and its items with RemessaEstoqueAgente_Id 0.
    // The server has to put the real key in both: the query further down finds the item under the
    // id the database gave.
    d.Mestre(data::packet::rsInserted, {{"Id", -1},
                                        {"Tipo", "Transferencia"},
                                        {"Agencia_Id", 9610001},
                                        {"AgenteDestino_Id", 9610002},
                                        {"DataRemessa", rtl::EncodeDate(2027, 1, 10)},
                                        {"HoraRemessa", rtl::EncodeTime(9, 0, 0, 0)},
                                        {"Confirmada", false},
                                        {"pId", 0LL}});
    // 41 to 50 and 45 to 60 share the numbers 45 to 50. The first range is sent first and is
    // accepted, so the refusal falls on the second.
    for (auto [de, ate] : {std::pair{41, 50}, std::pair{45, 60}})
        d.Detalhe("QRemessaAgenteItens", data::packet::rsInserted,
                  {{"Id", -1}, {"RemessaEstoqueAgente_Id", 0}, {"Produto_Id", 9610001}, {"NumeroInicial", de}, {"NumeroFinal", ate}});
    r = pdv.Execute("TSMRemessaEstoque.AS_ApplyUpdates",
                    {"dspRemessaAgente", rpc::BytesToJson(data::packet::WriteBinary(d.Pacote())), -1, nullptr});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // A refused row is counted inside a normal "result" and does not undo the others: the header
    // and the first item are stored, as the next queries show.
    EXPECT_EQ(r.at("result").at(0).to_number<int>(), 1) << bj::serialize(r); // ErrorCount
    const std::string agente = ScalarRaw("SELECT MAX(Id) FROM RemessaEstoqueAgente WHERE Seccionamento_Id = 9610001");
    // GROUP_CONCAT puts all items of the remittance into one text, so a stored second range would
    // show up after a comma and fail the comparison.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(NumeroInicial, '-', NumeroFinal)) FROM RemessaEstoqueAgenteItem"
                        " WHERE RemessaEstoqueAgente_Id = " + agente),
              "41-50");

    // Confirmed over TCP, received over REST; received again, refused.
    r = pdv.Execute("TSMRemessaEstoque.ConfirmarRemessaEstoqueAgente", {std::stoi(agente)});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // This GET changes data, and the same path is requested twice: the first request receives the
    // remittance, the second must be refused.
    const std::string baixa = "/datasnap/rest/TSMRemessaEstoque/BaixarRemessaEstoqueRec/" + agente + "/9610001/ctAgente";
    auto rest = e2e::HttpExchange(servidor_->HttpPort, "GET", baixa, Web(), "", 20s);
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    // Number 45 lies in both ranges but was stored only through 41 to 50. After the receipt it
    // belongs to agency 9610001 and agent 9610002 and is no longer in transit.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Seccionamento_Id, '/', Pessoa_Id_Funcionario, '/', EmTransito) FROM ProdutoIndividual"
                        " WHERE Produto_Id = 9610001 AND Numero = 45"),
              "9610001/9610002/0");
    rest = e2e::HttpExchange(servidor_->HttpPort, "GET", baixa, Web(), "", 20s);
    // The status is only required to differ from 200; the message in the body is what identifies
    // the refusal.
    EXPECT_NE(rest.Status, 200);
    EXPECT_EQ(rest.Body, R"({"error":"Esta remessa já foi recebida."})");
}

} // namespace
