// The provider calls of a server module, in process and without a database: what the registry
// publishes, the refusal of an unknown provider, names, parameters, free-form requests, variant
// arrays on the wire and the packet of the records an apply could not write.
#include "platform/data/DataPacket.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "platform/rpc/Convert.h"
#include "platform/rpc/ProviderPackets.h"
#include "platform/rpc/Server.h"
#include "platform/rpc/ServerClass.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Exceptions.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace bj = boost::json;
using data::packet::DataPacket;
using data::packet::PacketField;
using data::packet::PacketRow;
using rtl::Variant;

// A module with two providers; the orders' query has parameters, the notes' none.
class TSMProvedor : public rpc::TDSServerModule {
public:
    // No database connection is set up: the tests need only the SQL text, the parameters and the
    // wiring between queries and providers.
    TSMProvedor()
    {
        QPedido.SetSQL("SELECT Id, Nome FROM Pedido WHERE Id = :Id AND Nome = :Nome");
        // The parameters exist once SetSQL has read the text, so the order of these lines matters.
        // Nome is left without a value on purpose of the tests below, which expect it as null.
        QPedido.ParamByName("Id").SetAsInteger(7);
        dspPedido.DataSet = &QPedido;
        // Returns its input, so a test can compare what reached the provider with what was sent.
        // dspNota gets no handler, for the opposite case.
        dspPedido.OnDataRequest = [](db::TDataSetProvider&, const Variant& in) { return in; };
        QNota.SetSQL("SELECT Texto FROM Nota");
        dspNota.DataSet = &QNota;
        // The order of registration is the order in which AS_GetProviderNames lists the names.
        RegisterProvider("dspPedido", &dspPedido);
        RegisterProvider("dspNota", &dspNota);
    }
    // Counts the calls that got as far as a provider. Listing the names, or an input that cannot
    // be converted, does not raise it.
    int Prepared = 0;

protected:
    void BeforeProviderCall(db::TDataSetProvider&) override { ++Prepared; }

public:
    // Declared before the providers that point to them: members are destroyed in reverse order, so
    // the providers go first.
    db::Query QPedido, QNota;
    db::TDataSetProvider dspPedido, dspNota;
};

// A module class that does not derive from TDSServerModule.
class TSMSimples {
public:
    std::string Eco(const std::string& s) { return s; }
};

// Calls go straight to rpc::Invoke, without a network. The session is new for each test and keeps
// its module instance between calls, so Prepared adds up within a test and starts at zero in the
// next.
class ProviderCalls : public ::testing::Test {
protected:
    void SetUp() override
    {
        rpc::TDSServerClass::Create<TSMProvedor>(server, "DSCProvedor", "TSMProvedor");
        // Eco is published by hand here, while TSMProvedor above names no method: its provider
        // calls come from its base class.
        rpc::TDSServerClass::Create<TSMSimples>(server, "DSCSimples", "TSMSimples").Method("Eco", &TSMSimples::Eco, {"s"});
        session = sessions.CreateSession(rpc::ProtocolTcp);
    }

    // The answer of a call of TSMProvedor as JSON text.
    std::string Call(const std::string& method, const std::string& inputs)
    {
        // The inputs are a JSON array holding the In and InOut parameters in order, without the
        // Out ones. The answer is an array too: first the Out and InOut values, then the result if
        // there is one. Exceptions of the call pass through to the test.
        return rpc::SerializeJson(rpc::Invoke(server, *session, "TSMProvedor", method, bj::parse(inputs).as_array()));
    }

    // The declaration order matters: server is built on sessions, so sessions has to exist first
    // and be destroyed after it.
    rpc::TDSSessionManager sessions;
    rpc::TDSServer server{sessions};
    std::shared_ptr<rpc::TDSSession> session;
};

