#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace data;
using korvane::test::ErrorMessage;

namespace {

struct Marcacao {
    const char* tipo;
    rtl::Variant sentido;
    int poltrona;
};

// Seat markings in stored order: kinds mixed, directions mixed, seat numbers whose text order differs
// from their number order (10 before 2 as texts).
const std::vector<Marcacao> kMarcacoes = {
    {"Nova", "Volta", 10}, {"Reservada", "Ida", 1}, {"Nova", "Ida", 10},  {"Nova", "Ida", 2},
    {"Antiga", "Ida", 5},  {"Nova", "Volta", 2},    {"Nova", rtl::Null, 7}, {"Nova", "Ida", 2},
};

void MakeMarcacoes(TClientDataSet& cds) {
    cds.FieldDefs().Add("Id", ftInteger);
    cds.FieldDefs().Add("TipoMarcacao", ftString, 20);
    cds.FieldDefs().Add("Marcacao_Sentido", ftString, 10);
    cds.FieldDefs().Add("Poltrona", ftInteger);
    cds.CreateDataSet();
    int id = 0;
    for (const Marcacao& m : kMarcacoes) {
        cds.Append();
        cds.FieldByName("Id").SetAsInteger(++id);
        cds.FieldByName("TipoMarcacao").SetAsString(m.tipo);
        cds.FieldByName("Marcacao_Sentido").SetValue(m.sentido);
        cds.FieldByName("Poltrona").SetAsInteger(m.poltrona);
        cds.Post();
    }
}

// The Ids of the visible rows, walked from the first.
std::vector<int> Ids(TClientDataSet& cds) {
    std::vector<int> out;
    cds.First();
    while (!cds.Eof()) {
        out.push_back(cds.FieldByName("Id").AsInteger());
        cds.Next();
    }
    return out;
}

const std::string kIndice = "TipoMarcacao;Marcacao_Sentido;Poltrona";

} // namespace

TEST(ClientDataSetIndex, WalksTheNewMarkingsByDirectionThenSeatAndCancelsTheRange) {
    TClientDataSet cds;
    MakeMarcacoes(cds);
    cds.SetIndexFieldNames(kIndice);
    // Whole index: kinds, then direction with NULL first, then seat as a number; equal keys (4 and 8)
    // keep their stored order.
    EXPECT_EQ(Ids(cds), (std::vector<int>{5, 7, 4, 8, 3, 6, 1, 2}));

    cds.SetRange({"Nova"}, {"Nova"});
    EXPECT_TRUE(cds.Ranged());
    EXPECT_EQ(cds.RecordCount(), 6);
    EXPECT_EQ(Ids(cds), (std::vector<int>{7, 4, 8, 3, 6, 1}));
    EXPECT_TRUE(cds.Locate("Poltrona", 10)); // the first in index order within the range
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 3);
    EXPECT_FALSE(cds.Locate("Id", 2));       // outside the range

    cds.CancelRange();
    EXPECT_FALSE(cds.Ranged());
    EXPECT_EQ(cds.RecordCount(), 8);
    EXPECT_EQ(Ids(cds), (std::vector<int>{5, 7, 4, 8, 3, 6, 1, 2}));

    // The packet keeps the stored order, indexed or not.
    TClientDataSet copia;
    copia.SetData(cds.Data());
    EXPECT_EQ(Ids(copia), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    cds.SetIndexFieldNames("");
    EXPECT_EQ(Ids(cds), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(ClientDataSetIndex, RangesCompareTheLeadingIndexFields) {
    TClientDataSet cds;
    MakeMarcacoes(cds);
    cds.SetIndexFieldNames(kIndice);
    struct Caso {
        std::vector<rtl::Variant> inicio, fim;
        std::vector<int> ids;
    };
    const std::vector<Caso> casos = {
        {{"Nova", "Ida"}, {"Nova", "Ida"}, {4, 8, 3}},
        {{"Nova", "Ida", 2}, {"Nova", "Ida", 2}, {4, 8}},
        {{"Nova", "Ida", "3"}, {"Nova", "Volta", 2}, {3, 6}}, // a text value converted to the seat's type
        {{"Antiga"}, {"Nova"}, {5, 7, 4, 8, 3, 6, 1}},
        {{"Nova", "Ida"}, {"Nova"}, {4, 8, 3, 6, 1}},          // ends of different lengths
        {{"Nova", rtl::Null}, {"Nova", rtl::Null}, {7}},        // NULL as a key value
        {{"Reservada"}, {"Nova"}, {}},                         // start after end
        {{"nova"}, {"nova"}, {}},                              // texts compare with their case
    };
    for (const Caso& c : casos) {
        cds.SetRange(c.inicio, c.fim);
        EXPECT_EQ(Ids(cds), c.ids) << "range from " << rtl::VarToStr(c.inicio[0]) << " with "
                                   << c.inicio.size() << " values";
        EXPECT_EQ(cds.RecordCount(), static_cast<int>(c.ids.size()));
    }
}

TEST(ClientDataSetIndex, PostedRowsMoveToTheirPlaceAndLeaveTheRangeWhenTheyNoLongerFit) {
    TClientDataSet cds;
    MakeMarcacoes(cds);
    cds.SetIndexFieldNames(kIndice);
    cds.SetRange({"Nova"}, {"Nova"});

    // An edited seat moves and stays current.
    ASSERT_TRUE(cds.Locate("Id", 7));
    cds.Edit();
    cds.FieldByName("Marcacao_Sentido").SetAsString("Volta");
    cds.FieldByName("Poltrona").SetAsInteger(40);
    cds.Post();
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 7);
    EXPECT_EQ(cds.RecNo(), 6);
    EXPECT_EQ(Ids(cds), (std::vector<int>{4, 8, 3, 6, 1, 7}));

    // An appended new marking lands in its place; one of another kind stays out of the view.
    cds.Append();
    cds.FieldByName("Id").SetAsInteger(9);
    cds.FieldByName("TipoMarcacao").SetAsString("Nova");
    cds.FieldByName("Marcacao_Sentido").SetAsString("Ida");
    cds.FieldByName("Poltrona").SetAsInteger(1);
    cds.Post();
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 9);
    EXPECT_EQ(cds.RecNo(), 1);
    cds.Append();
    cds.FieldByName("Id").SetAsInteger(10);
    cds.FieldByName("TipoMarcacao").SetAsString("Antiga");
    cds.Post();
    EXPECT_EQ(Ids(cds), (std::vector<int>{9, 4, 8, 3, 6, 1, 7}));

    // A marking whose kind changes leaves the range; a deleted one goes.
    ASSERT_TRUE(cds.Locate("Id", 3));
    cds.Edit();
    cds.FieldByName("TipoMarcacao").SetAsString("Confirmada");
    cds.Post();
    ASSERT_TRUE(cds.Locate("Id", 6));
    cds.Delete();
    EXPECT_EQ(Ids(cds), (std::vector<int>{9, 4, 8, 1, 7}));

    cds.CancelRange();
    EXPECT_EQ(Ids(cds), (std::vector<int>{10, 5, 3, 9, 4, 8, 1, 7, 2}));
}

