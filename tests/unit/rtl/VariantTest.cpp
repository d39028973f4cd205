#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Variant.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

using namespace rtl;
using korvane::test::ErrorMessage;

TEST(Variant, ToTextUsesTheProcessSettings)
{
    EXPECT_EQ(Variant(12.5).AsString(), "12,5");
    EXPECT_EQ(Variant(Currency(12.5)).AsString(), "12,5");
    EXPECT_EQ(Variant(true).AsString(), "True");
    EXPECT_EQ(Variant(false).AsString(), "False");
    EXPECT_EQ(Variant(42).AsString(), "42");
    EXPECT_EQ(Variant(9000000000LL).AsString(), "9000000000");
    EXPECT_EQ(Variant(EncodeDateTime(2024, 3, 5, 14, 30, 0, 0)).AsString(), "05/03/2024 14:30:00");
    EXPECT_EQ(Variant(EncodeDate(2024, 3, 5)).AsString(), "05/03/2024");
    EXPECT_EQ(Variant("ação").AsString(), "ação");
    EXPECT_EQ(Null.AsString(), "");
    EXPECT_EQ(VarToStr(Null), "");
    EXPECT_EQ(VarToStr(Unassigned), "");
    EXPECT_EQ(VarToStr(Variant(0.1 + 0.2)), "0,3");
}

TEST(Variant, TextToNumbers)
{
    EXPECT_EQ(Variant("42").AsInteger(), 42);
    EXPECT_EQ(Variant(" -7").AsInt64(), -7);
    EXPECT_EQ(Variant("12,5").AsInteger(), 12); // a float text rounds, ties to even
    EXPECT_EQ(Variant("13,5").AsInteger(), 14);
    EXPECT_EQ(Variant("12,5").AsFloat(), 12.5);
    EXPECT_EQ(Variant("12,5").AsCurrency(), Currency(12.5));
    EXPECT_EQ(Variant("1e3").AsExtended(), 1000.0L);
    EXPECT_EQ(Variant("05/03/2024 10:00").AsDateTime(), EncodeDateTime(2024, 3, 5, 10, 0, 0, 0));

    using E = EVariantTypeCastError;
    EXPECT_EQ(ErrorMessage<E>([] { Variant("abc").AsInteger(); }),
              "Could not convert variant of type (UnicodeString) into type (Integer)");
    EXPECT_EQ(ErrorMessage<E>([] { Variant("").AsInteger(); }),
              "Could not convert variant of type (UnicodeString) into type (Integer)");
    EXPECT_EQ(ErrorMessage<E>([] { Variant("12.5").AsFloat(); }),
              "Could not convert variant of type (UnicodeString) into type (Double)");
    EXPECT_EQ(ErrorMessage<E>([] { Variant("R$ 5").AsCurrency(); }),
              "Could not convert variant of type (UnicodeString) into type (Currency)");
    EXPECT_EQ(ErrorMessage<E>([] { Variant("x").AsDateTime(); }),
              "Could not convert variant of type (UnicodeString) into type (Date)");
    EXPECT_EQ(ErrorMessage<EVariantOverflowError>([] { Variant("3000000000").AsInteger(); }),
              "Arithmetic overflow converting variant of type (UnicodeString) into type (Integer)");
}

TEST(Variant, TextToBoolean)
{
    EXPECT_TRUE(Variant("True").AsBoolean());
    EXPECT_TRUE(Variant("TRUE").AsBoolean());
    EXPECT_FALSE(Variant("false").AsBoolean());
    EXPECT_TRUE(Variant("1").AsBoolean());
    EXPECT_FALSE(Variant("0").AsBoolean());
    EXPECT_EQ(ErrorMessage<EVariantTypeCastError>([] { Variant("sim").AsBoolean(); }),
              "Could not convert variant of type (UnicodeString) into type (Boolean)");
}

TEST(Variant, NullRaisesAndUnassignedIsZero)
{
    using E = EVariantTypeCastError;
    EXPECT_EQ(ErrorMessage<E>([] { Null.AsInteger(); }), "Could not convert variant of type (Null) into type (Integer)");
    EXPECT_EQ(ErrorMessage<E>([] { Null.AsInt64(); }), "Could not convert variant of type (Null) into type (Int64)");
    EXPECT_EQ(ErrorMessage<E>([] { Null.AsFloat(); }), "Could not convert variant of type (Null) into type (Double)");
    EXPECT_EQ(ErrorMessage<E>([] { Null.AsCurrency(); }), "Could not convert variant of type (Null) into type (Currency)");
    EXPECT_EQ(ErrorMessage<E>([] { Null.AsBoolean(); }), "Could not convert variant of type (Null) into type (Boolean)");
    EXPECT_EQ(ErrorMessage<E>([] { Null.AsDateTime(); }), "Could not convert variant of type (Null) into type (Date)");
    EXPECT_EQ(Unassigned.AsInteger(), 0);
    EXPECT_EQ(Unassigned.AsFloat(), 0);
    EXPECT_EQ(Unassigned.AsCurrency(), Currency(0));
    EXPECT_FALSE(Unassigned.AsBoolean());
    EXPECT_EQ(Unassigned.AsString(), "");
    EXPECT_TRUE(VarIsNull(Null));
    EXPECT_TRUE(VarIsEmpty(Unassigned));
    EXPECT_TRUE(Variant().IsEmptyOrNull());
}

