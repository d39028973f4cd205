// The GerarPagamento family writing cash and card payments: what each array leaves in the payment
// rows, the card details and the card-operator postings.
#include "tests/db/pagamento/PagamentoFixture.h"

#include "common/ZuLogFile.h"
#include "tests/support/ServerProcess.h"

#include <cstdio>
#include <latch>
#include <sstream>
#include <thread>

using namespace pagamentotest;

namespace {

using Lote = std::vector<std::shared_ptr<TVendaPagamentoEmpresa>>;

// One scenario: the calls to make and the full contents expected afterwards. The three lists are
// compared in id order, so a row written in another order fails the case.
struct Caso {
    const char* nome;
    std::vector<Lote> chamadas; // GerarPagamento_EmpresaV2 once per array, in order
    V pagamentos;
    V itens;
    V postagens;
};

using Escritores = PagamentoDb;

} // namespace

TEST_F(Escritores, ArraysOfCashAndCardPayments)
{
    // The builders default to sale 80001 and company 1, so a case names a sale only when it
    // matters. In the masking case, the 19 digits of "5500 0000 0000 0004 123" lose their spaces
    // and keep the first six and last four, with nine asterisks between: 550000*********4123.
    const std::vector<Caso> casos = {
        {"cash 30 + 20 is one row and one posting of 50",
         {{Dinheiro(30), Dinheiro(20)}},
         {"80001|Dinheiro|50.0000|1"},
         {},
         {"Venda|80001|80001|50.0000"}},
        {"CC and CD are stored as the full texts, other texts as sent",
         {{Cartao(tpCredito, "CC", 10, "N1"), Cartao(tpDebito, "CD", 11, "N2"), Cartao(tpPIX, "PIX", 12, "N3"),
           Elemento(tpCheque, "Cheque", 13)}},
         {"80001|Cartão de crédito|10.0000|1", "80001|Cartão de débito|11.0000|1", "80001|PIX|12.0000|1",
          "80001|Cheque|13.0000|1"},
         {"Cartão de crédito|N1|411111******1111", "Cartão de débito|N2|411111******1111", "PIX|N3|411111******1111"},
         {}},
        {"a repeated debit is one row and one detail",
         {{Cartao(tpDebito, "Cartão de débito", 25, "N7")}, {Cartao(tpDebito, "Cartão de débito", 25, "N7")}},
         {"80001|Cartão de débito|25.0000|1"},
         {"Cartão de débito|N7|411111******1111"},
         {}},
        {"a repeated cash payment doubles the cash row; the second call posts what it added",
         {{Dinheiro(40)}, {Dinheiro(40)}},
         {"80001|Dinheiro|80.0000|1"},
         {},
         {"Venda|80001|80001|40.0000", "Venda|80001|80001|40.0000"}},
        {"an NSU registered today for another sale gets no second detail, its payment row does",
         {{Cartao(tpDebito, "CD", 15, "N9")}, {Cartao(tpCredito, "CC", 16, "N9", "AUT2", 80002)}},
         {"80001|Cartão de débito|15.0000|1", "80002|Cartão de crédito|16.0000|1"},
         {"Cartão de débito|N9|411111******1111"},
         {}},
        {"no authorisation code or no NSU: a payment row without detail",
         {{Cartao(tpDebito, "CD", 17, "N10", ""), Cartao(tpCredito, "CC", 18, "")}},
         {"80001|Cartão de débito|17.0000|1", "80001|Cartão de crédito|18.0000|1"},
         {},
         {}},
        {"a full card number is stored masked, a short one as sent",
         {{Cartao(tpCredito, "CC", 19, "N11", "A", 80001, "4111111111111111"),
           Cartao(tpCredito, "CC", 20, "N12", "A", 80001, "5500 0000 0000 0004 123"),
           Cartao(tpDebito, "CD", 21, "N13", "A", 80001, "1234")}},
         {"80001|Cartão de crédito|19.0000|1", "80001|Cartão de crédito|20.0000|1", "80001|Cartão de débito|21.0000|1"},
         {"Cartão de crédito|N11|411111******1111", "Cartão de crédito|N12|550000*********4123", "Cartão de débito|N13|1234"},
         {}},
        {"negative amounts pass",
         {{Dinheiro(-5), Cartao(tpPIX, "PIX", -2.5, "N14")}},
         {"80001|Dinheiro|-5.0000|1", "80001|PIX|-2.5000|1"},
         {"PIX|N14|411111******1111"},
         {"Venda|80001|80001|-5.0000"}},
        {"an agency without a credential gets no posting",
         {{Dinheiro(12, 80010)}},
         {"80010|Dinheiro|12.0000|1"},
         {},
         {}},
        {"an empty array writes nothing",
         {{}},
         {},
         {},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // SetUp runs once per test, not once per case. Without this reset the look-ups for
        // repeated cash, debit or NSU would find the rows of the case before.
        ReiniciarMundo();
        // 1000 is the result on success, also for a repeated payment and for the empty array.
        for (const Lote& l : c.chamadas) EXPECT_EQ(V2(l), 1000);
        EXPECT_EQ(Pagamentos(), c.pagamentos);
        EXPECT_EQ(Itens(), c.itens);
        EXPECT_EQ(Postagens(), c.postagens);
    }
}

TEST_F(Escritores, RefusalsWriteNothing)
{
    // A refused array and the exact message it must raise.
    struct Recusa {
        const char* nome;
        Lote lote;
        std::string mensagem;
    };
    // In each case the faulty element comes second, after a valid one, so the empty tables also
    // prove that the valid one was not kept. The position in the message counts from one: the null
    // at index 1 is reported as 2. Sale 80999 has no row in the test world.
    const std::vector<Recusa> casos = {
        {"a zero amount anywhere", {Cartao(tpDebito, "CD", 10, "N1"), Dinheiro(0)},
         "Erro ao finalizar acerto: Acerto TEF sem valor"},
        {"a JSON null element", {Dinheiro(10), nullptr}, "Erro ao finalizar acerto: Pagamento não informado na posição 2 da lista"},
        {"cash of a sale without agency", {Cartao(tpDebito, "CD", 10, "N1"), Dinheiro(10, 80999)},
         "Erro ao finalizar acerto: Verificação ZuCard sem dados da agência."},
    };
    // No reset is needed between these cases, as each must leave the tables as empty as it found
    // them.
    for (const Recusa& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(FalhaV2(c.lote), c.mensagem);
        EXPECT_EQ(Pagamentos(), V{});
        EXPECT_EQ(Itens(), V{});
        EXPECT_EQ(Postagens(), V{});
    }
    // A JSON null in place of the whole list has its own message, unlike an empty array, which
    // succeeds. The result then reads 0, not 1000.
    rpc::Out<std::int32_t> resultado;
    EXPECT_EQ(Mensagem([&] { pagamento.GerarPagamento_EmpresaV2(boost::json::value(nullptr), resultado); }),
              "Erro ao finalizar acerto: Lista de pagamentos não informada");
    EXPECT_EQ(*resultado, 0);
}

TEST_F(Escritores, OlderGenerationsDifferInCompanyAndCashRow)
{
    // GerarPagamento: no company, and an equal cash row of the day is reused unchanged.
    auto primeira = [&](rtl::Currency valor) {
        // This generation takes the base element, which is given no company here, so Pagamentos
        // shows "-" in the last column.
        auto p = std::make_shared<TVendaPagamento>();
        p->Venda_Id = 80001;
        p->Tipo = "Dinheiro";
        p->TipoPagamento = tpDinheiro;
        p->Valor = valor;
        rpc::Out<std::int32_t> r;
        EXPECT_TRUE(pagamento.GerarPagamento(Lista(std::vector{p}), r));
        EXPECT_EQ(*r, 1000);
    };
    primeira(30);
    primeira(30);
    // The second call neither raises the row nor posts again. The V2 generation differs: two calls
    // of 40 leave 80 and two postings.
    EXPECT_EQ(Pagamentos(), V{"80001|Dinheiro|30.0000|-"});
    EXPECT_EQ(Postagens(), V{"Venda|80001|80001|30.0000"});

    // GerarPagamento_Empresa: the company is written, and the cash row raised.
    ReiniciarMundo();
    // The same array goes in twice: cash grows from 30 to 60, while the debit with NSU N5 is
    // recognised and stays one row with one detail.
    for (int i = 0; i < 2; ++i) {
        rpc::Out<std::int32_t> r;
        EXPECT_TRUE(pagamento.GerarPagamento_Empresa(Lista(Lote{Dinheiro(30), Cartao(tpDebito, "CD", 9, "N5")}), r));
    }
    EXPECT_EQ(Pagamentos(), (V{"80001|Dinheiro|60.0000|1", "80001|Cartão de débito|9.0000|1"}));
    EXPECT_EQ(Itens(), V{"Cartão de débito|N5|411111******1111"});
}

TEST_F(Escritores, SharesOfEachPaymentOverTheTicketsAddUpToTheCent)
{
    // Tickets of 64.83 and 35.00: 100.01 in cash and 33.33 by debit.
    EXPECT_EQ(V2({Dinheiro(100.01), Cartao(tpDebito, "CD", 33.33, "N1")}), 1000);
    // Ordering by payment and then by ticket keeps the comparison below independent of the order
    // in which the shares were written.
    const char* const kParcelas =
        "SELECT CONCAT(P.Tipo, ':', S.Passagem_Id, ':', S.Valor) FROM VendaPagamentoPassagem S"
        " JOIN VendaPagamento P ON P.Id = S.VendaPagamento_Id ORDER BY P.Id, S.Passagem_Id";
    // Each payment is split by ticket price, whatever the payments total. Ticket 80001 costs 60 +
    // 3.33 + 1.50 = 64.83 of 99.83, so it gets 100.01 * 64.83 / 99.83 = 64.95 and ticket 80002 the
    // other 35.06. The debit splits the same way: 21.64 + 11.69 = 33.33.
    EXPECT_EQ(ColumnRaw(kParcelas), (V{"Dinheiro:80001:64.9500", "Dinheiro:80002:35.0600", "Cartão de débito:80001:21.6400",
                                       "Cartão de débito:80002:11.6900"}));
    // A second array for the sale replaces the shares.
    EXPECT_EQ(V2({Cartao(tpPIX, "PIX", 10, "N2")}), 1000);
    // Three payments over two tickets make 6 rows. The four earlier shares left beside a full new
    // set would make 10.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPagamentoPassagem"), "6");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(P.Valor, '=', SUM(S.Valor)) FROM VendaPagamentoPassagem S"
                        " JOIN VendaPagamento P ON P.Id = S.VendaPagamento_Id GROUP BY P.Id ORDER BY P.Id"),
              (V{"100.0100=100.0100", "33.3300=33.3300", "10.0000=10.0000"}));
}

