// JSON <-> C++ conversion of method parameters and results, through the typed binding, in process.
#include "platform/json/MarshalImpl.h"
#include "platform/rpc/CallContext.h"
#include "platform/rpc/Convert.h"
#include "platform/rpc/Server.h"
#include "platform/rpc/ServerClass.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A small transfer object for the typed binding. On the wire its type reads "uTeste.TPessoaTeste",
// the macro's string joined to the class name, and Id and Nome appear under "fields".
class TPessoaTeste {
public:
    std::int32_t Id{};
    std::string Nome;
    JSON_TRANSFER_CLASS(TPessoaTeste, "uTeste", (), (Id, Nome), (), ())
};

} // namespace

JSON_INSTANTIATE(TPessoaTeste)

namespace {

// Every conversion is exercised by one generic method: it answers [var = in, out = in, old var].
class TSMTipos {
public:
    // Keeps the name of the session that is current while the module is being built, so that
    // CreatedIn can later show which session it was made for.
    TSMTipos() : session_(rpc::CurrentSessionName()) {}

    // The answer lists the var and out values in parameter order and then the result. Inputs [5,
    // 8] therefore give [5,5,8]: var and out take the 5, and the result is the 8 that var held
    // before.
    template <class T>
    T Round(const T& in, T& var, rpc::Out<T>& out)
    {
        out = in;
        // Must be taken before var is overwritten, or the result would just repeat the input.
        T old = var;
        var = in;
        return old;
    }
    // Returns a Variant holding the kind of value asked for, to test how each goes out as JSON. A
    // name not listed, "null" among them, falls through to Null.
    rtl::Variant Kind(const std::string& kind)
    {
        // Four decimals are kept in the raw number: 123456 / 10000 = 12.3456.
        if (kind == "currency")
            return rtl::Variant(rtl::Currency::FromRaw(123456));
        // Whole days count from 1899-12-30 and the fraction is the time of day: 45356 is
        // 2024-03-05 and .75 is 18:00.
        if (kind == "date")
            return rtl::Variant(rtl::TDateTime(45356.75));
        // The zero in the middle shows that the bytes aren't cut short like a C string.
        if (kind == "packet")
            return rtl::Variant(rtl::TBytes{150, 0, 7});
        // 2^40 = 1099511627776, too large for 32 bits. The cast comes before the shift because
        // shifting a 32-bit int by 40 is undefined.
        if (kind == "int64")
            return rtl::Variant(static_cast<long long>(1) << 40);
        if (kind == "empty")
            return rtl::Variant();
        return rtl::Null;
    }
    void Nada() {}
    // An owned result; none for an empty name.
    std::unique_ptr<TPessoaTeste> Dono(const std::string& nome)
    {
        // A null pointer must go out as null, giving the answer [null] and not an empty array.
        if (nome.empty()) return nullptr;
        auto p = std::make_unique<TPessoaTeste>();
        p->Id = 9;
        p->Nome = nome;
        return p;
    }
    std::string CreatedIn() const { return session_; }

private:
    std::string session_;
};

// Registers one module class whose methods cover the supported types, and calls it in process,
// with no network. Google Test builds a new fixture for each test, so server, session and module
// start fresh.
class RpcConversion : public ::testing::Test {
protected:
    RpcConversion()
    {
        // Each Round<T> is named with its type because a template has no single address to bind.
        // The name lists must have one entry per C++ parameter; registration throws otherwise.
        rpc::TDSServerClass::Create<TSMTipos>(server, "DSCTipos", "TSMTipos")
            .Method("String", &TSMTipos::Round<std::string>, {"In", "Var", "Out"})
            .Method("Int32", &TSMTipos::Round<std::int32_t>, {"In", "Var", "Out"})
            .Method("Int64", &TSMTipos::Round<std::int64_t>, {"In", "Var", "Out"})
            .Method("Bool", &TSMTipos::Round<bool>, {"In", "Var", "Out"})
            .Method("Double", &TSMTipos::Round<double>, {"In", "Var", "Out"})
            .Method("Currency", &TSMTipos::Round<rtl::Currency>, {"In", "Var", "Out"})
            .Method("DateTime", &TSMTipos::Round<rtl::TDateTime>, {"In", "Var", "Out"})
            .Method("Bytes", &TSMTipos::Round<rtl::TBytes>, {"In", "Var", "Out"})
            .Method("Variant", &TSMTipos::Round<rtl::Variant>, {"In", "Var", "Out"})
            .Method("Value", &TSMTipos::Round<boost::json::value>, {"In", "Var", "Out"})
            .Method("Object", &TSMTipos::Round<boost::json::object>, {"In", "Var", "Out"})
            .Method("Array", &TSMTipos::Round<boost::json::array>, {"In", "Var", "Out"})
            .Method("Pessoa", &TSMTipos::Round<std::shared_ptr<TPessoaTeste>>, {"In", "Var", "Out"})
            .Method("Kind", &TSMTipos::Kind, {"Kind"})
            .Method("Nada", &TSMTipos::Nada, {})
            .Method("Dono", &TSMTipos::Dono, {"Nome"})
            .Method("CreatedIn", &TSMTipos::CreatedIn, {});
        session = sessions.CreateSession(rpc::ProtocolTcp);
    }