TEST(Variant, NumericConversions)
{
    EXPECT_EQ(Variant(2.5).AsInteger(), 2);
    EXPECT_EQ(Variant(3.5).AsInteger(), 4);
    EXPECT_EQ(Variant(Currency(2.5)).AsInteger(), 2);
    EXPECT_EQ(Variant(Currency(-3.5)).AsInt64(), -4);
    EXPECT_EQ(Variant(true).AsInteger(), -1);
    EXPECT_EQ(Variant(0.1).AsCurrency().Raw(), 1000);
    EXPECT_EQ(Variant(7).AsCurrency(), Currency(7));
    EXPECT_EQ(Variant(std::size_t(7)).AsInteger(), 7);
    EXPECT_EQ(Variant(std::string_view("7")).AsInteger(), 7);
    EXPECT_EQ(Variant(Currency(12.5)).AsFloat(), 12.5);
    EXPECT_TRUE(Variant(Currency(0.0001)).AsBoolean());
    EXPECT_EQ(Variant(EncodeDate(1996, 1, 1)).AsInteger(), 35065);
    EXPECT_THROW(Variant(1e10).AsInteger(), EVariantOverflowError);
    EXPECT_THROW(Variant(1e300).AsCurrency(), EVariantOverflowError);
    EXPECT_THROW(Variant(9000000000LL).AsInteger(), EVariantOverflowError);
}

TEST(Variant, BytesAndTypeNames)
{
    Variant v(TBytes{1, 2, 3});
    EXPECT_TRUE(v.IsArray());
    EXPECT_EQ(v.AsBytes(), (TBytes{1, 2, 3}));
    EXPECT_STREQ(v.TypeName(), "Array Byte");
    EXPECT_EQ(ErrorMessage<EVariantTypeCastError>([&] { (void)v.AsString(); }),
              "Could not convert variant of type (Array Byte) into type (UnicodeString)");
    EXPECT_EQ(ErrorMessage<EVariantTypeCastError>([] { Variant(1).AsBytes(); }),
              "Could not convert variant of type (Integer) into type (Array Byte)");
    EXPECT_EQ(v.TakeBytes(), (TBytes{1, 2, 3}));
    EXPECT_STREQ(Variant("x").TypeName(), "UnicodeString");
    EXPECT_STREQ(Variant(Currency(1)).TypeName(), "Currency");
    EXPECT_STREQ(Variant(TDateTime(1)).TypeName(), "Date");
    EXPECT_STREQ(Variant(1.5).TypeName(), "Double");
    EXPECT_STREQ(Variant(5LL).TypeName(), "Int64");
}

TEST(Variant, Equality)
{
    EXPECT_TRUE(Variant(1) == Variant(1.0));
    EXPECT_TRUE(Variant(1) == Variant(1LL));
    EXPECT_TRUE(Variant(Currency(0.1)) == Variant(0.1));
    EXPECT_TRUE(Variant(Currency(2)) == Variant(2));
    EXPECT_FALSE(Variant("a") == Variant("A"));
    EXPECT_TRUE(Variant("a") == Variant("a"));
    EXPECT_TRUE(Null == Null);
    EXPECT_FALSE(Null == Unassigned);
    EXPECT_FALSE(Null == Variant(0));
    EXPECT_TRUE(Unassigned == Variant(0));
    EXPECT_TRUE(Variant("12,5") == Variant(12.5));
    EXPECT_FALSE(Variant("x") == Variant(0));
}

TEST(Variant, ArraysHoldVariantsAndConvertToNothingElse)
{
    const Variant a = VarArrayOf({Variant("Id"), Variant(5), VarArrayOf({Null})});
    EXPECT_TRUE(a.IsVarArray());
    EXPECT_FALSE(a.IsArray()); // not a byte array
    EXPECT_TRUE(VarIsArray(a));
    EXPECT_TRUE(VarIsArray(Variant(TBytes{1})));
    EXPECT_STREQ(a.TypeName(), "Array Variant");
    ASSERT_EQ(a.Elements().size(), 3u);
    EXPECT_EQ(a.Elements()[1].AsInteger(), 5);
    EXPECT_TRUE(a.Elements()[2].Elements()[0].IsNull());
    EXPECT_EQ(ErrorMessage<EVariantTypeCastError>([&] { (void)a.AsString(); }),
              "Could not convert variant of type (Array Variant) into type (UnicodeString)");
    EXPECT_EQ(ErrorMessage<EVariantTypeCastError>([] { (void)Variant(1).Elements(); }),
              "Could not convert variant of type (Integer) into type (Array Variant)");
    EXPECT_THROW((void)a.AsInteger(), EVariantTypeCastError);
    EXPECT_THROW((void)a.AsBytes(), EVariantTypeCastError);

    const Variant copy = a; // copies share the elements, and compare element by element
    EXPECT_TRUE(copy == a);
    EXPECT_TRUE(VarArrayOf({Variant("Id"), Variant(5.0), VarArrayOf({Null})}) == a);
    EXPECT_FALSE(VarArrayOf({Variant("Id"), Variant(6), VarArrayOf({Null})}) == a);
    EXPECT_FALSE(VarArrayOf({Variant("Id")}) == a);
    EXPECT_FALSE(Variant(TBytes{1}) == VarArrayOf({Variant(1)}));
}
