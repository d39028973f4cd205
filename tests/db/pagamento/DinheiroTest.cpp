// A cash payment added by hand (its posting, system-log row and e-mail) and the payment of a parcel.
#include "tests/db/pagamento/PagamentoFixture.h"

using namespace pagamentotest;

namespace {
using Manual = PagamentoDb;
} // namespace

// The three payments below land in one database state and the tables are read back in id order, so
// the expected lists must follow the order of the calls.
TEST_F(Manual, CashAddedByHandWithItsPostingLogAndEmail)
{
    EXPECT_TRUE(pagamento.GerarPagamentoDinheiro(80001, 80001, rtl::Currency(1234.56L)));
    EXPECT_TRUE(pagamento.GerarPagamentoDinheiro_Empresa(80001, 80001, 3, rtl::Currency(1234.56L)));
    // Sale 80010 belongs to the agency without a credential, and user 80999 has no row in the test
    // world. Neither stops the payment: its row and e-mail are written, but no posting.
    EXPECT_TRUE(pagamento.GerarPagamentoDinheiro(80010, 80999, rtl::Currency(5)));
    // No look-up: the same amount twice is two rows; a company only in the company variant.
    EXPECT_EQ(Pagamentos(), (V{"80001|Dinheiro|1234.5600|-", "80001|Dinheiro|1234.5600|3", "80010|Dinheiro|5.0000|-"}));
    // Two postings face three payment rows, because sale 80010 has no credential to post under.
    // IFNULL is needed since CONCAT gives NULL as soon as one argument is NULL.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Tipo, '|', SeccionamentoCartaoZuCard_Id, '|', Venda_Id, '|', Valor, '|', Observacao, '|',"
                        " IFNULL(DataHoraRegistro, '-')) FROM VendaTransacaoCartao ORDER BY Id"),
              (V{"Venda|80001|80001|1234.5600|Inclusão manual detalhes da passagem|-",
                 "Venda|80001|80001|1234.5600|Inclusão manual detalhes da passagem|-"}));
    // Mensagem is empty, hence the two bars in a row before the 0 of Atualizado. The text carries
    // the amount as 1.234,56, while the tables return 1234.5600.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Sistema, '|', Operacao, '|', Texto, '|', Mensagem, '|', Atualizado, '|', Usuario_Id)"
                        " FROM LogSistema ORDER BY Id LIMIT 1"),
              "Korvane|Inclusão manual de forma de pagamento|Inclusão de pagamento: \r\nNúmero da Venda......: 80001\r\n"
              "Tipo de pagamento....: Dinheiro \r\nValor do pagamento...: 1.234,56||0|80001");
    // The company variant sends the same mail as the plain one, so the first two entries are
    // equal.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Remetente, '|', Destinatario, '|', Assunto, '|', Mensagem) FROM EnviarEmail ORDER BY Id"),
              (V{"caixa@empresa.test|financeiro@empresa.test|Inclusão Pagto Venda N° ( 80001)|"
                 "Inclusão manual de forma de pagamento\r\n\r\nVenda N°.............: 80001\r\nTipo de pagamento....: Dinheiro\r\n"
                 "Valor do pagamento...: 1.234,56\r\nUsuário..............: 80001 - Caixa dos Pagamentos\r\n\r\n\r\n"
                 "E-mail gerado automaticamente pelo \"Korvane\"",
                 "caixa@empresa.test|financeiro@empresa.test|Inclusão Pagto Venda N° ( 80001)|"
                 "Inclusão manual de forma de pagamento\r\n\r\nVenda N°.............: 80001\r\nTipo de pagamento....: Dinheiro\r\n"
                 "Valor do pagamento...: 1.234,56\r\nUsuário..............: 80001 - Caixa dos Pagamentos\r\n\r\n\r\n"
                 "E-mail gerado automaticamente pelo \"Korvane\"",
                 "caixa@empresa.test|financeiro@empresa.test|Inclusão Pagto Venda N° ( 80010)|"
                 "Inclusão manual de forma de pagamento\r\n\r\nVenda N°.............: 80010\r\nTipo de pagamento....: Dinheiro\r\n"
                 "Valor do pagamento...: 5,00\r\nUsuário..............: 80999 - Usuário não encontrado\r\n\r\n\r\n"
                 "E-mail gerado automaticamente pelo \"Korvane\""}));
}

TEST_F(Manual, AMissingSettingUndoesTheRowThePostingAndTheLog)
{
    // SetUp inserts the setting again, so the deletion does not reach the next test.
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'Pagamento_EnviarEmail_Destinatario'");
    EXPECT_EQ(Mensagem([&] { pagamento.GerarPagamentoDinheiro(80001, 80001, rtl::Currency(10)); }),
              "Erro ao gerar pahamento em dinheiro: Parametro não configurado: Pagamento_EnviarEmail_Destinatario");
    // The setting is needed for the e-mail alone, yet its absence must leave all four tables
    // empty.
    EXPECT_EQ(Pagamentos(), V{});
    EXPECT_EQ(Postagens(), V{});
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM LogSistema"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM EnviarEmail"), "0");
}

TEST_F(Manual, AParcelIsPaidOnce)
{
    EXPECT_TRUE(pagamento.GravarEncomendaPagamento(80001, "Dinheiro", rtl::Currency(100)));
    // With 100 already paid, a second 100 and then 80 return true but add no row.
    for (const rtl::Currency v : {rtl::Currency(100), rtl::Currency(80)})
        EXPECT_TRUE(pagamento.GravarEncomendaPagamento(80001, "PIX", v));
    // 1234.50 exceeds the 100 already paid and is refused; the message quotes the stored amount,
    // not the new one.
    EXPECT_EQ(Mensagem([&] { pagamento.GravarEncomendaPagamento(80001, "PIX", rtl::Currency(1234.5L)); }),
              "Já existe pagamento para encomenda informada: 80001 valor pago: 100,00");
    // The type is still Dinheiro, so the accepted PIX calls did not alter the first row either.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Encomenda_Id, '|', Tipo, '|', Valor) FROM EncomendaPagamento"),
              V{"80001|Dinheiro|100.0000"});
}
