// The shared line look-ups on the calling session's read connection: a line's companies, end
// points and route agencies, the intra-state test, the fixed-width agency name, the server clock and
// the copier of query rows.
#include "host/uSMContainer.h"
#include "host/uUtil.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace korvane::test;

namespace {

// Line 5501 of company 00001 (before: 00002) from 0002 Tietê (SP) to 0005 Belo Horizonte (MG); its
// route goes 0002 km 0, 0003 Campinas (SP) km 95, 0005 km 585 outbound (stored out of order) and
// only 0005 and 0002 inbound. Line 5502 has no previous company and no route. Agency 0009 has a
// name of 40 characters; 0007 lies in a town without state.
const std::string kDados = R"SQL(
DELETE FROM UF; DELETE FROM Localidade; DELETE FROM Seccionamento; DELETE FROM Pessoa; DELETE FROM PessoaEmpresa;
DELETE FROM Linha; DELETE FROM ItinerarioLinhaRota; DELETE FROM ComplementoRota; DELETE FROM LinhaKmTempo;
INSERT INTO UF (Id, Nome, Sigla) VALUES (1, 'São Paulo', 'SP'), (3, 'Minas Gerais', 'MG');
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1), (2, 'Campinas', 1), (5, 'Belo Horizonte', 3),
  (9, 'Fronteira', NULL);
)SQL" + korvane::test::Cenario()
      .Agencia(2, "0002", "Tietê").Com("Localidade_Id", 1)
      .Agencia(3, "0003", "Campinas").Com("Localidade_Id", 2)
      .Agencia(5, "0005", "Belo Horizonte").Com("Localidade_Id", 5)
      .Agencia(7, "0007", "Fronteira").Com("Localidade_Id", 9)
      .Agencia(9, "0009", "Terminal Rodoviário Intermunicipal de Sã").Com("Localidade_Id", 1)
      .Sql() + R"SQL(
INSERT INTO Pessoa (Id, Nome) VALUES (1, 'Viação Korvane'), (2, 'Korvane Antiga');
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1), (2, '00002', 2);
)SQL" + korvane::test::Cenario()
      .Linha(5501, "5501", 1).Com("EmpresaAnterior_Id", 2).Com("SeccionamentoOrigem_Id", 2).Com("SeccionamentoDestino_Id", 5)
      .Linha(5502, "5502", 2).Com("SeccionamentoOrigem_Id", 5).Com("SeccionamentoDestino_Id", 9)
      .Sql() + R"SQL(
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id, Rota_Id) VALUES (55, 5501, 7);
INSERT INTO ComplementoRota (Id, Seccionamento_Id, Rota_Id) VALUES (551, 2, 7), (552, 3, 7), (553, 5, 7), (554, 7, 8);
INSERT INTO LinhaKmTempo (ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES
  (55, 553, 'Ida', 585), (55, 551, 'Ida', 0), (55, 552, 'Ida', 95), (55, 553, 'Volta', 0), (55, 551, 'Volta', 585),
  (55, 554, 'Ida', 300);
)SQL";

// The rows are written once for the suite and the tests only read them, so they can run in any
// order. The session is a member: googletest builds a new fixture for each test, so each test gets
// its own session, in place before the body runs.
class LinhaConsultas : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExecRaw(kDados); }
    SessaoDeTeste sessao;
};

TEST_F(LinhaConsultas, CompaniesOfALine)
{
    EXPECT_EQ(EmpresaLinha("5501").Codigo, "00001");
    EXPECT_EQ(EmpresaLinha("5501").Nome, "Viação Korvane");
    EXPECT_EQ(EmpresaAnteriorLinha("5501").Codigo, "00002");
    EXPECT_EQ(EmpresaAnteriorLinha("5501").Nome, "Korvane Antiga");
    for (const TDadosEmpresa& nada : {EmpresaAnteriorLinha("5502"), EmpresaLinha("9999"), EmpresaAnteriorLinha("9999")}) {
        EXPECT_EQ(nada.Codigo, "");
        EXPECT_EQ(nada.Nome, "");
    }
}

