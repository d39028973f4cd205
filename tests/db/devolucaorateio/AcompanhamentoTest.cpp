// What follows a recorded refund: reversal, balance payout, protocol, refund type, the request e-mail
// and the receipts (TSMDevolucao and TSMAgencia.ImprimirDevolucao).
#include "tests/db/devolucaorateio/RateioFixture.h"

#include "modules/agencia/uSMAgencia.h"
#include "tests/support/AoMesmoTempo.h"

#include <regex>

using namespace rateiotest;
using korvane::test::Mensagem;

namespace {

// The expected texts below repeat these values: "9581 - Rateio Centro" and "777 - Ana" in the
// ticket history, 9580901 and 9580001 in the reversal and payout rows.
std::shared_ptr<TSessao> Sessao()
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 9580901;
    s->Seccionamento_Id = 9580001;
    s->Seccionamento_Codigo = "9581";
    s->Seccionamento_Nome = "Rateio Centro";
    s->Funcionario_CodigoSAT = "777";
    s->Funcionario_NomeUsual = "Ana";
    return s;
}

// Adds the refund world on top of the base fixture. The base SetUp has to run first, and each test
// then calls Devolucao() itself, because some need the refund in another state.
class Acompanhamento : public RateioDb {
protected:
    void SetUp() override
    {
        RateioDb::SetUp();
        MundoDevolucao();
    }
    // One letter per ticket in id order, so "NNN" stands for three tickets all back in situation
    // N. The range covers three tickets although the refund holds two; the third takes part only
    // when a test links it.
    std::string Situacoes()
    {
        return ScalarRaw("SELECT GROUP_CONCAT(SitBilh ORDER BY Id SEPARATOR '') FROM MyOrb.MSGPA50 WHERE Id" + kFaixa);
    }
    // Fits only tables with a DevolucaoPassagem_Id column, and counts the rows of refund 9580301
    // alone.
    std::string Contar(const std::string& tabela)
    {
        return ScalarRaw("SELECT COUNT(*) FROM " + tabela + " WHERE DevolucaoPassagem_Id = 9580301");
    }

    // Used for the calls made one at a time; the concurrent tests work on the module that
    // AoMesmoTempo passes to each lambda.
    TSMDevolucao devolucao;
};

// Two refunded tickets, the first with a linked child ticket: three tickets back to "N", three history
// texts, one reversal row. A second reversal is refused and changes nothing.
TEST_F(Acompanhamento, ReversalResetsTicketsAndLinkedChildOnce)
{
    Devolucao();
    // Ticket 9580203 is not an item of the refund, so the reversal can reach it only through this
    // link.
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            " (9580201, 9580203, 2)");
    EXPECT_TRUE(devolucao.EstornarDevolucao(9580301, 1041, "pedido do cliente", Sessao()));
    EXPECT_EQ(Situacoes(), "NNN");
    // The comparisons yield 1 or 0, which checks the date and the time without knowing the clock.
    // A NULL in one of the columns would turn the whole CONCAT into NULL and fail the test.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Usuario_Id, '|', Obs, '|', DataRegistro = CURRENT_DATE, '|', HoraRegistro IS NOT NULL)"
                        " FROM DevolucaoPassagemCancel WHERE DevolucaoPassagem_Id = 9580301"),
              "9580901|pedido do cliente|1|1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE cCodigo = '95801'"), "3");
    // Ticket 3 is the linked child, so this also shows that it gets a full history text of its
    // own.
    const std::string texto = ScalarRaw("SELECT mOp FROM MyOrb.MSATA63 WHERE cCodigo = '95801' AND cBilhet = '0000000003'");
    // A pattern, since the date and time come from the server. regex_match has to cover the entire
    // text, so the CRLF line ends, the space after "( Servidor )" and the absence of anything
    // further are checked as well.
    EXPECT_TRUE(std::regex_match(texto, std::regex("Operação\\.\\.\\.\\.\\.: Estorno da devolução de passagem \\( 1041 \\)\r\n"
                                                   "Data e hora\\.\\.: \\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}:\\d{2} \\( Servidor \\) \r\n"
                                                   "Seccionamento: 9581 - Rateio Centro\r\n"
                                                   "Usuário\\.\\.\\.\\.\\.\\.: 777 - Ana\r\n")))
        << texto;

    // The tickets were refunded again since: a second reversal must not put them back to "N".
    ExecRaw("UPDATE MyOrb.MSGPA50 SET SitBilh = 'D' WHERE Id" + kFaixa);
    EXPECT_EQ(Mensagem([&] { devolucao.EstornarDevolucao(9580301, 1041, "de novo", Sessao()); }),
              "Esta devolução já foi estornada.");
    EXPECT_EQ(Situacoes(), "DDD");
    // Both counts still stand where the first reversal left them: one reversal row and three
    // histories.
    EXPECT_EQ(Contar("DevolucaoPassagemCancel"), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE cCodigo = '95801'"), "3");

    // An unknown refund has its own message, and the count below shows that no reversal row was
    // left for it.
    EXPECT_EQ(Mensagem([&] { devolucao.EstornarDevolucao(9580399, 1, "", Sessao()); }),
              "Devolução de passagem não encontrada.");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM DevolucaoPassagemCancel WHERE DevolucaoPassagem_Id = 9580399"), "0");
}

