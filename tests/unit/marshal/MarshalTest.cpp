// The generic marshaller on small classes of its own: object form, nesting, shared objects and
// "ref", null, value types, lists, subclasses and the refusals of the unmarshaller.
#include "common/uBaseObject.h"
#include "platform/json/Marshal.h"
#include "platform/json/MarshalImpl.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include <array>

namespace {

// Defines small classes that cover the member kinds the marshaller handles, then sends filled
// instances through json::Marshal and json::Unmarshal and compares the JSON tree and the rebuilt
// object. The description macros give the names and member lists the marshaller works from, so
// they must match the classes. Filled() supplies the populated root shared by the writing,
// round-trip and text tests, while the reading tests parse hand-written JSON. ExpectRefused() does
// the same for input that must fail, by comparing the exception's message.
enum TCor { coAzul, coVerde, coAmarelo };
// These names are the texts that travel: Cor is expected as "coAmarelo", and both an unlisted name
// ("coRoxo") and the number 1 are refused.
BOOST_DESCRIBE_ENUM(TCor, coAzul, coVerde, coAmarelo)

struct TFaixa {
    std::int32_t Inicio{};
    std::string Nome;
    std::array<rtl::Currency, 2> Valores{};
};
// The order of this list is the order in the JSON array, since a value type travels without member
// names: {3, "meia", {2, 0.0005}} becomes [3,"meia",[2.0,0.0005]]. Swapping two entries would
// change the format.
BOOST_DESCRIBE_STRUCT(TFaixa, (), (Inicio, Nome, Valores))

class TFolha {
public:
    std::int32_t Id{};
    std::string Nome;
    // The unit text goes in front of the class name with a dot, which gives the "type" value
    // "uTeste.TFolha".
    JSON_TRANSFER_CLASS(TFolha, "uTeste", (), (Id, Nome), (), ())
};

class TRaiz {
public:
    // Only Primeira is created here; Segunda and Lista stay empty. The tests on null and missing
    // members depend on that difference.
    TRaiz() : Primeira(std::make_shared<TFolha>()) {}

    JSON_PROPERTY(std::int32_t, Codigo)

    bool Ativo{};
    std::int64_t Grande{};
    double Fator{};
    rtl::Currency Valor{};
    rtl::TDateTime Data{};
    TCor Cor{};
    std::string Texto;
    rtl::Variant Pacote;
    TFaixa Faixa;
    std::vector<std::int32_t> Numeros;
    std::shared_ptr<TFolha> Primeira;
    std::shared_ptr<TFolha> Segunda;
    std::shared_ptr<json::TObjectList<TFolha>> Lista;

private:
    // Backs the Codigo property. The JSON member carries this field's name, FCodigo, not the
    // property's.
    std::int32_t FCodigo{};

    // FCodigo stands in the last list because it is private; it travels like the public members
    // all the same.
    JSON_TRANSFER_CLASS(TRaiz, "uTeste", (), (Ativo, Grande, Fator, Valor, Data, Cor, Texto, Pacote, Faixa, Numeros,
                                              Primeira, Segunda, Lista),
                        (), (FCodigo))
};

// A transfer base whose slot may hold a subclass.
class TAnimal : public TZuBaseObject {
public:
    std::string Nome;
    JSON_TRANSFER_CLASS(TAnimal, "uTeste", (TZuBaseObject), (Nome), (), ())
};

// Names TAnimal as its base in the macro, which is how the inherited Nome travels along with
// Patas.
class TCachorro : public TAnimal {
public:
    std::int32_t Patas{};
    JSON_TRANSFER_CLASS(TCachorro, "uTeste", (TAnimal), (Patas), (), ())
};

// Two slots of the base type, so that one subclass object can be put in both and checked for its
// real class and for "ref" together.
class TCanil {
public:
    std::shared_ptr<TAnimal> Morador;
    std::shared_ptr<TAnimal> Visitante;
    JSON_TRANSFER_CLASS(TCanil, "uTeste", (), (Morador, Visitante), (), ())
};

} // namespace

// These lines stand at global scope, between the two unnamed namespace blocks, where the classes
// above are still visible. The list type has a line of its own because it travels as an object
// with its own "type" and "fields".
JSON_INSTANTIATE(TFolha)
JSON_INSTANTIATE(TRaiz)
JSON_INSTANTIATE(TAnimal)
JSON_INSTANTIATE(TCachorro)
JSON_INSTANTIATE(TCanil)
JSON_INSTANTIATE(json::TObjectList<TFolha>)

