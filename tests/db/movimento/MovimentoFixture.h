/*
 * Resets a fixed set of rows before each test and gives the test a module object to call and
 * helpers to read its answers. A test first inserts its movements with Movimento, then calls the
 * module, and turns the returned packet into plain texts with Campos or NomesDosCampos. The tests
 * share the same ids and tables, so two of them must not run against one database at the same
 * time. The deletes reach beyond the ids used here, since several tables are emptied whole.
 */
#pragma once
// The cash-movement module on a test session, and the small world its tests share: agencies 83601 and
// 83602, operators 83601 and 83602, the ten document kinds, tickets 83601..83610 (MyOrb.MSGPA50) and
// the documents the item listings join. Movements and items are written by each test; the cash tables
// are emptied before every test.
#include "common/uTipo.h"
#include "modules/movimento/uSMMovimentoFinanceiro.h"
#include "platform/data/ClientDataSet.h"
#include "tests/db/movimento/CamposDoPacote.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace movimentotest {

using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

// The deletes come first because the ids are fixed and a second run would otherwise insert them
// again. They keep to ids 83600 to 83699 and to company '836', so other tickets stay. Ticket 83601
// has trailing spaces in model and series, while the listings are expected to show "BPe | 1". Its
// discount row names '836', the ticket's Codigo and not its Empresa '0001'.
inline const char* const kMyOrb =
    "DELETE FROM MSGPA50 WHERE Id BETWEEN 83600 AND 83699;"
    " DELETE FROM MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 83600 AND 83699;"
    " DELETE FROM PassagemVinculo WHERE Id BETWEEN 83600 AND 83699;"
    " DELETE FROM DescontoItem WHERE Empresa = '836';"
    " INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh, Tarifa, TaxaEmb, Seguro, Pedagio, Balsa,"
    "  TipoBilh, NomePass) VALUES"
    "  (83601, '836', '0001', 'BPe ', '1 ', '0000083601', 'N', 100, 5, 1, 2, 0, 'NO', 'Ana'),"
    "  (83602, '836', '0001', 'BPe', '1', '0000083602', 'X', 40, 0, 0, 0, 0, 'NO', 'Bia'),"
    "  (83603, '836', '0001', 'BPe', '1', '0000083603', 'C', 50, 0, 0, 0, 0, 'NO', 'Caio'),"
    "  (83604, '836', '0001', 'BPe', '1', '0000083604', 'D', 80, 4, 1, 0, 0.5, 'ES', 'Davi'),"
    "  (83605, '836', '0001', 'BPe', '1', '0000083605', 'N', 60.10, 0, 0, 0, 0, 'NO', 'Eva'),"
    "  (83606, '836', '0001', 'BPe', '1', '0000083606', 'N', 70, 0, 0, 0, 0, 'NO', 'Eva'),"
    "  (83607, '836', '0001', 'BPe', '1', '0000083607', 'N', 15, 0, 0, 0, 0, 'NO', 'Fabio'),"
    "  (83608, '836', '0001', 'BPe', '1', '0000083608', 'N', 90, 3, 0, 0, 0, 'NO', 'Fabio');"
    " INSERT INTO MSGPA50Complemento (MSGPA50_Id, IntermediacaoValor, TaxaServicoValor) VALUES (83601, 3, 1.5);"
    " INSERT INTO PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (83601, 83605, 83606, 3);"
    " INSERT INTO DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES"
    "  (1, '836', 'BPe', '1', '0000083601', 'Promo', 10)";