TEST_F(LinhaConsultas, EndPointsOfALineAndTheSwapOfTheTextForm)
{
    EXPECT_EQ(OrigemDestinoLinha("5501"), "Tietê x Belo Horizonte");
    // An unknown line leaves both names empty but keeps the separator, so callers cannot test the
    // result for emptiness.
    EXPECT_EQ(OrigemDestinoLinha("9999"), " x ");
    EXPECT_EQ(OrigemDestinoLinhaTexto("5501", 1), "Origem.: Tietê - Destino: Belo Horizonte");
    // Only direction 1 keeps the stored order. Any other number tried here, even zero or a
    // negative one, swaps the two ends.
    for (int sentido : {2, 0, -1, 7})
        EXPECT_EQ(OrigemDestinoLinhaTexto("5501", sentido), "Origem.: Belo Horizonte - Destino: Tietê") << sentido;
    EXPECT_EQ(OrigemDestinoLinhaTexto("9999", 1), "Origem.:  - Destino: ");
}

TEST_F(LinhaConsultas, RouteAgenciesInKilometreOrderEachEndedByABar)
{
    // The order comes from the kilometres and not from the order of storage: the rows were
    // inserted as 585, 0, 95 and come out as 0, 95, 585. The row at km 300 belongs to a stop of
    // route 8, while the line runs route 7, so agency 0007 must not appear between 0003 and 0005.
    EXPECT_EQ(AgenciasRotaLinha("5501", "Ida"), "0002|0003|0005|");
    EXPECT_EQ(AgenciasRotaLinha("5501", "Volta"), "0005|0002|");
    // Without a route there is no bar either: the result is empty, not a lone separator.
    EXPECT_EQ(AgenciasRotaLinha("5502", "Ida"), "");
    EXPECT_EQ(AgenciasRotaLinha("9999", "Ida"), "");
}

TEST_F(LinhaConsultas, IntraStateWhenBothStatesShareTheirSigla)
{
    struct Caso {
        const char* origem;
        const char* destino;
        bool estadual;
    };
    // 0002 and 0009 lie in the same town, 0003 in another town of the same state. A town without
    // state (0007) and an unknown agency (9999) on either side count as not intra-state and raise
    // no error.
    const Caso casos[] = {{"0002", "0003", true},  {"0002", "0009", true},  {"0002", "0005", false},
                          {"0002", "0007", false}, {"0002", "9999", false}, {"9999", "0002", false}};
    for (const Caso& c : casos) EXPECT_EQ(TrechoEstadual(c.origem, c.destino), c.estadual) << c.origem << c.destino;
}

TEST_F(LinhaConsultas, AgencyNameInExactlyThirtyCharacters)
{
    // The width counts characters and not bytes: the accented letter is one of the thirty kept
    // here, and "Tietê" below is five characters and so gets 25 blanks.
    EXPECT_EQ(NomeSeccionamento("0009"), "Terminal Rodoviário Intermunic");
    EXPECT_EQ(NomeSeccionamento("0002"), "Tietê" + std::string(25, ' '));
    EXPECT_EQ(NomeSeccionamento("9999"), std::string(30, ' '));
}

TEST_F(LinhaConsultas, ServerClockAndRowCopier)
{
    const double agora = ServicoDeTeste().GetDataHoraServidor();
    // Date-times are counted in days, so the factor 86400 turns the difference into seconds. The
    // two readings are taken one after the other and can differ a little.
    EXPECT_LT(std::fabs(DataHoraServidor() - agora) * 86400, 5);

    data::TClientDataSet cds;
    // The target has its fields in another order than the query and lacks Codigo, so this passes
    // only if values are matched by field name and columns without a target are left out.
    cds.FieldDefs().Add("Nome", data::ftString, 60);
    cds.FieldDefs().Add("Id", data::ftInteger);
    cds.CreateDataSet();
    auto q = ServicoDeTeste().CriarADQueryLeitura();
    q->SetSQL("SELECT Id, Codigo, Nome FROM Seccionamento WHERE Id IN (2, 3, 5) ORDER BY Id");
    q->Open();
    q->Next(); // the copy starts at the current row
    PreencherClientDataSet(*q, cds);
    // The query finds agencies 2, 3 and 5. The step forward leaves 3 as the current row, so 3 and
    // 5 are copied.
    ASSERT_EQ(cds.RecordCount(), 2);
    cds.First();
    EXPECT_EQ(cds.FieldByName("Nome").AsString(), "Campinas");
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 3);
    // Copying uses up the source query: it stands at its end afterwards.
    EXPECT_TRUE(q->Eof());
}

} // namespace
