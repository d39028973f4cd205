// Payment texts, coupons, forms in stock and ticket history of the sales module on the test database:
// the printed text of a sale paid in cash and by credit card in three, with a plan that has no name
// and for an internet ticket; the credit-card question up a chain of substitutions longer than ten;
// personal coupons, also many at once; the computerised form of an agent with the "Normal" retry;
// and history lines numbered under the ticket's lock.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Desconto.h"
#include "common/uTipo/Impresso.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/consultapassagem/PassagemDados.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using korvane::test::Abrir;
using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;

namespace {

// Same arrangement as in the ticket look-up tests: a new session and module for each test, over
// data seeded again. The tests that run many sessions at once use the modules handed to them and
// not the vendas member.
class PagamentoTexto : public ::testing::Test {
protected:
    void SetUp() override { ExecRaw(consultapassagem::kDados); }

    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

// Builds a coupon request that differs only by its ticket. Nothing is written until
// GerarCupomDesconto receives it.
std::shared_ptr<TCupomDesconto> Cupom(int passagem)
{
    auto c = std::make_shared<TCupomDesconto>();
    // Issuer 9 and kind 7 are deliberately not the values expected in the table (5 and 2), so the
    // test shows that the module sets its own and ignores the caller's.
    c->Emissor = 9;
    c->Tipo = 7;
    c->Passagem_Id = passagem;
    c->Pessoa_Id = 47010;
    c->Percentagem = 15;
    c->DescontoMaximoPermitido = rtl::Currency(20);
    c->Observacao = "Cupom pessoal";
    c->DataVigenciaInicial = rtl::EncodeDate(2027, 1, 1);
    c->DataVigenciaFinal = rtl::EncodeDate(2027, 1, 31);
    c->DataHoraRegistro = rtl::EncodeDate(2026, 12, 28);
    c->Confirmado = true;
    return c;
}

} // namespace

TEST_F(PagamentoTexto, ThePaymentTextJoinsTheSalesPlansInTheirOrder)
{
    // Cash, credit card in three, and a plan code without a name, which adds only its separator.
    EXPECT_EQ(vendas.FormasDePagamento("47", "BPE", "1", "47040"), "Dinheiro | Cartão crédito 3x  | ");
    // An internet ticket of the same sale always reads as paid on the web.
    EXPECT_EQ(vendas.FormasDePagamento("00047", "BPE", "1", "47041"), "CARTÃO DE CRÉDITO WEB/TELEVENDA");
    ExecRaw("DELETE FROM VendaPlanoAcerto WHERE Venda_Id = 47040");
    // A ticket whose sale has no plans and a ticket that does not exist both give an empty text,
    // not an error.
    EXPECT_EQ(vendas.FormasDePagamento("47", "BPE", "1", "47040"), "");
    EXPECT_EQ(vendas.FormasDePagamento("47", "BPE", "1", "47999"), "");
}

TEST_F(PagamentoTexto, TheCreditCardQuestionWalksUpAtMostTenSubstitutions)
{
    // Each ticket of the chain replaces the one numbered just below it, so the ticket that answers
    // is the starting id minus at most ten, and not below 47050. 47062 stops at 47052 and finds
    // the credit card, while 47052 asked directly goes on to 47050 and finds cash.
    struct Caso {
        int passagem;
        bool credito;
    } casos[] = {
        {47050, false}, // the chain's first ticket, sold in cash
        {47053, false}, // three links up: 47050
        {47060, false}, // ten links up: 47050
        {47062, true},  // twelve links: the walk stops at the tenth principal, 47052, sold by credit card
        {47052, false}, // two links up: 47050
    };
    for (const Caso& c : casos) EXPECT_EQ(vendas.FormaDePagamentoPassagemVinculadaTEF(c.passagem), c.credito) << c.passagem;

    // Without legacy plans, a payment item of operation "Crédito" answers.
    ExecRaw("DELETE FROM VendaPlanoAcerto WHERE Venda_Id = 47050;"
            " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (47050, 47050, 'Cartão', 10);"
            " INSERT INTO VendaPagamentoItem (Id, VendaPagamento_Id, Operacao) VALUES (47050, 47050, 'Crédito')");
    // 47053 was false above, through the cash plan of 47050. With that plan deleted, the payment
    // item added to the same sale decides, and the walk up the chain stays as it was.
    EXPECT_TRUE(vendas.FormaDePagamentoPassagemVinculadaTEF(47053));
}

TEST_F(PagamentoTexto, APersonalCouponGetsTheFixedKindsAndANewCode)
{
    auto cupom = Cupom(47030);
    EXPECT_TRUE(vendas.GerarCupomDesconto(cupom));
    // The new code comes back in the object that was passed in. The length is asserted first
    // because the code becomes part of the expected row below.
    ASSERT_EQ(cupom->CupomDesconto.size(), 10u);
    // The first five values are the module's own, the rest comes from the request. CONCAT_WS
    // leaves out NULLs, so the match also proves that every listed column was filled.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Emissor, Tipo, TipoDesconto, OpcaoEmissao, AplicarSobreDescontos, Cupom,"
                        " Pessoa_Id, Percentagem, DescontoMaximoPermitido, Observacao, DataVigenciaInicial,"
                        " DataVigenciaFinal, Confirmado, SomenteUnicaCompra)"
                        " FROM CupomDesconto WHERE Passagem_Id = 47030"),
              "5|2|2|1|1|" + cupom->CupomDesconto +
                  "|47010|15.0000|20.0000|Cupom pessoal|2027-01-01|2027-01-31|1|0");
    // The module's own question now finds the coupon; before one is generated, ticket 47030
    // answers false.
    EXPECT_TRUE(vendas.ValidarPassagemComCupomDesconto(47030));
}

