// The confirmation of a stored refund: its totals and cash-out, when it is paid later, the agency gate
// before any write, and the refusals of a refund no longer open and of a ticket refunded elsewhere,
// each leaving everything as it was.
#include "tests/db/devolucaopreparada/PreparadaFixture.h"

using namespace devprep;

namespace {

// Ends without a semicolon, so a test that adds another statement after it has to start with one.
const std::string kAbrirCaixa =
    "INSERT INTO MovimentoFinanceiro (Seccionamento_Id, Usuario_Id) VALUES (9690001, 9690001)";

// Only the tail of a query, with a leading blank, so that each test can put its own SELECT list in
// front of it.
std::string Onde(int id) { return " FROM DevolucaoPassagem WHERE Id = " + std::to_string(id); }

} // namespace

TEST_F(PreparadaDb, TheStoredRefundIsConfirmedWithItsTotalsAndCashOut)
{
    // With the parameter on, the confirmation needs the cash session opened here. The active
    // terminal row is what makes the refund also appear in VendaTransacaoCartao further down.
    ExecRaw("UPDATE Parametro SET Valor = '1' WHERE Nome = 'HabilitarFechamentoDeTurno'; " + kAbrirCaixa +
            "; INSERT INTO SeccionamentoCartaoZucard (Seccionamento_Id, Ativo) VALUES (9690001, 1)");
    const int id = Preparar({9690002, 9690004});
    // Confirmar answers whether the refund is paid later. A cash refund is paid at once, hence
    // false.
    EXPECT_FALSE(Confirmar(id));
    EXPECT_TRUE(devolucao.DevolucaoConfirmada(id));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Confirmada, Numero IS NOT NULL, Situacao)" + Onde(id)), "1|1|Devolução");
    EXPECT_EQ(ColumnRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id IN (9690002, 9690004) ORDER BY Id"), (V{"D", "D"}));
    // One row for each of the two tickets. The pattern fixes the first two lines of the text, line
    // breaks included, and leaves the rest open.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '00969'"
                        " AND MOP LIKE 'Operação.....: Devolução de passagem (XE)\r\nSeccionamento: 9691 - Preparada Centro\r\n%'"),
              "2");
    // 2 x 100.00 - 2 x 5.00 fine + 2 x 5.00 fee + 2 x 2.00 insurance, out of the open cash session.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', IFNULL(ValorEntrada, '-'), ValorSaida) FROM MovimentoFinanceiroItem"
                        " WHERE DocumentoFinanceiro_Id = 3 AND DocumentoFinanceiro_Documento_Id = " + std::to_string(id)),
              "-|204.0000");
    // The agency's branded-card terminal takes the same total.
    EXPECT_EQ(ColumnRaw("SELECT Valor FROM VendaTransacaoCartao WHERE DevolucaoPassagem_Id = " + std::to_string(id)),
              (V{"204.0000"}));

    // One ticket, neither fine nor fee: 100.00 + 2.00; the next number.
    const int outra = Preparar({9690006}, kAgencia, false, false);
    Confirmar(outra);
    EXPECT_EQ(ScalarRaw("SELECT ValorSaida FROM MovimentoFinanceiroItem WHERE DocumentoFinanceiro_Id = 3"
                        " AND DocumentoFinanceiro_Documento_Id = " + std::to_string(outra)),
              "102.0000");
    // The number is drawn at confirmation, so these two must stay next to each other: a
    // confirmation put between them would take a number and the difference would no longer be 1.
    EXPECT_EQ(std::stoi(ScalarRaw("SELECT Numero" + Onde(outra))), std::stoi(ScalarRaw("SELECT Numero" + Onde(id))) + 1);

    // An electronic ticket: its cancellation event comes after the commit, and an event that cannot be
    // sent (no BPe service here) leaves the confirmed refund as it is.
    const int eletronica = Preparar({9690001});
    // Mensagem turns the outcome of a call into text, "(sem erro)" when nothing was raised. A
    // failed event must therefore not reach the caller as an error.
    EXPECT_EQ(Mensagem([&] { Confirmar(eletronica); }), "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(P.SitBilh, D.Confirmada) FROM MyOrb.MSGPA50 P, DevolucaoPassagem D"
                        " WHERE P.Id = 9690001 AND D.Id = " + std::to_string(eletronica)),
              "D1");

    // No open cash session: refused, nothing written.
    ExecRaw("UPDATE MovimentoFinanceiro SET DataHoraFechamento = NOW() WHERE Seccionamento_Id = 9690001");
    // Prepared before the snapshot is taken, so that the refund's own rows are part of it and any
    // difference afterwards comes from the confirmation.
    const int semCaixa = Preparar({9690008});
    const std::string antes = Rastro();
    EXPECT_EQ(Mensagem([&] { Confirmar(semCaixa); }),
              kPrefixo + "Não há movimento financeiro (caixa) em aberto para o usuário nesta agência.");
    EXPECT_EQ(Rastro(), antes);
}