TEST_F(ProviderCalls, EveryServerModulePublishesTheProviderCallsWithTheirWireTypes)
{
    using D = rpc::TDSParamDirection;
    using K = rpc::TDSParamKind;
    struct Param {
        const char* name;
        D direction;
        K kind;
    };
    // The contract that clients rely on: parameter names, their order, direction and wire type.
    // AS_Execute has the kind None because it answers only through its InOut parameters.
    const struct {
        const char* method;
        std::vector<Param> params;
        K result;
    } cases[] = {
        {"AS_GetProviderNames", {}, K::Variant},
        {"AS_GetRecords",
         {{"ProviderName", D::In, K::String},
          {"Count", D::In, K::Int32},
          {"RecsOut", D::Out, K::Int32},
          {"Options", D::In, K::Int32},
          {"CommandText", D::In, K::String},
          {"Params", D::InOut, K::Variant},
          {"OwnerData", D::InOut, K::Variant}},
         K::Variant},
        {"AS_ApplyUpdates",
         {{"ProviderName", D::In, K::String},
          {"Delta", D::In, K::Variant},
          {"MaxErrors", D::In, K::Int32},
          {"ErrorCount", D::Out, K::Int32},
          {"OwnerData", D::InOut, K::Variant}},
         K::Variant},
        {"AS_GetParams", {{"ProviderName", D::In, K::String}, {"OwnerData", D::InOut, K::Variant}}, K::Variant},
        {"AS_DataRequest", {{"ProviderName", D::In, K::String}, {"Data", D::In, K::Variant}}, K::Variant},
        {"AS_RowRequest",
         {{"ProviderName", D::In, K::String},
          {"Row", D::In, K::Variant},
          {"RequestType", D::In, K::Int32},
          {"OwnerData", D::InOut, K::Variant}},
         K::Variant},
        {"AS_Execute",
         {{"ProviderName", D::In, K::String},
          {"CommandText", D::In, K::String},
          {"Params", D::InOut, K::Variant},
          {"OwnerData", D::InOut, K::Variant}},
         K::None},
    };
    const rpc::TDSServerClass* cls = server.FindServerClass("TSMProvedor");
    const rpc::TDSServerClass* simples = server.FindServerClass("TSMSimples");
    ASSERT_NE(cls, nullptr);
    ASSERT_NE(simples, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        EXPECT_EQ(simples->FindMethod(c.method), nullptr); // not a server module: no provider calls
        const rpc::TDSMethod* m = cls->FindMethod(c.method);
        ASSERT_NE(m, nullptr);
        // ASSERT, since the loop indexes the published parameters by the length of the expected
        // list.
        ASSERT_EQ(m->Params().size(), c.params.size());
        for (std::size_t i = 0; i < c.params.size(); ++i) {
            EXPECT_EQ(m->Params()[i].Name, c.params[i].name);
            EXPECT_EQ(m->Params()[i].Direction, c.params[i].direction) << c.params[i].name;
            EXPECT_EQ(m->Params()[i].Type.Kind, c.params[i].kind) << c.params[i].name;
        }
        EXPECT_EQ(m->ResultType().Kind, c.result);
    }
    // Catches what the loop cannot see: a method published in addition to those of the table. A
    // new provider call needs its own entry above.
    EXPECT_EQ(cls->Methods().size(), std::size(cases));
}

TEST_F(ProviderCalls, AnUnknownProviderIsRefusedByEveryCallThatNamesOne)
{
    // Each list has the right number of inputs, so that only the name can be at fault.
    // AS_GetRecords has seven parameters but six inputs here, as RecsOut is an Out.
    const std::pair<const char*, const char*> cases[] = {
        {"AS_GetRecords", R"(["dspNada", -1, 3, "", null, null])"},
        {"AS_ApplyUpdates", R"(["dspNada", [], -1, null])"},
        {"AS_GetParams", R"(["dspNada", null])"},
        {"AS_DataRequest", R"(["dspNada", 1])"},
        {"AS_RowRequest", R"(["dspNada", null, 1, null])"},
        {"AS_Execute", R"(["dspNada", "", null, null])"},
        {"AS_GetParams", R"(["", null])"},
    };
    for (const auto& [method, inputs] : cases) {
        SCOPED_TRACE(std::string(method) + " " + inputs);
        // try and catch instead of EXPECT_THROW, because the message is compared too: it has to
        // repeat the name as the client sent it.
        try {
            Call(method, inputs);
            ADD_FAILURE() << "no exception";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), std::string("Provider not exported: ") + bj::parse(inputs).at(0).as_string().c_str());
        }
    }
    // The name is compared without case; the module prepares the provider before each call.
    EXPECT_EQ(Call("AS_GetParams", R"(["DSPPEDIDO", null])"), R"([null,[["Id",7],["Nome",null]]])");
    // A query without parameters gives null and not an empty list; "dono" is OwnerData returned
    // unchanged.
    EXPECT_EQ(Call("AS_GetParams", R"(["dspNota", "dono"])"), R"(["dono",null])");
}

