/*
 * Puts the database into one known state before a test and hands the test a live session with the
 * payment and sales modules. A single SQL script does both halves of the work: it deletes whatever
 * an earlier run left, then inserts the shared rows. The fixture runs that script in SetUp, and
 * tests that loop over a table of cases run it again between cases. Derived fixtures call the base
 * SetUp first and add their own rows afterwards. Nothing is removed after a test, so leftovers
 * stay until the next reset.
 */
#pragma once
// The small world of the instalment, payment deletion, payment check, refund-account and loyalty tests
// (every row of ids 86000..86999 is cleared first): agency 86501 ("8651") with an active card-operator
// credential 86501 and agency 86502 ("8652"); lines 86501 ("L8651") and 86502 ("L8652"); user 86501;
// sales 86501..86509 at agency 86501, sale 86501 holding ticket 86501 of line L8651 (fare 100) through
// VendaItemBPe. Persons 86501 (CPF, e-mail in capitals), 86502 (natural person without CPF) and 86503
// (no natural-person row) are the ticket buyers the loyalty tests use. Each test adds its own rows.
#include "common/uTipo.h"
#include "modules/pagamento/uSMPagamento.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace parcelastest {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

// The deletes must come before the inserts, because the script runs many times against the same
// ids. Agencies and lines are also deleted by code, so a row with another id but the same code
// goes too. LogSistema, EnviarEmail and the loyalty transactions are emptied whole, which lets
// tests count their rows without a filter. Items and situations of a payment are found only by a
// VendaPagamento_Id in the range, so a test that adds them must give the payment an explicit id.
// The last statement has no semicolon; add one before appending more SQL.
inline const std::string kMundo =
    "DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 86000 AND 86999;"
    " DELETE FROM VendaPagamentoItem WHERE VendaPagamento_Id BETWEEN 86000 AND 86999;"
    " DELETE FROM VendaPagamentoSituacao WHERE VendaPagamento_Id BETWEEN 86000 AND 86999;"
    " DELETE FROM VendaPagamentoExcluida WHERE Venda_Id BETWEEN 86000 AND 86999;"
    " DELETE FROM VendaTransacaoCartao WHERE Venda_Id BETWEEN 86000 AND 86999;"
    " DELETE FROM VendaPlanoAcerto WHERE Venda_Id BETWEEN 86000 AND 86999;"
    " DELETE FROM PlanoAcerto WHERE Id BETWEEN 86000 AND 86999;"
    " DELETE FROM LogSistema; DELETE FROM EnviarEmail;"
    " DELETE FROM TransacaoFidelidadeItens; DELETE FROM TransacaoFidelidade;"
    " DELETE FROM Parcelamento WHERE Id BETWEEN 86000 AND 86999;"
    " DELETE FROM ParcelamentoSeccionamento WHERE Parcelamento_Id BETWEEN 86000 AND 86999;"
    " DELETE FROM ParcelamentoLinha WHERE Parcelamento_Id BETWEEN 86000 AND 86999;"
    " DELETE FROM ParcelamentoFrequencia WHERE Parcelamento_Id BETWEEN 86000 AND 86999;"
    " DELETE FROM FrequenciaVigencia WHERE Frequencia_Id BETWEEN 86000 AND 86999;"
    " DELETE FROM Frequencia WHERE Id BETWEEN 86000 AND 86999;"
    " DELETE FROM Vigencia WHERE Id BETWEEN 86000 AND 86999;"
    " DELETE FROM FormaPagamentoCartaoCredito WHERE FormaPagamento_Id BETWEEN 86000 AND 86999;"
    " DELETE FROM FormaPagamento WHERE Id BETWEEN 86000 AND 86999;"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Id BETWEEN 86000 AND 86999 OR Seccionamento_Id IN (86501, 86502);"
    " DELETE FROM Seccionamento WHERE Id IN (86501, 86502) OR Codigo IN ('8651', '8652');"
    " DELETE FROM Linha WHERE Id IN (86501, 86502) OR Codigo IN ('L8651', 'L8652');"
    " DELETE FROM Venda WHERE Id BETWEEN 86000 AND 86999;"
    " DELETE FROM VendaItem WHERE Venda_Id BETWEEN 86000 AND 86999;"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 86000 AND 86999;"
    " DELETE FROM VendaItemECF WHERE Venda_Id BETWEEN 86000 AND 86999;"
    " DELETE FROM VendaItemTerceiro WHERE Venda_Id BETWEEN 86000 AND 86999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 86000 AND 86999;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 86000 AND 86999;"
    " DELETE FROM MyOrb.DescontoItem WHERE Empresa = '08651';"
    " DELETE FROM Pessoa WHERE Id BETWEEN 86000 AND 86999; DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 86000 AND 86999;"
    " DELETE FROM Usuarios WHERE IdUser = 86501;"
    " DELETE FROM Parametro WHERE Nome IN ('Substituicao_EnviarEmail_Remetente', 'Pagamento_EnviarEmail_Destinatario',"
    "  'TipoBilheteNaoPontuaFidelidade');"
    + korvane::test::Cenario().Agencia(86501, "8651", "Parcelas Centro").Agencia(86502, "8652", "Parcelas Sul").Sql() +
    " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (86501, 86501, 1);"
    + korvane::test::Cenario()
          .Linha(86501, "L8651", 1).Com("Descricao", "Linha das parcelas")
          .Linha(86502, "L8652", 1).Com("Descricao", "Outra linha")
          .Sql() +
    " INSERT INTO Venda (Id, Seccionamento_Id) SELECT 86500 + seq, 86501 FROM seq_1_to_9;"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, CodLin, Tarifa, TipoBilh, SitBilh)"
    "  VALUES (86501, '08651', '       BPE', '    1', '0000086501', 'L8651', 100, '01', 'N');"
    " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (86501, 86501);"
    " INSERT INTO Pessoa (Id, Nome, eMailWeb) VALUES (86501, 'Ana Pontua', 'Ana.Pontua@Exemplo.TEST'),"
    "  (86502, 'Bruno Sem CPF', NULL), (86503, 'Empresa Compradora', 'compras@exemplo.test');"
    " INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (86501, '123.456.789-09'), (86502, NULL);"
    " INSERT INTO Usuarios (IdUser, Nome) VALUES (86501, 'Supervisora das Parcelas');"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('Substituicao_EnviarEmail_Remetente', 'caixa@empresa.test'),"
    "  ('Pagamento_EnviarEmail_Destinatario', 'financeiro@empresa.test'), ('TipoBilheteNaoPontuaFidelidade', ' 06,15 ')";

// Can also be called in the middle of a test: it drops the rows of the previous case, so the same
// ids can be inserted again.
inline void ReiniciarMundo() { ExecRaw(kMundo); }

using korvane::test::Mensagem;

// Base of the database fixtures here. GoogleTest builds a new object for each test, so session and
// modules are not carried from one test to the next; only the database rows are.
class ParcelasDb : public ::testing::Test {
protected:
    // Runs after the members below are constructed, so the constructors of the modules still meet
    // the rows of the previous test.
    void SetUp() override { ReiniciarMundo(); }

    // Must stay the first member: members are built in declaration order and destroyed in reverse,
    // so the session outlives both modules.
    korvane::test::SessaoDeTeste sessao;
    TSMPagamento pagamento; // created inside the session, as the server creates it
    TSMVendas vendas;
};

} // namespace parcelastest
