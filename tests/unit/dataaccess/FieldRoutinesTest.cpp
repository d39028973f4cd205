// The framework's dataset field routines and the SQL component's statement building.
#include "common/ZuDBMisc.h"
#include "platform/rtl/Exceptions.h"
#include "tests/unit/dataaccess/MemDataSet.h"

#include <gtest/gtest.h>

using namespace data;
using korvane::test::MemDataSet;
using rtl::Variant;

namespace {

// Nome and Obs are required, in that order, which decides which of them a check reports first.
// Valor has scale 2.
class FieldRoutines : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.FieldDefs().Add("Id", ftInteger);
        ds.FieldDefs().Add("Nome", ftString, 30, true);
        ds.FieldDefs().Add("Valor", ftFMTBcd, 2);
        ds.FieldDefs().Add("Obs", ftWideMemo, 0, true);
        ds.Open();
    }
    MemDataSet ds;
};

TEST_F(FieldRoutines, ExisteCampoComparesDisplayNamesExactly)
{
    // Once a label is set it replaces the name in the comparison, so "Nome" is no longer found.
    // Valor has no label and is still found by its name.
    ds.FieldByName("Nome").DisplayLabel = "Passageiro";
    EXPECT_TRUE(ExisteCampo(ds, "Passageiro"));
    EXPECT_FALSE(ExisteCampo(ds, "Nome"));
    EXPECT_FALSE(ExisteCampo(ds, "passageiro"));
    EXPECT_TRUE(ExisteCampo(ds, "Valor"));
    // Never opened and without fields: the answer is false, not an exception.
    MemDataSet empty;
    EXPECT_FALSE(ExisteCampo(empty, "Id"));
}

TEST_F(FieldRoutines, ConfigurarCampoSetsTheFormatOnNumbersAndDatesOnly)
{
    ConfigurarCampo(ds, "Valor", "Valor (R$)", 12, "#,##0.00");
    // This lookup ignores case, unlike ExisteCampo. The mask is dropped for a text field without
    // an error, while label and width still apply.
    ConfigurarCampo(ds, "nome", "Passageiro", 40, "@@@");
    EXPECT_EQ(ds.FieldByName("Valor").DisplayLabel, "Valor (R$)");
    EXPECT_EQ(ds.FieldByName("Valor").DisplayWidth, 12);
    EXPECT_EQ(ds.FieldByName("Valor").DisplayFormat, "#,##0.00");
    EXPECT_EQ(ds.FieldByName("Nome").DisplayWidth, 40);
    EXPECT_EQ(ds.FieldByName("Nome").DisplayFormat, "");
    EXPECT_THROW(ConfigurarCampo(ds, "Falta", "", 0, ""), rtl::EDatabaseError);
}

TEST_F(FieldRoutines, AtribuirValorWritesReadOnlyFieldsAndRestoresTheFlag)
{
    ds.FieldByName("Id").ReadOnly = true;
    ds.Append();
    // The plain setter would refuse a read-only field, so the flag has to be lifted during the
    // write and put back.
    AtribuirValor(ds, "Id", Variant(5));
    EXPECT_TRUE(ds.FieldByName("Id").ReadOnly);
    EXPECT_EQ(ds.FieldByName("Id").AsInteger(), 5);
    // The conversion fails while the flag is lifted; it must be restored on this path too, or the
    // field would stay writable.
    EXPECT_THROW(AtribuirValor(ds, "Id", Variant("cinco")), rtl::EConvertError);
    EXPECT_TRUE(ds.FieldByName("Id").ReadOnly);
    AtribuirValor(ds, "Valor", Variant("12,5"));
    EXPECT_EQ(ds.FieldByName("Valor").AsString(), "12,50");
    // Into a text field the currency goes without padding: "3,5", whereas Valor shows "12,50"
    // because of its scale.
    AtribuirValorCampo(ds.FieldByName("Nome"), Variant(rtl::Currency(3.5)), true);
    EXPECT_EQ(ds.FieldByName("Nome").AsString(), "3,5");
}

TEST_F(FieldRoutines, VerificarCamposObrigatoriosStopsAtTheFirstEmptyRequiredField)
{
    ds.FieldByName("Nome").DisplayLabel = "Passageiro";
    ds.Append();
    // An empty text counts as missing, just as NULL does.
    ds.FieldByName("Nome").SetAsString("");
    try {
        VerificarCamposObrigatorios(ds);
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Field 'Passageiro' must have a value");
        // The class is the plain Exception, whereas a refused Post raises a database error;
        // handlers for the latter would not catch this one.
        EXPECT_STREQ(e.ClassName(), "Exception");
    }
    ds.FieldByName("Nome").SetAsString("Ana");
    try {
        VerificarCamposObrigatorios(ds); // a NULL memo is empty as well
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Field 'Obs' must have a value");
    }
    ds.FieldByName("Obs").SetAsString("x");
    EXPECT_NO_THROW(VerificarCamposObrigatorios(ds));
}

TEST_F(FieldRoutines, ParametroDoCampoCopiesTypeSizeScaleAndValue)
{
    ds.Append();
    ds.FieldByName("Valor").SetAsCurrency(rtl::Currency(12.5));
    db::TParam p("Valor");
    ParametroDoCampo(p, ds.FieldByName("Valor"));
    EXPECT_EQ(p.DataType, ftFMTBcd);
    EXPECT_EQ(p.NumericScale, 2);
    EXPECT_EQ(p.AsCurrency(), rtl::Currency(12.5));
    db::TParam n("Nome");
    // An old value that must vanish: copying a NULL field has to clear the parameter, not leave it
    // untouched.
    n.SetAsString("antigo");
    ParametroDoCampo(n, ds.FieldByName("Nome"));
    EXPECT_TRUE(n.IsNull());
    EXPECT_EQ(n.DataType, ftString);
    // The size is one more than the field's 30 characters.
    EXPECT_EQ(n.Size, 31);
}

TEST(ZuDBMiscBuild, BuildSelectDropsAFilterWithoutTable)
{
    EXPECT_EQ(TZuDBMisc::BuildSelect("Nome", "T", ""), "SELECT Nome FROM T");
    // Without a table there is no FROM, and the filter goes with it.
    EXPECT_EQ(TZuDBMisc::BuildSelect("Nome", "", "Id = 1"), "SELECT Nome");
    EXPECT_EQ(TZuDBMisc::BuildSelect("1", "T", "Id = 5"), "SELECT 1 FROM T WHERE Id = 5");
}

TEST(ZuDBMiscBuild, EveryCallWithoutConnectionIsRefused)
{
    TZuDBMisc misc;
    // FAIL returns from the lambda alone, so one call that is not refused does not keep the
    // remaining ones from being checked.
    auto expectRefused = [](auto call) {
        try {
            call();
            FAIL();
        } catch (const rtl::Exception& e) {
            EXPECT_STREQ(e.what(), "Propriedade não configurada: Connection");
        }
    };
    expectRefused([&] { misc.AsInteger("SELECT 1"); });
    expectRefused([&] { misc.Execute("DELETE FROM T"); });
    expectRefused([&] { misc.Exists("T", "Id = 1"); });
    expectRefused([&] { misc.UserName(); });
}

} // namespace