TEST_F(PreparadaDb, ARefundIsPaidLaterForACreditItemARequisitionOrACreditCardSale)
{
    // Tickets 9690004 and 9690010 both become requisitions, but only the first gets a PassagemTemp
    // row with a contract. That row is tied to the ticket by company, model, series and number, so
    // the padding has to match the stored form. The two sales differ only in card type: 1 is the
    // credit card, 0 the debit card.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET TipoBilh = '02' WHERE Id IN (9690004, 9690010);"
            " INSERT INTO PassagemTemp (A50Codigo, A50cModelo, A50cSerie, A50cBilhete, Contrato_Id)"
            "  VALUES ('00969', '       ECF', '    1', '0009690004', 9690001);"
            " INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (9690011, 9690006);"
            " INSERT INTO AcertoTEF (TipoCartao, Valor, Venda_Id) VALUES (1, 107, 9690011);"
            " INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (9690012, 9690008);"
            " INSERT INTO AcertoTEF (TipoCartao, Valor, Venda_Id) VALUES (0, 107, 9690012);"
            " INSERT INTO SeccionamentoCartaoZucard (Seccionamento_Id, Ativo) VALUES (9690001, 1)");
    // The flag prazo drives three expectations: the value Confirmar returns, the stored situation
    // and whether a branded-card row exists.
    struct Caso {
        const char* nome;
        int passagem;
        int credito;
        bool prazo;
    } casos[] = {
        {"credit item", 9690002, 1, true},
        {"requisition with a contract", 9690004, 0, true},
        {"credit-card sale", 9690006, 0, true},
        {"debit-card sale", 9690008, 0, false},
        {"requisition without a contract", 9690010, 0, false},
        {"cash", 9690012, 0, false},
    };
    // Each case has a ticket of its own, since a ticket refunded by one case would be refused in
    // the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The last argument marks the refund as a credit item. It is 1 in the first case only, so
        // the other two paid-later results must come from the contract and from the card sale.
        const int id = Preparar({c.passagem}, kAgencia, true, true, c.credito);
        EXPECT_EQ(Confirmar(id), c.prazo);
        // A refund paid later stays a request ("Solicitação") although its confirmation went
        // through; one paid now becomes "Devolução".
        EXPECT_EQ(ScalarRaw("SELECT Situacao" + Onde(id)), c.prazo ? "Solicitação" : "Devolução");
        // The branded-card row only for what is paid now.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaTransacaoCartao WHERE DevolucaoPassagem_Id = " + std::to_string(id)),
                  c.prazo ? "0" : "1");
    }
    // The requisition's credit: fare + insurance + fee (the fine stays out of it).
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', MSGPA50_Id, Contrato_Id, Valor) FROM RequisitadaFaturaCredito"
                        " WHERE MSGPA50_Id BETWEEN 9690001 AND 9690099"),
              (V{"9690004|9690001|107.0000"}));
    // Three messages for six confirmations, as many as there are cases paid later.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM EnviarEmail WHERE Remetente = 'devprep@korvane.test'"), "3");
}

