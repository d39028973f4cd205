// A schedule row owns its parts: Limpar releases them, the destructor after it releases nothing twice,
// and the quota look-ups still answer.
#include "common/ZuHorario.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(Horario, LimparReleasesTheOwnedPartsOnce)
{
    auto h = std::make_unique<TZuHorario>();
    for (const char* tipo : {"Jovem", "Ação promocional", "Ação promocional"}) {
        auto p = std::make_unique<TZuHorarioPoltronaEspecial>();
        p->Tipo = tipo;
        p->Quantidade = 2;
        h->PoltronaEspecialLista().push_back(std::move(p));
    }
    h->Via().Add("Campinas");
    EXPECT_EQ(h->BuscarQuantidade("Jovem"), 2);
    EXPECT_EQ(h->BuscarQuantidade("jovem"), 0);
    EXPECT_EQ(h->BuscarQuantidadeAcaoPromo(""), 4);
    h->Limpar();
    EXPECT_EQ(h->BuscarQuantidade("Jovem"), 0);
    EXPECT_EQ(h->BuscarQuantidadeAcaoPromo(""), 0);
    h.reset(); // the sanitizer build reports a second release
}

TEST(Horario, ValidationSetsAndDirections)
{
    TZuHorarioValidacaoLista v{hvCancelamento, hvFrequencia};
    EXPECT_TRUE(v.Contem(hvCancelamento));
    EXPECT_FALSE(v.Contem(hvParalisacao));
    v.Excluir(hvCancelamento);
    v.Excluir(hvFrequencia);
    EXPECT_TRUE(v.Vazia());

    TZuHorario h;
    h.SetSentido("VOLTA");
    EXPECT_EQ(h.Sentido(), "VOLTA"); // stored unchanged
    EXPECT_THROW(h.SetSentido("Ida e volta"), rtl::Exception);
    EXPECT_EQ(h.Sentido(), "VOLTA");
}

} // namespace
