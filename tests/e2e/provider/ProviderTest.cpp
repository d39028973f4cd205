// The provider calls of a server module, called over TCP and HTTP/REST as a point of sale's client
// dataset calls them: the test module's provider dspPedido (orders with their items nested) fetched,
// edited and applied, with a record its update rule refuses and a provider name it does not have.
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataPacket.h"
#include "platform/rpc/Convert.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using e2e::Basic;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

const std::string kRest = "/datasnap/rest/TSMTeste/";

std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }

rtl::TBytes BytesOf(const bj::value& v) { return rpc::BytesFromJson(v); }
bj::value JsonOf(const rtl::TBytes& b) { return rpc::BytesToJson(b); }

class Provider : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        server_ = new Servidor();
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
        e2e::DropProviderTables();
    }

    void SetUp() override
    {
        e2e::ResetTables();
        e2e::ResetProviderTables(); // orders 1 (two items) and 2 (one item)
        tcp_ = std::make_unique<TcpClient>(S().TcpPort);
        ASSERT_TRUE(tcp_->Connect(Pdv("CAIXA-01", "")).as_object().contains("session"));
    }

    Servidor& S() { return *server_; }

    // One provider call over TCP: its result array (failing the test on an error answer).
    bj::array Tcp(const std::string& method, const bj::array& inputs)
    {
        bj::value answer = tcp_->Execute("TSMTeste." + method, inputs);
        if (!answer.as_object().contains("result")) {
            ADD_FAILURE() << method << ": " << bj::serialize(answer);
            return {};
        }
        return answer.at("result").as_array();
    }

    // The whole packet, as the client dataset asks for it first: all records, metadata and reset.
    rtl::TBytes Fetch()
    {
        bj::array r = Tcp("AS_GetRecords", {"dspPedido", -1, 3, "", nullptr, nullptr});
        return r.size() == 4 ? BytesOf(r[3]) : rtl::TBytes{};
    }

    // A REST POST of the method itself (quoted, not its "update" form) with the inputs in the body.
    e2e::RawHttpReply Post(const std::string& method, const bj::array& inputs)
    {
        return e2e::HttpExchange(S().HttpPort, "POST", kRest + "%22" + method + "%22/", Web(),
                                 bj::serialize(bj::object{{"_parameters", inputs}}), 10s);
    }

    static Servidor* server_;
    std::unique_ptr<TcpClient> tcp_;
};

Servidor* Provider::server_ = nullptr;

