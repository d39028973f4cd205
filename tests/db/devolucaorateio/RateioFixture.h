/*
 * Seeds database rows with plain SQL, runs the refund split over them and reads the result back as
 * text that a test can compare. A test first writes the settings with Configurar, then links
 * tickets and payments to sales, then calls Ratear or a service method, and finally reads
 * Parcelas. State passes between these steps through the database, so their order matters and the
 * fixed ids tie the rows together. The helpers paste their text arguments straight into the SQL,
 * so an argument must not hold a single quote.
 */
#pragma once
// The small world of the refund-split and refund follow-up tests: every row of ids 9580000..9589999
// is cleared before and after each test. Sales 95800xx hold tickets 95802xx through VendaItemBPe;
// payments 95801xx; refunds 95803xx with items 95804xx. The settings TipoSituacaoDevolucaoDinheiro
// and HabilitaDevolucaoContaReembolso are written by each test.
#include "common/uTipo.h"
#include "host/uSMContainer.h"
#include "modules/devolucao/RateioReembolso.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "platform/db/Connection.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rateiotest {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

inline std::string N(int v) { return std::to_string(v); }

// Starts with a space because it is appended directly to a column name: "Id" + kFaixa reads "Id
// BETWEEN 9580000 AND 9589999", both ends included.
inline const std::string kFaixa = " BETWEEN 9580000 AND 9589999";

// Built from kFaixa at start-up, so it must stay below it. ContaReembolso is cleared through its
// join with PessoaContaReembolso and therefore has to go before that table's own delete. Rows
// without an id in the range are found by fixed keys such as '95801' or the parameter names. The
// four parameters are deleted, not put back to an earlier value. A test that writes to another
// table needs a delete here too.
inline const std::string kLimpar =
    "DELETE FROM VendaPagamentoReembolso WHERE VendaPagamento_Id" + kFaixa + " OR DevolucaoPassagem_Id" + kFaixa + ";"
    " DELETE FROM VendaPagamento WHERE Id" + kFaixa + " OR Venda_Id" + kFaixa + ";"
    " DELETE FROM VendaPagamentoItem WHERE VendaPagamento_Id" + kFaixa + ";"
    " DELETE FROM VendaItemBPe WHERE Venda_Id" + kFaixa + ";"
    " DELETE FROM VendaItem WHERE Venda_Id" + kFaixa + ";"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada" + kFaixa + " OR Passagem_Id_Principal" + kFaixa + ";"
    " DELETE FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id" + kFaixa + ";"
    " DELETE FROM DevolucaoPassagemCancel WHERE DevolucaoPassagem_Id" + kFaixa + ";"
    " DELETE FROM DevolucaoPassagemSaldo WHERE DevolucaoPassagem_Id" + kFaixa + ";"
    " DELETE FROM DevolucaoPassagem WHERE Id" + kFaixa + ";"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id" + kFaixa + ";"
    " DELETE CR FROM ContaReembolso CR JOIN PessoaContaReembolso P ON P.ContaReembolso_Id = CR.Id"
    "  WHERE P.Pessoa_Id" + kFaixa + ";"
    " DELETE FROM PessoaContaReembolso WHERE Pessoa_Id" + kFaixa + ";"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM MyOrb.MSATA63 WHERE cCodigo = '95801';"
    " DELETE FROM MyOrb.DescontoItem WHERE Empresa = '95801';"
    " DELETE FROM Venda WHERE Id" + kFaixa + ";"
    " DELETE FROM DevolucaoPassagemTipo WHERE Id" + kFaixa + ";"
    " DELETE FROM CarteiraDigitalItem WHERE Referencia_Id" + kFaixa + " AND Tipo = 'Devolução';"
    " DELETE FROM EnviarEmail WHERE Destinatario = 'devolucoes@rateio.test';"
    " DELETE FROM Seccionamento WHERE Id" + kFaixa + " OR Codigo IN ('9581', '9582');"
    " DELETE FROM Localidade WHERE Id" + kFaixa + "; DELETE FROM UF WHERE Id" + kFaixa + " OR Sigla = 'XK';"
    " DELETE FROM PessoaEmpresa WHERE Id" + kFaixa + " OR Codigo = '95801';"
    " DELETE FROM Pessoa WHERE Id" + kFaixa + "; DELETE FROM PessoaFisica WHERE Pessoa_Id" + kFaixa + ";"
    " DELETE FROM Usuarios WHERE IdUser" + kFaixa + ";"
    " DELETE FROM Parametro WHERE Nome IN ('TipoSituacaoDevolucaoDinheiro', 'HabilitaDevolucaoContaReembolso',"
    "  'Email_SolicitacaoDevolucaoRemetente', 'Email_SolicitacaoDevolucaoDestinatario')";

