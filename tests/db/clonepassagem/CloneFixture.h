/*
 * Builds, in plain SQL, the rows that the clone and open-date ticket tests start from, and removes
 * them again. The fixture's SetUp runs the text of Mundo, which itself begins with the clean-up
 * text, and TearDown runs that clean-up alone. In between a test calls the sales module inside its
 * own session and reads the result back through Linha, as one string to compare. The database is
 * the shared state and the ids are fixed, so two runs on one database at the same time would
 * disturb each other.
 */
#pragma once
// The world of the ticket clones and the open-date tickets (ids 9460001…): states "QX" and "QY",
// agencies "94601" and "94603" in QX and "94602" in QY, company "94609" with its printed forms of
// model "M946" and series "S946" (numbers 946001 to 946003 in stock), and three sold tickets of
// company "94609", each in a sale of its own kind:
//   9460001 printed form 946001, 94601 → 94602 (interstate), fare 100, toll 3.50, insurance 2, boarding
//           fee 5, ferry 1, excess baggage 0.50, seat "12", with a complement; sale 9460001 (VendaItem);
//   9460002 BPe 946011, 94601 → 94603 (one state), no seat (NULL), no complement; sale 9460002 (BPe item);
//   9460003 ECF 946021, sale 9460003 (fiscal-printer item).
// Sale 9460004 holds nothing and has customer 9460077. The setting OutrosTributos is 0. Every ticket row the tests write has Codigo
// "94609", so the clean-up finds copies by it.
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>

namespace clonepassagem {

using korvane::test::ExecRaw;
using korvane::test::QuotedRaw;
using korvane::test::ScalarRaw;

// The order matters. Complement, toll, net-discount and link rows are found through a subquery on
// MyOrb.MSGPA50, so they go before the tickets; afterwards nothing would match them. Desconto
// likewise goes before DescontoItem, which holds its ids. VendaItem is matched by sale range or by
// ticket, so an item in a sale outside 9460000 to 9469999 still goes with its ticket. A further
// table that tests fill needs its statement ahead of the rows it is found by. The closing
// semicolon lets Mundo append more statements.
inline const std::string kLimpar =
    "DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '94609');"
    " DELETE FROM MyOrb.MSGPA50PedagioIntegrado WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '94609');"
    " DELETE FROM MyOrb.DescontoLiquido WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '94609');"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '94609');"
    " DELETE FROM VendaItem WHERE Venda_Id BETWEEN 9460000 AND 9469999"
    "  OR MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '94609');"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 9460000 AND 9469999;"
    " DELETE FROM VendaItemECF WHERE Venda_Id BETWEEN 9460000 AND 9469999;"
    " DELETE FROM MyOrb.Desconto WHERE Id IN (SELECT Desconto_Id FROM MyOrb.DescontoItem WHERE Empresa IN ('94609', '94608'));"
    " DELETE FROM MyOrb.DescontoItem WHERE Empresa IN ('94609', '94608');"
    " DELETE FROM MyOrb.MSATA63 WHERE cCodigo = '94609';"
    " DELETE FROM MyOrb.MSGPA50 WHERE Codigo = '94609';"
    " DELETE FROM Venda WHERE Id BETWEEN 9460000 AND 9469999;"
    " DELETE FROM ProdutoIndividual WHERE Id BETWEEN 9460000 AND 9469999;"
    " DELETE FROM ProdutoImpresso WHERE Id BETWEEN 9460000 AND 9469999;"
    " DELETE FROM Produto WHERE Id BETWEEN 9460000 AND 9469999;"
    " DELETE FROM ModeloImpresso WHERE Id BETWEEN 9460000 AND 9469999;"
    " DELETE FROM SerieImpresso WHERE Id BETWEEN 9460000 AND 9469999;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9460000 AND 9469999;"
    " DELETE FROM Localidade WHERE Id BETWEEN 9460000 AND 9469999;"
    " DELETE FROM UF WHERE Id BETWEEN 9460000 AND 9469999;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9460000 AND 9469999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9460000 AND 9469999;"
    " DELETE FROM Linha WHERE Id BETWEEN 9460000 AND 9469999;"
    " DELETE FROM Parametro WHERE Nome IN ('PedagioAdicionalIntegrado', 'OutrosTributos');";

// Stops at VALUES so that the row tuples can be appended. The 34 columns are matched by position:
// in the first ticket the run 100, 2, 5, 1, 3.5, 0.5 is Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,
// ExcBag. A column added here needs a value at the same place in each tuple.
inline const std::string kPassagem =
    "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, HorInic,"
    " HorPart, CodLin, Linha, Sentido, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb,"
    " Balsa, Pedagio, ExcBag, TipoBilh, SitBilh, NomePass, DataDigit, DataCaixa, MotViag, Agencia) VALUES";