    // Calls a method with inputs given as JSON text; the answer as JSON text.
    std::string Call(const std::string& method, const std::string& inputs)
    {
        // EXPECT is used because ASSERT can't stand in a function that returns a value. The inputs
        // must be a JSON array, since as_array throws on anything else.
        boost::json::value v;
        std::string error;
        EXPECT_TRUE(rpc::TryParseJson(inputs, v, error)) << error;
        // The whole answer is turned into text, so comparisons cover element order, number format
        // and spacing.
        return rpc::SerializeJson(rpc::Invoke(server, *session, "TSMTipos", method, v.as_array()));
    }

    // The order matters: the server is built on the session manager, so the manager must be
    // declared first and is destroyed last.
    rpc::TDSSessionManager sessions;
    rpc::TDSServer server{sessions};
    std::shared_ptr<rpc::TDSSession> session;
};

// Inputs hold In and Var; Out takes none. As Round echoes the first input twice and the second
// once, each row tests two input forms in one call.
TEST_F(RpcConversion, RoundTripsOfEveryType)
{
    // 9007199254740993 is 2^53 + 1, which a double can't hold, so it shows integers don't pass
    // through one. A fifth decimal of money is rounded: 1.23456 becomes 1.2346. A time without a
    // date falls on day 0, 1899-12-30, and an empty text is day 0 at midnight. Null becomes "" for
    // a string and [] for an array.
    struct Case {
        const char* method;
        const char* inputs;
        const char* answer;
    } cases[] = {
        {"String", R"(["São Paulo \"x\"\n", "antes"])", R"(["São Paulo \"x\"\n","São Paulo \"x\"\n","antes"])"},
        {"String", R"([null, 12])", R"(["","","12"])"},
        {"Int32", R"([2147483647, -2147483648])", R"([2147483647,2147483647,-2147483648])"},
        {"Int32", R"(["12", 1000.0])", R"([12,12,1000])"}, // a path segment arrives as text
        {"Int64", R"([9007199254740993, "-9223372036854775808"])",
         R"([9007199254740993,9007199254740993,-9223372036854775808])"},
        {"Bool", R"([true, false])", R"([true,true,false])"},
        {"Bool", R"(["false", "True"])", R"([false,false,true])"},
        {"Double", R"([2.5, "-0.125"])", R"([2.5,2.5,-0.125])"},
        {"Double", R"([0.1, 43005.291666666664])", R"([0.1,0.1,43005.291666666664])"},
        // money is exact to the last of its four decimals
        {"Currency", R"([12.34, 1234567.8901])", R"([12.34,12.34,1234567.8901])"},
        {"Currency", R"(["0.1", 5])", R"([0.1,0.1,5])"},
        {"Currency", R"([1.23456, -922337203685477])", R"([1.2346,1.2346,-922337203685477])"},
        {"DateTime", R"(["2024-03-05 14:07:09.123", "2024-03-05"])",
         R"(["2024-03-05 14:07:09.123","2024-03-05 14:07:09.123","2024-03-05 00:00:00.000"])"},
        {"DateTime", R"([45356.5, "2024-03-05T14:07"])",
         R"(["2024-03-05 12:00:00.000","2024-03-05 12:00:00.000","2024-03-05 14:07:00.000"])"},
        {"DateTime", R"(["14:30:15", ""])", R"(["1899-12-30 14:30:15.000","1899-12-30 14:30:15.000","1899-12-30 00:00:00.000"])"},
        {"Bytes", R"([[1,2,255], []])", R"([[1,2,255],[1,2,255],[]])"},
        {"Variant", R"([null, "abc"])", R"([null,null,"abc"])"},
        {"Variant", R"([12, 12.5])", R"([12,12,12.5])"},
        {"Variant", R"([[1,2,3], true])", R"([[1,2,3],[1,2,3],true])"}, // a data packet: bytes
        {"Value", R"([{"a":[1,{"b":null}]}, "x"])", R"([{"a":[1,{"b":null}]},{"a":[1,{"b":null}]},"x"])"},
        {"Object", R"([{"a":1}, "{\"b\":2}"])", R"([{"a":1},{"a":1},{"b":2}])"},
        {"Array", R"([[1,"x"], null])", R"([[1,"x"],[1,"x"],[]])"},
    };
    for (auto& c : cases) {
        // Adds the method and its inputs to a failure message, since all rows share the same
        // EXPECT line.
        SCOPED_TRACE(std::string(c.method) + " " + c.inputs);
        EXPECT_EQ(Call(c.method, c.inputs), c.answer);
    }
}