TEST_F(ProviderCalls, NamesAndFreeFormRequestsOfTheProviders)
{
    // Two pairs of brackets: the outer array is the list of answers, the inner one the single
    // answer, an array of names.
    EXPECT_EQ(Call("AS_GetProviderNames", "[]"), R"([["dspPedido","dspNota"]])");
    // The data of a request travels as it came: variant arrays, packets inside them, texts, numbers.
    const char* data = R"([["Id",[150,0,7]],"São João",12.5,true,null])";
    EXPECT_EQ(Call("AS_DataRequest", std::string(R"(["dspPedido", )") + data + "]"), std::string("[") + data + "]");
    EXPECT_EQ(Call("AS_DataRequest", R"(["dspNota", "x"])"), "[null]"); // no handler
    // A JSON object has no variant form, so the input fails to convert before the provider is
    // prepared. That is why this call is missing from the count below.
    EXPECT_THROW(Call("AS_DataRequest", R"(["dspPedido", [{"a":1}]])"), rtl::EConvertError);

    // Asks the session for the instance that served the calls above. The factory is there for a
    // session that has none yet; had it run here, Prepared would be 0.
    auto module = std::static_pointer_cast<TSMProvedor>(
        session->ModuleInstance(server.FindServerClass("TSMProvedor"), [] { return std::make_shared<TSMProvedor>(); }));
    EXPECT_EQ(module->Prepared, 2); // the two requests that reached a provider
    // Names are compared without case here too, as in the lookups that follow.
    module->UnRegisterProvider("DSPNOTA");
    EXPECT_EQ(Call("AS_GetProviderNames", "[]"), R"([["dspPedido"]])");
    EXPECT_EQ(module->FindProvider("dspnota"), nullptr);
    EXPECT_EQ(module->FindProvider("dspPEDIDO"), &module->dspPedido);
}

TEST(ProviderParams, PackedParametersReachTheDatasetByName)
{
    auto pair = [](const char* name, Variant v) { return rtl::VarArrayOf({Variant(name), std::move(v)}); };
    db::TParams params;
    params.Add("Id").SetAsInteger(1);
    params.Add("Nome").SetAsString("antes");

    // Nothing given leaves the values as they were.
    for (const Variant& none : {rtl::Unassigned, rtl::Null, Variant("")})
        rpc::UnpackParams(none, params);
    // Unassigned, Null and an empty text all stand for "no parameters given"; none of them clears
    // a value.
    EXPECT_EQ(params.ParamByName("Id").AsInteger(), 1);

    // Pairs by name, without case, extra elements of a pair and unknown names passed over.
    rpc::UnpackParams(rtl::VarArrayOf({pair("NOME", Variant("depois")), pair("Outro", Variant(3)),
                                       rtl::VarArrayOf({Variant("Id"), Variant(9), Variant(6), Variant(1)})}),
                      params);
    // From the element ["Id",9,6,1] the name and the 9 are used, the 6 and the 1 are ignored.
    EXPECT_EQ(params.ParamByName("Id").AsInteger(), 9);
    EXPECT_EQ(params.ParamByName("Nome").AsString(), "depois");
    // Exactly two pairs come back: the unknown name "Outro" was skipped and not added to the list.
    EXPECT_EQ(rpc::SerializeJson(rpc::VariantToJson(rpc::PackageParams(params))), R"([["Id",9],["Nome","depois"]])");
    // The source of the null that AS_GetParams answers for a query without parameters.
    EXPECT_TRUE(rpc::PackageParams(db::TParams()).IsNull());

    // Each breaks the list of pairs in its own way: a number, a text that is not empty, bytes, an
    // element that is not an array, a pair without a value, and a pair whose name is a number.
    const Variant bad[] = {Variant(5), Variant("Id=5"), Variant(rtl::TBytes{1, 2}), rtl::VarArrayOf({Variant("Id")}),
                           rtl::VarArrayOf({rtl::VarArrayOf({Variant("Id")})}),
                           rtl::VarArrayOf({rtl::VarArrayOf({Variant(1), Variant(2)})})};
    for (const Variant& v : bad)
        EXPECT_THROW(rpc::UnpackParams(v, params), rtl::EConvertError) << rpc::SerializeJson(rpc::VariantToJson(v));
}