TEST_F(Provider, GetRecordsSendsThePacketWithTheItemsNested)
{
    bj::array r = Tcp("AS_GetRecords", {"dspPedido", -1, 3, "", nullptr, "pdv"});
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], 2);                                               // RecsOut
    EXPECT_EQ(r[1], bj::parse(R"([["TotalMinimo",0]])"));             // the dataset's parameters
    EXPECT_EQ(r[2], "pdv lido");                                      // owner data, as the event left it

    data::TClientDataSet cds;
    cds.SetData(BytesOf(r[3]));
    ASSERT_EQ(cds.RecordCount(), 2);
    ASSERT_EQ(cds.FieldCount(), 5);
    EXPECT_EQ(cds.Fields(4).FieldName(), "QItens");
    EXPECT_EQ(cds.Fields(4).DataType(), data::ftDataSet);
    cds.First();
    EXPECT_EQ(cds.FieldByName("Pedido_Id").AsInteger(), 1);
    EXPECT_EQ(cds.FieldByName("Cliente").AsString(), "S\xC3\xA3o Jo\xC3\xA3o");
    EXPECT_EQ(cds.FieldByName("Total").AsCurrency().Raw(), 1505000);
    EXPECT_EQ(cds.FieldByName("Data").AsDateTime().Value, 45306.0); // 2024-01-15
    data::TClientDataSet& itens = cds.NestedDataSet("QItens");
    ASSERT_EQ(itens.RecordCount(), 2);
    itens.First();
    EXPECT_EQ(itens.FieldByName("Id").AsInteger(), 10);
    EXPECT_EQ(itens.FieldByName("Pedido_Id").AsInteger(), 1);
    EXPECT_EQ(itens.FieldByName("Descricao").AsString(), "Passagem");
    EXPECT_EQ(itens.FieldByName("Valor").AsCurrency().Raw(), 1405000);
    itens.Next();
    EXPECT_EQ(itens.FieldByName("Descricao").AsString(), "Taxa");
    cds.Next();
    EXPECT_EQ(cds.FieldByName("Cliente").AsString(), "Ana");
    EXPECT_TRUE(cds.FieldByName("Data").IsNull());
    EXPECT_EQ(cds.NestedDataSet("QItens").RecordCount(), 1);

    // The parameters the client sends select the rows; XML when the options ask for it.
    r = Tcp("AS_GetRecords", {"dspPedido", -1, 2 | 8, "", bj::parse(R"([["TotalMinimo",100]])"), nullptr});
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], 1);
    const data::packet::DataPacket xml = data::packet::ReadXml(std::string(r[3].as_string()));
    ASSERT_EQ(xml.Rows.size(), 1u);
    EXPECT_EQ(xml.Rows[0].Values[1].AsString(), "S\xC3\xA3o Jo\xC3\xA3o");

    // Over REST the host answers a call with its first output: here the number of records.
    auto rest = Get(S().HttpPort, kRest + "AS_GetRecords/dspPedido/-1/3////", Web());
    EXPECT_EQ(rest.Status, 200) << rest.Body;
    EXPECT_EQ(rest.Body, "2");
    auto names = Get(S().HttpPort, kRest + "AS_GetProviderNames/", Web());
    EXPECT_EQ(names.Body, R"(["dspPedido"])");
}

TEST_F(Provider, RecordsComeInPartsUntilTheyAreOverOrTheClientStartsAgain)
{
    const struct {
        int count, options, recsOut;
        std::vector<int> ids;
    } calls[] = {
        {1, 3, 1, {1}}, {1, 0, 1, {2}}, {1, 0, 0, {}}, // the third call finds the rows over
        {5, 0, 2, {1, 2}},                             // and the next one starts a new fetch
        {1, 2, 1, {1}}, {1, 2, 1, {1}},                // a reset starts again
        {0, 3, 0, {}},                                 // the fields only
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(std::to_string(c.count) + " " + std::to_string(c.options));
        bj::array r = Tcp("AS_GetRecords", {"dspPedido", c.count, c.options, "", nullptr, nullptr});
        ASSERT_EQ(r.size(), 4u);
        EXPECT_EQ(r[0], c.recsOut);
        data::packet::DataPacket p = data::packet::ReadBinary(BytesOf(r[3]));
        EXPECT_EQ(p.Fields.size(), 5u);
        std::vector<int> ids;
        for (const auto& row : p.Rows)
            ids.push_back(row.Values[0].AsInteger());
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(Provider, AnAppliedDeltaInsertsUpdatesAndDeletesMastersAndItems)
{
    data::TClientDataSet cds;
    cds.SetData(Fetch());
    cds.MergeChangeLog();
    cds.First();
    cds.Edit();
    cds.FieldByName("Cliente").SetAsString("O'Brien\"; DROP TABLE TesteProvPedido; --");
    cds.Post();
    cds.Next();
    cds.Delete();
    cds.Append();
    cds.FieldByName("Cliente").SetAsString("Nova");
    cds.FieldByName("Total").SetAsCurrency(rtl::Currency::FromRaw(99000));
    cds.Post();

    // The changed order also gets a new item, without its link: it takes the order's key.
    data::packet::DataPacket delta = data::packet::ReadBinary(cds.Delta());
    for (auto& row : delta.Rows) {
        if (row.Status != data::packet::rsModified)
            continue;
        data::packet::PacketRow item;
        item.Status = data::packet::rsInserted;
        item.Values = {rtl::Null, rtl::Null, rtl::Variant("Seguro"), rtl::Variant(rtl::Currency::FromRaw(25000))};
        row.Status |= data::packet::rsDetailUpdates;
        row.Values[4] = rtl::Null; // QItens changed (Unassigned would mark it unchanged)
        row.Details = {{item}};
    }
    bj::array r = Tcp("AS_ApplyUpdates", {"dspPedido", JsonOf(data::packet::WriteBinary(delta)), 0, "dono"});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], 0);      // ErrorCount
    EXPECT_EQ(r[1], "dono"); // owner data
    EXPECT_TRUE(r[2].is_null()) << bj::serialize(r[2]); // no record failed
    EXPECT_EQ(ScalarRaw("SELECT Cliente FROM TesteProvPedido WHERE Id = 1"), "O'Brien\"; DROP TABLE TesteProvPedido; --");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Pedido_Id, ' ', Valor) FROM TesteProvItem WHERE Descricao = 'Seguro' AND Id <> 12"),
              "1 2.50");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TesteProvPedido WHERE Id = 2"), "0");
    EXPECT_EQ(ScalarRaw("SELECT Total FROM TesteProvPedido WHERE Cliente = 'Nova'"), "9.9000");

    // The same kind of change over REST: the host answers with the first output, the error count.
    cds.SetData(Fetch());
    cds.MergeChangeLog();
    cds.First();
    cds.Edit();
    cds.FieldByName("Total").SetAsCurrency(rtl::Currency::FromRaw(10000));
    cds.Post();
    // This time the delta travels in its XML form.
    const std::string xml = data::packet::WriteXml(data::packet::ReadBinary(cds.Delta()));
    auto rest = Post("AS_ApplyUpdates", {"dspPedido", bj::string(xml), -1, nullptr});
    EXPECT_EQ(rest.Status, 200) << rest.Body;
    EXPECT_EQ(rest.Body, "0");
    EXPECT_EQ(ScalarRaw("SELECT Total FROM TesteProvPedido WHERE Id = 1"), "1.0000");
}