// A failure inside the reversal (here a ticket history that cannot be written) leaves nothing.
TEST_F(Acompanhamento, ReversalIsAllOrNothing)
{
    Devolucao();
    // Only ticket 2 is refused, so anything written before that insert has to be rolled back for
    // the checks below to hold. CREATE OR REPLACE also copes with a trigger left by an aborted
    // run.
    ExecRaw("CREATE OR REPLACE TRIGGER MyOrb.RateioTesteRecusa BEFORE INSERT ON MyOrb.MSATA63 FOR EACH ROW"
            " BEGIN IF NEW.cBilhet = '0000000002' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'; END IF; END");
    // Mensagem turns the exception into text, so control reaches the DROP below. A trigger left in
    // place would make later tests that write this ticket's history fail.
    const std::string erro = Mensagem([&] { devolucao.EstornarDevolucao(9580301, 1041, "", Sessao()); });
    ExecRaw("DROP TRIGGER IF EXISTS MyOrb.RateioTesteRecusa");
    // Searched for and not compared whole, because the database's text may arrive wrapped in more
    // words.
    EXPECT_NE(erro.find("recusado"), std::string::npos) << erro;
    // All three letters are still D, which is also the state the tickets start in.
    EXPECT_EQ(Situacoes(), "DDD");
    EXPECT_EQ(Contar("DevolucaoPassagemCancel"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE cCodigo = '95801'"), "0");
}

// Many sessions reverse one refund at once: one reversal, the others refused.
TEST_F(Acompanhamento, ConcurrentReversalsReverseOnce)
{
    Devolucao();
    // The index goes unused because every session must aim at the same refund. Each answer is the
    // error text, or "(sem erro)" for a call that went through, so 1 success and 5 refusals
    // account for all 6.
    const auto respostas = korvane::test::AoMesmoTempo<TSMDevolucao>(
        6, "estorno", [](TSMDevolucao& m, int) { m.EstornarDevolucao(9580301, 1041, "", Sessao()); });
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "(sem erro)"), 1);
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "Esta devolução já foi estornada."), 5);
    EXPECT_EQ(Contar("DevolucaoPassagemCancel"), "1");
    // Two histories and not three: no ticket is linked in this test, so only the refund's own two
    // are written.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE cCodigo = '95801'"), "2");
}