TEST(ProviderWire, AnArrayIsABytePacketUnlessAnElementIsNotAByte)
{
    // Integers from 0 to 255 alone make an array a byte packet, and so does having no elements.
    // One element outside that range or of another type makes it a variant array: 255 still fits,
    // 256 does not.
    const struct {
        const char* json;
        rtl::TVarType kind;
    } cases[] = {
        {"[150,0,7,255]", rtl::TVarType::varBytes}, {"[]", rtl::TVarType::varBytes},
        {"[256]", rtl::TVarType::varArray},         {"[1,\"a\"]", rtl::TVarType::varArray},
        {"[[1,2],[\"x\",null]]", rtl::TVarType::varArray},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const Variant v = rpc::VariantFromJson(bj::parse(c.json));
        EXPECT_EQ(v.VarType(), c.kind);
        // Both kinds are written as plain JSON arrays, so the text survives the round trip and the
        // receiver decides the kind again by the same rule.
        EXPECT_EQ(rpc::SerializeJson(rpc::VariantToJson(v)), c.json);
    }
    const Variant nested = rpc::VariantFromJson(bj::parse(R"([[1,2],["x",null]])"));
    // The rule applies at each level by itself: the inner [1,2] is bytes although the array around
    // it is not.
    EXPECT_EQ(nested.Elements()[0].AsBytes(), (rtl::TBytes{1, 2}));
    EXPECT_TRUE(nested.Elements()[1].Elements()[1].IsNull());

    // Nested 40 arrays deep, which the conversion refuses with the same exception type as a value
    // it cannot represent.
    bj::value deep = "fundo";
    for (int i = 0; i < 40; ++i)
        deep = bj::array{deep};
    EXPECT_THROW(rpc::VariantFromJson(deep), rtl::EConvertError);
    EXPECT_THROW(rpc::VariantFromJson(bj::parse(R"([1,{"a":1}])")), rtl::EConvertError);
}

// A delta of orders with their items: a modification (original and new row), an unchanged order
// carrying a new item, an insert and a delete.
DataPacket OrdersDelta()
{
    auto field = [](const char* name, data::TFieldType type, int size = 0) {
        PacketField f;
        f.Name = name;
        f.DataType = type;
        f.Size = size;
        return f;
    };
    DataPacket d;
    d.Delta = true;
    d.Fields = {field("Id", data::ftInteger), field("Cliente", data::ftString, 20), field("QItens", data::ftDataSet)};
    // The fields of the detail rows hang below the dataset field QItens, at index 2 of the order's
    // fields.
    d.Fields[2].Fields = {field("Id", data::ftInteger), field("Descricao", data::ftString, 20)};
    // Values needs one entry per field. The dataset field gets Null there, because its rows travel
    // in Details.
    auto row = [](std::uint8_t status, Variant id, Variant cliente, data::packet::PacketRows itens = {}) {
        PacketRow r;
        r.Status = status;
        r.Values = {std::move(id), std::move(cliente), rtl::Null};
        r.Details = {std::move(itens)};
        return r;
    };
    PacketRow item;
    item.Status = data::packet::rsInserted;
    item.Values = {Variant(30), Variant("Taxa")};
    // The original and the modified row together describe one change, Ana to Bia. In the modified
    // row the Unassigned Id means that the field was not changed.
    d.Rows = {row(data::packet::rsOriginal, Variant(1), Variant("Ana")),
              row(data::packet::rsModified, rtl::Unassigned, Variant("Bia")),
              row(data::packet::rsUnmodified | data::packet::rsDetailUpdates, Variant(2), Variant("Caio"), {item}),
              row(data::packet::rsInserted, Variant(3), Variant("Dora")),
              row(data::packet::rsDeleted, Variant(4), Variant("Eva"))};
    return d;
}