TEST_F(RpcConversion, TransferObjects)
{
    const std::string ana = R"({"type":"uTeste.TPessoaTeste","id":1,"fields":{"Id":7,"Nome":"Ana"}})";
    boost::json::value answer;
    std::string error;
    // Parsed again so that single fields can be checked whatever their order in the text.
    ASSERT_TRUE(rpc::TryParseJson(Call("Pessoa", "[" + ana + ", null]"), answer, error));
    auto& a = answer.as_array();
    // The checks below index into the array, so a wrong size has to stop the test.
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].at("fields").at("Nome"), "Ana");
    // Round copies the shared_ptr, so var and out point to one object; both elements must still
    // carry their full fields.
    EXPECT_EQ(a[1].at("fields").at("Id"), 7);
    EXPECT_TRUE(a[2].is_null()); // the var's old value: no object
    // An owned result goes out in the same object form.
    EXPECT_EQ(Call("Dono", R"(["Bia"])"), R"([{"type":"uTeste.TPessoaTeste","id":1,"fields":{"Id":9,"Nome":"Bia"}}])");
    // An empty name makes Dono return no object.
    EXPECT_EQ(Call("Dono", R"([""])"), "[null]");
}

TEST_F(RpcConversion, VariantKindsAndVoid)
{
    EXPECT_EQ(Call("Kind", R"(["currency"])"), "[12.3456]");
    EXPECT_EQ(Call("Kind", R"(["date"])"), R"(["2024-03-05 18:00:00.000"])");
    EXPECT_EQ(Call("Kind", R"(["packet"])"), "[[150,0,7]]");
    EXPECT_EQ(Call("Kind", R"(["int64"])"), "[1099511627776]");
    // An empty Variant and Null look the same on the wire.
    EXPECT_EQ(Call("Kind", R"(["empty"])"), "[null]");
    EXPECT_EQ(Call("Kind", R"(["null"])"), "[null]");
    // A void method adds nothing to the answer, not even a null.
    EXPECT_EQ(Call("Nada", "[]"), "[]");
}

TEST_F(RpcConversion, ModuleIsCreatedInItsSessionAndReused)
{
    // The module is built during the call, with the session already current, so its constructor
    // sees this session's name.
    EXPECT_EQ(Call("CreatedIn", "[]"), "[\"" + session->Name() + "\"]");
    EXPECT_EQ(rpc::CurrentSessionName(), ""); // restored after the call
    auto other = sessions.CreateSession(rpc::ProtocolTcp);
    // A second session must get its own module; sharing the first one would answer with the first
    // session's name.
    EXPECT_EQ(rpc::SerializeJson(rpc::Invoke(server, *other, "tsmtipos", "createdin", {})),
              "[\"" + other->Name() + "\"]"); // names without case
}