// Takes one balance row through its states: absent, open, paid, and open but already in a cash-up.
// The last two are refused with different messages.
TEST_F(Acompanhamento, BalancePayoutOnceAndOutsideTheCashUp)
{
    Devolucao();
    // Having no balance is a success and not an error, and the call must not create a row.
    EXPECT_TRUE(devolucao.DevolverSaldoCliente(9580301, Sessao())) << "no balance row: nothing to pay";
    EXPECT_EQ(Contar("DevolucaoPassagemSaldo"), "0");

    ExecRaw("INSERT INTO DevolucaoPassagemSaldo (Id, DevolucaoPassagem_Id, Valor) VALUES (9580501, 9580301, 12.5)");
    EXPECT_TRUE(devolucao.DevolverSaldoCliente(9580301, Sessao()));
    // The payout is recorded on the balance row itself: the date, and the agency and user taken
    // from the session.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(DataDevolucao = CURRENT_DATE, '|', Seccionamento_Id_Devolveu, '|', Usuario_Id_Devolveu)"
                        " FROM DevolucaoPassagemSaldo WHERE Id = 9580501"),
              "1|9580001|9580901");
    EXPECT_EQ(Mensagem([&] { devolucao.DevolverSaldoCliente(9580301, Sessao()); }), "Este pagamento já foi registrado.");

    // The payout date is cleared along with setting the cash-up date; otherwise the row would
    // still count as paid and the earlier message could answer instead.
    ExecRaw("UPDATE DevolucaoPassagemSaldo SET DataDevolucao = NULL, DataCaixa = CURRENT_DATE WHERE Id = 9580501");
    EXPECT_EQ(Mensagem([&] { devolucao.DevolverSaldoCliente(9580301, Sessao()); }),
              "Este registro já está vinculado ao caixa.");
    // The dash stands for NULL: the refused payout left no date behind.
    EXPECT_EQ(ScalarRaw("SELECT IFNULL(DataDevolucao, '-') FROM DevolucaoPassagemSaldo WHERE Id = 9580501"), "-");
}

// Two payouts of one balance at once (and more): one pays, the others hear the refusal.
TEST_F(Acompanhamento, ConcurrentPayoutsPayOnce)
{
    Devolucao();
    ExecRaw("INSERT INTO DevolucaoPassagemSaldo (Id, DevolucaoPassagem_Id, Valor) VALUES (9580501, 9580301, 12.5)");
    // As with the reversals, the answers must add up: 1 payment and 7 refusals for 8 sessions. A
    // check made apart from the write would let two sessions both find the balance open.
    const auto respostas = korvane::test::AoMesmoTempo<TSMDevolucao>(
        8, "saldo", [](TSMDevolucao& m, int) { m.DevolverSaldoCliente(9580301, Sessao()); });
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "(sem erro)"), 1);
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "Este pagamento já foi registrado."), 7);
}

TEST_F(Acompanhamento, ProtocolAndRefundType)
{
    Devolucao();
    // A refund without a protocol and an unknown refund both give an empty text, so a caller
    // cannot tell them apart by the result.
    EXPECT_EQ(devolucao.ProtocoloDevolucao(9580301), "");
    ExecRaw("UPDATE DevolucaoPassagem SET Protocolo = 'PRT-77' WHERE Id = 9580301");
    EXPECT_EQ(devolucao.ProtocoloDevolucao(9580301), "PRT-77");
    EXPECT_EQ(devolucao.ProtocoloDevolucao(9580399), "");

    EXPECT_EQ(devolucao.TipoDeDevolucao(9580601), "Desistência");
    // Two different ids get the same refusal, so the message does not tell why a type cannot be
    // used.
    EXPECT_EQ(Mensagem([&] { devolucao.TipoDeDevolucao(9580602); }), "Tipo de devolução não disponível.");
    EXPECT_EQ(Mensagem([&] { devolucao.TipoDeDevolucao(9580699); }), "Tipo de devolução não disponível.");
}

