// The final walk of the schedule search with plain arguments: which connection rows go.
#include "modules/horarios/BuscaHorariosV3.h"
#include "platform/data/ClientDataSet.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<int, int>>; // (Viagem_Id, Conexao_Id)

// Builds a data set with just the two fields set here, runs the removal and returns the rows left,
// in their order.
Rows Restantes(const Rows& linhas, std::vector<std::int32_t> diretas)
{
    data::TClientDataSet cds;
    cds.FieldDefs().Add("Viagem_Id", data::ftInteger, 0);
    cds.FieldDefs().Add("Conexao_Id", data::ftInteger, 0);
    cds.CreateDataSet();
    for (auto [viagem, conexao] : linhas) {
        cds.Append();
        cds.FieldByName("Viagem_Id").SetAsInteger(viagem);
        cds.FieldByName("Conexao_Id").SetAsInteger(conexao);
        cds.Post();
    }
    // The list was taken by value, so it can be moved on without touching the caller's case.
    horarios::RemoverConexoesDeViagensDiretas(cds, std::move(diretas));
    Rows r;
    for (cds.First(); !cds.Eof(); cds.Next())
        r.emplace_back(cds.FieldByName("Viagem_Id").AsInteger(), cds.FieldByName("Conexao_Id").AsInteger());
    return r;
}

TEST(RemoverConexoes, OnlyConnectionsWhoseFirstTripIsOfferedDirectlyGo)
{
    struct Caso {
        const char* nome;
        Rows linhas;
        std::vector<std::int32_t> diretas;
        Rows restantes;
    };
    // In the first case trips 30 and 20 are direct, so both connections on 20 go while 40 stays.
    // Those two rows are adjacent on purpose: deleting a row brings the next one under the cursor,
    // and a walk that then also stepped forward would miss the second. Conexao_Id 0 marks a direct
    // row, which stays even when its trip is in the list.
    const Caso casos[] = {
        {"two connections in a row on one direct trip, the list unsorted",
         {{30, 0}, {20, 0}, {20, 1}, {20, 2}, {40, 3}},
         {30, 20},
         {{30, 0}, {20, 0}, {40, 3}}},
        {"the last row goes", {{20, 0}, {20, 5}}, {20}, {{20, 0}}},
        {"a direct trip not yet made hides no connection whose first trip is not made either",
         {{0, 0}, {0, 7}, {50, 8}},
         {0},
         {{0, 0}, {0, 7}, {50, 8}}},
        {"no direct trip", {{60, 9}}, {}, {{60, 9}}},
        {"a direct row is never dropped", {{20, 0}}, {20}, {{20, 0}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Restantes(c.linhas, c.diretas), c.restantes);
    }
}

} // namespace
