// The charges of a substitution, called as the substitution calls them: on a session's TSMVendas,
// inside a transaction on the session's write connection, with the state the earlier steps leave.
// The world: agency 9760001 "9761" (voucher company "76", a "VOUCHER" counter of company 09760 at
// 9761, last number 40), sale 9760001, old ticket 9760001 and new ticket 9760002 of company 09760
// (the new one with an empty Empresa, fare 100 of which 5 surcharge), each with a complement; users
// 9760001 (employee "G76") and 9760002 (no employee record); waivers 9760001 (fee), 9760002
// (difference), 9760003 (both), 9760004 (both, granted by the user without employee record) and
// 9760005 (both, no agency recorded).
#include "common/uTipo/Horario.h"
#include "common/uTipo/Substituicao.h"
#include "host/uConfigLocal.h"
#include "host/uSMContainer.h"
#include "modules/vendas/Substituicao.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/NivelTransacao.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/Cenario.h"
#include "tests/support/FalhaDeTeste.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LogDepuracao.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <set>
#include <string>
#include <vector>

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

namespace {

// The same number stands for the old ticket, the sale, the link, the agency and the contract
// because each is an id of a different table. The inserts below write no row for the contract or
// for the link between the two tickets; those two ids reach the step only through the request and
// the TContrato.
constexpr int kAntiga = 9760001;
constexpr int kNova = 9760002;
constexpr int kVenda = 9760001;
constexpr int kVinculo = 9760001;
constexpr int kAgencia = 9760001;
constexpr int kContrato = 9760001;

// Runs at the start of kMundo and again in TearDown. Links and complements are found through the
// Codigo of their ticket, so they must go before the MSGPA50 rows themselves. Vouchers, history
// lines and pending rows are matched by company code rather than by id, since the step creates
// them and their ids need not fall in the 976xxxx range.
const std::string kLimpar =
    "DELETE FROM Seccionamento WHERE Id BETWEEN 9760000 AND 9769999 OR Codigo IN ('9761', '9762');"
    " DELETE FROM SeccionamentoAgenciadora WHERE Seccionamento_Id BETWEEN 9760000 AND 9769999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9760000 AND 9769999;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9760000 AND 9769999 OR Codigo = '76';"
    " DELETE FROM PessoaFuncionario WHERE Pessoa_Id BETWEEN 9760000 AND 9769999;"
    " DELETE FROM Usuarios WHERE IdUser BETWEEN 9760000 AND 9769999;"
    " DELETE FROM BPeNumeracao WHERE Agencia IN ('9761', '9762');"
    " DELETE FROM SubstituicaoIsencao WHERE Id BETWEEN 9760000 AND 9769999;"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Seccionamento_Id BETWEEN 9760000 AND 9769999;"
    " DELETE FROM VendaTransacaoCartao WHERE Venda_Id BETWEEN 9760000 AND 9769999;"
    " DELETE FROM VendaSubstituicaoRequisitada WHERE Venda_Id BETWEEN 9760000 AND 9769999;"
    " DELETE FROM RequisitadaFaturaCredito WHERE MSGPA50_Id BETWEEN 9760000 AND 9769999;"
    " DELETE FROM PassagemTemp WHERE A50Codigo = '09760';"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 9760000 AND 9769999;"
    " DELETE FROM Venda WHERE Id BETWEEN 9760000 AND 9769999;"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '09760');"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '09760');"
    " DELETE FROM MyOrb.MSATA63 WHERE cCodigo IN ('09760', '00076');"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '00076');"
    " DELETE FROM MyOrb.MSGPA50 WHERE Codigo IN ('09760', '00076');";

// The old and the new ticket of substitution i: 9760001 and 9760002 for the first, 9760200 + i and
// 9760100 + i for the others.
int Antiga(int i) { return i == 0 ? kAntiga : 9760200 + i; }
// Substitution 3 gets old ticket 9760203 and new ticket 9760103. The two series stay apart up to i
// = 100; Nova(101) would be 9760201, which is already Antiga(1).
int Nova(int i) { return i == 0 ? kNova : 9760100 + i; }