// The refund receipt: one row per ticket, the fine from the database function, the totals, the
// receipt title by the amounts and the balance text.
TEST_F(Acompanhamento, RefundReceipt)
{
    TSMAgencia agencia;
    // The zero leaves the refund unconfirmed, which the first refusal needs; the UPDATE further
    // down sets the flag by hand.
    Devolucao("Solicitação", 0);
    EXPECT_EQ(Mensagem([&] { agencia.ImprimirDevolucao(9580301); }), "Este registro não foi confirmado.");
    // An unknown refund is answered in the same words as an unconfirmed one.
    EXPECT_EQ(Mensagem([&] { agencia.ImprimirDevolucao(9580399); }), "Este registro não foi confirmado.");
    // Confirmed and in a cash-up at once, so that the first check passes and the second one is
    // reached.
    ExecRaw("UPDATE DevolucaoPassagem SET Confirmada = 1, DataCaixa = CURRENT_DATE WHERE Id = 9580301");
    EXPECT_EQ(Mensagem([&] { agencia.ImprimirDevolucao(9580301); }), "Este registro já está vinculado ao caixa.");
    ExecRaw("UPDATE DevolucaoPassagem SET DataCaixa = NULL WHERE Id = 9580301;"
            " INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto)"
            "  VALUES (1, '95801', 'BPE', '1', '0000000001', 'Promocao', 4)");

    auto cds = korvane::test::Abrir(agencia.ImprimirDevolucao(9580301));
    ASSERT_EQ(cds->RecordCount(), 2);
    // Both helpers hold cds by reference: they read whatever row is current, and after the
    // assignment further down they read the new dataset.
    auto campo = [&](const char* nome) { return cds->FieldByName(nome).AsString(); };
    // The invariant format keeps the expected texts free of the machine's locale: a decimal point
    // and no trailing zeros, as in "109.5".
    auto valor = [&](const char* nome) { return rtl::CurrToStr(cds->FieldByName(nome).AsCurrency(), rtl::TFormatSettings::Invariant()); };
    EXPECT_EQ(campo("NumeroSituacao"), "RECIBO REEMBOLSO/SOLICITAÇÃO N.1041");
    EXPECT_EQ(campo("TipoDescricaoObs"), "Desistência ( CLIENTE DESISTIU )");
    EXPECT_EQ(campo("NomeEmpresa"), "VIAÇÃO RATEIO LTDA");
    EXPECT_EQ(campo("NomeEmpresaUsual"), "Rateio Portal") << "the issuing agency has an API key";
    EXPECT_EQ(campo("AgEmitente"), "9581 RATEIO CENTRO");
    EXPECT_EQ(campo("SolicitanteNome") + "|" + campo("SolicitanteDocumento"), "MARIA SOUZA|123.456.789-00");
    EXPECT_EQ(campo("Detalhes"), "95801 / BPE / 1 / 0000000001");
    EXPECT_EQ(campo("SolicitanteDataDevolucao"), "CAMPINAS/XK, 5 de Março de 2026.");
    EXPECT_EQ(campo("MesExtenso"), "Março");
    // Fare 100 + intermediation 3 + service 2; fine 5 % of 105; gross adds insurance 2, toll and ferry
    // 1.5, boarding fee 5, less the discount 4.
    EXPECT_EQ(valor("Tarifa") + " " + valor("ValorMulta") + " " + valor("TarifaBruta") + " " + valor("TarifaLiquida"),
              "105 5.25 109.5 103.25");
    // A sum over both tickets, although it is read from the first row. The net of 103.25 is not
    // just gross less fine, which would be 109.5 - 5.25 = 104.25; a further 1 comes off.
    EXPECT_EQ(valor("Total"), "150.75") << "103.25 + 47.50";
    EXPECT_EQ(campo("tipoRestituicao") + " " + valor("RestituirTotalCredito") + " " + valor("RestituirTotalDinheiro"),
              "CREDITO 50 30");
    EXPECT_EQ(campo("Operador"), "ANA LIMA");
    EXPECT_EQ(campo("SaldoRetirar"), "") << "no balance row";
    EXPECT_EQ(campo("ContaReembolso"), "");
    cds->Next();
    // The second ticket has no discount: its fine of 2.5 and net of 47.5 make up 50, and 2.5 is 5
    // % of that.
    EXPECT_EQ(valor("ValorMulta") + " " + valor("TarifaLiquida"), "2.5 47.5");

    // A balance of zero prints no text; a positive one does. The title follows the amounts.
    ExecRaw("INSERT INTO DevolucaoPassagemSaldo (DevolucaoPassagem_Id, Valor) VALUES (9580301, 0)");
    // The receipt is fetched anew after each change, since a dataset already opened keeps its old
    // rows.
    EXPECT_EQ(korvane::test::Abrir(agencia.ImprimirDevolucao(9580301))->FieldByName("SaldoRetirar").AsString(), "");
    ExecRaw("INSERT INTO DevolucaoPassagemSaldo (DevolucaoPassagem_Id, Valor) VALUES (9580301, 12.5);"
            " UPDATE DevolucaoPassagem SET ValorRestituirViaFatura = 0 WHERE Id = 9580301");
    // The zero row is still there, so the text has to come out as 12,50 with two balance rows
    // present.
    cds = korvane::test::Abrir(agencia.ImprimirDevolucao(9580301));
    EXPECT_EQ(campo("SaldoRetirar"), "*** Retirar em até 30 dias em qualquer agência o valor correspondente a diferença"
                                     " desta solicitação. Valor R$ 12,50 ***");
    // The changes pile up from here: with the invoice amount at zero the title names only the
    // reimbursement, with the agency amount at zero too it falls back to the request, and a
    // digital wallet entry then takes precedence over that.
    EXPECT_EQ(campo("NumeroSituacao"), "RECIBO DEVOLUÇÃO REEMBOLSO N.1041");
    ExecRaw("UPDATE DevolucaoPassagem SET ValorRestituirViaAgencia = 0 WHERE Id = 9580301");
    EXPECT_EQ(korvane::test::Abrir(agencia.ImprimirDevolucao(9580301))->FieldByName("NumeroSituacao").AsString(),
              "RECIBO DEVOLUÇÃO SOLICITAÇÃO N.1041");
    ExecRaw("INSERT INTO CarteiraDigitalItem (CarteiraDigital_Id, Referencia_Id, Tipo, Valor) VALUES (1, 9580301, 'Devolução', 30)");
    EXPECT_EQ(korvane::test::Abrir(agencia.ImprimirDevolucao(9580301))->FieldByName("NumeroSituacao").AsString(),
              "RECIBO DEVOLUÇÃO CRÉDITO DIGITAL N.1041");
}