TEST_F(PagamentoTexto, CouponsGeneratedAtOnceAllGetDifferentCodes)
{
    constexpr int n = 8;
    // Sized before the calls start and not resized afterwards: each call writes just its own
    // element, so the calls need no lock between them.
    std::vector<std::string> codigos(n);
    // The body works on the module m it is handed, not on the fixture's vendas, so that the calls
    // really compete from separate modules.
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(n, "cupom", [&](TSMVendas& m, int i) {
        // One ticket per call, 47100 to 47107, so the single thing the calls could clash over is
        // the coupon code.
        auto cupom = Cupom(47100 + i);
        m.GerarCupomDesconto(cupom);
        codigos[static_cast<std::size_t>(i)] = cupom->CupomDesconto;
    });
    // An exception in a call would show up here as its text. This is checked first because a
    // failed call leaves an empty code and would spoil the counts below.
    for (const auto& r : respostas) EXPECT_EQ(r, "(sem erro)");
    // A set drops duplicates, so its size equals n only when all codes differ. The next check asks
    // the same of the stored rows.
    EXPECT_EQ(std::set<std::string>(codigos.begin(), codigos.end()).size(), static_cast<std::size_t>(n));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(DISTINCT Cupom) FROM CupomDesconto WHERE Passagem_Id BETWEEN 47100 AND 47199"),
              std::to_string(n));
}

TEST_F(PagamentoTexto, HistoryLinesFollowTheTicketsLastOrder)
{
    vendas.HistoricoPassagem(47080, "linha crua");
    // Reads the row with the highest Id, the line just written. Order 10 comes right after the
    // ticket's last one and fills both digits without a leading zero.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(cOrdem, '|', mOp) FROM MyOrb.MSATA63 WHERE cBilhet = '0000047080'"
                        " ORDER BY Id DESC LIMIT 1"),
              "10|linha crua");
    // Id 0 and an unknown ticket are passed over in silence: no exception and no row. The
    // passenger update, in contrast, raises an error when its note names an unknown ticket.
    vendas.HistoricoPassagem(0, "nada");
    vendas.HistoricoPassagem(47999, "nada");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE mOp = 'nada'"), "0");
}

// Lines written at once by many sessions each get their own order (the ticket's row is locked while
// the number is taken; a plain MAX + 1 gave several sessions the same number).
TEST_F(PagamentoTexto, HistoryLinesWrittenAtOnceNeverShareAnOrder)
{
    constexpr int n = 8;
    // All sessions write to the same ticket, because orders are counted per ticket and different
    // tickets would not compete.
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(
        n, "historico", [&](TSMVendas& m, int i) { m.HistoricoPassagem(47081, "sessão " + std::to_string(i)); });
    for (const auto& r : respostas) EXPECT_EQ(r, "(sem erro)");
    // The exact list proves more than the absence of duplicates: numbering starts at 01 and has no
    // gaps. The column is text, and the leading zero is what makes ORDER BY sort it by number.
    EXPECT_EQ(ColumnRaw("SELECT cOrdem FROM MyOrb.MSATA63 WHERE cBilhet = '0000047081' ORDER BY cOrdem"),
              (std::vector<std::string>{"01", "02", "03", "04", "05", "06", "07", "08"}));
}