TEST_F(Provider, ARefusedRecordComesBackInTheReconcilePacketAndTheOthersApply)
{
    data::TClientDataSet cds;
    cds.SetData(Fetch());
    cds.MergeChangeLog();
    cds.First();
    cds.Edit();
    cds.FieldByName("Cliente").SetAsString("Aceito");
    cds.Post();
    cds.Next();
    cds.Edit();
    cds.FieldByName("Cliente").SetAsString("Recusado");
    cds.Post();
    const rtl::TBytes delta = cds.Delta();

    bj::array r = Tcp("AS_ApplyUpdates", {"dspPedido", JsonOf(delta), -1, nullptr});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], 1);
    data::TClientDataSet erros;
    erros.SetData(BytesOf(r[2]));
    ASSERT_EQ(erros.RecordCount(), 2); // the original and the modification of the refused record
    erros.First();
    EXPECT_EQ(erros.FieldByName("ERROR_MESSAGE").AsString(), "Cliente recusado.");
    EXPECT_EQ(erros.FieldByName("ERROR_RECORDNO").AsInteger(), 2);
    EXPECT_EQ(erros.FieldByName("ERROR_CONTEXT").AsString(), "");
    EXPECT_EQ(erros.FieldByName("Pedido_Id").AsInteger(), 2);
    EXPECT_EQ(erros.FieldByName("Cliente").AsString(), "Ana");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Cliente ORDER BY Id) FROM TesteProvPedido"), "Aceito,Ana");

    // With no error allowed the whole apply rolls back; REST answers with the error count.
    ExecRaw("UPDATE TesteProvPedido SET Cliente = 'S\xC3\xA3o Jo\xC3\xA3o' WHERE Id = 1");
    auto rest = Post("AS_ApplyUpdates", {"dspPedido", JsonOf(delta), 0, nullptr});
    EXPECT_EQ(rest.Status, 200) << rest.Body;
    EXPECT_EQ(rest.Body, "1");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Cliente ORDER BY Id) FROM TesteProvPedido"), "S\xC3\xA3o Jo\xC3\xA3o,Ana");
}