// The tickets and the sale (9760001 + i) of substitutions 0 to n - 1.
std::string Passagens(int n)
{
    // Every statement opens with a space and ends with a semicolon, so the pieces can be joined in
    // any number and appended to other SQL. Bilhete is the id less 9760000, padded to ten digits:
    // ticket 9760002 becomes '0000000002'. Modelo and Serie are stored padded on the left, which
    // is why the readers below trim them. The old and the new ticket differ in each fare and
    // complement value, so a copy from one to the other shows up in all of them.
    std::string sql;
    for (int i = 0; i < n; ++i) {
        const std::string a = std::to_string(Antiga(i)), b = std::to_string(Nova(i)), v = std::to_string(kVenda + i);
        sql += " INSERT INTO Venda (Id, Seccionamento_Id, Tipo) VALUES (" + v + ", 9760001, 'Venda');"
               " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Viagem, HorPart, CodLin,"
               "  CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, Acres, Desconto, CodAgExt,"
               "  Agencia, TipoBilh, SitBilh, NomePass, NumDoc) VALUES"
               " (" + a + ", '09760', '09760', '       BPE', '    1', LPAD(" + a + " - 9760000, 10, '0'),"
               "  '2027-02-20 10:00:00', '2027-03-10', '08:00:00', '9760', '9761', '9762', '9761', '9762', 80, 1.5, 4,"
               "  2, 3, 0, 0, '9761', '9761', '01', 'D', 'ANA', '11'),"
               " (" + b + ", '09760', '', '       BPE', '    1', LPAD(" + b + " - 9760000, 10, '0'),"
               "  '2027-03-01 09:40:00', '2027-03-12', '09:00:00', '9760', '9761', '9762', '9761', '9762', 100, 2, 5,"
               "  1, 0.5, 5, 3, '9761', '9761', '01', 'N', 'ANA', '11');"
               " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, TarifaReal, TarifaPromocional, DescontoValor,"
               "  ValorTotalPago, IntermediacaoValor, TaxaServicoValor, TaxaServicoPercentagem) VALUES"
               " (" + a + ", 80, 70, 10, 75.5, 1.25, 2.5, 3.3333), (" + b + ", 100, NULL, 0, 100, 0, 0, 0);";
    }
    return sql;
}

// Starts with kLimpar, so a test can run it again for each case and get the same state back,
// including the voucher counter at 40. It is built during static initialisation and therefore has
// to stand below kLimpar in this file.
const std::string kMundo =
    kLimpar +
    " INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('09760', '9761', 'VOUCHER', '7', 40);"
    " INSERT INTO PessoaFuncionario (Pessoa_Id, CodigoSAT) VALUES (9760011, 'G76');"
    " INSERT INTO Usuarios (IdUser, Nome, Pessoa_Id_Funcionario) VALUES (9760001, 'Gerente Isenta', 9760011),"
    "  (9760002, 'Sem Cadastro', NULL);"
    " INSERT INTO SubstituicaoIsencao (Id, Descricao, eMulta, eDiferenca, Motivo, DataHoraRegistro, Seccionamento_Id,"
    "  Usuario_Id) VALUES (9760001, 'Multa', 1, 0, 'Cliente fiel', '2027-03-01 08:05:09', 9760001, 9760001),"
    "  (9760002, 'Trecho', 0, 1, 'Erro da agência', '2027-03-01 08:05:09', 9760001, 9760001),"
    "  (9760003, 'Tudo', 1, 1, 'Ônibus quebrado', '2027-03-01 08:05:09', 9760001, 9760001),"
    "  (9760004, 'Tudo', 1, 1, 'Sem funcionário', '2027-03-01 08:05:09', 9760001, 9760002),"
    "  (9760005, 'Tudo', 1, 1, 'Sem agência', '2027-03-01 08:05:09', NULL, 9760001);" +
    Passagens(1) +
    korvane::test::Cenario()
        .Agencia(kAgencia, "9761", "Agência Cobrança").Com("Pessoa_Id_Emitente", 9760009)
        .Empresa(9760009, "Viação Cobrança", "76")
        .Sql();

using vendas::substituicao::kV5;

// A request as the point of sale sends it: agency 9761, no fee, no waiver, nothing to refund.
TVendaSubstituicaoV3 Pedido(int i = 0)
{
    // ValorRestituirViaFatura is set to an amount that no case uses as ValorRequisitada, so that a
    // credit row of 12.34 proves which of the two fields it was taken from.
    TVendaSubstituicaoV3 p;
    p.Venda_Id = kVenda + i;
    p.PassagemVinculo_Id = kVinculo + i;
    p.PassagemVinculo_Principal = Antiga(i);
    p.PassagemVinculo_Vinculada = Nova(i);
    p.SessaoSeccionamento_Id = kAgencia;
    p.SessaoSeccionamento_Codigo = "9761";
    p.SessaoFuncionario_CodigoSAT = "S76";
    p.ValorRestituirViaFatura = rtl::Currency(12.34);
    return p;
}

