// The reuse class of every seat of a trip for one leg, as the outside-pricing walk reads it: the
// routine fills its table on the connection, and a read of the table by seat follows on the same one.
#include "platform/db/Query.h"
#include "tests/db/mapalugar/RedeDeTeste.h"
#include "tests/support/DbConnection.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace korvane::test;

namespace {

class AproveitamentoPoltrona : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        HomeDeTeste();
        mapalugar_teste::CarregarRede();
    }

    // Runs the routine for trip `viagem` and a leg; seat -> class as the table holds it.
    std::map<int, std::string> Classes(int viagem, const char* origem, const char* destino)
    {
        db::Query call;
        call.SetConnection(conexao.get());
        call.SetSQL("CALL Proc_ConsAproveitamentoPoltrona2(:Viagem_Id, :Origem, :Destino)");
        call.ParamByName("Viagem_Id").SetAsInteger(viagem);
        call.ParamByName("Origem").SetAsString(origem);
        call.ParamByName("Destino").SetAsString(destino);
        call.ExecSQL();
        db::Query q;
        q.SetConnection(conexao.get());
        q.SetSQL("SELECT Poltrona, Classificacao FROM Proc_ConsAproveitamentoPoltrona2 ORDER BY Poltrona");
        q.Open();
        std::map<int, std::string> r;
        for (; !q.Eof(); q.Next()) r[q.FieldByName("Poltrona").AsInteger()] = q.FieldByName("Classificacao").AsString();
        return r;
    }

    std::unique_ptr<db::Connection> conexao = OpenTestConnection();
};

TEST_F(AproveitamentoPoltrona, EverySeatOfTheMapGetsItsClassForTheLeg)
{
    // Trip 1 (stops 9001..9005 at km 0..40): seat 1 sold 9001-9003, 3/4/5/9 9002-9004, 13 and 20
    // 9001-9002, 2/6/7/8/11/14/18/19 over the whole route; seat 12's ticket is of the other direction,
    // the one on 19 cancelled beside a reservation in force; 10, 15, 16, 17 carry no ticket.
    struct Caso {
        const char *origem, *destino;
        int poltrona;
        const char* classe;
    } casos[] = {
        {"9003", "9005", 1, "mlAprovOtimo"},  // the leg fills the stretch left after 9003
        {"9003", "9005", 13, "mlAprovBom"},   // only the end of the route meets
        {"9003", "9004", 1, "mlAprovBom"},    // only the start meets
        {"9003", "9004", 13, "mlAprovMinimo"}, // a 30 km stretch around a 10 km leg
        {"9004", "9005", 3, "mlAprovOtimo"},
        {"9002", "9003", 1, "mlVendida"},     // held on part of the leg
        {"9003", "9005", 3, "mlVendida"},
        {"9003", "9005", 18, "mlVendida"},    // a seat text with a blank before the number
        {"9003", "9005", 19, "mlVendida"},
        {"9003", "9005", 12, "mlLivre"},      // a ticket of the other direction does not count
        {"9003", "9005", 10, "mlLivre"},
        {"9001", "9005", 17, "mlLivre"},
    };
    for (const Caso& c : casos) {
        const auto classes = Classes(1, c.origem, c.destino);
        EXPECT_EQ(classes.size(), 20u) << c.origem << "-" << c.destino;
        const auto it = classes.find(c.poltrona);
        EXPECT_EQ(it == classes.end() ? "(none)" : it->second, c.classe)
            << c.origem << "-" << c.destino << " seat " << c.poltrona;
    }
}

TEST_F(AproveitamentoPoltrona, EachCallReplacesTheTableAndAnUnknownLegOrTripLeavesItEmpty)
{
    EXPECT_EQ(Classes(1, "9003", "9005").at(1), "mlAprovOtimo");
    EXPECT_EQ(Classes(1, "9002", "9003").at(1), "mlVendida");
    EXPECT_TRUE(Classes(1, "9001", "9099").empty()); // alighting stop off the route
    EXPECT_TRUE(Classes(999, "9001", "9005").empty());
    EXPECT_TRUE(Classes(0, "9001", "9005").empty());
}

TEST_F(AproveitamentoPoltrona, TheResultSetRoutineListsOnlyTheSeatsHeldOnOtherLegs)
{
    db::Query q;
    q.SetConnection(conexao.get());
    q.SetSQL("CALL Proc_ConsAproveitamentoPoltrona(:Viagem, :Origem, :Destino)");
    q.ParamByName("Viagem").SetAsInteger(1);
    q.ParamByName("Origem").SetAsString("9003");
    q.ParamByName("Destino").SetAsString("9005");
    q.Open();
    std::map<int, std::string> r;
    for (; !q.Eof(); q.Next()) r[q.FieldByName("Poltrona").AsInteger()] = q.FieldByName("Classificacao").AsString();
    const std::map<int, std::string> esperado = {{1, "mlAprovOtimo"}, {13, "mlAprovBom"}, {20, "mlAprovBom"}};
    EXPECT_EQ(r, esperado);
}

} // namespace