TEST_F(Provider, RowRequestsParametersExecuteAndDataRequestsReachTheProvider)
{
    // The current values of one record, found by the provider's key: order 1 as the client holds it.
    data::TClientDataSet cds;
    cds.SetData(Fetch());
    ExecRaw("UPDATE TesteProvPedido SET Cliente = 'Mudou' WHERE Id = 1");
    data::packet::DataPacket row = data::packet::ReadBinary(cds.Data());
    row.Rows.resize(1);
    for (int requestType : {1 | 4, 1}) {
        SCOPED_TRACE(requestType);
        bj::array r = Tcp("AS_RowRequest", {"dspPedido", JsonOf(data::packet::WriteBinary(row)), requestType, nullptr});
        ASSERT_EQ(r.size(), 2u);
        data::packet::DataPacket p = data::packet::ReadBinary(BytesOf(r[1]));
        ASSERT_EQ(p.Rows.size(), 1u);
        EXPECT_EQ(p.Rows[0].Values[1].AsString(), "Mudou");
        EXPECT_EQ(p.Rows[0].Details.at(0).size(), requestType & 4 ? 2u : 0u); // the items with the details asked
    }

    EXPECT_EQ(Tcp("AS_GetParams", {"dspPedido", "dono"}), bj::parse(R"(["dono",[["TotalMinimo",0]]])"));
    // Execute runs the provider's own statement with the client's parameters, never a text of its own.
    EXPECT_EQ(Tcp("AS_Execute", {"dspPedido", "DELETE FROM TesteProvPedido", bj::parse(R"([["TotalMinimo",7]])"), nullptr}),
              bj::parse(R"([[["TotalMinimo",7]],null])"));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TesteProvPedido"), "2");
    // A text sent with a fetch does not replace the statement either; the parameters stay as the
    // last call left them (the module lives with the session), so only order 1 is above 7.
    bj::array r = Tcp("AS_GetRecords", {"dspPedido", -1, 3, "SELECT 1 AS X", nullptr, nullptr});
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], 1);
    EXPECT_EQ(data::packet::ReadBinary(BytesOf(r[3])).Fields.size(), 5u);
    EXPECT_EQ(Tcp("AS_DataRequest", {"dspPedido", bj::parse(R"([["a",1],"b"])")}), bj::parse(R"([[["a",1],"b"]])"));
}

TEST_F(Provider, AProviderTheModuleDoesNotHaveIsAnErrorOverBothTransports)
{
    const std::string message = "Provider not exported: dspNada";
    bj::value t = tcp_->Execute("TSMTeste.AS_GetRecords", {"dspNada", -1, 3, "", nullptr, nullptr});
    EXPECT_EQ(t.at("error").as_string(), message);
    t = tcp_->Execute("TSMTeste.AS_ApplyUpdates", {"dspNada", bj::array{}, -1, nullptr});
    EXPECT_EQ(t.at("error").as_string(), message);

    auto get = Get(S().HttpPort, kRest + "AS_GetParams/dspNada//", Web());
    EXPECT_EQ(get.Status, 500);
    EXPECT_EQ(get.Json().at("error").as_string(), message);
    auto post = Post("AS_ApplyUpdates", {"dspNada", bj::array{}, -1, nullptr});
    EXPECT_EQ(post.Status, 500);
    EXPECT_EQ(bj::parse(post.Body).at("error").as_string(), message);

    // A packet that is not one is refused with the reader's message; the session goes on.
    t = tcp_->Execute("TSMTeste.AS_ApplyUpdates", {"dspPedido", bj::array{1, 2, 3}, -1, nullptr});
    EXPECT_TRUE(t.as_object().contains("error")) << bj::serialize(t);
    EXPECT_EQ(tcp_->Execute("TSMTeste.Eco", {"ainda"}).at("result"), (bj::array{"ainda"}));
}

} // namespace
