// The writers of a schedule row: ";"-lists cut after their last whole entry, the " | " texts, the
// category text rule and the exact percentages of the fare texts.
#include "modules/horarios/LayoutConexao.h"
#include "modules/horarios/LinhaHorario.h"
#include "platform/data/ClientDataSet.h"

#include <gtest/gtest.h>

using horarios::CortarLista;
using rtl::Currency;

// A cut entry would still look like a category with a fare, only with a wrong amount, so an entry
// is kept whole or not at all.
TEST(LinhaHorario, AListTooLongForItsFieldEndsAfterItsLastWholeEntry)
{
    struct Caso {
        const char* lista;
        int tamanho;
        const char* esperado;
    };
    // The first list has 19 characters: two entries of 9 and the separator. It fits 19 whole; at
    // 18 the second entry goes, and at 10 the separator goes with it, so no ";" is left at the
    // end. At 9 the first entry just fits, and at 8 nothing does, which gives an empty text.
    for (const Caso& c : {Caso{"02=113,00;04=163,00", 50, "02=113,00;04=163,00"},
                          Caso{"02=113,00;04=163,00", 19, "02=113,00;04=163,00"},
                          Caso{"02=113,00;04=163,00", 18, "02=113,00"},
                          Caso{"02=113,00;04=163,00", 10, "02=113,00"},
                          Caso{"02=113,00;04=163,00", 9, "02=113,00"},
                          Caso{"02=113,00;04=163,00", 8, ""},
                          Caso{"Espaço=1,00;Espaço=2,00", 12, "Espaço=1,00"}}) {
        EXPECT_EQ(CortarLista(c.lista, c.tamanho), c.esperado) << c.lista << " / " << c.tamanho;
    }
}

TEST(LinhaHorario, TheFareListOfFiftyNeverEndsInHalfAnEntry)
{
    data::TClientDataSet cds;
    horarios::DefinirCamposConexaoV2(cds.FieldDefs());
    cds.CreateDataSet();
    // The row stays open until Post, so the entries are added to a row still being edited.
    cds.Append();
    // Four entries of 12 characters and separators: the fifth no longer fits the 50 characters.
    for (const char* e : {"02=1.113,00", "04=1.163,00", "06=1.223,00", "02=1.113,00", "04=1.163,00"})
        horarios::AcrescentarLista(cds, "ListaTarifaCategoria", e);
    // Four entries of 11 characters and three separators make 47; a fifth would need 59. The
    // repeated "02=1.113,00" shows that equal entries are not merged.
    EXPECT_EQ(cds.FieldByName("ListaTarifaCategoria").AsString(), "02=1.113,00;04=1.163,00;06=1.223,00;02=1.113,00");
    // An empty entry changes nothing.
    horarios::AcrescentarLista(cds, "ListaAdicionaisCategoria", "02=3,00");
    horarios::AcrescentarLista(cds, "ListaAdicionaisCategoria", "");
    EXPECT_EQ(cds.FieldByName("ListaAdicionaisCategoria").AsString(), "02=3,00");
    cds.Post();
}

TEST(LinhaHorario, CategoryTextRule)
{
    struct Caso {
        const char* lista;
        const char* listaReduzida;
        const char* codigo;
        const char* reduzida;
        bool varias;
        const char* esperado;
    };
    // With several categories the list of short names wins, and the list of codes steps in when it
    // is empty. With one category the same holds for the single short name and the single code.
    for (const Caso& c : {Caso{"02,04", "EXE,LEI", "02", "EXE", true, "EXE,LEI"}, Caso{"02,04", "", "02", "EXE", true, "02,04"},
                          Caso{"02", "EXE", "02", "EXE", false, "EXE"}, Caso{"02", "EXE", "02", "", false, "02"}}) {
        // A new data set for each case, so no field keeps a value from the case before.
        data::TClientDataSet cds;
        horarios::DefinirCamposConexaoV2(cds.FieldDefs());
        cds.CreateDataSet();
        cds.Append();
        cds.FieldByName("CategoriaSAT_Lista").SetAsString(c.lista);
        cds.FieldByName("Categoria_DescricaoReduzida_Lista").SetAsString(c.listaReduzida);
        cds.FieldByName("Categoria_Codigo").SetAsString(c.codigo);
        cds.FieldByName("Categoria_DescricaoReduzida").SetAsString(c.reduzida);
        horarios::AplicarCategoriaVisualizar(cds, c.varias);
        EXPECT_EQ(cds.FieldByName("CategVisualizar").AsString(), c.esperado);
        cds.Post();
    }
    // Blanks around a code are dropped, but a quoted code keeps the blank inside it.
    EXPECT_EQ(horarios::DividirCategorias("02, 04,\"0 6\""), (std::vector<std::string>{"02", "04", "0 6"}));
}

TEST(LinhaHorario, PercentagesAreExactAndTiesGoToTheEvenDigit)
{
    struct Caso {
        Currency valor, percentual, quatroCasas, centavos;
    };
    // 10% of 0.25 is 0.025, halfway between 0.02 and 0.03, and goes to the even 0.02; 0.035 goes
    // to 0.04. The raw cases show the same at four places: half of 0.0001 gives 0, half of 0.0003
    // gives 0.0002.
    for (const Caso& c : {Caso{Currency(123), Currency(5), Currency(6.15), Currency(6.15)},
                          Caso{Currency(0.25), Currency(10), Currency(0.025), Currency(0.02)},
                          Caso{Currency(0.35), Currency(10), Currency(0.035), Currency(0.04)},
                          Caso{Currency::FromRaw(1), Currency(50), Currency::FromRaw(0), Currency()},
                          Caso{Currency::FromRaw(3), Currency(50), Currency::FromRaw(2), Currency()},
                          Caso{Currency(-0.25), Currency(10), Currency(-0.025), Currency(-0.02)}}) {
        EXPECT_EQ(horarios::ValorPercentualExato(c.valor, c.percentual), c.quatroCasas) << c.valor.ToDouble();
        EXPECT_EQ(horarios::PercentualEmCentavos(c.valor, c.percentual), c.centavos) << c.valor.ToDouble();
    }
}