TEST(ReconcilePacket, FailedRecordsCarryTheirErrorAndTheirDeltaRows)
{
    db::TApplyResult applied;
    applied.Delta = OrdersDelta();
    // The first member names the detail dataset, empty for the order itself; the second is the
    // record number. It counts changes and not rows: the modification is 1, the insert 2 and the
    // delete 3, while the unchanged order of Caio takes no number. So 3 leads to Eva.
    applied.Errors = {{"", 1, db::ukModify, "Cliente recusado."},
                      {"", 3, db::ukDelete, "Record not found or changed by another user"},
                      {"QItens", 1, db::ukInsert, "Descrição obrigatória."}};
    applied.ErrorCount = 3;

    // Through the binary form, as the client receives it.
    const DataPacket p = data::packet::ReadBinary(data::packet::WriteBinary(rpc::ReconcilePacket(applied)));
    std::vector<std::string> names;
    for (const auto& f : p.Fields)
        names.push_back(f.Name);
    // The six error fields stand before those of the delta, which is why the checks below find Id
    // at index 6 and Cliente at 7.
    EXPECT_EQ(names, (std::vector<std::string>{"ERROR_RECORDNO", "ERROR_RESPONSE", "ERROR_MESSAGE", "ERROR_CONTEXT",
                                               "ERROR_CATEGORY", "ERROR_CODE", "Id", "Cliente", "QItens"}));
    EXPECT_TRUE(p.Delta);
    // Three errors give four rows, in the order of the errors: a failed modification brings both
    // its original and its modified row, each with the same number and message. The error of an
    // item copies no order row: Id and Cliente stay Null, the status is unmodified and the context
    // names QItens.
    const struct {
        std::uint8_t status;
        long long recNo;
        const char* message;
        const char* context;
        Variant id, cliente;
    } rows[] = {
        {data::packet::rsOriginal, 1, "Cliente recusado.", "", Variant(1), Variant("Ana")},
        {data::packet::rsModified, 1, "Cliente recusado.", "", rtl::Unassigned, Variant("Bia")},
        {data::packet::rsDeleted, 3, "Record not found or changed by another user", "", Variant(4), Variant("Eva")},
        {data::packet::rsUnmodified, 1, "Descrição obrigatória.", "QItens", rtl::Null, rtl::Null},
    };
    ASSERT_EQ(p.Rows.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        const PacketRow& r = p.Rows[i];
        EXPECT_EQ(r.Status, rows[i].status);
        EXPECT_EQ(r.Values[0].AsInt64(), rows[i].recNo);
        EXPECT_EQ(r.Values[2].AsString(), rows[i].message);
        EXPECT_EQ(r.Values[3].AsString(), rows[i].context);
        // The kind is compared apart from the value, so Bia's Id must arrive as Unassigned and not
        // as Null, whatever == makes of the two.
        EXPECT_EQ(r.Values[6].VarType(), rows[i].id.VarType());
        EXPECT_TRUE(r.Values[6] == rows[i].id);
        EXPECT_TRUE(r.Values[7] == rows[i].cliente);
    }
}

} // namespace