// Ticket rows hold the model padded on the left to ten characters, the series to five and the
// number as ten digits ('      M946', ' S946', '0000946001'), while the form tables hold the bare
// codes 'M946' and 'S946' and the integer 946001. Keep the padding in new rows: the open-date
// tests expect a ticket given as M946, S946 and 0000946001 to be found as 9460001.
inline std::string Mundo()
{
    // Cleaning first lets the fixed ids be inserted even when an earlier run stopped before its
    // TearDown.
    return kLimpar +
           " INSERT INTO Parametro (Nome, Valor) VALUES ('OutrosTributos', '0');"
           " INSERT INTO UF (Id, Nome, Sigla) VALUES (9460001, 'Estado QX', 'QX'), (9460002, 'Estado QY', 'QY');"
           " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9460001, 'Cidade QX', 9460001),"
           "  (9460002, 'Cidade QY', 9460002);"
           " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9460001, 'M946');"
           " INSERT INTO SerieImpresso (Id, Codigo) VALUES (9460001, 'S946');"
           " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo)"
           "  VALUES (9460001, 'P946', 'Bilhete 946', 9460009, 'Impresso');"
           " INSERT INTO ProdutoImpresso (Id, Produto_Id, ModeloImpresso_Id, SerieImpresso_Id, Informatizado)"
           "  VALUES (9460001, 9460001, 9460001, 9460001, 0);"
           " INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Utilizado) VALUES (9460001, 9460001, 946001, 1),"
           "  (9460002, 9460001, 946002, 0), (9460003, 9460001, 946003, 0);"
           " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Pessoa_Id_Cliente) VALUES (9460001, 9460001, 'Venda', NULL),"
           "  (9460002, 9460001, 'Venda', NULL), (9460003, 9460001, 'Venda', NULL), (9460004, 9460001, 'Venda', 9460077);" +
           kPassagem +
           " (9460001, '94609', '94609', '      M946', ' S946', '0000946001', '2026-12-01 10:00:00', '10:00:00',"
           "  '2027-01-10', '2027-01-10', '08:00:00', '08:00:00', '9461', '9461', '1', '01', '12', '94601', '94602',"
           "  '94601', '94602', 100, 2, 5, 1, 3.5, 0.5, '01', 'N', 'ANA ADULTA', '2026-12-01 09:59:00', '2026-12-02', 3,"
           "  '94601'),"
           " (9460002, '94609', '94609', '       BPE', '    1', '0000946011', '2026-12-01 10:00:00', '10:00:00',"
           "  '2027-01-10', '2027-01-10', '08:00:00', '08:00:00', '9461', '9461', '1', '01', NULL, '94601', '94603',"
           "  '94601', '94603', 80, 0, 0, 0, 2, 0, '01', 'N', 'BIA ADULTA', NULL, NULL, NULL, '94601'),"
           " (9460003, '94609', '94609', '       ECF', '    1', '0000946021', '2026-12-01 10:00:00', '10:00:00',"
           "  '2027-01-10', '2027-01-10', '08:00:00', '08:00:00', '9461', '9461', '1', '01', '14', '94601', '94602',"
           "  '94601', '94602', 90, 0, 0, 0, 0, 0, '01', 'N', 'CAIO ADULTO', NULL, NULL, 0, '94601');"
           " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, TarifaReal, DescontoValor, TarifaTipo, Pessoa_Id, IDAmigo,"
           "  EmbarqueRealizado, ICMSValor) VALUES (9460001, 100, 7.5, 'Líquida', 9460050, NULL, 1, 12);"
           " INSERT INTO VendaItem (Venda_Id, ProdutoIndividual_Id, MSGPA50_Id) VALUES (9460001, 9460001, 9460001);"
           " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (9460002, 9460002);"
           " INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (9460003, 9460003);" +
           korvane::test::Cenario()
               .Agencia(9460001, "94601", "Agência QX 1").Com("Localidade_Id", 9460001)
               .Agencia(9460002, "94602", "Agência QY").Com("Localidade_Id", 9460002)
               .Agencia(9460003, "94603", "Agência QX 3").Com("Localidade_Id", 9460001)
               .Empresa(9460009, "Viação Clone", "94609")
               .Linha(9460001, "9461")
               .Sql();
}

inline void DefinirPedagioIntegrado(const char* valor)
{
    // Deleting before inserting leaves one row for the setting however often a test changes it.
    // Mundo writes no such row, so a test that doesn't call this runs with the setting absent, and
    // the clean-up removes it by name.
    ExecRaw(std::string("DELETE FROM Parametro WHERE Nome = 'PedagioAdicionalIntegrado';"
                        " INSERT INTO Parametro (Nome, Valor) VALUES ('PedagioAdicionalIntegrado', ") +
            QuotedRaw(valor) + ")");
}

// The columns of a ticket row joined by "|" (NULL as "-").
inline std::string Linha(const std::string& colunas, const std::string& onde)
{
    // Each column is wrapped in IFNULL because CONCAT_WS skips NULL arguments, which would shift
    // the later fields. An empty text stays empty, so "-|" and "|" tell NULL from empty.
    std::string lista;
    std::string sep;
    std::string nome;
    // The added comma closes the last column, so "Id, Nome" gives "IFNULL(Id, '-'), IFNULL(Nome,
    // '-')".
    for (char ch : colunas + ",") {
        // A comma ends a column even inside parentheses, and spaces are dropped. An expression
        // such as DATE(DataDigit) = CURDATE() survives this, but a function with two arguments or
        // an AS alias does not.
        if (ch == ',') {
            lista += sep + "IFNULL(" + nome + ", '-')";
            sep = ", ";
            nome.clear();
        } else if (ch != ' ') {
            nome += ch;
        }
    }
    return ScalarRaw("SELECT CONCAT_WS('|', " + lista + ") FROM " + onde);
}

// GoogleTest makes a new object for each test, so no test sees the rows, session or module object
// of another.
class Clone : public ::testing::Test {
protected:
    void SetUp() override { ExecRaw(Mundo()); }
    void TearDown() override { ExecRaw(kLimpar); }

    // Declared before vendas so that the session exists before the module object is built and
    // outlives it; members are destroyed in reverse order.
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace clonepassagem