TEST_F(Escritores, TheTefLogTellsWhatEachCardElementFound)
{
    // A fixed clock makes both the file name (day-month-year, 06-03-27) and the time at the start
    // of each line predictable.
    zulog::SetClock([] { return rtl::EncodeDateTime(2027, 3, 6, 11, 0, 0, 0); });
    const std::string arquivo = korvane::test::HomeDeTeste() + "LogTEF/06-03-27.txt";
    // The whole file is compared, so lines left by an earlier run would break the test.
    std::remove(arquivo.c_str());
    // The session name is part of each log line, so this test opens a session of its own and
    // creates the module inside it.
    korvane::test::SessaoDeTeste propria("pagamento-log");
    TSMPagamento modulo;
    rpc::Out<std::int32_t> r;
    // The same debit twice: the first pass logs the insertion, the second logs that payment and
    // detail were found.
    for (int i = 0; i < 2; ++i)
        modulo.GerarPagamento_EmpresaV2(Lista(std::vector{Cartao(tpDebito, "CD", rtl::Currency(1234.56L), "N7")}), r);
    Mensagem([&] { modulo.GerarPagamento_EmpresaV2(Lista(std::vector{Dinheiro(0)}), r); });
    // The clock is shared beyond this test, so the fixed one is removed as soon as the last logged
    // call is over.
    zulog::SetClock(nullptr);

    // The log quotes generated ids, which are known only after the calls and so are read back
    // here.
    const std::string pagamento = ScalarRaw("SELECT Id FROM VendaPagamento");
    const std::string item = ScalarRaw("SELECT Id FROM VendaPagamentoItem");
    // The header repeats the element as sent: type "CD", not the full text, and the agency by its
    // code 8001. The date was left unset and prints as 30/12/1899, day zero of the date type.
    const V cabecalho = {"", "** VALIDAR SE EXISTE TRANSAÇÃO **", "VendaPagamento: 80001 Valor: 1.234,56",
                         "  Agência: 8001 Data do registro: 30/12/1899", "  Tipo de pagamento: CD", "  Empresa: 1"};
    V esperado = cabecalho;
    for (const char* l : {"** Não foi encontrado Venda pagamento", "Incluindo VendaPagamento",
                          "Venda_Id: 80001 Tipo de pagamento: Cartão de débito Valor: 1.234,56", "",
                          "** Cartão de crédito/Débito/PIX **", "Comprovante NSU: N7", "Autorização Código: AUT1",
                          "Validando se existe VendaPagamentoItem", "VendaPagamentoItem Inserido",
                          "Operação: Débito Operadora: REDE", "NSU: N7", "Autorização código: AUT1"})
        esperado.push_back(l);
    esperado.push_back("VendaPagamentoItem: " + item);
    esperado.push_back("** FIM TRANSAÇÃO **");
    esperado.push_back("");
    // The second pass logs the same header, then the ids it found. It has no "FIM TRANSAÇÃO" line,
    // which appears only where a detail was inserted.
    esperado.insert(esperado.end(), cabecalho.begin(), cabecalho.end());
    esperado.push_back("** Já existe uma VendaPagamento associada: " + pagamento);
    for (const char* l : {"", "** Cartão de crédito/Débito/PIX **", "Comprovante NSU: N7", "Autorização Código: AUT1",
                          "Validando se existe VendaPagamentoItem"})
        esperado.push_back(l);
    esperado.push_back("Já existe um registro VendaPagamentoItem: " + item);
    // The zero amount is refused before any header is logged, so the third call adds this line
    // alone.
    esperado.push_back("Erro ao finalizar acerto: Acerto TEF sem valor");

    V linhas;
    std::istringstream in(korvane::test::ReadText(arquivo));
    for (std::string l; std::getline(in, l);) {
        // The prefix takes 36 characters: 11 for the time and separator, 25 for the padded session
        // name. Blank log lines carry it too; on a shorter line substr(36) would throw.
        EXPECT_EQ(l.substr(0, 36), "11:00:00 | pagamento-log            ");
        linhas.push_back(l.substr(36));
    }
    EXPECT_EQ(linhas, esperado);
}