// The refund world: agency 9580001 "9581" Rateio Centro in Campinas/XK (and 9580002 "9582", the
// issuing agency of the tickets, with an API key); company 95801 (person 9580801 "Viação Rateio",
// usual name "Rateio"); customer 9580802 "Maria Souza" (CPF 123.456.789-00); user 9580901 "Ana Lima";
// refund types 9580601 (open to agencies) and 9580602 (back office only); tickets 9580201..9580203 of
// company 95801, model "BPE", series "1", numbers 1..3, issued at agency 9582.
inline const std::string kMundoDevolucao =
    "INSERT INTO UF (Id, Nome, Sigla) VALUES (9580001, 'Estado Teste', 'XK');"
    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9580001, 'Campinas', 9580001);"
    " INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES (9580001, '9581', 'Rateio Centro', 9580001),"
    "  (9580002, '9582', 'Rateio Portal', 9580001);"
    " UPDATE Seccionamento SET ApiKey = 'chave' WHERE Id = 9580002;"
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9580801, 'Viação Rateio Ltda', 'Rateio'),"
    "  (9580802, 'Maria Souza', 'Maria');"
    " INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (9580802, '123.456.789-00');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9580801, '95801', 9580801);"
    " INSERT INTO Usuarios (IdUser, Login, Nome) VALUES (9580901, 'ana.rateio', 'Ana Lima');"
    " INSERT INTO DevolucaoPassagemTipo (Id, Descricao, Agencia) VALUES (9580601, 'Desistência', 1),"
    "  (9580602, 'Interna', 0);"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh, CodAgExt, NomePass, NumDoc,"
    "  Tarifa, TaxaEmb, Seguro, Pedagio, Balsa, CodEmb, Desemb) VALUES"
    "  (9580201, '95801', '95801', '       BPE', '    1', '0000000001', 'D', '9582', 'JOAO', '11', 100, 5, 2, 1, 0.5,"
    "   '9581', '9582'),"
    "  (9580202, '95801', '95801', '       BPE', '    1', '0000000002', 'D', '9582', 'ANA', '22', 50, 0, 0, 0, 0,"
    "   '9581', '9582'),"
    "  (9580203, '95801', '95801', '       BPE', '    1', '0000000003', 'D', '9582', 'BEBE', '33', 0, 0, 0, 0, 0,"
    "   '9581', '9582');"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, IntermediacaoValor, TaxaServicoValor) VALUES (9580201, 3, 2)";

// Clears nothing first and writes no settings, sales or refund; those come from Configurar,
// Passagem, Pagamento and Devolucao.
inline void MundoDevolucao() { ExecRaw(kMundoDevolucao); }

// Refund 9580301 number 1041 of the customer at agency 9581 by the user, on 5 March 2026, with items
// 9580401 (ticket 9580201) and 9580402 (ticket 9580202).
inline std::string DevolucaoSql(const std::string& situacao = "Solicitação", int confirmada = 1,
                                const std::string& agencia = "30", const std::string& fatura = "50")
{
    // Both totals go in unquoted, as SQL numbers. The defaults agree with the two items:
    // ValorDinheiro 30 + 0 gives agency 30, and ValorCredito 20 + 30 gives invoice 50. Other
    // totals change the refund row only, because the item amounts are fixed.
    return ("INSERT INTO DevolucaoPassagem (Id, Numero, Situacao, Pessoa_Id_Cliente, ValorRestituirViaAgencia,"
            " ValorRestituirViaFatura, CobrarMulta, DevolverTaxaEmb, Confirmada, DevolucaoPassagemTipo_Id, DataOperacao,"
            " Seccionamento_Id_AgenciaEmitente, Usuario_Id, Obs) VALUES (9580301, 1041, '" + situacao + "', 9580802, " +
            agencia + ", " + fatura + ", 1, 1, " + N(confirmada) +
            ", 9580601, '2026-03-05', 9580001, 9580901, 'cliente desistiu');"
            " INSERT INTO DevolucaoPassagemItem (Id, DevolucaoPassagem_Id, MSGPA50_Id, Comissao, DiferencaTrecho,"
            " ValorDinheiro, ValorCredito) VALUES (9580401, 9580301, 9580201, 1, 0, 30, 20), (9580402, 9580301, 9580202,"
            " 0, 0, 0, 30)");
}
// The customer, refund type, agency, user and tickets it refers to are the rows of MundoDevolucao,
// which the test has to call itself.
inline void Devolucao(const std::string& situacao = "Solicitação", int confirmada = 1, const std::string& agencia = "30",
                      const std::string& fatura = "50")
{
    ExecRaw(DevolucaoSql(situacao, confirmada, agencia, fatura));
}