TEST_F(Acompanhamento, PayoutReceipt)
{
    Devolucao();
    // The date is fixed so that the written-out date can be compared literally, and the missing
    // user brings out the fallback name "Agente" checked below.
    ExecRaw("INSERT INTO DevolucaoPassagemSaldo (Id, DevolucaoPassagem_Id, Valor, DataDevolucao, Seccionamento_Id_Devolveu,"
            " Usuario_Id_Devolveu) VALUES (9580501, 9580301, 12.5, '2026-04-09', 9580001, NULL)");
    auto cds = korvane::test::Abrir(devolucao.ImprimirReciboPagamento(9580301));
    ASSERT_EQ(cds->RecordCount(), 1);
    auto campo = [&](const char* nome) { return cds->FieldByName(nome).AsString(); };
    // The id printed is that of the balance row, 9580501, and not that of the refund.
    EXPECT_EQ(campo("Id") + "|" + campo("AgEmitente") + "|" + campo("AgEmitenteLocalidadeUF") + "|" + campo("SolicitanteNome"),
              "9580501|9581 RATEIO CENTRO|CAMPINAS/XK|MARIA SOUZA");
    // The payout's own date, not the 5 de Março of the refund.
    EXPECT_EQ(campo("SolicitanteDataDevolucao"), "CAMPINAS/XK, 9 de Abril de 2026.");
    EXPECT_EQ(campo("Rodape"), "Declaro que recebi nesta data o valor correspondente a diferença da solicitação n.º 1041."
                               " E para clareza firmo o presente.");
    EXPECT_EQ(campo("Operador"), "Agente");
    EXPECT_EQ(rtl::CurrToStr(cds->FieldByName("Valor").AsCurrency(), rtl::TFormatSettings::Invariant()), "12.5");
}