TEST_F(PreparadaDb, TheAgencyGateRefusesBeforeAnyWrite)
{
    // The cash session is open on purpose: without it the confirmation could be refused for the
    // missing session and the gate would not be what is tested.
    ExecRaw("UPDATE Parametro SET Valor = '1' WHERE Nome = 'HabilitarFechamentoDeTurno'; " + kAbrirCaixa);
    const int id = Preparar({9690002}, kAgenciaBloqueada);
    const std::string antes = Rastro();
    // kAgencia is passed here, yet the refusal names 9692: what counts is the agency stored in the
    // refund. The text also comes without kPrefixo, which the refusals raised inside the
    // confirmation carry.
    EXPECT_EQ(Mensagem([&] { Confirmar(id, kAgencia); }),
              "Agência \"9692\" não tem permissão para confirmar devolução de passagem.\r\n\r\n"
              "Informe os dados do agente e da agência permitida e tente novamente.");
    EXPECT_EQ(Rastro(), antes);
    EXPECT_FALSE(devolucao.DevolucaoConfirmada(id));

    // Moved to an agency outside the list, it goes through.
    EXPECT_TRUE(devolucao.AlterarAgenciaEmitente(id, kAgencia));
    // Nothing but the issuing agency has changed since the refusal, so the refused attempt left
    // the refund fit to be confirmed.
    EXPECT_EQ(Mensagem([&] { Confirmar(id); }), "(sem erro)");
}

TEST_F(PreparadaDb, ARefundNoLongerOpenOrATicketRefundedElsewhereIsRefused)
{
    ExecRaw("UPDATE Parametro SET Valor = '1' WHERE Nome = 'HabilitarFechamentoDeTurno'; " + kAbrirCaixa);
    // Six refusals are set up first and tried together below. This refund is really confirmed,
    // which is why the cash session has to be open.
    const int confirmada = Preparar({9690002});
    Confirmar(confirmada);
    const int estornada = Preparar({9690004});
    // A reversal is a row in DevolucaoPassagemCancel; the refund's own row is not touched by it.
    ExecRaw("INSERT INTO DevolucaoPassagemCancel (DevolucaoPassagem_Id, Obs) VALUES (" + std::to_string(estornada) + ", 'x')");
    const int vazia = Preparar({});
    // 9690006 is in another live refund; 9690008 was refunded ("D") meanwhile.
    ExecRaw("INSERT INTO DevolucaoPassagem (Seccionamento_Id_AgenciaEmitente, Confirmada, Situacao, DevolucaoPassagemTipo_Id)"
            "  VALUES (9690001, 1, 'Devolução', 9690001);"
            " INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id) VALUES (LAST_INSERT_ID(), 9690006);"
            " UPDATE MyOrb.MSGPA50 SET SitBilh = 'D' WHERE Id = 9690008");
    // The good ticket 9690010 is listed before the one held by another refund, so a confirmation
    // that marks tickets as it goes has something to undo. The last check of this test looks at
    // that ticket.
    const int emOutra = Preparar({9690010, 9690006});
    // Preparing accepts a ticket already marked "D"; it is the confirmation that has to notice it.
    const int devolvida = Preparar({9690008});
    // In the text for the ticket held elsewhere the refund number is blank, because that other
    // refund was inserted as confirmed but without a Numero.
    struct Caso {
        const char* nome;
        int id;
        std::string erro;
    } casos[] = {
        {"confirmed", confirmada, "Esta devolução já foi confirmada."},
        {"reversed", estornada, "Esta devolução já foi estornada."},
        {"unknown", 9699999, "Devolução de passagem não encontrada."},
        {"without items", vazia, "Não existe passagens vinculada à devolução"},
        {"ticket in another live refund", emOutra,
         "Já existe uma devolução para o bilhete abaixo: \r\n\r\nEmpresa: 00969\r\nModelo:        ECF\r\nSerie:     1\r\n"
         "Bilhete: 0009690006\r\nNº Devolução: \r\n\r\nNão é possível continuar!"},
        {"ticket refunded meanwhile", devolvida, "A passagem informada já foi devolvida!"},
    };
    // Taken once, after all the preparation, and compared after every case, so a trace left by one
    // refusal also fails the cases after it.
    const std::string antes = Rastro();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Mensagem([&] { Confirmar(c.id); }), kPrefixo + c.erro);
        EXPECT_EQ(Rastro(), antes);
    }
    // Still "N": the refusal over 9690006 took back, or did not make, the change to the ticket
    // beside it.
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9690010"), "N");
}