namespace {

boost::json::value Parse(const char* text) { return boost::json::parse(text); }

// The reference points into v, so the value passed in must outlive its use; the tests keep it in a
// local variable.
const boost::json::object& FieldsOf(const boost::json::value& v) { return v.at("fields").as_object(); }

std::shared_ptr<TRaiz> Filled()
{
    auto r = std::make_shared<TRaiz>();
    r->SetCodigo(7);
    r->Ativo = true;
    // This is 2^53 + 1, which a double cannot hold. A detour through floating point would come
    // back as a neighbouring number.
    r->Grande = 9007199254740993LL;
    r->Fator = 0.1;
    r->Valor = rtl::Currency::FromRaw(1234567); // 123,4567
    // A day number with a fraction: .291666... of a day is 7 hours. It has no exact binary form,
    // so lost digits would show.
    r->Data = rtl::TDateTime(43005.291666666664);
    r->Cor = coAmarelo;
    // Mixes accented letters with a quote and a line break, which need escaping once the tree
    // becomes text.
    r->Texto = "ação \"x\"\n";
    // 150 is above 127, so reading the bytes as signed would turn it negative.
    r->Pacote = rtl::Variant(rtl::TBytes{150, 3, 0});
    r->Faixa = TFaixa{3, "meia", {rtl::Currency(2), rtl::Currency::FromRaw(5)}};
    r->Numeros = {1, -2};
    // Primeira can be written through at once because the constructor made it; Lista has to be
    // created first, and Segunda is left null for the tests.
    r->Primeira->Id = 11;
    r->Primeira->Nome = "um";
    r->Lista = std::make_shared<json::TObjectList<TFolha>>();
    r->Lista->Add(std::make_shared<TFolha>());
    (*r->Lista)[0]->Id = 21;
    return r;
}

TEST(Marshal, WritesTheObjectForm)
{
    boost::json::value v = json::Marshal(Filled());
    EXPECT_EQ(v.at("type"), "uTeste.TRaiz");
    // Ids count objects in the order they are written: the root is 1 and Primeira, the first
    // nested object, is 2.
    EXPECT_EQ(v.at("id"), 1);
    const auto& f = FieldsOf(v);
    EXPECT_EQ(f.at("FCodigo"), 7);
    EXPECT_FALSE(f.contains("Codigo"));
    EXPECT_EQ(f.at("Ativo"), true);
    EXPECT_EQ(f.at("Grande"), 9007199254740993LL);
    EXPECT_EQ(f.at("Valor").as_double(), 123.4567);
    EXPECT_EQ(f.at("Data").as_double(), 43005.291666666664);
    EXPECT_EQ(f.at("Cor"), "coAmarelo");
    EXPECT_EQ(f.at("Pacote"), Parse("[150,3,0]"));
    // The expected text says 2.0 because Boost.JSON does not treat a double and an integer as
    // equal; amounts must be in the tree as doubles.
    EXPECT_EQ(f.at("Faixa"), Parse("[3,\"meia\",[2.0,0.0005]]"));
    EXPECT_EQ(f.at("Numeros"), Parse("[1,-2]"));
    EXPECT_EQ(f.at("Primeira").at("type"), "uTeste.TFolha");
    EXPECT_EQ(f.at("Primeira").at("id"), 2);
    EXPECT_EQ(FieldsOf(f.at("Primeira")).at("Nome"), "um");
    EXPECT_TRUE(f.at("Segunda").is_null());
}

TEST(Marshal, NestedRoundTripKeepsEveryValue)
{
    auto a = Filled();
    auto b = json::Unmarshal<TRaiz>(json::Marshal(a));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Codigo(), 7);
    EXPECT_TRUE(b->Ativo);
    EXPECT_EQ(b->Grande, a->Grande);
    EXPECT_EQ(b->Fator, 0.1);
    EXPECT_EQ(b->Valor, a->Valor);
    EXPECT_EQ(b->Data.Value, a->Data.Value);
    EXPECT_EQ(b->Cor, coAmarelo);
    EXPECT_EQ(b->Texto, a->Texto);
    // Asserted, not just expected, because the next check dereferences the byte array.
    ASSERT_TRUE(b->Pacote.IsArray());
    EXPECT_EQ(*b->Pacote.Get<rtl::TBytes>(), (rtl::TBytes{150, 3, 0}));
    EXPECT_EQ(b->Faixa.Nome, "meia");
    EXPECT_EQ(b->Faixa.Valores[1], rtl::Currency::FromRaw(5));
    EXPECT_EQ(b->Numeros, a->Numeros);
    ASSERT_TRUE(b->Primeira);
    EXPECT_EQ(b->Primeira->Id, 11);
    EXPECT_FALSE(b->Segunda);
    ASSERT_TRUE(b->Lista);
    ASSERT_EQ(b->Lista->Count(), 1);
    EXPECT_EQ((*b->Lista)[0]->Id, 21);
}