// Tests that loop over cases also call this between cases. It removes the settings as well, so
// Configurar must come after it.
inline void Limpar() { ExecRaw(kLimpar); }

// Writes both settings on each call, so leaving out the second argument sets refund accounts to
// "N" even if an earlier call had "S".
inline void Configurar(const std::string& situacao, const std::string& contaReembolso = "N")
{
    // Deleting first leaves one row per name when a test configures twice. The text is stored
    // exactly as given, which lets a test try a differently cased "solicitação".
    ExecRaw("DELETE FROM Parametro WHERE Nome IN ('TipoSituacaoDevolucaoDinheiro', 'HabilitaDevolucaoContaReembolso');"
            " INSERT INTO Parametro (Nome, Valor) VALUES ('TipoSituacaoDevolucaoDinheiro', '" + situacao + "'),"
            " ('HabilitaDevolucaoContaReembolso', '" + contaReembolso + "')");
}

// Ticket `passagem` in sale `venda` (through VendaItemBPe).
inline void Passagem(int venda, int passagem) {
    ExecRaw("INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (" + N(venda) + ", " + N(passagem) + ")");
}

// The id matters as well as the amount: the split draws on the highest id first, so 9580102 is
// used before 9580101.
inline void Pagamento(int id, int venda, const std::string& tipo, const std::string& valor)
{
    // The amount is unquoted and needs a decimal point, as in 12.5.
    ExecRaw("INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (" + N(id) + ", " + N(venda) + ", '" + tipo +
            "', " + valor + ")");
}

// Ticket `nova` replaced ticket `anterior` (substitution link, type 3).
inline void Substituicao(int anterior, int nova)
{
    // The older ticket is the principal and the newer one the linked ticket: Substituicao(9580201,
    // 9580202) says 9580202 replaced 9580201. Swapped arguments reverse the chain.
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (" +
            N(anterior) + ", " + N(nova) + ", 3)");
}

// The split rows of a refund as "payment:value" (payment id less 9580100), in the order written.
inline V Parcelas(int devolucao)
{
    // The cast fixes two decimals, so 30 taken from payment 9580102 reads "2:30.00". A refund
    // without split rows gives an empty list.
    return ColumnRaw("SELECT CONCAT(VendaPagamento_Id - 9580100, ':', CAST(Valor AS DECIMAL(18,2)))"
                     " FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id = " + N(devolucao) + " ORDER BY Id");
}

// Invariant settings keep the decimal point independent of the machine's regional format.
inline rtl::Currency C(const std::string& v) { return rtl::StrToCurr(v, rtl::TFormatSettings::Invariant()); }

class RateioDb : public ::testing::Test {
protected:
    // Clearing here as well removes what an interrupted run left behind before its TearDown.
    void SetUp() override { Limpar(); }
    void TearDown() override { Limpar(); }

    // The split of one ticket in a transaction of its own on the session's write connection.
    void Ratear(const devolucao::MembroRateio& membro, int devolucao, int item, int passagem, const std::string& agencia,
                const std::string& fatura, const std::string& cashback,
                const std::shared_ptr<TContaReembolso>& conta = nullptr)
    {
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        c->StartTransaction();
        try {
            // The amounts are converted inside the try, so a failure there also rolls back. With
            // refund accounts on in request mode, a null account makes the split refuse before it
            // writes.
            RatearReembolsoPagamentos(membro, devolucao, item, passagem, C(agencia), C(fatura), C(cashback), conta);
            c->Commit();
        } catch (...) {
            // Takes back rows the split had already written when a later step failed, such as the
            // account writer refusing a key type.
            c->Rollback();
            // Passes the same exception on, so a test can compare its message.
            throw;
        }
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the session exists
    // during both clean-ups and the test body.
    korvane::test::SessaoDeTeste sessao;
};

} // namespace rateiotest