// Wrong values must raise an error that quotes the value as it was sent, and wrong counts must
// name both numbers.
TEST_F(RpcConversion, BadInputsRaiseTheirMessage)
{
    // 3000000000 is above 2147483647, and 1.5 is refused and not rounded, although 1000.0 passes
    // in the round trips. The expected count is 2 for a method of three parameters, because Out
    // isn't an input.
    struct Case {
        const char* method;
        const char* inputs;
        const char* message;
    } cases[] = {
        {"Int32", R"(["abc", 1])", "'abc' is not a valid integer value"},
        {"Int32", R"([3000000000, 1])", "'3000000000' is not a valid integer value"},
        {"Int32", R"([1.5, 1])", "'1.5' is not a valid integer value"},
        {"DateTime", R"(["2024-13-01", 0])", "'2024-13-01' is not a valid date and time"},
        {"DateTime", R"(["05/03/2024", 0])", "'05/03/2024' is not a valid date and time"},
        {"Int32", R"([1])", "Número de parâmetros inválido: esperados 2, recebidos 1"},
        {"Int32", R"([1, 2, 3])", "Número de parâmetros inválido: esperados 2, recebidos 3"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.inputs);
        try {
            Call(c.method, c.inputs);
            // Reached when the call returns normally. The failure is recorded and the loop goes on
            // to the next row.
            ADD_FAILURE() << "no exception";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // 256 is one more than a byte can hold.
    EXPECT_THROW(Call("Bytes", "[[256], []]"), rtl::EConvertError);
    // A Variant takes an array of bytes but not a JSON object.
    EXPECT_THROW(Call("Variant", R"([{"a":1}, null])"), rtl::EConvertError);
    EXPECT_THROW(Call("Pessoa", R"([{"x":1}, null])"), rtl::Exception);
    // A missing method and, on the next line, a missing class raise the same exception type.
    EXPECT_THROW(Call("NaoExiste", "[]"), rpc::EDSMethodNotFound);
    EXPECT_THROW(rpc::Invoke(server, *session, "TSMNada", "X", {}), rpc::EDSMethodNotFound);
}

TEST(RpcConvertText, DateTimeFormat)
{
    // Value 0 is the first day of the count, at midnight.
    EXPECT_EQ(rpc::FormatJsonDateTime(rtl::TDateTime(0)), "1899-12-30 00:00:00.000");
    EXPECT_EQ(rpc::FormatJsonDateTime(rtl::EncodeDateTime(2023, 12, 31, 23, 59, 59, 999)), "2023-12-31 23:59:59.999");
    EXPECT_EQ(rpc::ParseJsonDateTime("2023-12-31 23:59:59.999"), rtl::EncodeDateTime(2023, 12, 31, 23, 59, 59, 999));
    // Digits past the milliseconds are accepted and don't change the result here.
    EXPECT_EQ(rpc::ParseJsonDateTime("2023-12-31 23:59:59.9994"), rtl::EncodeDateTime(2023, 12, 31, 23, 59, 59, 999));
    // The fraction is read as decimals, so .6 is 600 ms and not 6. Spaces around the text are
    // ignored.
    EXPECT_EQ(rpc::ParseJsonDateTime(" 2023-01-02 03:04:05.6 "), rtl::EncodeDateTime(2023, 1, 2, 3, 4, 5, 600));
    // February has no day 30: the date is checked against the calendar, not just against its
    // pattern.
    EXPECT_THROW(rpc::ParseJsonDateTime("2023-02-30"), rtl::EConvertError);
    EXPECT_THROW(rpc::ParseJsonDateTime("2023-01-02 25:00"), rtl::EConvertError);
    // Text left over after a complete date is an error, not ignored.
    EXPECT_THROW(rpc::ParseJsonDateTime("2023-01-02x"), rtl::EConvertError);
}

TEST(RpcBinding, ParameterNamesMustMatchTheSignature)
{
    rpc::TDSSessionManager sessions;
    rpc::TDSServer server{sessions};
    auto& cls = rpc::TDSServerClass::Create<TSMTipos>(server, "DSCTipos", "TSMTipos");
    // One name for three parameters is refused at registration. The refused call must leave no
    // entry behind, since the next line registers the same name and has to succeed.
    EXPECT_THROW(cls.Method("Int32", &TSMTipos::Round<std::int32_t>, {"In"}), std::logic_error);
    cls.Method("Int32", &TSMTipos::Round<std::int32_t>, {"In", "Var", "Out"});
    // "INT32" clashes with "Int32" because method names are compared without case.
    EXPECT_THROW(cls.Method("INT32", &TSMTipos::Round<std::int32_t>, {"In", "Var", "Out"}), std::logic_error);
    const rpc::TDSMethod* m = cls.FindMethod("int32");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->Params().size(), 3u);
    // The direction follows from the C++ type: const T& is In, T& is InOut and rpc::Out<T>& is
    // Out.
    EXPECT_EQ(m->Params()[0].Direction, rpc::TDSParamDirection::In);
    EXPECT_EQ(m->Params()[1].Direction, rpc::TDSParamDirection::InOut);
    EXPECT_EQ(m->Params()[2].Direction, rpc::TDSParamDirection::Out);
    // In and Var count as inputs; Out does not.
    EXPECT_EQ(m->InputCount(), 2u);
    EXPECT_TRUE(m->HasResult());
}

// Class and method names are found without case, long names (past a string's inline buffer) too,
// one name after another on a thread and on many threads at once.
TEST(RpcBinding, NamesAreFoundWithoutCaseOnEveryThread)
{
    rpc::TDSSessionManager sessions;
    rpc::TDSServer server{sessions};
    auto& cls = rpc::TDSServerClass::Create<TSMTipos>(server, "DSCTiposDeNomeLongo", "TSMTiposDeNomeBemLongo");
    cls.Method("Int32", &TSMTipos::Round<std::int32_t>, {"In", "Var", "Out"});
    cls.Method("SeccionamentoSetTextDeNomeLongo", &TSMTipos::Round<std::string>, {"In", "Var", "Out"});
    // These pointers, found by the exact names, are what the threads compare their results with.
    const rpc::TDSMethod* curto = cls.FindMethod("Int32");
    const rpc::TDSMethod* longo = cls.FindMethod("SeccionamentoSetTextDeNomeLongo");
    ASSERT_NE(curto, nullptr);
    ASSERT_NE(longo, nullptr);
    // If both names led to one method, the threads' comparisons couldn't tell them apart.
    ASSERT_NE(curto, longo);
    std::atomic<int> erros{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                // Each comparison is a bool that adds 0 or 1, so the total counts the wrong
                // look-ups. The counter is atomic because all eight threads add to it.
                erros += server.FindServerClass("tsmtiposdenomebemlongo") != &cls;
                erros += server.FindServerClass("TSMTIPOSDENOMEBEMLONGO") != &cls;
                erros += cls.FindMethod("SECCIONAMENTOsettextDENOMElongo") != longo;
                erros += cls.FindMethod("int32") != curto;
                // Near misses: "Int3" and "TSMTiposDeNomeBemLong" are one character short, and the
                // name ending in X is one too long. A look-up matching just a prefix would be
                // caught.
                erros += cls.FindMethod("Int3") != nullptr;
                erros += cls.FindMethod("SeccionamentoSetTextDeNomeLongoX") != nullptr;
                erros += server.FindServerClass("TSMTiposDeNomeBemLong") != nullptr;
            }
        });
    // The threads use cls, server and the counter by reference, so they must end before the total
    // is read and those locals go.
    for (auto& t : threads) t.join();
    EXPECT_EQ(erros.load(), 0);
}

} // namespace