TEST(Marshal, SharedObjectIsWrittenOnceThenAsRef)
{
    auto r = std::make_shared<TRaiz>();
    r->Segunda = r->Primeira;
    boost::json::value v = json::Marshal(r);
    const auto& f = FieldsOf(v);
    EXPECT_EQ(f.at("Primeira").at("id"), 2);
    // The second occurrence has only "type" and "ref", without "id" or "fields"; 2 is the id given
    // to the object under Primeira.
    EXPECT_EQ(f.at("Segunda"), Parse(R"({"type":"uTeste.TFolha","ref":2})"));

    auto back = json::Unmarshal<TRaiz>(v);
    ASSERT_TRUE(back->Primeira);
    EXPECT_EQ(back->Primeira, back->Segunda); // one object in two slots
    // A weak pointer watches the object without being a holder, so the two resets below really
    // decide its lifetime.
    std::weak_ptr<TFolha> folha = back->Primeira;
    back->Primeira.reset();
    EXPECT_FALSE(folha.expired()); // still held by the other slot
    back.reset();
    EXPECT_TRUE(folha.expired()); // freed once, with its last holder
}

TEST(Marshal, RefMayComeBeforeTheDeclaredOrderOfFields)
{
    // Members in another order than the declaration: the ref follows its object in the text.
    auto v = Parse(R"({"type":"uTeste.TRaiz","id":1,"fields":{
        "Segunda":{"type":"uTeste.TFolha","id":2,"fields":{"Id":5}},
        "Primeira":{"type":"uTeste.TFolha","ref":2}}})");
    // Reading must follow the text. Going by declaration order would meet Primeira's ref 2 before
    // any object with id 2 existed.
    auto r = json::Unmarshal<TRaiz>(v);
    ASSERT_TRUE(r->Primeira);
    EXPECT_EQ(r->Primeira, r->Segunda);
    EXPECT_EQ(r->Primeira->Id, 5);
}

TEST(Marshal, NullBothWays)
{
    EXPECT_TRUE(json::Marshal(std::shared_ptr<TRaiz>()).is_null());
    EXPECT_EQ(json::Unmarshal<TRaiz>(boost::json::value(nullptr)), nullptr);
    // Goes through both helpers in one step: JSON null gives an empty pointer, which gives JSON
    // null again.
    EXPECT_TRUE(TZuBaseObject::ObjetoParaJSON(TZuBaseObject::JSONParaObjeto<TRaiz>(nullptr)).is_null());

    // A null member empties a slot that the constructor filled.
    auto r = json::Unmarshal<TRaiz>(Parse(R"({"type":"uTeste.TRaiz","id":1,"fields":{"Primeira":null}})"));
    EXPECT_FALSE(r->Primeira);
}

TEST(Marshal, MissingMembersKeepConstructorValuesAndUnknownOnesAreIgnored)
{
    // Fields are applied on top of a constructed object, so an absent member leaves what the
    // constructor set, whereas an explicit null would clear it.
    auto r = json::Unmarshal<TRaiz>(Parse(R"({"type":"uTeste.TRaiz","id":1,"fields":{"Texto":"x","Outro":1}})"));
    EXPECT_EQ(r->Texto, "x");
    ASSERT_TRUE(r->Primeira); // created by the constructor
    EXPECT_EQ(r->Codigo(), 0);
}