// Tables cleared without a WHERE, such as PlanoAcerto or ALP, lose the rows of other suites too;
// those with a range keep them. The agencies are deleted by id and also by code, so that a
// leftover row with code '8361' under another id cannot stay beside the new one. New documents
// with fixed ids need their table added to the deletes here.
inline const std::string kZGV =
    "DELETE FROM MovimentoFinanceiro; DELETE FROM MovimentoFinanceiroItem; DELETE FROM DocumentoFinanceiro;"
    " DELETE FROM Venda WHERE Id BETWEEN 83600 AND 83699; DELETE FROM VendaPlanoAcerto; DELETE FROM PlanoAcerto;"
    " DELETE FROM Planopagto; DELETE FROM VendaCancelamento WHERE Venda_Id BETWEEN 83600 AND 83699;"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 83600 AND 83699;"
    " DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 83600 AND 83699;"
    " DELETE FROM VendaSubstituicao WHERE Id BETWEEN 83600 AND 83699; DELETE FROM VendaRemarcacao WHERE Id BETWEEN 83600 AND 83699;"
    " DELETE FROM ALP; DELETE FROM ALPPassagem; DELETE FROM ALPPassagemAdicional; DELETE FROM ALPContraPartida;"
    " DELETE FROM ALPPlanoAcerto; DELETE FROM ALPPassagemEmitida WHERE Id BETWEEN 83600 AND 83699;"
    " DELETE FROM AcertoTEF; DELETE FROM ExcessoBagagem; DELETE FROM DevolucaoPassagem; DELETE FROM DevolucaoPassagemItem;"
    " DELETE FROM BandeiraTEF WHERE Id = 83601; DELETE FROM RedeTEF WHERE Id = 83601;"
    " DELETE FROM TipoBilhete WHERE Codigo IN ('NO', 'ES'); DELETE FROM Pessoa WHERE Id = 83601;"
    " DELETE FROM Seccionamento WHERE Id IN (83601, 83602) OR Codigo IN ('8361', '8362');"
    + korvane::test::Cenario().Agencia(83601, "8361", "Caixa Centro").Agencia(83602, "8362", "Caixa Norte").Sql() +
    " INSERT INTO DocumentoFinanceiro (Id, Descricao) VALUES (1, 'Passagem'), (2, 'Passagem cancelada'),"
    "  (3, 'Devolução'), (4, 'Substituição'), (5, 'ALP'), (6, 'Contrapartida ALP'), (7, 'Remarcação'),"
    "  (8, 'Emissão ALP'), (9, 'Acerto TEF'), (10, 'Excesso de bagagem');"
    " INSERT INTO Planopagto (Id, Descricao) VALUES (10, 'Dinheiro'), (14, 'Cartão de crédito'), (15, 'Cartão de débito');"
    " INSERT INTO TipoBilhete (Codigo, Descricao) VALUES ('NO', 'Normal'), ('ES', 'Estudante');"
    " INSERT INTO Pessoa (Id, Nome) VALUES (83601, 'Cliente Devolução');"
    // Refund 83601 of tickets 83601 and 83604: fine charged, boarding fee given back.
    " INSERT INTO DevolucaoPassagem (Id, Numero, Situacao, Pessoa_Id_Cliente, ValorRestituirViaFatura,"
    "  ValorRestituirViaAgencia, ValorMulta, CobrarMulta, DevolverTaxaEmb) VALUES (83601, 7, 'Confirmada', 83601, 0, 150, 9, 1, 1);"
    " INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id, Comissao, DiferencaTrecho) VALUES"
    "  (83601, 83601, 2.5, NULL), (83601, 83604, NULL, 1)";

// A new movement with explicit id and opening time (an SQL expression), closed when fechamento is given.
inline void Movimento(int id, int agencia, int usuario, const std::string& abertura = "CURRENT_DATE + INTERVAL 7 HOUR",
                      const std::string& fechamento = "NULL")
{
    // Both times are placed in the statement without quotes, so the database evaluates them and
    // "NULL" leaves the movement open; a literal date has to bring its own quotes. The default
    // opening is 07:00 of the database's current day, the same day that the sales dated
    // CURRENT_DATE fall on.
    ExecRaw("INSERT INTO MovimentoFinanceiro (Id, Seccionamento_Id, Usuario_Id, DataHoraAbertura, DataHoraFechamento)"
            " VALUES (" + std::to_string(id) + ", " + std::to_string(agencia) + ", " + std::to_string(usuario) + ", " +
            abertura + ", " + fechamento + ")");
}

// SetUp calls this before each test, and a test may call it again to start over, as the closing
// race does in every round so that movement 83670 can be inserted anew and the item count starts
// from zero.
inline void ReiniciarTabelas()
{
    // The table names in kMyOrb carry no schema, so the second argument has to say where they are.
    ExecRaw(kMyOrb, "MyOrb");
    ExecRaw(kZGV);
}

using korvane::test::Mensagem;

// The packet's rows with the named fields joined by "|".
inline V Campos(const rtl::Variant& pacote, const V& nomes) { return CamposDoPacote(pacote.AsBytes(), nomes); }

// Keeps the packet's own column order. Campos looks fields up by name and would not notice a
// column that moved, so checks on position need this one.
inline V NomesDosCampos(const rtl::Variant& pacote)
{
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    V nomes;
    for (int i = 0; i < cds.FieldCount(); ++i) nomes.push_back(cds.Fields(i).FieldName());
    return nomes;
}

// GoogleTest builds a new object for each test, so no session or module state passes from one test
// to the next; only the database is shared, and SetUp resets that. Test files give the class an
// alias, such as Listas, to name their suite.
class MovimentoDb : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the module object already exists when the tables
    // are emptied and filled; a derived fixture with its own SetUp has to call this one.
    void SetUp() override { ReiniciarTabelas(); }

    // Must stay declared before movimento: members are constructed in this order and destroyed in
    // reverse, so the session is there for the module's whole life.
    korvane::test::SessaoDeTeste sessao;
    TSMMovimentoFinanceiro movimento; // created inside the session, as the server creates it
};

} // namespace movimentotest