// The request e-mail, exactly; a refund without items queues nothing; a missing recipient setting
// fails before anything is written.
TEST_F(Acompanhamento, RequestEmail)
{
    Devolucao();
    // The sender setting is read before the recipient, so with both absent the sender is the one
    // named.
    EXPECT_EQ(Mensagem([&] { devolucao.GerarEmailDevolucao(9580301); }),
              "Parametro não configurado: Email_SolicitacaoDevolucaoRemetente");
    ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('Email_SolicitacaoDevolucaoRemetente', 'zgv@rateio.test')");
    EXPECT_EQ(Mensagem([&] { devolucao.GerarEmailDevolucao(9580301); }),
              "Parametro não configurado: Email_SolicitacaoDevolucaoDestinatario");
    // The sender was already known when the second call failed, so a row queued too early would
    // show up here.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM EnviarEmail WHERE Remetente = 'zgv@rateio.test'"), "0");
    ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('Email_SolicitacaoDevolucaoDestinatario', 'devolucoes@rateio.test')");

    // The first ticket's sale, paid by card.
    ExecRaw("INSERT INTO Venda (Id, Seccionamento_Id) VALUES (9580001, 9580001);"
            " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (9580001, 9580201), (9580001, 9580202);"
            " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (9580101, 9580001, 'Cartão de crédito', 80);"
            " INSERT INTO VendaPagamentoItem (VendaPagamento_Id, Operacao, Operadora, QtdParcela, AutorizacaoCodigo,"
            "  ComprovanteNSU, CartaoNumero, Comprovante1Via) VALUES (9580101, 'Crédito', 'REDE', 2, 'A1', '555',"
            "  '4111111111111111', 'VIA CLIENTE\\nAPROVADO')");
    // Both tickets belong to the one sale, yet its payment is expected only once in the text.
    EXPECT_TRUE(devolucao.GerarEmailDevolucao(9580301));
    const std::string tracos(97, '-');
    // The card number is read back from the table instead of being repeated from the INSERT, so
    // the expectation follows the form in which it is stored. The line break inside the card slip
    // is stored as a bare newline and must come out as CRLF.
    const std::string esperado =
        "Solicitação de devolução de passagem ( Nº 1041 - ( SOLICITAÇÃO ) )\r\n\r\n"
        "Nº 1041 - ( SOLICITAÇÃO )\r\n\r\n"
        "Solicitante: MARIA SOUZA CPF/CNPJ: 123.456.789-00 Agência: 9581 RATEIO CENTRO\r\n"
        "Obs: Desistência ( CLIENTE DESISTIU )\r\n" +
        tracos + "\r\n"
        "95801 | 0000000001 | BPE | 1 - RATEIO CENTRO X RATEIO PORTAL\r\n"
        "95801 | 0000000002 | BPE | 1 - RATEIO CENTRO X RATEIO PORTAL\r\n" +
        tracos + "\r\n"
        "Receberei da Empresa Rateio, a quantia de ( R$ 155,00 ) \r\n\r\n"
        "CAMPINAS/XK, 5 de Março de 2026.\r\n\r\n"
        "\r\n\r\n" + tracos + "\r\n"
        "Valor: 80,00\r\n"
        "NSU: 555  Código Autorização: A1\r\n"
        "N° Cartão: " + ScalarRaw("SELECT CartaoNumero FROM VendaPagamentoItem WHERE VendaPagamento_Id = 9580101") +
        " Quantidade parcelas: 2\r\n"
        "REDE ( Cartão de crédito ) \r\n"
        "\r\n\r\n"
        "VIA CLIENTE\r\nAPROVADO\r\n"
        "\r\n" + tracos + "\r\n\r\n"
        "\r\n\r\nE-mail gerado automaticamente pelo ZGV - Sistema de gerenciamento travona";
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Remetente, '|', Destinatario, '|', Assunto) FROM EnviarEmail"
                        " WHERE Destinatario = 'devolucoes@rateio.test'"),
              "zgv@rateio.test|devolucoes@rateio.test|Solicitação de cancelamento ( Nº 1041 )");
    // Compared as a whole, so a changed space, blank line or dash count is enough to fail it.
    EXPECT_EQ(ScalarRaw("SELECT Mensagem FROM EnviarEmail WHERE Destinatario = 'devolucoes@rateio.test'"), esperado);

    // No items, no e-mail.
    ExecRaw("DELETE FROM EnviarEmail WHERE Destinatario = 'devolucoes@rateio.test';"
            " DELETE FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id = 9580301");
    // The earlier message was deleted together with the items, so a count of zero can only mean
    // that this call queued nothing, even though it returned true.
    EXPECT_TRUE(devolucao.GerarEmailDevolucao(9580301));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM EnviarEmail WHERE Destinatario = 'devolucoes@rateio.test'"), "0");
}

} // namespace
