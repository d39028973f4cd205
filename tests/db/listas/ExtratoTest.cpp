// The agency's cash statement of a day and the card-operator statement, on the test database.
#include "common/uTipo/Pagamento.h"
#include "tests/db/listas/ListasFixture.h"

#include <memory>

using namespace listastest;

namespace {

// Checks two statements with a running balance, the agency's cash of one day and the card-operator
// transactions of a period, both ended by a closing row of totals. The fixture empties the tables
// of both before each test; a test then inserts its rows, builds a request with PedidoCaixa or
// PedidoZucard and compares the packet with literal rows. ConferirFechamento recomputes the
// balances from the packet itself, so arithmetic and literals are checked apart. Where nothing is
// found, the statements are expected to raise an error, unlike the lists, which come back empty.
const char* const kLimparCaixa =
    "DELETE FROM MovimentoFinanceiroItem WHERE Id BETWEEN 90000 AND 90999;"
    " DELETE FROM MovimentoFinanceiro WHERE Id BETWEEN 90000 AND 90999;"
    " REPLACE INTO DocumentoFinanceiro (Id, Descricao) VALUES (1, 'Passagem'), (3, 'Devolução'), (90001, 'VENDA')";

// Movement 90001 of agency 90001 opened on the 10th: a ticket of 100.00 in, a refund of 30.00 out and
// an item whose kind reads "VENDA" paid out (a sale whatever the case); movement 90002 of the 11th and
// movement 90003 of the other agency are other statements.
const char* const kCaixa =
    "INSERT INTO MovimentoFinanceiro (Id, Seccionamento_Id, Usuario_Id, DataHoraAbertura) VALUES"
    "  (90001, 90001, 1, '2026-03-10 07:00:00'), (90002, 90001, 1, '2026-03-11 07:00:00'),"
    "  (90003, 90002, 1, '2026-03-10 07:00:00');"
    " INSERT INTO MovimentoFinanceiroItem (Id, MovimentoFinanceiro_Id, DocumentoFinanceiro_Id,"
    "  DocumentoFinanceiro_Documento_Id, ValorEntrada, ValorSaida) VALUES"
    "  (90001, 90001, 1, 501, 100.00, NULL), (90002, 90001, 3, 601, NULL, 30.00), (90003, 90001, 90001, NULL, NULL, 12.34),"
    "  (90004, 90002, 1, 502, 77.00, NULL), (90005, 90003, 1, 503, 88.00, NULL)";

// Situations and requests go by their transaction's id, so a leftover under any id of its own
// cannot become the "latest" one of a test transaction.
const char* const kLimparZucard =
    "DELETE FROM VendaTransacaoCartao WHERE Id BETWEEN 90000 AND 90999;"
    " DELETE FROM VendaTransacaoCartaoSituacao WHERE VendaTransacaoCartao_Id BETWEEN 90000 AND 90999;"
    " DELETE FROM VendaTransacaoCartaoSolicitacao WHERE VendaTransacaoCartao_Id BETWEEN 90000 AND 90999;"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Id BETWEEN 90000 AND 90999";

// Credential 90001 of agency 90001, 90002 of the other agency. Transaction 90003 was registered the
// day before and confirmed on the 10th; 90004 has no situation or request; 90002 is a refund whose
// latest situation has an empty NSU.
const char* const kZucard =
    "INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id) VALUES (90001, 90001), (90002, 90002);"
    " INSERT INTO VendaTransacaoCartao (Id, Tipo, SeccionamentoCartaoZuCard_Id, ALP_Id, Venda_Id, DevolucaoPassagem_Id,"
    "  Valor, DataHoraRegistro, Observacao) VALUES"
    "  (90001, 'Venda', 90001, NULL, 5001, NULL, 50.00, '2026-03-10 10:00:00', 'balcão'),"
    "  (90002, 'Devolucao', 90001, NULL, 5001, 7001, 20.00, '2026-03-10 11:00:00', NULL),"
    "  (90003, 'Venda', 90001, 8001, NULL, NULL, 10.00, '2026-03-09 23:00:00', NULL),"
    "  (90004, 'Venda', 90001, NULL, 5002, NULL, 5.00, '2026-03-10 12:00:00', NULL),"
    "  (90005, 'Venda', 90002, NULL, 5003, NULL, 99.00, '2026-03-10 12:00:00', NULL);"
    " INSERT INTO VendaTransacaoCartaoSituacao (Id, VendaTransacaoCartao_Id, Situacao, Mensagem, NSU, DataHoraTransacao)"
    "  VALUES (90001, 90001, 'CON', 'Aprovada', '123', '2026-03-10 10:05:00'),"
    "  (90002, 90002, 'PEN', 'Aguardando', '999', '2026-03-08 11:01:00'),"
    "  (90003, 90002, 'CON', 'Estornada', '', '2026-03-10 11:05:00'),"
    "  (90004, 90003, 'CON', 'Aprovada', '300', '2026-03-10 08:00:00'),"
    "  (90005, 90005, 'CON', 'Aprovada', '400', '2026-03-10 12:05:00');"
    " INSERT INTO VendaTransacaoCartaoSolicitacao (Id, VendaTransacaoCartao_Id, DataHoraRegistro, UsuarioTaluro_Nome)"
    "  VALUES (90001, 90001, '2026-03-10 10:01:00', 'tal1'), (90002, 90001, '2026-03-10 10:02:00', 'tal2')";

std::shared_ptr<TExtratoMovimentoFinanceiroDinheiro> PedidoCaixa(const std::string& agencia, int dia)
{
    auto p = std::make_shared<TExtratoMovimentoFinanceiroDinheiro>();
    p->Agencia_Codigo = agencia;
    p->DataVenda = rtl::TDateTime(Dia(dia) + 0.75); // the time of day is ignored
    return p;
}

// Always asks for agency 9001, which makes transaction 90005, on the other agency's credential,
// the one that must not appear.
std::shared_ptr<TExtratoTransacaoZucardDinheiro> PedidoZucard(int tipo, int inicio, int fim)
{
    auto p = std::make_shared<TExtratoTransacaoZucardDinheiro>();
    p->Agencia_Codigo = "9001";
    p->DataInicial = Dia(inicio);
    p->DataFinal = Dia(fim);
    // 0 selects by the registration date and 1 by the confirmation date.
    p->TipoDePeriodo = tipo;
    return p;
}

// The closing row holds the sums of the credit and debit columns and the last balance, and every
// balance is the previous one plus the row's credit minus its debit.
void ConferirFechamento(const rtl::Variant& pacote, const char* credito, const char* debito, const char* saldo)
{
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_GE(cds.RecordCount(), 1);
    rtl::Currency somaC, somaD, corrente;
    int linha = 0;
    for (cds.First(); !cds.Eof(); cds.Next(), ++linha) {
        const rtl::Currency c = cds.FieldByName(credito).AsCurrency(), d = cds.FieldByName(debito).AsCurrency();
        // The last row is compared with the sums and is not added to them; adding it would count
        // the whole statement twice.
        if (linha + 1 == cds.RecordCount()) {
            EXPECT_EQ(c, somaC);
            EXPECT_EQ(d, somaD);
            EXPECT_EQ(cds.FieldByName(saldo).AsCurrency(), corrente);
        } else {
            somaC += c;
            somaD += d;
            // With the cash rows of kCaixa: 0 + 100 = 100, then 100 - 30 = 70, then 70 + 12.34 =
            // 82.34.
            corrente = corrente + c - d;
            EXPECT_EQ(cds.FieldByName(saldo).AsCurrency(), corrente) << "row " << linha;
        }
    }
}

} // namespace