TEST(Marshal, ListWritesItsSlotsAndCount)
{
    json::TObjectList<TFolha> list;
    for (int i = 0; i < 5; ++i)
        list.Add(std::make_shared<TFolha>());
    EXPECT_EQ(list.Capacity(), 8); // 4, then 8
    auto r = std::make_shared<TRaiz>();
    // The copy keeps the spare capacity, as the eight slots checked below show.
    r->Lista = std::make_shared<json::TObjectList<TFolha>>(list);
    auto v = json::Marshal(r);
    const auto& l = FieldsOf(v).at("Lista");
    EXPECT_EQ(l.at("type"), "System.Generics.Collections.TObjectList<uTeste.TFolha>");
    const auto& lf = FieldsOf(l);
    // The used count travels apart from the slots: 5 here, against 8 entries in FItems, of which
    // indexes 5 to 7 are null.
    EXPECT_EQ(lf.at("FListHelper"), Parse("[5]"));
    ASSERT_EQ(lf.at("FItems").as_array().size(), 8u);
    EXPECT_TRUE(lf.at("FItems").as_array()[4].is_object());
    EXPECT_TRUE(lf.at("FItems").as_array()[5].is_null());
    EXPECT_EQ(lf.at("FOwnsObjects"), true);

    auto back = json::Unmarshal<TRaiz>(v);
    EXPECT_EQ(back->Lista->Count(), 5);
    EXPECT_EQ(back->Lista->Capacity(), 8);
}

TEST(Marshal, SubclassInABaseSlot)
{
    auto canil = std::make_shared<TCanil>();
    auto rex = std::make_shared<TCachorro>();
    rex->Nome = "Rex";
    rex->Patas = 4;
    canil->Morador = rex;
    canil->Visitante = rex;
    auto v = json::Marshal(canil);
    const auto& f = FieldsOf(v);
    // The type written is the object's real class, not the TAnimal of the slot; without it the
    // reader could not rebuild Patas.
    EXPECT_EQ(f.at("Morador").at("type"), "uTeste.TCachorro");
    EXPECT_EQ(FieldsOf(f.at("Morador")).at("Patas"), 4);
    EXPECT_EQ(f.at("Visitante"), Parse(R"({"type":"uTeste.TCachorro","ref":2})"));

    auto back = json::Unmarshal<TCanil>(v);
    auto cachorro = std::dynamic_pointer_cast<TCachorro>(back->Morador);
    ASSERT_TRUE(cachorro);
    EXPECT_EQ(cachorro->Nome, "Rex");
    EXPECT_EQ(cachorro->Patas, 4);
    EXPECT_EQ(back->Visitante, back->Morador);

    // JSONParaObjeto accepts the class asked for or one derived from it.
    auto animal = TZuBaseObject::JSONParaObjeto<TAnimal>(f.at("Morador"));
    // The node taken from inside the tree has id 2, so a root read on its own need not be numbered
    // 1.
    EXPECT_TRUE(std::dynamic_pointer_cast<TCachorro>(animal));
    EXPECT_TRUE(TZuBaseObject::JSONParaObjeto<TZuBaseObject>(f.at("Morador")));
}

// Fails the test both when the value is accepted and when the message differs. The failures are
// non-fatal, so the remaining cases still run; only rtl::Exception is caught here.
void ExpectRefused(const boost::json::value& v, const std::string& message)
{
    try {
        json::Unmarshal<TRaiz>(v);
        ADD_FAILURE() << "accepted " << boost::json::serialize(v);
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), message) << boost::json::serialize(v);
    }
}