TEST_F(Escritores, SixteenSessionsPayingTheirOwnSalesAtOnce)
{
    // Sales 80011..80026 of two tickets each, paid at the same moment by sessions of their own.
    ExecRaw("INSERT INTO Venda (Id, Seccionamento_Id) SELECT 80010 + seq, 80001 FROM seq_1_to_16;"
            " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) SELECT 80010 + seq, 80001 FROM seq_1_to_16;"
            " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) SELECT 80010 + seq, 80002 FROM seq_1_to_16");
    // Sales and amounts repeat in each round while the NSU changes (R0-5, R1-5, R2-5 for session
    // 5), so the payment look-ups meet existing rows but each card detail is new.
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        // Sized before the threads start: each one writes only its own slot, so no lock is needed.
        V respostas(16);
        // The count must equal the number of threads, or they would wait forever. Sessions and
        // modules are built before the wait, so that the payments themselves start together.
        std::latch largada(16);
        std::vector<std::thread> sessoes;
        for (int i = 0; i < 16; ++i)
            sessoes.emplace_back([&, i] {
                korvane::test::SessaoDeTeste propria("pagamento" + std::to_string(i));
                TSMPagamento modulo;
                const int venda = 80011 + i;
                largada.arrive_and_wait();
                rpc::Out<std::int32_t> r;
                // Mensagem turns an error into text. An exception leaving a thread function would
                // end the whole test program.
                respostas[i] = Mensagem([&] {
                    modulo.GerarPagamento_EmpresaV2(
                        Lista(std::vector{Dinheiro(30, venda),
                                          Cartao(tpCredito, "CC", 70, "R" + std::to_string(rodada) + "-" + std::to_string(i),
                                                 "AUT", venda)}),
                        r);
                });
            });
        // The threads use respostas and largada by reference, so they must end before the answers
        // are read and both go out of scope.
        for (auto& t : sessoes) t.join();
        EXPECT_EQ(respostas, V(16, "(sem erro)"));
    }
    // Each sale: 90 in cash (a row of 30 raised to 60 by the second call, a new row of 30 by the third, as
    // the look-up wants the cash total), one card row, three details, and shares that add up.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM (SELECT Venda_Id FROM VendaPagamento WHERE Venda_Id > 80010 AND Tipo = 'Dinheiro'"
                        " GROUP BY Venda_Id HAVING SUM(Valor) = 90 AND COUNT(*) = 2) D"),
              "16");
    // The card row of 70 is found again in rounds two and three despite the new NSU, so 16 sales
    // keep 16 rows, while the details grow to 16 * 3 = 48.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPagamento WHERE Venda_Id > 80010 AND Tipo = 'Cartão de crédito'"), "16");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPagamentoItem"), "48");
    // Two cash rows and one card row per sale make 48 payments, and each must equal the sum of its
    // shares. MAX only picks the payment's value, which is the same on each joined row.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM (SELECT P.Id FROM VendaPagamento P JOIN VendaPagamentoPassagem S"
                        " ON S.VendaPagamento_Id = P.Id GROUP BY P.Id HAVING SUM(S.Valor) = MAX(P.Valor)) D"),
              "48");
}