namespace {

// The registry describes every parameter and result by its wire type, deduced from the signature.
TEST_F(RpcConversion, TheRegistryDescribesTheTypes)
{
    using K = rpc::TDSParamKind;
    // One row per Round registration. In, var, out and result share the type T, so a single
    // expected kind serves all four.
    const struct {
        const char* method;
        K kind;
    } cases[] = {{"String", K::String},     {"Int32", K::Int32},           {"Int64", K::Int64},
                 {"Bool", K::Bool},         {"Double", K::Double},         {"Currency", K::Currency},
                 {"DateTime", K::DateTime}, {"Bytes", K::Bytes},           {"Variant", K::Variant},
                 {"Value", K::JsonValue},   {"Object", K::JsonObject},     {"Array", K::JsonArray},
                 {"Pessoa", K::Object}};
    rpc::TDSServerClass* cls = server.FindServerClass("TSMTipos");
    ASSERT_NE(cls, nullptr);
    for (auto& c : cases) {
        SCOPED_TRACE(c.method);
        const rpc::TDSMethod* m = cls->FindMethod(c.method);
        ASSERT_NE(m, nullptr);
        for (const rpc::TDSMethodParam& p : m->Params()) // in, var and out alike
            EXPECT_EQ(p.Type.Kind, c.kind) << p.Name;
        EXPECT_EQ(m->ResultType().Kind, c.kind);
        // Only the transfer object carries a class name; for the other kinds it must be empty.
        const std::string className = c.kind == K::Object ? "uTeste.TPessoaTeste" : "";
        // Index 2 is the Out parameter, whose type has to be seen through the rpc::Out wrapper.
        EXPECT_EQ(m->Params()[2].Type.ClassName, className);
        EXPECT_EQ(m->ResultType().ClassName, className);
    }
    EXPECT_EQ(cls->FindMethod("Kind")->Params()[0].Type.Kind, K::String);
    EXPECT_EQ(cls->FindMethod("Kind")->ResultType().Kind, K::Variant);
    // A void return is described as kind None, which agrees with HasResult being false.
    EXPECT_EQ(cls->FindMethod("Nada")->ResultType().Kind, K::None);
    EXPECT_FALSE(cls->FindMethod("Nada")->HasResult());
    EXPECT_STREQ(rpc::ParamKindName(K::DateTime), "datetime");
}

} // namespace