TEST(Marshal, RefusesWhatDoesNotFit)
{
    // Another known class.
    ExpectRefused(Parse(R"({"type":"uTeste.TFolha","id":1,"fields":{}})"), "Invalid class typecast");
    // TCachorro is a known class but does not derive from TFolha, so it cannot go into Primeira's
    // slot.
    ExpectRefused(Parse(R"({"type":"uTeste.TRaiz","id":1,"fields":{"Primeira":
        {"type":"uTeste.TCachorro","id":2,"fields":{}}}})"),
                  "Invalid class typecast");
    // An unknown class.
    ExpectRefused(Parse(R"({"type":"uTeste.TNada","id":1,"fields":{}})"),
                  "Internal: Cannot instantiate type uTeste.TNada");
    // Not the object form.
    for (const char* text : {"[1]", "\"x\"", R"({"id":1,"fields":{}})", R"({"type":"uTeste.TRaiz","id":1})"})
        ExpectRefused(Parse(text), "JSON object expected for type uTeste.TRaiz");
    // A ref to nothing, or to an object of another class.
    ExpectRefused(Parse(R"({"type":"uTeste.TRaiz","ref":1})"), "Invalid object reference 1");
    // Id 1 is the root itself, still being read. The reference is found, so the refusal concerns
    // its class and not a missing object.
    ExpectRefused(Parse(R"({"type":"uTeste.TRaiz","id":1,"fields":{"Primeira":{"type":"uTeste.TFolha","ref":1}}})"),
                  "Invalid class typecast");
    // Members that do not fit their field.
    struct Case {
        // A bare JSON member that the loop wraps in a TRaiz object. 4294967296 is 2^32, which
        // would become 0 if cut to 32 bits, and 1e300 is far beyond a currency amount.
        const char* fields;
        const char* field;
    } cases[] = {
        {R"("FCodigo":"7")", "FCodigo"},
        {R"("FCodigo":7.5)", "FCodigo"},
        {R"("FCodigo":4294967296)", "FCodigo"},
        {R"("Ativo":1)", "Ativo"},
        {R"("Cor":"coRoxo")", "Cor"},
        {R"("Cor":1)", "Cor"},
        {R"("Texto":null)", "Texto"},
        {R"("Valor":"1,5")", "Valor"},
        {R"("Valor":1e300)", "Valor"},
        {R"("Data":"2024-01-01")", "Data"},
        {R"("Faixa":[3,"meia"])", "Faixa"},
        {R"("Numeros":{})", "Numeros"},
    };
    for (const Case& c : cases)
        ExpectRefused(Parse((std::string(R"({"type":"uTeste.TRaiz","id":1,"fields":{)") + c.fields + "}}").c_str()),
                      std::string("Invalid JSON value for field ") + c.field + " of uTeste.TRaiz");
}

TEST(Marshal, AcceptsNumbersInEitherForm)
{
    auto r = json::Unmarshal<TRaiz>(
        Parse(R"({"type":"uTeste.TRaiz","id":1,"fields":{"FCodigo":3.0,"Valor":2,"Fator":1,"Data":45000}})"));
    // A double without a fraction fits an integer field: 3.0 gives 3, while 7.5 is refused in the
    // test above.
    EXPECT_EQ(r->Codigo(), 3);
    EXPECT_EQ(r->Valor, rtl::Currency(2));
    EXPECT_EQ(r->Fator, 1.0);
    EXPECT_EQ(r->Data.Value, 45000.0);
    // A currency amount is the nearest four-decimal value, without the binary noise of the double.
    r = json::Unmarshal<TRaiz>(Parse(R"({"type":"uTeste.TRaiz","id":1,"fields":{"Valor":19.99}})"));
    // Raw counts ten-thousandths, so 19.99 must round to exactly 199900; cutting off the decimals
    // of an inexact product could lose one unit.
    EXPECT_EQ(r->Valor.Raw(), 199900);
    r = json::Unmarshal<TRaiz>(Parse(R"({"type":"uTeste.TRaiz","id":1,"fields":{"Valor":0.30000000000000004}})"));
    EXPECT_EQ(r->Valor.Raw(), 3000);
}

TEST(Serialize, WritesAmountsAndDayNumbersWithAPoint)
{
    auto v = Parse(R"({"a":12.5,"b":43005.291666666664,"c":0.0005,"d":3,"e":-0.1,"f":1e300,"g":"\"\\\u0001é"})");
    v.as_object()["h"] = 3.0;
    // A whole double loses its point, so 3.0 is written as 3. Control characters are escaped,
    // while é stays as it is.
    EXPECT_EQ(json::Serialize(v),
              R"({"a":12.5,"b":43005.291666666664,"c":0.0005,"d":3,"e":-0.1,"f":1e+300,"g":"\"\\\u0001é","h":3})");
    // What it writes reads back to the same value.
    auto r = Filled();
    auto text = json::Serialize(json::Marshal(r));
    // Faixa's amount of 2 is a double in the tree but the text says 2, which parses as an integer;
    // reading back therefore relies on amounts accepting both number forms.
    auto back = json::Unmarshal<TRaiz>(boost::json::parse(text));
    EXPECT_EQ(back->Valor, r->Valor);
    EXPECT_EQ(back->Data.Value, r->Data.Value);
    EXPECT_EQ(back->Texto, r->Texto);
}

} // namespace