TEST(ClientDataSetIndex, WorksWithTheFilterAndAcrossReloads) {
    TClientDataSet cds;
    MakeMarcacoes(cds);
    cds.SetIndexFieldNames(kIndice);
    cds.SetRange({"Nova"}, {"Nova"});
    cds.SetFilter("Poltrona = 10");
    cds.SetFiltered(true);
    EXPECT_EQ(Ids(cds), (std::vector<int>{3, 1}));
    cds.SetFiltered(false);

    // The index survives loading a packet; the range does not survive closing, nor a change of index.
    const rtl::TBytes packet = cds.Data();
    cds.SetData(packet);
    EXPECT_EQ(cds.IndexFieldNames(), kIndice);
    EXPECT_FALSE(cds.Ranged());
    EXPECT_EQ(Ids(cds), (std::vector<int>{5, 7, 4, 8, 3, 6, 1, 2}));
    cds.SetRange({"Nova"}, {"Nova"});
    cds.SetIndexFieldNames("Poltrona;Id");
    EXPECT_FALSE(cds.Ranged());
    EXPECT_EQ(Ids(cds), (std::vector<int>{2, 4, 6, 8, 5, 7, 1, 3}));

    // An index set before the dataset opens applies when it opens.
    TClientDataSet outro;
    outro.SetIndexFieldNames("Marcacao_Sentido;Poltrona");
    outro.SetData(packet);
    EXPECT_EQ(Ids(outro), (std::vector<int>{7, 2, 4, 8, 5, 3, 6, 1}));
}

TEST(ClientDataSetIndex, RefusesRangesWithoutIndexAndUnknownFields) {
    TClientDataSet cds;
    MakeMarcacoes(cds);
    EXPECT_EQ(ErrorMessage<rtl::EDatabaseError>([&] { cds.SetRange({"Nova"}, {"Nova"}); }),
              "No index currently active");
    EXPECT_EQ(ErrorMessage<rtl::EDatabaseError>([&] { cds.SetIndexFieldNames("TipoMarcacao;Lugar"); }),
              "Field 'Lugar' not found");
    EXPECT_EQ(cds.IndexFieldNames(), ""); // a refused index leaves the order as it was
    EXPECT_EQ(Ids(cds), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    cds.SetIndexFieldNames("TipoMarcacao");
    EXPECT_THROW(cds.SetRange({"Nova", "Ida"}, {"Nova"}), rtl::EDatabaseError);
    cds.Close();
    EXPECT_THROW(cds.SetRange({"Nova"}, {"Nova"}), rtl::EDatabaseError);
}
