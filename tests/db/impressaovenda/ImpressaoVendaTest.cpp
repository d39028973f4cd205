// The print data of a sale on the test database (ids 9500000..9509999): the apportionment of the
// payments over the BPe tickets as a table of sales (60/40 against 100, three tickets of 10 against
// 10, cash and card, a free senior, tickets that total 0, forms only), the refusal and the confirmation
// that ALP_Id -1 asks for, a failure that leaves nothing behind, and many prints at once on the last
// terminal boarding tickets.
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Out.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"
#include "tests/db/impressaovenda/ImpressaoVendaDados.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;

namespace {

using namespace impressaovendatest;

// The fixture loads a fixed set of sales before each test, prints one through the sales module and
// opens the returned packets, so that the tests can compare records and fields with values written
// out here. Imprimir is the common path: it turns the output parameters into a Resultado, which
// the tests read only after checking ok. The tests also query the tables directly, because a print
// can confirm a sale and bind boarding tickets as well as return data. The concurrent test gives
// each session a module of its own and returns to the fixture's module only once those sessions
// are done.
class ImpressaoVenda : public ::testing::Test {
protected:
    // Tests change these rows (they confirm sales, bind tickets, delete an item), so the data is
    // loaded again for each one and no test depends on the order in which they run.
    void SetUp() override { ExecRaw(kDados); }
    // GoogleTest calls this after a failed ASSERT too, so a test that stops halfway still has its
    // rows removed.
    void TearDown() override { ExecRaw(kLimpar); }

    // The two data sets stay null when ok is false. Check ok with ASSERT_TRUE before dereferencing
    // them, since an EXPECT would let the test run on into a null pointer.
    struct Resultado {
        bool ok = false;
        std::string msg;
        std::unique_ptr<data::TClientDataSet> dados, pagamento;
        boost::json::array layout;
    };

    // A refusal comes back as ok false with its text in msg, while an exception from the module
    // passes straight through to the caller. With the default alp of 0 the call does not confirm
    // the sale; -1 does.
    Resultado Imprimir(TSMVendas& vendas, int venda, int alp = 0)
    {
        Resultado r;
        rpc::Out<rtl::Variant> dados, pagamento;
        rpc::Out<std::string> msg;
        // The two filler values give the later checks their force: an array left untouched would
        // have size 2, so an empty layout, or one of size 1, proves that the call replaced it.
        r.layout = boost::json::array{1, 2}; // replaced, never read
        r.ok = vendas.ImprimirVendaPassagemFormaPagamentoRateio(venda, alp, 1, dados, pagamento, r.layout, msg);
        r.msg = *msg;
        if (r.ok) {
            r.dados = korvane::test::Abrir(*dados);
            r.pagamento = korvane::test::Abrir(*pagamento);
        }
        return r;
    }