TEST_F(PagamentoTexto, TheAgentsNextComputerisedFormWithTheNormalRetry)
{
    // The rows have fixed ids, so leftovers are deleted before the inserts. The agent holds three
    // forms: 500 is used, 501 and 502 are free. The product has the subtype "Normal" and no other,
    // which is what the cases below play on.
    ExecRaw("DELETE FROM Produto WHERE Id BETWEEN 47000 AND 47999; DELETE FROM ProdutoImpresso WHERE Produto_id BETWEEN 47000 AND 47999;"
            " DELETE FROM ProdutoIndividual WHERE Produto_Id BETWEEN 47000 AND 47999;"
            " DELETE FROM Embalagem WHERE Id = 47001; DELETE FROM ModeloImpresso WHERE Id = 47001;"
            " DELETE FROM SerieImpresso WHERE Id = 47001; DELETE FROM PessoaEmpresa WHERE Id = 47047;"
            " DELETE FROM Pessoa WHERE Id IN (47047, 47030); DELETE FROM PessoaFuncionario WHERE Pessoa_Id = 47030;"
            " DELETE FROM Seccionamentopdv WHERE Id = 47001; DELETE FROM ProdutoImpressora WHERE Produto_Id = 47001;"
            " INSERT INTO Pessoa (Id, NomeUsual) VALUES (47047, 'Viação Q'), (47030, 'Agente Q');"
            " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (47047, '47', 47047);"
            " INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo) VALUES (47030, 'F47');"
            " INSERT INTO Embalagem (Id, Descricao, Divisivel) VALUES (47001, 'Bloco', 1);"
            " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (47001, 'INF');"
            " INSERT INTO SerieImpresso (Id, Codigo) VALUES (47001, 'Q');"
            " INSERT INTO Produto (Id, Codigo, Descricao, Embalagem_Id, Pessoa_Id_Empresa, Tipo, Numerado)"
            "  VALUES (47001, 'P47', 'Passagem informatizada', 47001, 47047, 'Impresso', 1);"
            " INSERT INTO ProdutoImpresso (Produto_id, Tipo, SubTipo, ModeloImpresso_id, SerieImpresso_id, Informatizado)"
            "  VALUES (47001, 'Passagem', 'Normal', 47001, 47001, 1);"
            " INSERT INTO ProdutoIndividual (Produto_Id, Numero, Seccionamento_Id, Pessoa_Id_Funcionario, Utilizado)"
            "  VALUES (47001, 500, 47001, 47030, 1), (47001, 501, 47001, 47030, 0), (47001, 502, 47001, 47030, 0);"
            " INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Terminal) VALUES (47001, 47001, '7');"
            " INSERT INTO ProdutoImpressora (Produto_Id, SeccionamentoPDV_Id, Impressora) VALUES (47001, 47001, 'Epson')");
    // The session names agency and agent by their codes, not by row ids; 4701, F47 and terminal 7
    // must match the rows above for the stock to be found.
    auto sessaoPdv = std::make_shared<TSessao>();
    sessaoPdv->Seccionamento_Codigo = "4701";
    sessaoPdv->Funcionario_Codigo = "F47";
    sessaoPdv->Terminal_Id = 7;
    auto impresso = std::make_shared<TImpresso>();
    impresso->SubTipo = "requisitada";
    // No form has the subtype "requisitada", so the look-up is repeated as "Normal" and gives 501,
    // the lowest free number. The result carries the subtype really found, which is not the one
    // asked for, so a caller has to read it from there.
    auto r = vendas.EstoqueInformatizadoDisponivel(sessaoPdv, impresso);
    EXPECT_EQ(r->Empresa_Codigo + "|" + r->Modelo_Codigo + "|" + r->Serie_Codigo + "|" + std::to_string(r->Bilhete_Numero) +
                  "|" + r->SubTipo,
              "47|INF|Q|501|Normal");

    // "Cortesia" is missing from the stock too, but gets no second try as "Normal": the retry does
    // not cover every subtype.
    impresso->SubTipo = "Cortesia";
    EXPECT_EQ(Mensagem([&] { vendas.EstoqueInformatizadoDisponivel(sessaoPdv, impresso); }),
              "Remessa de passagem não encontrada para o agente");
    // An agent code without a row gives the same message as an agent without forms.
    sessaoPdv->Funcionario_Codigo = "F48";
    impresso->SubTipo = "";
    EXPECT_EQ(Mensagem([&] { vendas.EstoqueInformatizadoDisponivel(sessaoPdv, impresso); }),
              "Remessa de passagem não encontrada para o agente");

    // The published form look-up: an existing product with an unknown number.
    std::shared_ptr<TImpressoPersistent> p;
    // The pointer goes in empty and is filled by the call. True means that the printed product
    // exists, not that this number is in stock; that is told by ExisteEstoque.
    EXPECT_TRUE(vendas.ExisteImpresso("47", "INF", "Q", 999, p));
    EXPECT_FALSE(p->ExisteEstoque);
    // 0 stands for no individual form, while the number asked for is still handed back in
    // Bilhete_Numero.
    EXPECT_EQ(p->ProdutoIndividual_Id, 0);
    EXPECT_TRUE(p->Informatizado);
    EXPECT_EQ(p->Bilhete_Numero, 999);
}

