// The filter markers of the agent settlement statements: which optional filters are written into
// the text for which codes, trimmed or untrimmed, and which parameters are then bound.
#include "modules/agencia/AcertoAgente.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using C = AcertoAgente::Codigo;

// Two kinds of marker: {agente:F.Sat} names a column and becomes " AND F.Sat = :Agente_Codigo",
// while {seagente: JOIN X} carries text that is written as it stands. Both vanish when their code
// counts as not given.
const char* const kSql = "SELECT 1 FROM T WHERE D BETWEEN :DataInicio AND :DataFim{agente:F.Sat}{empresa:E.Cod}"
                         "{agencia:S.Cod}{seagente: JOIN X}{seempresa: JOIN Y}";

// texto holds only what follows the base statement. parametros is in binding order, which differs
// from the text: the agency is bound first although its marker comes after the agent's and the
// company's.
struct Caso {
    const char* agencia;
    const char* agente;
    const char* empresa;
    C teste;
    const char* texto;
    std::vector<std::string> parametros;
};

} // namespace

TEST(AcertoAgente, MarcadoresPorCodigo)
{
    const std::string base = "SELECT 1 FROM T WHERE D BETWEEN :DataInicio AND :DataFim";
    const std::vector<Caso> casos = {
        {"", "", "", C::Aparado, "", {"DataInicio", "DataFim"}},
        {" ", "  ", "  ", C::Aparado, "", {"DataInicio", "DataFim"}},
        {"01", "A1", "E", C::Aparado,
         " AND F.Sat = :Agente_Codigo AND E.Cod = :Empresa_Codigo AND S.Cod = :Agencia_Codigo JOIN X JOIN Y",
         {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"}},
        // Untrimmed: blanks are a code; the optional agency is always tested trimmed.
        {" ", "  ", " ", C::Literal, " AND F.Sat = :Agente_Codigo AND E.Cod = :Empresa_Codigo JOIN X JOIN Y",
         {"Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"}},
        {"", "", "", C::Literal, "", {"DataInicio", "DataFim"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("[") + c.agente + "]");
        AcertoAgente::Filtro f{c.agencia, c.agente, c.empresa, rtl::EncodeDate(2026, 3, 10),
                               rtl::EncodeDateTime(2026, 3, 11, 18, 30, 0, 0)};
        // The expanded text goes on to Valores, so the names checked below are those of the
        // filters really written, not of all the codes in the filter.
        const std::string texto = AcertoAgente::Montar(kSql, f, c.teste, c.teste);
        EXPECT_EQ(texto, base + c.texto);
        std::vector<std::string> nomes;
        for (const auto& v : AcertoAgente::Valores(texto, f)) nomes.push_back(v.Name);
        EXPECT_EQ(nomes, c.parametros);
    }
}

TEST(AcertoAgente, PeriodoLigadoComoDatas)
{
    AcertoAgente::Filtro f{"", "", "", rtl::EncodeDateTime(2026, 3, 10, 9, 0, 0, 0),
                           rtl::EncodeDateTime(2026, 3, 11, 18, 30, 0, 0)};
    // Both limits carry a time of day and are expected back as bare dates: 11/03 18:30 is bound as
    // 11/03 at midnight. The extra value Tipo comes after the period, even though the statement
    // has no :Tipo.
    const auto valores = AcertoAgente::Valores("SELECT :DataInicio, :DataFim", f, {{"Tipo", "X"}});
    // ASSERT rather than EXPECT, because the lines below index three elements and would read past
    // the end of a shorter list.
    ASSERT_EQ(valores.size(), 3u);
    EXPECT_EQ(valores[0].Value.AsDateTime(), rtl::EncodeDate(2026, 3, 10));
    EXPECT_EQ(valores[1].Value.AsDateTime(), rtl::EncodeDate(2026, 3, 11));
    EXPECT_EQ(valores[2].Name, "Tipo");
}
