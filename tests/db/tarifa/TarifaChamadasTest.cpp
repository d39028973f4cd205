// What the leg fare look-up sends to its two routines and how it reads their answer, against
// stand-ins of the routines in a schema of their own (TarifaEco) that record each call as text
// ("NULL" for NULL) and answer what the test puts in their tables.
#include "common/ZuTarifa.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/DbConnection.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace korvane::test;
using Textos = std::vector<std::string>;

namespace {

// CONCAT_WS drops NULL arguments, so each parameter passes through IFNULL; otherwise a NULL would
// vanish from the text and shift the fields after it. The fare routine returns one row for each
// row of Resposta, and none when that table is empty. Its amounts are fixed and mostly different,
// so a value read from the wrong column shows up. The view lets a connection opened on TarifaEco
// find TipoVeiculo, which the category setter needs.
const char* const kEco = R"SQL(
DROP DATABASE IF EXISTS TarifaEco; CREATE DATABASE TarifaEco; USE TarifaEco;
CREATE VIEW TipoVeiculo AS SELECT * FROM ZGV.TipoVeiculo;
CREATE TABLE Chamada (Id INT AUTO_INCREMENT PRIMARY KEY, Texto VARCHAR(400));
CREATE TABLE Resposta (Mensagem VARCHAR(100) NULL, Linha VARCHAR(10));
CREATE TABLE Adicional (Linha VARCHAR(10), Id INT, Descricao VARCHAR(60), Valor DECIMAL(18,4));
CREATE PROCEDURE Proc_ConsTarifaDS(pLinha VARCHAR(10), pOrigem VARCHAR(10), pDestino VARCHAR(10),
  pEmbarque VARCHAR(10), pDesembarque VARCHAR(10), pTipoVeiculo INT, pDataOperacao DATE,
  pBuscarLinhaEstadual INT, pBuscarTarifaAdicional INT)
BEGIN
  INSERT INTO Chamada (Texto) VALUES (CONCAT_WS('|', 'Tarifa', IFNULL(pLinha, 'NULL'), IFNULL(pOrigem, 'NULL'),
    IFNULL(pDestino, 'NULL'), IFNULL(pEmbarque, 'NULL'), IFNULL(pDesembarque, 'NULL'), IFNULL(pTipoVeiculo, 'NULL'),
    IFNULL(pDataOperacao, 'NULL'), IFNULL(pBuscarLinhaEstadual, 'NULL'), IFNULL(pBuscarTarifaAdicional, 'NULL')));
  SELECT Mensagem, Linha, 10.1234 AS TarifaCalc, 10.5 AS Tarifa, 11 AS TarifaReferencial, 1.2 AS Seguro,
         5.25 AS TaxaEmbarque, 0 AS Adicional, 3 AS Pedagio, 0.75 AS Balsa, 1.05 AS DescontoRecurso,
         585 AS KmTotal, 0 AS KmRecurso, 10.5 AS TarifaAntesDoRecurso, 'Cheia' AS TipoRecurso FROM Resposta;
END;
CREATE PROCEDURE Proc_ConsTarifaAdicional_DS(pLinha VARCHAR(10), pOrigem VARCHAR(10), pDestino VARCHAR(10),
  pTipoVeiculo INT, pDataOperacao DATE)
BEGIN
  INSERT INTO Chamada (Texto) VALUES (CONCAT_WS('|', 'Adicional', IFNULL(pLinha, 'NULL'), IFNULL(pOrigem, 'NULL'),
    IFNULL(pDestino, 'NULL'), IFNULL(pTipoVeiculo, 'NULL'), IFNULL(pDataOperacao, 'NULL')));
  SELECT Id, Descricao, Valor FROM Adicional WHERE Linha = pLinha ORDER BY Id;
END;
)SQL";

class TarifaChamadas : public ::testing::Test {
protected:
    // The vehicle type goes into the main schema, where the view in TarifaEco finds it: this row
    // is what turns category 02 into type 2 below.
    static void SetUpTestSuite()
    {
        ExecRaw("DELETE FROM TipoVeiculo; INSERT INTO TipoVeiculo (Id, CategoriaSAT) VALUES (2, '02');");
        ExecRaw(kEco);
    }
    static void TearDownTestSuite() { ExecRaw("DROP DATABASE IF EXISTS TarifaEco"); }

    void SetUp() override
    {
        // DELETE does not set the AUTO_INCREMENT counter of Chamada back, so Ids keep growing from
        // test to test; rely on their order, not on their values.
        ExecRaw("DELETE FROM Chamada; DELETE FROM Resposta; DELETE FROM Adicional;", "TarifaEco");
        auto s = TestConnectionSettings();
        s.Database = "TarifaEco";
        conexao = std::make_unique<db::Connection>(s);
        conexao->Open();
        t.SetConnection(conexao.get());
    }

    static void Responder(const std::string& mensagem, const std::string& linha = "L2")
    {
        ExecRaw("INSERT INTO Resposta VALUES ('" + mensagem + "', '" + linha + "')", "TarifaEco");
    }
    static Textos Chamadas() { return ColumnRaw("SELECT Texto FROM Chamada ORDER BY Id", "TarifaEco"); }

    // Declared before the component, which is given its plain pointer, so that the component is
    // destroyed first and the connection outlives it.
    std::unique_ptr<db::Connection> conexao;
    TZuTarifa t;
};