TEST_F(PagamentoTexto, APrintedFormsTextComesFromEverySaleThatHoldsTheForm)
{
    // The sale items have ticket 0 and point at form 88 instead, so the sales can be reached only
    // through the form. Older items of these sales are deleted first, so the two new ones alone
    // decide the text.
    ExecRaw("DELETE FROM Produto WHERE Id = 47002; DELETE FROM ProdutoImpresso WHERE Produto_id = 47002;"
            " DELETE FROM ProdutoIndividual WHERE Produto_Id = 47002; DELETE FROM ModeloImpresso WHERE Id = 47002;"
            " DELETE FROM SerieImpresso WHERE Id = 47002; DELETE FROM PessoaEmpresa WHERE Id = 47048;"
            " DELETE FROM VendaItem WHERE Venda_Id BETWEEN 47000 AND 47999;"
            " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (47048, '48', 47048);"
            " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (47002, 'MAN');"
            " INSERT INTO SerieImpresso (Id, Codigo) VALUES (47002, 'B');"
            " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo) VALUES (47002, 'P48', 'Manual', 47048, 'Impresso');"
            " INSERT INTO ProdutoImpresso (Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id) VALUES (47002, 'Passagem', 47002, 47002);"
            " INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero) VALUES (47002, 47002, 88);"
            " INSERT INTO VendaItem (Venda_Id, MSGPA50_Id, ProdutoIndividual_Id) VALUES (47050, 0, 47002), (47052, 0, 47002)");
    // Sale 47050 (cash) then sale 47052 (credit card: its card record is not linked, so no instalments).
    EXPECT_EQ(vendas.FormasDePagamento("48", "MAN", "B", "88"), "Dinheiro | Cartão crédito x ");
}

TEST_F(PagamentoTexto, PromotionalTicketTypesAndTheReservationsOfWebVouchers)
{
    // Three sale periods for one ticket type: 47001 and 47002 are confirmed, 47003 is not. The
    // same script ties ticket 47001 to a voucher and marks it as boarded.
    ExecRaw("DELETE FROM VendaBilhete WHERE Id BETWEEN 47000 AND 47999;"
            " INSERT INTO VendaBilhete (Id, TipoBilhete_Id, Confirmado) VALUES (47001, 47001, 1), (47002, 47001, 1),"
            "  (47003, 47001, 0);"
            " UPDATE TipoBilhete SET TipoDescontoBPe = '05' WHERE Id = 47001;"
            " DELETE FROM ALPPassagemReserva WHERE MSGPA50_Id BETWEEN 47000 AND 47999;"
            " INSERT INTO ALPPassagemReserva (MSGPA50_Id, ALPPassagem_Id) VALUES (47001, 47001);"
            " UPDATE MyOrb.MSGPA50Complemento SET EmbarqueRealizado = 1 WHERE MSGPA50_Id = 47001");
    EXPECT_TRUE(vendas.TipoBilheteAcaoPromocional("Q1"));
    // Of the two confirmed rows the higher id answers; 47003 is higher still but is passed over
    // because it is not confirmed.
    EXPECT_EQ(vendas.TipoBilheteAcaoPromocional_Id("Q1"), 47002);
    EXPECT_EQ(vendas.TipoBilheteAcaoPromocional_Codigo(47002), "Q1");
    EXPECT_EQ(vendas.TipoBilheteAcaoPromocional_Codigo(47003), ""); // not confirmed
    EXPECT_EQ(vendas.TipoBilheteAcaoPromocional_TipoDescontoBPe("Q1"), "05");
    // A type code without a row is simply not promotional; no error is raised.
    EXPECT_FALSE(vendas.TipoBilheteAcaoPromocional("ZZ"));

    EXPECT_TRUE(vendas.VerificarReservaAlpWeb("00047", "BPE", "1", "47001"));
    EXPECT_TRUE(vendas.VerificarEmbarquePassagem("00047", "BPE", "1", "47001"));
    ExecRaw("UPDATE ALP SET Tipo = 'Televenda' WHERE Id = 47001;"
            " UPDATE MyOrb.MSGPA50Complemento SET EmbarqueRealizado = 0 WHERE MSGPA50_Id = 47001");
    // The reservation row is still there; the voucher's kind alone turns the answer to false. The
    // boarding question likewise follows its flag, so a complement row by itself does not count as
    // boarded.
    EXPECT_FALSE(vendas.VerificarReservaAlpWeb("00047", "BPE", "1", "47001"));
    EXPECT_FALSE(vendas.VerificarEmbarquePassagem("00047", "BPE", "1", "47001"));
}