    // Members are built in the order of declaration and destroyed in reverse, so the session
    // exists before the module and outlives it. Keep this order.
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

// NULL reads as zero, so a C(0) in the expected values accepts both a NULL field and a stored 0.
rtl::Currency Valor(const data::TField& f) { return f.IsNull() ? rtl::Currency() : f.AsCurrency(); }
// The raw value counts ten-thousandths: C(600000) is 60.0000 and C(33330) is 3.3330.
rtl::Currency C(std::int64_t decimilesimos) { return rtl::Currency::FromRaw(decimilesimos); }

} // namespace

TEST_F(ImpressaoVenda, PaymentsApportionedOverTheBPeTicketsOfEachSale)
{
    struct Linha {
        int passagem;
        std::string forma;
        rtl::Currency valor;
    };
    struct Caso {
        const char* nome;
        int venda;
        int registros;
        // The size is also the expected record count. Lines run through the tickets within one
        // form of payment before the next form starts: cash for both tickets, then card for both.
        std::vector<Linha> linhas;      // in packet order
        // In each case below this equals the sum of linhas, for example 4 x 25.00 = 100.00 for
        // cash and card, and 0 where there are no lines.
        rtl::Currency acertoUltimo;     // Acerto_Valor of the last ticket record
        const char* tipoPagamentoUltimo; // nullptr: NULL
    };
    const Caso casos[] = {
        {"60/40 against 100", 9500010, 2,
         {{9500011, "Dinheiro", C(600000)}, {9500012, "Dinheiro", C(400000)}}, C(1000000), "Dinheiro"},
        // 0.3333 each, 3.333 a line, 9.999 in all: no correction.
        {"3 x 10 against 10", 9500020, 3,
         {{9500021, "Dinheiro", C(33330)}, {9500022, "Dinheiro", C(33330)}, {9500023, "Dinheiro", C(33330)}},
         C(99990), "Dinheiro"},
        {"cash and card", 9500030, 2,
         {{9500031, "Dinheiro", C(250000)}, {9500032, "Dinheiro", C(250000)},
          {9500031, "Cartão de crédito", C(250000)}, {9500032, "Cartão de crédito", C(250000)}},
         C(1000000), "Cartão de crédito"},
        {"a free senior and no payment", 9500040, 1, {}, C(0), "Bilhete de viagem do idoso"},
        // Tickets that total 0 take a ratio of 0: the payment gives a line of 0, no division by 0.
        {"tickets that total 0", 9500050, 1, {{9500051, "Dinheiro", C(0)}}, C(0), "Dinheiro"},
        // Only BPe tickets are apportioned: a paying form gets no line and settles 0.
        {"forms only", 9500060, 1, {}, C(0), nullptr},
    };
    for (const Caso& caso : casos) {
        // Adds the case name to any failure message inside this iteration; without it the failures
        // of the six sales would look alike.
        SCOPED_TRACE(caso.nome);
        Resultado r = Imprimir(vendas, caso.venda);
        ASSERT_TRUE(r.ok) << r.msg;
        EXPECT_EQ(r.msg, "");
        EXPECT_EQ(r.dados->FieldCount(), 176);
        EXPECT_EQ(r.pagamento->FieldCount(), 18);
        EXPECT_TRUE(r.layout.empty());
        ASSERT_EQ(r.dados->RecordCount(), caso.registros);
        // Both counts are asserted before the walk, so the loop below meets each payment line
        // exactly once and never reads past the end.
        ASSERT_EQ(r.pagamento->RecordCount(), static_cast<int>(caso.linhas.size()));
        auto& p = *r.pagamento;
        p.First();
        for (const Linha& l : caso.linhas) {
            EXPECT_EQ(p.FieldByName("Passagem_Id").AsInteger(), l.passagem);
            EXPECT_EQ(p.FieldByName("Forma").AsString(), l.forma);
            EXPECT_EQ(Valor(p.FieldByName("Valor")), l.valor);
            EXPECT_EQ(Valor(p.FieldByName("ValorPago")), l.valor);
            EXPECT_EQ(p.FieldByName("Forma_Id").AsInteger(), 0);
            p.Next();
        }
        auto& d = *r.dados;
        // Only the last ticket record is checked for the settled amount and the payment
        // description; the values on earlier records are not covered here.
        d.Last();
        EXPECT_EQ(Valor(d.FieldByName("Acerto_Valor")), caso.acertoUltimo);
        EXPECT_EQ(Valor(d.FieldByName("Acerto_ValorPago")), caso.acertoUltimo);
        if (caso.tipoPagamentoUltimo)
            EXPECT_EQ(d.FieldByName("TipoPagamento").AsString(), caso.tipoPagamentoUltimo);
        else
            EXPECT_TRUE(d.FieldByName("TipoPagamento").IsNull());
    }
}

TEST_F(ImpressaoVenda, CardLinesCarryTheCardAndTheTicketRecordsItsReceipts)
{
    Resultado r = Imprimir(vendas, 9500030);
    ASSERT_TRUE(r.ok) << r.msg;
    auto& p = *r.pagamento;
    // The loop checks whichever lines arrive. That this sale gives four, two of them by card, is
    // held by the table test above.
    for (p.First(); !p.Eof(); p.Next()) {
        const bool cartao = p.FieldByName("Forma").AsString() == "Cartão de crédito";
        EXPECT_EQ(p.FieldByName("Cartao").AsBoolean(), cartao);
        if (!cartao) {
            EXPECT_TRUE(p.FieldByName("Bandeira").IsNull());
            continue;
        }
        EXPECT_EQ(p.FieldByName("Bandeira").AsString(), "MASTERCARD");
        EXPECT_EQ(p.FieldByName("Bandeira_Id").AsInteger(), 2);
        EXPECT_EQ(p.FieldByName("NSU").AsString(), "NSU95");
        EXPECT_EQ(p.FieldByName("CodigoAutorizacao").AsString(), "AUT95");
        EXPECT_EQ(p.FieldByName("Parcelas").AsInteger(), 2);
        EXPECT_EQ(p.FieldByName("Comprovante1Via").AsString(), "VIA CLIENTE 95");
        EXPECT_EQ(p.FieldByName("Comprovante2Via").AsString(), "VIA LOJA 95");
        EXPECT_EQ(p.FieldByName("CarteiraDigital_Id").AsInteger(), 0);
    }
    auto& d = *r.dados;
    d.First();
    EXPECT_EQ(d.FieldByName("Id").AsInteger(), 9500031);
    // The model is compared with its padding: seven spaces and three letters, ten characters in
    // all.
    EXPECT_EQ(d.FieldByName("Modelo").AsString(), "       BPE");
    EXPECT_EQ(d.FieldByName("Sentido").AsString(), "Ida");
    EXPECT_EQ(d.FieldByName("Venda_Id").AsInteger(), 9500030);
    EXPECT_EQ(d.FieldByName("Sequencial").AsInteger(), 0);
    EXPECT_EQ(d.FieldByName("ICMS").AsFloat(), 0.0); // no equivalence between the agencies' states
    d.Last();
    EXPECT_EQ(d.FieldByName("Comprovante1Via").AsString(), "VIA CLIENTE 95");
}

TEST_F(ImpressaoVenda, AnUnconfirmedSaleIsRefusedUnlessTheCallConfirmsIt)
{
    Resultado recusa = Imprimir(vendas, 9500080);
    EXPECT_FALSE(recusa.ok);
    EXPECT_EQ(recusa.msg, "Venda não confirmada!\r\nnão é possível imprimir as passagens!");
    // The layout is emptied on a refusal too, not only on a print that succeeds.
    EXPECT_TRUE(recusa.layout.empty());
    EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9500080"), "0");

    // -1 confirms first; a sale without items prints empty packets, and the voucher path finds no
    // voucher -1.
    Resultado r = Imprimir(vendas, 9500080, -1);
    ASSERT_TRUE(r.ok) << r.msg;
    EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9500080"), "1");
    EXPECT_EQ(r.dados->RecordCount(), 0);
    EXPECT_EQ(r.pagamento->RecordCount(), 0);
    // A packet without records still carries the full set of columns, the same 176 as a filled
    // one.
    EXPECT_EQ(r.dados->FieldCount(), 176);
}

TEST_F(ImpressaoVenda, AMissingFormTicketFailsTheWholePrintAndKeepsOnlyTheConfirmation)
{
    // Unlike the refusal of an unconfirmed sale, this failure is raised, so its text is caught by
    // Mensagem and not read from msg.
    const std::string erro = Mensagem([&] { Imprimir(vendas, 9500070, -1); });
    EXPECT_EQ(erro, "Erro ao imprimir venda: Erro ao gerar impressão! Passagen(s) não encontrada!");
    // The first form's boarding ticket was bound before the failure: rolled back with the print.
    EXPECT_EQ(ScalarRaw("SELECT IFNULL(Passagem_Id, 'livre') FROM TicketEmbarqueEstoque WHERE Id = 9500003"), "livre");
    // The confirmation outlives the rollback of the print, so a second attempt finds the sale
    // already confirmed.
    EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9500070"), "1");

    // The same form alone prints, and then the binding holds.
    ExecRaw("DELETE FROM VendaItem WHERE Id = 9500072");
    // No -1 is needed here, because the failed attempt above left the sale confirmed.
    Resultado r = Imprimir(vendas, 9500070);
    ASSERT_TRUE(r.ok) << r.msg;
    EXPECT_EQ(r.dados->FieldByName("QRCode_TaxaVirtual").AsString(), "TICKET-9503");
    EXPECT_EQ(r.dados->FieldByName("Informatizado").AsBoolean(), false);
    EXPECT_EQ(r.dados->FieldByName("Tarifa").AsFloat(), 30.0);
    EXPECT_EQ(ScalarRaw("SELECT Passagem_Id FROM TicketEmbarqueEstoque WHERE Id = 9500003"), "9500071");
}

TEST_F(ImpressaoVenda, ManyPrintsAtOnceNeverBindOneTerminalBoardingTicketTwice)
{
    // Eight sales of one BPe ticket each boarding at the terminal, five free terminal tickets.
    constexpr int kSessoes = 8;
    std::string sql = "INSERT INTO Venda (Id, Seccionamento_Id, Confirmada) VALUES ";
    std::string passagens = kColunas;
    std::string itens = "INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES ";
    for (int i = 0; i < kSessoes; ++i) {
        const std::string sep = i ? "," : "";
        // For i = 3 the sale is 9500130 and its ticket 9500131. The checks further down rebuild
        // the ticket id by the same sum, so change both together.
        const int venda = 9500100 + i * 10, passagem = venda + 1;
        sql += sep + "(" + std::to_string(venda) + ", 9500001, 1)";
        passagens += sep + Bpe(passagem, "25", "01", "0209");
        itens += sep + "(" + std::to_string(passagem) + ", " + std::to_string(venda) + ", " + std::to_string(passagem) + ")";
    }
    std::string estoque = "INSERT INTO TicketEmbarqueEstoque (Id, TicketEmbarque_Id, Ticket, Passagem_Id, Numero) VALUES ";
    for (int n = 1; n <= 5; ++n)
        estoque += std::string(n > 1 ? "," : "") + "(" + std::to_string(9500010 + n) + ", 9500009, 'T" +
                   std::to_string(n) + "', NULL, " + std::to_string(n) + ")";
    ExecRaw(sql + ";" + passagens + ";" + itens + ";" + estoque + ";");

    // Starting at -1 tells a print that never stored its number from one that got 0. Each session
    // writes only its own element and the vector is not resized, so no lock is needed.
    std::vector<int> sequenciais(kSessoes, -1);
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(kSessoes, "impressao-venda-", [&](TSMVendas& m, int i) {
        rpc::Out<rtl::Variant> dados, pagamento;
        rpc::Out<std::string> msg;
        boost::json::array layout;
        // A refusal is turned into an exception so that its text shows up in this session's
        // answer; otherwise the answer would still read as no error.
        if (!m.ImprimirVendaPassagemFormaPagamentoRateio(9500100 + i * 10, 0, 1, dados, pagamento, layout, msg))
            throw std::runtime_error(*msg);
        sequenciais[static_cast<std::size_t>(i)] = korvane::test::Abrir(*dados)->FieldByName("Sequencial").AsInteger();
    });
    for (const std::string& r : respostas) EXPECT_EQ(r, "(sem erro)");
    // A copy is sorted because sequenciais must keep its order: its index says which sale got
    // which number.
    std::vector<int> dados = sequenciais;
    std::sort(dados.begin(), dados.end());
    // Which sale wins a ticket is left open, only the set is fixed: five prints take 1 to 5 once
    // each and the remaining three get 0.
    EXPECT_EQ(dados, (std::vector<int>{0, 0, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(DISTINCT Passagem_Id) FROM TicketEmbarqueEstoque"
                        " WHERE TicketEmbarque_Id = 9500009 AND Passagem_Id IS NOT NULL"),
              "5");
    // Each print's number is the one bound to its ticket, and printing again keeps it.
    for (int i = 0; i < kSessoes; ++i) {
        // A sale with 0 has no bound row to compare with.
        if (sequenciais[static_cast<std::size_t>(i)] == 0) continue;
        EXPECT_EQ(ScalarRaw("SELECT Numero FROM TicketEmbarqueEstoque WHERE Passagem_Id = " +
                            std::to_string(9500100 + i * 10 + 1)),
                  std::to_string(sequenciais[static_cast<std::size_t>(i)]));
        Resultado de_novo = Imprimir(vendas, 9500100 + i * 10);
        ASSERT_TRUE(de_novo.ok) << de_novo.msg;
        EXPECT_EQ(de_novo.dados->FieldByName("Sequencial").AsInteger(), sequenciais[static_cast<std::size_t>(i)]);
    }
    // Counted again after the reprints: the five bindings are still there, none released by
    // printing twice.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TicketEmbarqueEstoque WHERE TicketEmbarque_Id = 9500009"
                        " AND Passagem_Id IS NOT NULL"),
              "5");
}

