// The field layouts of the schedule and connection search packets against one golden file
// (tests/unit/horarios/layouts.txt): a field added, dropped, moved, retyped or resized fails here.
// The end-to-end tests decode the served packets against the same layout functions.
#include "modules/horarios/LayoutBusca.h"
#include "modules/horarios/LayoutConexao.h"
#include "platform/data/DataSet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Layout {
    const char* Pacote;
    void (*Definir)(data::TFieldDefs&);
};

constexpr Layout kLayouts[] = {
    {"CarregarHorariosParam", &horarios::DefinirCamposBusca},
    {"CarregarHorariosParam_v3", &horarios::DefinirCamposBuscaV3},
    {"Conexao", &horarios::DefinirCamposConexao},
    {"ConexaoV2", &horarios::DefinirCamposConexaoV2},
    {"ListaConexao", &horarios::DefinirCamposListaConexao},
    {"TotalizacaoConexao", &horarios::DefinirCamposTotalizacao},
};

// "[Pacote]" then one line per field: name, type and, where it has one, size.
std::string Texto()
{
    std::string s;
    for (const Layout& l : kLayouts) {
        data::TFieldDefs defs;
        l.Definir(defs);
        s += std::string("[") + l.Pacote + "] " + std::to_string(defs.Count()) + "\n";
        for (const data::TFieldDef& d : defs) {
            s += d.Name + " " + data::FieldTypeName(d.DataType);
            if (d.Size) s += " " + std::to_string(d.Size);
            s += "\n";
        }
    }
    return s;
}

TEST(LayoutsPacote, MatchTheGoldenFile)
{
    std::ifstream f(std::string(KORVANE_SOURCE_DIR) + "/tests/unit/horarios/layouts.txt");
    ASSERT_TRUE(f) << "tests/unit/horarios/layouts.txt not found";
    std::stringstream golden;
    golden << f.rdbuf();
    EXPECT_EQ(Texto(), golden.str());
}

} // namespace