class ExtratoDb : public ListasDb {
protected:
    void SetUp() override
    {
        // The base rows come first, as ListasDb::SetUp creates the agencies that the movements and
        // credentials point at. The two cleaning scripts are needed because kCaixa and kZucard
        // only insert, with fixed ids.
        ListasDb::SetUp();
        ExecRaw(kLimparCaixa);
        ExecRaw(kLimparZucard);
    }
};

TEST_F(ExtratoDb, CaixaDoDiaCreditoDebitoSaldoETotal)
{
    ExecRaw(kCaixa);
    auto pedido = PedidoCaixa("9001", 10);
    const rtl::Variant pacote = agencia.ConsultarExtrato(pedido);
    EXPECT_EQ(Nomes(pacote), (V{"OperacaoData", "OperacaoTipo", "OperacaoHistorico", "OperacaoCredito", "OperacaoDebito",
                                "OperacaoSaldo", "IntegracaoValor", "IntegracaoDiferenca", "IntegracaoChave"}));
    // Item 90003 was stored as 12.34 going out, but its kind reads "VENDA", so it is expected as a
    // credit; as a debit the balance would end at 57.66. The description joins the document kind
    // and number ("Passagem 501") and is the bare kind when the number is null. IntegracaoChave is
    // the item's id, empty in the closing row.
    EXPECT_EQ(Campos(pacote, {"OperacaoTipo", "OperacaoHistorico", "OperacaoCredito", "OperacaoDebito", "OperacaoSaldo",
                              "IntegracaoChave"}),
              (V{"Venda|Passagem 501|100|0|100|90001", "Devolução|Devolução 601|0|30|70|90002",
                 "VENDA|VENDA|12.34|0|82.34|90003", "|TOTAL EM DINHEIRO|112.34|30|82.34|"}));
    ConferirFechamento(pacote, "OperacaoCredito", "OperacaoDebito", "OperacaoSaldo");
}

