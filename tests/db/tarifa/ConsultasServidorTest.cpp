// The service's look-ups that the fare engine uses: an agency's id by code, its local date and
// time, and the packet of a confirmed promotional ticket-sale action.
#include "host/uSMContainer.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace korvane::test;

namespace {

// The agencies reach their time zone through Localidade and UF, whose TimeZone values of -180 and
// -240 minutes put the two clocks 60 minutes apart. The tables are emptied first so that the fixed
// ids can be inserted again on a later run. Sale 3 differs from the others in having Confirmado 0.
const std::string kDados = R"SQL(
DELETE FROM UF; DELETE FROM Localidade; DELETE FROM Seccionamento; DELETE FROM TipoBilhete; DELETE FROM VendaBilhete;
INSERT INTO UF (Id, Nome, Sigla, TimeZone) VALUES (1, 'São Paulo', 'SP', -180), (5, 'Amazonas', 'AM', -240);
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1), (6, 'Manaus', 5);
)SQL" + korvane::test::Cenario()
      .Agencia(2, "0002", "Tietê").Com("Localidade_Id", 1)
      .Agencia(8, "0008", "Manaus").Com("Localidade_Id", 6)
      .Sql() + R"SQL(
INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (28, '28', 'Aniversariante'), (10, '10', 'Jovem');
INSERT INTO VendaBilhete (Id, TipoBilhete_Id, Confirmado, ValidarIdadeMinima, ValidarIdadeMaxima, DescontoTipo,
  DescontoValor, ImprimirBilhete, ImprimirBilheteMensagem, IncluirTaxaEmbarque, IncluirSeguro, IncluirPedagio,
  IncluirOutros, PermitirAplicarDesconto, PermitirDescontoFaixaEtaria, BilheteMensagem) VALUES
  (1, 28, 1, 18, 0, 'Valor', 15.5, 1, 0, 1, 0, 1, 0, 1, 0, 'Feliz aniversário'),
  (2, 10, 1, 0, 29, 'Percentual', 10, 0, 1, 0, 1, 0, 1, 0, 1, NULL),
  (3, 28, 0, 0, 0, 'Valor', 99, 0, 0, 0, 0, 0, 0, 0, 0, NULL);
)SQL";

// The rows are loaded once for the suite, before the first test's session is built. The tests only
// read them, so their order does not matter.
class ConsultasServidor : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExecRaw(kDados); }
    SessaoDeTeste sessao;
    TKorvaneServidor& servidor = ServicoDeTeste();
};

TEST_F(ConsultasServidor, IdDaAgenciaPeloCodigo)
{
    EXPECT_EQ(servidor.Seccionamento_Id("0008"), 8);
    EXPECT_EQ(servidor.Seccionamento_Id("9999"), 0);
    EXPECT_EQ(servidor.Seccionamento_Id("0002' OR '1'='1"), 0); // a bound value, never SQL
}

// A TDateTime value counts days, so a difference of 1/24 gives 60. The result is signed: positive
// when a is the later time.
double Minutos(rtl::TDateTime a, rtl::TDateTime b) { return (a.Value - b.Value) * 24 * 60; }

TEST_F(ConsultasServidor, HoraLocalDaAgencia)
{
    // Asked by id here and by code below; id 2 and code "0002" are the same agency.
    const rtl::TDateTime saoPaulo = servidor.DataHoraSeccionamento(2);
    const rtl::TDateTime manaus = servidor.DataHoraSeccionamento("0008");
    // The clocks are read one after the other, so the tolerance of 0.2 minutes (12 seconds)
    // absorbs the time between the calls.
    EXPECT_NEAR(Minutos(saoPaulo, manaus), 60, 0.2); // Manaus is an hour behind
    EXPECT_NEAR(Minutos(servidor.DataHoraSeccionamento(std::string("0002")), saoPaulo), 0, 0.2);
    // A code that no agency has asks for agency 0: the database clock.
    EXPECT_NEAR(Minutos(servidor.DataHoraSeccionamento(std::string("9999")), servidor.DataHoraSeccionamento(0)), 0, 0.2);
    // The checks above compare differences only and would also pass if every answer were a zero
    // date.
    EXPECT_GT(saoPaulo.Value, rtl::EncodeDate(2026, 1, 1).Value);
}

TEST_F(ConsultasServidor, AcaoPromocionalConfirmada)
{
    const struct {
        int id;
        // DescontoTipo arrives as a number, 1 for 'Valor' and 0 for 'Percentual', and 15.5 with a
        // decimal comma. A NULL message leaves the row ending in "|".
        const char* esperado; // the packet's row, column by column; "" for no row
    } casos[] = {
        {1, "28|28|Aniversariante|1|1|15,5|1|0|1|0|1|0|1|0|18|0|Feliz aniversário"},
        {2, "10|10|Jovem|2|0|10|0|1|0|1|0|1|0|1|0|29|"},
        {3, ""}, // not confirmed
        {4, ""},
    };
    // This order must match that of the expected strings.
    const char* const colunas[] = {"TipoBilhete_Id", "TipoBilhete_Codigo", "TipoBilhete_Descricao", "VendaBilhete_Id",
                                   "DescontoTipo", "DescontoValor", "ImprimirBilhete", "ImprimirMensagem",
                                   "IncluirTaxaEmbarque", "IncluirSeguro", "IncluirPedagio", "IncluirOutros",
                                   "PermitirAplicarDesconto", "PermitirDescontoFaixaEtaria", "ValidarIdadeMinima",
                                   "ValidarIdadeMaxima", "BilheteMensagem"};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        data::TClientDataSet cds;
        cds.SetData(servidor.VendaBilheteAcaoPromocional(c.id).AsBytes());
        std::string linha;
        // A second row would be joined to the same string and fail the comparison, so this also
        // checks that at most one row comes back.
        for (cds.First(); !cds.Eof(); cds.Next())
            for (const char* coluna : colunas)
                linha += (linha.empty() ? "" : "|") + cds.FieldByName(coluna).AsString();
        EXPECT_EQ(linha, c.esperado);
    }
}

} // namespace