// Nothing is set on the component here. The six bars after Tarifa enclose five empty codes;
// CONCAT_WS keeps empty strings, and a code sent as NULL would read NULL instead.
TEST_F(TarifaChamadas, ValoresPadraoChegamComoTextoVazioZeroENulo)
{
    Responder("OK");
    ASSERT_TRUE(t.Busca());
    // Empty codes, type 0, day zero as NULL, the state-line search on, no list.
    EXPECT_EQ(Chamadas(), Textos({"Tarifa||||||0|NULL|1|0"}));
}

TEST_F(TarifaChamadas, ValoresDoTrechoEAListaRepetidaComALinhaDeEntrada)
{
    Responder("OK", "L2");
    // The only row belongs to the input line, so the request for L2 comes back empty and the
    // second one, for 1001, supplies the list.
    ExecRaw("INSERT INTO Adicional VALUES ('1001', 7, 'Terminal', 0.8)", "TarifaEco");
    t.Linha = "1001";
    t.Origem = "0002";
    t.Destino = "0005";
    t.Embarque = "0003";
    t.Desembarque = "0042";
    t.SetCategoria("02");
    // The 14:30 must not show in the recorded call: the routines take a DATE, and 2027-03-01 is
    // what they write down.
    t.DataOperacao = rtl::TDateTime(rtl::EncodeDate(2027, 3, 1) + rtl::EncodeTime(14, 30, 0, 0));
    t.BuscarLinhaEstadual = false;
    t.BuscarAdicionalLista = true;
    ASSERT_TRUE(t.Busca()) << t.MsgErro();
    // The list is asked for the fare's line first, then for the input line, for the passenger's leg.
    EXPECT_EQ(Chamadas(), Textos({"Tarifa|1001|0002|0005|0003|0042|2|2027-03-01|0|1",
                                  "Adicional|L2|0003|0042|2|2027-03-01", "Adicional|1001|0003|0042|2|2027-03-01"}));
    ASSERT_EQ(t.AdicionalLista().size(), 1u);
    EXPECT_EQ(t.AdicionalLista()[0]->Id, 7);
    EXPECT_EQ(t.AdicionalLista()[0]->Valor, rtl::Currency(0.8));
    // The answer's columns, read as they came (no folding without the flag).
    EXPECT_EQ(t.LinhaTarifa(), "L2");
    // Raw units are ten-thousandths, 101234 for 10.1234, so all four decimals must survive the
    // reading.
    EXPECT_EQ(t.TarifaCalc(), rtl::Currency::FromRaw(101234));
    EXPECT_EQ(t.Tarifa(), rtl::Currency(10.5));
    EXPECT_EQ(t.TarifaReferencial(), rtl::Currency(11));
    EXPECT_EQ(t.Pedagio(), rtl::Currency(3));
    EXPECT_EQ(t.Balsa(), rtl::Currency(0.75));
    EXPECT_EQ(t.DescontoRecurso(), rtl::Currency(1.05));
    EXPECT_EQ(t.KmTotal(), rtl::Currency(585));
    EXPECT_EQ(t.TipoRecurso(), "Cheia");
}

TEST_F(TarifaChamadas, ListaDaLinhaDaTarifaDispensaASegundaChamada)
{
    Responder("OK", "L2");
    // Both lines have rows, so C in the list would mean that the input line was merged in although
    // L2 had already answered.
    ExecRaw("INSERT INTO Adicional VALUES ('L2', 1, 'A', 1), ('L2', 2, 'B', 2), ('1001', 3, 'C', 3)", "TarifaEco");
    t.Linha = "1001";
    t.BuscarAdicionalLista = true;
    ASSERT_TRUE(t.Busca());
    EXPECT_EQ(Chamadas().size(), 2u);
    ASSERT_EQ(t.AdicionalLista().size(), 2u);
    EXPECT_EQ(t.AdicionalLista()[1]->Descricao, "B");
}

// Mensagem decides: "OK" in any letter case is found; any other text is the failure's message; an
// empty (or NULL) one gives the default text when nothing is raised, and is raised as it is.
TEST_F(TarifaChamadas, Mensagem)
{
    const struct {
        const char* mensagem;
        bool achou;
        const char* msgErro;
        const char* levantada;
    } casos[] = {
        {"ok", true, "", "(no error)"},
        {"Ok", true, "", "(no error)"},
        {"RD: Falha ao carregar tarifa.", false, "RD: Falha ao carregar tarifa.", "RD: Falha ao carregar tarifa."},
        {"RD: Falha ao carregar tarifa, PrecoCategoriaConvencional menor que zero.", false,
         "RD: Falha ao carregar tarifa, PrecoCategoriaConvencional menor que zero.",
         "RD: Falha ao carregar tarifa, PrecoCategoriaConvencional menor que zero."},
        {"", false, "Tarifa não disponível para origem x destino.", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        ExecRaw("DELETE FROM Resposta", "TarifaEco");
        Responder(c.mensagem);
        // The component is shared by the cases and the previous one left the flag on, so it is
        // switched off before the look-up that must return its result instead of raising.
        t.MostrarMsgErro = false;
        EXPECT_EQ(t.Busca(), c.achou);
        EXPECT_EQ(t.MsgErro(), c.msgErro);
        t.MostrarMsgErro = true;
        EXPECT_EQ(ErrorMessage([&] { t.Busca(); }), c.levantada);
    }
}

// Resposta stays empty, so the routine runs but returns no row; this must end like an empty
// Mensagem, not as a found fare.
TEST_F(TarifaChamadas, SemLinhaDeRespostaFalhaComOTextoPadrao)
{
    t.MostrarMsgErro = false;
    EXPECT_FALSE(t.Busca());
    EXPECT_EQ(t.MsgErro(), "Tarifa não disponível para origem x destino.");
}

} // namespace