TEST_F(ExtratoDb, CaixaSemMovimentoOuComFalhaLevaOPrefixo)
{
    ExecRaw(kCaixa);
    const std::string prefixo = "Erro ao gerar o extrato do movimento financeiro em dinheiro da agência: ";
    auto semDia = PedidoCaixa("9001", 12);
    EXPECT_EQ(Mensagem([&] { agencia.ConsultarExtrato(semDia); }), prefixo + "Nenhum registro encontrado.");
    auto semAgencia = PedidoCaixa("9999", 10);
    EXPECT_EQ(Mensagem([&] { agencia.ConsultarExtrato(semAgencia); }), prefixo + "Nenhum registro encontrado.");
    // A null request must end in the same prefixed error; the rest of the message is left open.
    std::shared_ptr<TExtratoMovimentoFinanceiroDinheiro> nenhum;
    EXPECT_EQ(Mensagem([&] { agencia.ConsultarExtrato(nenhum); }).rfind(prefixo, 0), 0u);
    // Comes after the calls above because they need the table to reach "Nenhum registro
    // encontrado."; it is renamed back at the end of the block.
    TabelaFora fora("MovimentoFinanceiroItem");
    auto dia = PedidoCaixa("9001", 10);
    const std::string m = Mensagem([&] { agencia.ConsultarExtrato(dia); });
    EXPECT_EQ(m.rfind(prefixo, 0), 0u) << m;
    EXPECT_NE(Minusculas(m).find("movimentofinanceiroitem"), std::string::npos) << m;
}

TEST_F(ExtratoDb, ZucardPorRegistroOuPorConfirmacao)
{
    ExecRaw(kZucard);
    const V campos = {"Transacao_Chave", "Transacao_Tipo", "Transacao_Registro", "Transacao_NSU", "Transacao_Situacao",
                      "Transacao_Mensagem", "Transacao_Credito", "Transacao_Debito", "Transacao_Saldo",
                      "Transacao_SolicitadaPor"};
    auto porRegistro = PedidoZucard(0, 10, 10);
    const rtl::Variant registro = agencia.ConsultarExtratoTransacaoZucardDinheiro(porRegistro);
    // Newest first, with balances 5, 5 - 20 = -15 and -15 + 50 = 35. Transaction 90003 is out,
    // registered on the 9th. A refund shows its return number 7001 and not sale 5001. Of several
    // situations or requests the latest counts: 90002 shows "Estornada", with its empty NSU as 0,
    // and 90001 shows "tal2". Transaction 90004 has neither and still gets a row, with those
    // columns empty.
    EXPECT_EQ(Campos(registro, campos),
              (V{"90004|Venda|5002||||5|0|5|", "90002|Devolucao|7001|0|CON|Estornada|0|20|-15|",
                 "90001|Venda|5001|123|CON|Aprovada|50|0|35|tal2", "||TOTAL EM DINHEIRO||||55|20|35|"}));
    ConferirFechamento(registro, "Transacao_Credito", "Transacao_Debito", "Transacao_Saldo");

    auto porConfirmacao = PedidoZucard(1, 10, 10);
    const rtl::Variant confirmacao = agencia.ConsultarExtratoTransacaoZucardDinheiro(porConfirmacao);
    // By confirmation the set changes: 90003 comes in, confirmed on the 10th, and 90004 drops out
    // for want of a situation. The balances run -20, -20 + 50 = 30, 30 + 10 = 40.
    EXPECT_EQ(Campos(confirmacao, {"Transacao_Chave", "Transacao_Saldo"}),
              (V{"90002|-20", "90001|30", "90003|40", "|40"}));
    ConferirFechamento(confirmacao, "Transacao_Credito", "Transacao_Debito", "Transacao_Saldo");
}

TEST_F(ExtratoDb, ZucardDatasVaziasSemSituacaoOuPedido)
{
    ExecRaw(kZucard);
    auto pedido = PedidoZucard(0, 10, 10);
    data::TClientDataSet cds;
    cds.SetData(agencia.ConsultarExtratoTransacaoZucardDinheiro(pedido).AsBytes());
    cds.First();
    // An ASSERT, because the null checks below hold for 90004 alone; on another first row they
    // would mislead.
    ASSERT_EQ(cds.FieldByName("Transacao_Chave").AsString(), "90004");
    // A missing date must arrive as null and not as a zero date.
    EXPECT_TRUE(cds.FieldByName("Transacao_DataHoraCON").IsNull());
    EXPECT_TRUE(cds.FieldByName("Transacao_SolicitadaEm").IsNull());
    EXPECT_FALSE(cds.FieldByName("Transacao_DataHora").IsNull());
    cds.Next();
    // The second row is 90002: its date is that of the 'CON' situation, not of the earlier 'PEN'
    // one of the 8th.
    EXPECT_EQ(cds.FieldByName("Transacao_DataHoraCON").AsDateTime(), rtl::EncodeDateTime(2026, 3, 10, 11, 5, 0, 0));
}

TEST_F(ExtratoDb, ZucardSemTransacoesLevaOPrefixo)
{
    ExecRaw(kZucard);
    // The earliest transaction of kZucard was registered on the 9th, so the 1st and 2nd are empty
    // and the call must fail instead of returning a lone closing row.
    auto pedido = PedidoZucard(0, 1, 2);
    EXPECT_EQ(Mensagem([&] { agencia.ConsultarExtratoTransacaoZucardDinheiro(pedido); }),
              "Erro ao gerar o extrato de transações Zucard em dinheiro: Nenhum registro encontrado.");
}
