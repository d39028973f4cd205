// TZuBaseObject's conversions from JSON: null is no object, an object of the class asked for (or
// one derived from it) is a new object the caller owns, anything else raises.
#include "common/uBaseObject.h"
#include "platform/json/Marshal.h"
#include "platform/json/MarshalImpl.h"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

namespace {

class TBaseTeste : public TZuBaseObject {
public:
    std::int32_t Id{};
    JSON_TRANSFER_CLASS(TBaseTeste, "uTesteBase", (TZuBaseObject), (Id), (), ())
};

class TDerivadaTeste : public TBaseTeste {
public:
    std::string Nome;
    JSON_TRANSFER_CLASS(TDerivadaTeste, "uTesteBase", (TBaseTeste), (Nome), (), ())
};

class TOutraTeste : public TZuBaseObject {
public:
    std::int32_t Id{};
    JSON_TRANSFER_CLASS(TOutraTeste, "uTesteBase", (TZuBaseObject), (Id), (), ())
};

} // namespace

JSON_INSTANTIATE(TBaseTeste)
JSON_INSTANTIATE(TDerivadaTeste)
JSON_INSTANTIATE(TOutraTeste)

TEST(BaseObject, JSONParaObjetoGivesNoObjectForNullAndANewObjectOfTheClassAskedFor)
{
    EXPECT_EQ(TZuBaseObject::JSONParaObjeto<TBaseTeste>(boost::json::value(nullptr)), nullptr);

    auto b = TZuBaseObject::JSONParaObjeto<TBaseTeste>(
        boost::json::parse(R"({"type":"uTesteBase.TBaseTeste","id":1,"fields":{"Id":7}})"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Id, 7);
    EXPECT_EQ(b.use_count(), 1); // the caller's alone

    // A derived class is a T.
    auto d = TZuBaseObject::JSONParaObjeto<TBaseTeste>(
        boost::json::parse(R"({"type":"uTesteBase.TDerivadaTeste","id":1,"fields":{"Id":3,"Nome":"x"}})"));
    ASSERT_NE(std::dynamic_pointer_cast<TDerivadaTeste>(d), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<TDerivadaTeste>(d)->Nome, "x");

    // The round trip of no object.
    EXPECT_TRUE(TZuBaseObject::ObjetoParaJSON(std::shared_ptr<TBaseTeste>()).is_null());
}

TEST(BaseObject, JSONParaObjetoRaisesForAValueThatIsNotAT)
{
    EXPECT_THROW(TZuBaseObject::JSONParaObjeto<TBaseTeste>(
                     boost::json::parse(R"({"type":"uTesteBase.TOutraTeste","id":1,"fields":{"Id":7}})")),
                 json::EInvalidCast);
    EXPECT_THROW(TZuBaseObject::JSONParaObjeto<TDerivadaTeste>(
                     boost::json::parse(R"({"type":"uTesteBase.TBaseTeste","id":1,"fields":{}})")),
                 json::EInvalidCast);
    for (const char* texto : {"7", "\"x\"", "[]", R"({"id":1,"fields":{}})"})
        EXPECT_THROW(TZuBaseObject::JSONParaObjeto<TBaseTeste>(boost::json::parse(texto)), json::EConversionError)
            << texto;
}