// The step on a session of its own, in a transaction of that session's write connection that is
// committed when the step returns; the message it raised, "(sem erro)" when none.
std::string Cobrar(TVendaSubstituicaoV3 pedido, TContrato contrato = {}, bool requisitada = false,
                   const std::function<void(db::Connection*)>& antes = {})
{
    // Each call has its own TSMVendas and its own copy of the request, so calls share no object of
    // this function and can run side by side, as the last test does.
    TSMVendas vendas;
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    // Called before the transaction opens but on the very connection the step will write through;
    // the failure test uses it to arm its failing insert there.
    if (antes) antes(conexao);
    return Mensagem([&] {
        // Lives inside the lambda, so it is gone before Mensagem hands back the text. When the
        // step throws, Confirmar is never reached and the level ends unconfirmed, which is what
        // the failure test relies on to find nothing written.
        db::NivelTransacao transacao(conexao);
        // What the earlier steps leave: the requisitioned flag and the new ticket's identity.
        const std::string bilhete =
            ScalarRaw("SELECT Bilhete FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(pedido.PassagemVinculo_Vinculada));
        // The context is filled by position, so a member added or moved in TContexto shifts the
        // values after it. Model and series are passed without the padding they have in the ticket
        // row, and the company as "09760" although the new ticket's Empresa is empty.
        vendas::substituicao::TContexto c{vendas, conexao, pedido, contrato, kV5, 0, 0, requisitada, false, 0,
                                          "09760", "BPE", "1", bilhete, {}};
        vendas.SubstituicaoCobrancas(c);
        transacao.Confirmar();
    });
}

// An id of 0 stands for no contract, and ids of 0 or -1 for the requisition and the itinerary are
// expected to end up as NULL in the pending row.
TContrato Contrato(int id, int requisicao = 0, int itinerario = 0)
{
    TContrato c;
    c.Id = id;
    c.Requisicao_Id = requisicao;
    c.Itinerario_Id = itinerario;
    return c;
}

// Rows come as "sale|link|value" in the order they were inserted.
V Requisitadas()
{
    return ColumnRaw("SELECT CONCAT_WS('|', Venda_Id, PassagemVinculo_Id, Valor) FROM VendaSubstituicaoRequisitada"
                     " WHERE Venda_Id BETWEEN 9760000 AND 9769999 ORDER BY Id");
}
// Rows come as "ticket|contract|value"; the ticket is the old one, the one being given back.
V Creditos()
{
    return ColumnRaw("SELECT CONCAT_WS('|', MSGPA50_Id, Contrato_Id, Valor) FROM RequisitadaFaturaCredito"
                     " WHERE MSGPA50_Id BETWEEN 9760000 AND 9769999 ORDER BY Id");
}
// CONCAT_WS leaves out NULL arguments altogether, which would shift the fields after them; the
// columns that may be NULL are therefore spelled out as 'NULL'. The rows are picked by A50Codigo
// because the test does not know their ids.
V PassagensTemp()
{
    return ColumnRaw("SELECT CONCAT_WS('|', IFNULL(Contrato_Id, 'NULL'), IFNULL(Requisicao_Id, 'NULL'),"
                     " IFNULL(PassagemRequisitadaItinerario_Id, 'NULL'), A50Codigo, IFNULL(A50cEmpresa, 'NULL'),"
                     " TRIM(A50cModelo), TRIM(A50cSerie), A50cBilhete, A50cCodOrig, A50cCodDes, A50cCodEmb, A50cCodDesemb,"
                     " A50cCodLin, A50cCodAgExt, A50nTarifa, Seguro, Adicionais, TaxaEmbarque, ValorDesconto, ValorAcrescimo,"
                     " DataVenda, Situacao) FROM PassagemTemp WHERE A50Codigo = '09760' ORDER BY Id");
}
// The fee vouchers of the new ticket: value, type, number and its BPe sale item.
V Vouchers(int nova = kNova)
{
    // Goes from the new ticket over its links of Tipo 9 to the voucher, itself a row of MSGPA50.
    // The last field counts the voucher's sale items within the test's sales only, so a voucher
    // attached to one sale ends in "|1" and one without an item in "|0".
    return ColumnRaw("SELECT CONCAT_WS('|', M.Tarifa, M.TipoBilh, TRIM(M.Modelo), TRIM(M.Serie), M.Bilhete,"
                     " (SELECT COUNT(*) FROM VendaItemBPe I WHERE I.MSGPA50_Id = M.Id AND I.Venda_Id BETWEEN 9760000 AND 9769999))"
                     " FROM MyOrb.PassagemVinculo L JOIN MyOrb.MSGPA50 M ON M.Id = L.Passagem_Id_Vinculada"
                     " WHERE L.Passagem_Id_Principal = " + std::to_string(nova) + " AND L.Tipo = 9 ORDER BY L.Id");
}
std::string Precos(int id)
{
    // The order here is not that of the insert: Balsa comes before TaxaEmb. Acres and Desconto are
    // left out, so the comparison says nothing about them.
    return ScalarRaw("SELECT CONCAT_WS('|', P.Tarifa, P.Seguro, P.Balsa, P.TaxaEmb, P.Pedagio, C.TarifaReal,"
                     " IFNULL(C.TarifaPromocional, 'NULL'), C.DescontoValor, C.ValorTotalPago, C.IntermediacaoValor,"
                     " C.TaxaServicoValor, C.TaxaServicoPercentagem) FROM MyOrb.MSGPA50 P"
                     " JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id WHERE P.Id = " + std::to_string(id));
}
// The old ticket's values from Passagens, with the four decimals the columns return: fare 80,
// insurance 1.5, Balsa 2, TaxaEmb 4, Pedagio 3, then the seven complement columns. A change to the
// inserted figures has to be made here and in the next constant too.
const std::string kPrecosAntigos = "80.0000|1.5000|2.0000|4.0000|3.0000|80.0000|70.0000|10.0000|75.5000|1.2500|2.5000|3.3333";
const std::string kPrecosNovos = "100.0000|2.0000|1.0000|5.0000|0.5000|100.0000|NULL|0.0000|100.0000|0.0000|0.0000|0.0000";

// The history lines of the new ticket.
V Historico()
{
    // Looks the ticket up by its padded number, '0000000002' for kNova, and so serves only the
    // first substitution.
    return ColumnRaw("SELECT mOp FROM MyOrb.MSATA63 WHERE cCodigo = '09760' AND cBilhet = LPAD(" + std::to_string(kNova) +
                     " - 9760000, 10, '0') ORDER BY Id", "MyOrb");
}
V Cartao()
{
    // The registration time is reduced to 1 or 0, set or not, so that the clock stays out of the
    // expected text.
    return ColumnRaw("SELECT CONCAT_WS('|', Tipo, SeccionamentoCartaoZuCard_Id, Venda_Id, IFNULL(DevolucaoPassagem_Id, 'NULL'),"
                     " Valor, DataHoraRegistro IS NOT NULL) FROM VendaTransacaoCartao WHERE Venda_Id BETWEEN 9760000 AND 9769999"
                     " ORDER BY Id");
}

// The session is a member, so it exists before SetUp and outlives TearDown. Tests with several
// cases run kMundo again inside their loop; SetUp covers the ones that make a single call.
class SubstituicaoCobranca : public ::testing::Test {
protected:
    void SetUp() override { ExecRaw(kMundo); }
    void TearDown() override { ExecRaw(kLimpar); }

    korvane::test::SessaoDeTeste sessao;
};

// ---- Requisitioned tickets -------------------------------------------------------------------------

struct CasoRequisitada {
    const char* nome;
    // Goes into ValorRequisitada; its sign picks the outcome: above zero an amount due, below zero
    // a credit, zero neither.
    double valor;
    int isencao;
    // The contract's id, 0 for none. Only the credit depends on it.
    int contrato;
    V requisitadas;
    V creditos;
};

// An amount due is recorded with or without a contract, a credit only with one. The credit's value
// is the request's 12.34 and not the 15 of ValorRequisitada. A waiver does not suppress the row
// but writes it with value 0, and waiver 9760001 does so although it covers only the fee.
TEST_F(SubstituicaoCobranca, ARequisitionedTicketRecordsTheDifferenceBySignAndContractAndAlwaysItsPendingRow)
{
    const std::vector<CasoRequisitada> casos = {
        {"due", 15, 0, kContrato, {"9760001|9760001|15.0000"}, {}},
        {"due, waived", 15, 9760001, kContrato, {"9760001|9760001|0.0000"}, {}},
        {"due, no contract", 15, 0, 0, {"9760001|9760001|15.0000"}, {}},
        {"credit", -15, 0, kContrato, {}, {"9760001|9760001|12.3400"}},
        {"credit, waived", -15, 9760001, kContrato, {}, {"9760001|9760001|0.0000"}},
        {"credit, no contract", -15, 0, 0, {}, {}},
        {"nothing", 0, 0, kContrato, {}, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Without the fresh world the rows of the earlier cases would still be there and the
        // expected lists would grow from case to case.
        ExecRaw(kMundo);
        TVendaSubstituicaoV3 p = Pedido();
        p.ValorRequisitada = rtl::Currency(caso.valor);
        p.SubstituicaoIsencao_Id = caso.isencao;
        ASSERT_EQ(Cobrar(p, Contrato(caso.contrato, 9760031, 9760032), true), "(sem erro)");
        EXPECT_EQ(Requisitadas(), caso.requisitadas);
        EXPECT_EQ(Creditos(), caso.creditos);
        // Only the count matters here, and it holds even for "nothing" and for a credit without
        // contract; the content of the row is checked in the next test.
        EXPECT_EQ(PassagensTemp().size(), 1u);
        // The other branch's writes never happen here.
        EXPECT_TRUE(Vouchers().empty());
        EXPECT_TRUE(Cartao().empty());
    }
}

// The fare is written as 100 - 5 = 95 with the surcharge of 5 in a column of its own. The
// additions of 1.5 are Balsa 1 plus Pedagio 0.5, the sale time 09:40 is cut to midnight, and the
// empty Empresa becomes NULL.
TEST_F(SubstituicaoCobranca, ThePendingRowCarriesTheNewTicketWithoutTheSurchargeAndNullsForMissingIds)
{
    ASSERT_EQ(Cobrar(Pedido(), Contrato(kContrato, 9760031, 9760032), true), "(sem erro)");
    EXPECT_EQ(PassagensTemp(), V{"9760001|9760031|9760032|09760|NULL|BPE|1|0000000002|9761|9762|9761|9762|9760|9761|"
                                 "95.0000|2.0000|1.5000|5.0000|3.0000|5.0000|2027-03-01 00:00:00|Normal"});

    // The opposite conditions: without a surcharge the fare stays 100, a filled Empresa is kept,
    // and the ids 0, -1 and 0 all become NULL. kMundo also removes the first pending row, so
    // exactly one is expected again.
    ExecRaw(kMundo + " UPDATE MyOrb.MSGPA50 SET Acres = 0, Empresa = '09760' WHERE Id = 9760002;");
    ASSERT_EQ(Cobrar(Pedido(), Contrato(0, -1, 0), true), "(sem erro)");
    EXPECT_EQ(PassagensTemp(), V{"NULL|NULL|NULL|09760|09760|BPE|1|0000000002|9761|9762|9761|9762|9760|9761|"
                                 "100.0000|2.0000|1.5000|5.0000|3.0000|0.0000|2027-03-01 00:00:00|Normal"});
}

// ---- Waivers and the re-marking fee voucher ----------------------------------------------------------

struct CasoIsencao {
    const char* nome;
    bool eRemarcacao;
    int isencao;
    // The request's own exemption flag, independent of the waiver id. With no waiver row behind it
    // the fee voucher is still written, even when eRemarcacao is false.
    bool eIsento;
    V vouchers;
    // Whether the new ticket ends up with the old ticket's prices, which happens when a waiver of
    // the difference applies.
    bool precosCopiados;
    const char* operacao; // the history line's operation; nullptr: no line
};

// A fee waiver removes the voucher, a difference waiver copies the old prices, and either one
// writes a single history line, also when both apply. A waiver id that finds no row, or a row
// without an agency, counts as no waiver: the fee is charged, the prices stay and no line is
// written.
TEST_F(SubstituicaoCobranca, WaiversDecideTheFeeVoucherThePricesAndOneHistoryLine)
{
    // Value 10, type 25, series 7 of the VOUCHER counter, number 40 + 1 = 41 padded to ten digits,
    // one sale item. The number is the same in each case because kMundo puts the counter back to
    // 40.
    const V voucher = {"10.0000|25|VOUCHER|7|0000000041|1"};
    const std::vector<CasoIsencao> casos = {
        {"fee charged", true, 0, false, voucher, false, nullptr},
        {"no fee asked", false, 0, false, {}, false, nullptr},
        {"fee waived", true, 9760001, false, {}, false, "Isenção de multa de substituição/remarcação."},
        {"difference waived", true, 9760002, false, voucher, true, "Isenção de diferença de trecho."},
        {"both waived", false, 9760003, false, {}, true,
         "Isenção de multa de substituição/remarcação e diferença de trecho."},
        {"exempted without a waiver row", false, 0, true, voucher, false, nullptr},
        {"a waiver that does not exist", true, 9769999, true, voucher, false, nullptr},
        {"a waiver without its agency", true, 9760005, false, voucher, false, nullptr},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ExecRaw(kMundo);
        TVendaSubstituicaoV3 p = Pedido();
        p.eRemarcacao = caso.eRemarcacao;
        p.SubstituicaoIsencao_Id = caso.isencao;
        p.eIsento = caso.eIsento;
        p.ValorRemarcacao = rtl::Currency(10);
        ASSERT_EQ(Cobrar(p), "(sem erro)");
        EXPECT_EQ(Vouchers(), caso.vouchers);
        EXPECT_EQ(Precos(kNova), caso.precosCopiados ? kPrecosAntigos : kPrecosNovos);
        // The copy goes one way only: the old ticket keeps its prices in all cases.
        EXPECT_EQ(Precos(kAntiga), kPrecosAntigos);
        const V historico = Historico();
        // Has to stop the test on a mismatch, since historico[0] is read next.
        ASSERT_EQ(historico.size(), caso.operacao ? 1u : 0u);
        if (caso.operacao) {
            // rfind with position 0 tests for a prefix. The line break is part of it, so the
            // operation must end exactly there.
            EXPECT_EQ(historico[0].rfind(std::string("Operação.....: ") + caso.operacao + "\r\n", 0), 0u);
        }
        // The requisitioned branch's writes never happen here.
        EXPECT_TRUE(Requisitadas().empty());
        EXPECT_TRUE(PassagensTemp().empty());
    }
}

// The line holds two times: that of the waiver, 01/03/2027 08:05:09 from its row, and that of the
// server. For the latter only the date is compared; the time of day lies between the expected
// start and the expected end and is left unchecked.
TEST_F(SubstituicaoCobranca, TheHistoryLineNamesWhenWhyWhereAndWhoGrantedTheWaiver)
{
    TVendaSubstituicaoV3 p = Pedido();
    p.SubstituicaoIsencao_Id = 9760003;
    ASSERT_EQ(Cobrar(p), "(sem erro)");
    const std::string servidor = ScalarRaw("SELECT DATE_FORMAT(NOW(), '%d/%m/%Y')");
    const V historico = Historico();
    ASSERT_EQ(historico.size(), 1u);
    const std::string& h = historico[0];
    const std::string inicio = "Operação.....: Isenção de multa de substituição/remarcação e diferença de trecho.\r\n"
                               "Data e hora..: 01/03/2027 08:05:09 ( Isenção ) \r\n"
                               "Data e hora..: " + servidor + " ";
    const std::string fim = " ( Servidor ) \r\nMotivo.......: Ônibus quebrado\r\nSeccionamento: 9761 - Agência Cobrança\r\n"
                            "Usuário......: G76 - Gerente Isenta\r\n";
    EXPECT_EQ(h.rfind(inicio, 0), 0u) << h;
    // Guards the substr below: with a text shorter than the expected end, the unsigned subtraction
    // would wrap around to a huge position.
    ASSERT_GE(h.size(), inicio.size() + fim.size());
    EXPECT_EQ(h.substr(h.size() - fim.size()), fim) << h;

    // A user without an employee record is written as an empty text.
    ExecRaw(kMundo);
    // This waiver was granted by user 9760002, whose Pessoa_Id_Funcionario is NULL. Unlike a
    // missing agency, that does not cancel the waiver: the line is written with nothing after the
    // user label.
    p.SubstituicaoIsencao_Id = 9760004;
    ASSERT_EQ(Cobrar(p), "(sem erro)");
    ASSERT_EQ(Historico().size(), 1u);
    EXPECT_NE(Historico()[0].find("\r\nSeccionamento: 9761 - Agência Cobrança\r\nUsuário......: \r\n"), std::string::npos);
}

// The request is the one that yields voucher 41 in the waiver test; only the counter row is gone.
// The step then skips the voucher and still commits.
TEST_F(SubstituicaoCobranca, WithoutAVoucherNumberNoFeeVoucherIsWrittenAndNothingFails)
{
    ExecRaw("DELETE FROM BPeNumeracao WHERE Agencia = '9761'");
    TVendaSubstituicaoV3 p = Pedido();
    p.eRemarcacao = true;
    p.ValorRemarcacao = rtl::Currency(10);
    EXPECT_EQ(Cobrar(p), "(sem erro)");
    EXPECT_TRUE(Vouchers().empty());
}

// ---- The branded-card refund -------------------------------------------------------------------------

struct CasoCartao {
    const char* nome;
    // Pasted as it stands after VALUES, so it must be valid SQL with at least one row.
    const char* cartoes; // SeccionamentoCartaoZucard rows (Id, Seccionamento_Id, Ativo)
    bool carteira;
    double valor;
    // What Cartao() must return: type, card registration, sale, a NULL DevolucaoPassagem_Id,
    // value, and 1 for a registration time that is set.
    V postagens;
};

// The value is posted with its sign, so a negative refund gives a negative posting, and only zero
// gives none. The registration has to be active and belong to the session's agency.
TEST_F(SubstituicaoCobranca, TheAgencyRefundIsPostedToTheBrandedCardUnlessItGoesToTheWallet)
{
    // Two active registrations for the same agency: exactly one posting is expected, on 9760041.
    const char* ativo = "(9760041, 9760001, 1), (9760042, 9760001, 1)";
    const std::vector<CasoCartao> casos = {
        {"posted", ativo, false, 20.55, {"Devolução|9760041|9760001|NULL|20.5500|1"}},
        {"negative", ativo, false, -7.5, {"Devolução|9760041|9760001|NULL|-7.5000|1"}},
        {"to the wallet", ativo, true, 20.55, {}},
        {"nothing to refund", ativo, false, 0, {}},
        {"inactive registration", "(9760041, 9760001, 0)", false, 20.55, {}},
        {"another agency's registration", "(9760041, 9760002, 1)", false, 20.55, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ExecRaw(kMundo + " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES " + caso.cartoes);
        TVendaSubstituicaoV3 p = Pedido();
        p.RestituirCarteiraDigital = caso.carteira;
        p.ValorRestituirViaAgencia = rtl::Currency(caso.valor);
        ASSERT_EQ(Cobrar(p), "(sem erro)");
        EXPECT_EQ(Cartao(), caso.postagens);
    }
    // A requisitioned ticket posts nothing.
    ExecRaw(kMundo + " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES " + ativo);
    // The registrations and the amount would give a posting in the other branch; the requisitioned
    // flag alone prevents it.
    TVendaSubstituicaoV3 p = Pedido();
    p.ValorRestituirViaAgencia = rtl::Currency(20);
    ASSERT_EQ(Cobrar(p, {}, true), "(sem erro)");
    EXPECT_TRUE(Cartao().empty());
}

// ---- Failures ------------------------------------------------------------------------------------------

struct CasoFalha {
    // The table whose inserts are made to fail; `requisitada` selects the branch of the step that
    // writes to it.
    const char* tabela;
    bool requisitada;
    const char* prefixo;   // what the message starts with, before the failing statement's own text
    const char* sufixo;    // what follows the statement's text
    const char* log;       // the debug-log line's start; nullptr: none of ours
};

// Each case lets one insert fail and checks three things: the message carries the database's own
// text inside the expected wrapping, the debug log holds the line belonging to that branch, and
// none of the step's other writes survive.
TEST_F(SubstituicaoCobranca, AFailingWriteRaisesItsWrappedMessageAndLeavesTheTransactionToRollBack)
{
    const std::vector<CasoFalha> casos = {
        {"VendaTransacaoCartao", false, "Erro ao inserir devolução cartão ZuCARD: Erro ao gravar VendaTransacaoCartao: ",
         "", "Erro ao gravar VendaSubstituicao: Erro ao inserir devolução cartão ZuCARD: "},
        {"MyOrb.MSGPA50", false,
         "Erro! \r\rErro ao gravar o VOUCHER Outras Receitas: Erro ao gerar voucher outras receitas: ", "",
         "Erro ao gravar VendaSubstituicao: Erro! \r\r"},
        {"VendaItemBPe", false, "Erro! \r\r", "", "Erro ao gravar VendaSubstituicao: Erro! \r\r"},
        {"MyOrb.MSATA63", false, "", "", "Erro ao gravar VendaSubstituicao: "},
        {"PassagemTemp", true, "", " EMySQLNativeException", "Erro ao gravar passagem: "},
        {"VendaSubstituicaoRequisitada", true, "", "", nullptr},
    };
    // Stays on for the whole loop, because the cases look for lines in the debug log, and is
    // switched off after it.
    ConfigLocal().SetSModoDebug(true);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tabela);
        ExecRaw(kMundo + " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (9760041, 9760001, 1)");
        korvane::test::FalhaDeTeste falha(caso.tabela, korvane::test::Operacao::Insert);
        TVendaSubstituicaoV3 p = Pedido();
        p.eRemarcacao = true;
        p.ValorRemarcacao = rtl::Currency(10);
        // This waiver covers the difference only, so one request reaches every insert of the
        // branch. A fee waiver would drop the voucher and its sale item, and no waiver at all
        // would drop the history line; the failure armed for those tables would then never be hit.
        p.SubstituicaoIsencao_Id = 9760002;
        p.ValorRestituirViaAgencia = rtl::Currency(20);
        p.ValorRequisitada = rtl::Currency(15);
        // The log keeps what earlier cases wrote, so its length is taken beforehand and only the
        // part added by this call is searched.
        const std::string antes = korvane::test::LogDepuracao();
        const std::string erro = Cobrar(p, Contrato(kContrato), caso.requisitada,
                                        [&](db::Connection* c) { falha.Armar(c); });
        falha.Desarmar();
        EXPECT_EQ(erro.rfind(std::string(caso.prefixo), 0), 0u) << erro;
        EXPECT_NE(erro.find(falha.Texto()), std::string::npos) << erro;
        // An empty suffix means the case makes no claim about how the message ends.
        if (*caso.sufixo) {
            EXPECT_EQ(erro.substr(erro.size() - std::string(caso.sufixo).size()), caso.sufixo) << erro;
        }
        const std::string log = korvane::test::LogDepuracao().substr(antes.size());
        if (caso.log) {
            EXPECT_NE(log.find(std::string(caso.log)), std::string::npos) << log;
        }
        // Rolled back: nothing of the step is left.
        EXPECT_TRUE(Vouchers().empty());
        EXPECT_TRUE(Cartao().empty());
        EXPECT_TRUE(Requisitadas().empty());
        EXPECT_TRUE(PassagensTemp().empty());
        EXPECT_TRUE(Historico().empty());
        // Waiver 9760002 would have copied the old fare of 80, so finding 100 here shows that
        // updates are undone as well as inserts.
        EXPECT_EQ(Precos(kNova), kPrecosNovos);
    }
    ConfigLocal().SetSModoDebug(false);
}

// ---- Many substitutions at once ------------------------------------------------------------------------

TEST_F(SubstituicaoCobranca, ManySubstitutionsAtOnceTakeDistinctVoucherNumbersAndPostEachRefundOnce)
{
    // Twelve sales, 9760001 to 9760012, compete for one voucher counter and one card registration.
    constexpr int n = 12;
    ExecRaw(kLimpar + " INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES"
                      " ('09760', '9761', 'VOUCHER', '7', 40);" +
            Passagens(n) +
            " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (9760041, 9760001, 1);" +
            korvane::test::Cenario()
                .Agencia(kAgencia, "9761", "Agência Cobrança").Com("Pessoa_Id_Emitente", 9760009)
                .Empresa(9760009, "Viação Cobrança", "76")
                .Sql());
    // The TSMVendas handed to the lambda is not used, as Cobrar opens its own. Cobrar returns the
    // error as text, so it is thrown again here to make a failed call appear among the answers.
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(n, "cobranca", [](TSMVendas&, int i) {
        TVendaSubstituicaoV3 p = Pedido(i);
        p.eRemarcacao = true;
        p.ValorRemarcacao = rtl::Currency(10);
        p.ValorRestituirViaAgencia = rtl::Currency(20.01);
        const std::string erro = Cobrar(p);
        if (erro != "(sem erro)") throw std::runtime_error(erro);
    });
    EXPECT_EQ(respostas, V(n, "(sem erro)"));
    std::set<std::string> numeros;
    for (int i = 0; i < n; ++i) {
        const V v = Vouchers(Nova(i));
        ASSERT_EQ(v.size(), 1u) << i;
        // The whole voucher text goes into the set. Value, type, model and series are the same for
        // all, so two vouchers with the same number and item count would collapse into one entry.
        numeros.insert(v[0]);
    }
    EXPECT_EQ(numeros.size(), static_cast<std::size_t>(n));
    // 40 + 12 = 52: together with the distinct numbers this shows that none was lost, repeated or
    // skipped.
    EXPECT_EQ(ScalarRaw("SELECT UltimoBilhete FROM BPeNumeracao WHERE Agencia = '9761' AND Modelo = 'VOUCHER'"),
              std::to_string(40 + n));
    // Twelve postings of 20.01 make 240.12. The distinct count of sales catches what the row count
    // and the sum would miss, one sale posted twice and another not at all.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', COUNT(*), COUNT(DISTINCT Venda_Id), SUM(Valor)) FROM VendaTransacaoCartao"
                        " WHERE Venda_Id BETWEEN 9760000 AND 9769999"),
              "12|12|240.1200");
}

} // namespace