TEST_F(ImpressaoVenda, AComputerisedFormAddsItsLayoutWithThePrintsDescriptions)
{
    Resultado r = Imprimir(vendas, 9500065);
    ASSERT_TRUE(r.ok) << r.msg;
    ASSERT_EQ(r.dados->RecordCount(), 1);
    EXPECT_EQ(r.dados->FieldByName("TituloImpressao").AsString(), "FRI-1|65");
    EXPECT_EQ(r.dados->FieldByName("Informatizado").AsBoolean(), true);
    EXPECT_EQ(r.dados->FieldByName("TipoPagamento").AsString(), "Bilhete de viagem do idoso");
    ASSERT_EQ(r.layout.size(), 1u);
    const boost::json::value& layout = r.layout[0];
    EXPECT_EQ(layout.at("type"), "uLayoutImpressao.TLayout");
    std::vector<std::string> campos;
    // Null entries in FItems are skipped, so the comparison covers the filled items and their
    // order. A missing key makes at() throw, which fails the test.
    for (const boost::json::value& item : layout.at("fields").at("FDados").at("fields").at("FItems").as_array())
        if (!item.is_null()) campos.emplace_back(item.at("fields").at("FCampo").as_string());
    // The passenger, then the free ticket's reason as the payment description.
    EXPECT_EQ(campos, (std::vector<std::string>{"Passageiro 9500066", "Bilhete de viagem do idoso"}));
}

TEST_F(ImpressaoVenda, WithoutARateOfItsOwnABPeTicketTakesTheEquivalenceRateAtCentsHalfToEven)
{
    Resultado r = Imprimir(vendas, 9500090);
    ASSERT_TRUE(r.ok) << r.msg;
    ASSERT_EQ(r.dados->RecordCount(), 1);
    // 10.25 at 10 % is 1.025: the even cent, 1.02.
    EXPECT_EQ(r.dados->FieldByName("ICMS").AsFloat(), 10.0);
    // Rounding half up would give 1.03, so this value tells the two rules apart.
    EXPECT_EQ(r.dados->FieldByName("ICMSVlr").AsFloat(), 1.02);
    EXPECT_EQ(r.dados->FieldByName("Outros").AsFloat(), 0.0);
    // The fare stays at 10.25: the tax is reported beside it and not taken off.
    EXPECT_EQ(r.dados->FieldByName("TarifaReal").AsCurrency(), rtl::Currency::FromRaw(102500));
}
