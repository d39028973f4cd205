// The refund confirmation: a whole V4 refund, the differences of V3 and V2, the refusals, the SCD,
// requisition, wallet and branded-card paths, and the refund number.
#include "tests/db/devolucaoconf/ConfirmacaoFixture.h"

#include "host/uSMContainer.h"
#include "tests/support/FalhaDeTeste.h"

#include <functional>

using namespace devconf;

namespace {

class Confirmacao : public ConfirmacaoDb {
protected:
    std::int32_t V4(const std::vector<Linha>& linhas, const std::shared_ptr<TDevolucaoPassagemV2>& pedido = Pedido())
    {
        return devolucao.ConfirmarDevolucaoPassagemV4(Pacote(linhas), rtl::Variant(), Sessao(), pedido, nullptr);
    }

    // The number the next confirmation draws: one above the lock row and every numbered refund.
    static std::string ProximoNumero()
    {
        return ScalarRaw("SELECT COALESCE(GREATEST(COALESCE((SELECT MAX(Ultimo) FROM DevolucaoNumeracao), -1),"
                         " COALESCE((SELECT MAX(Numero) FROM DevolucaoPassagem), -1)) + 1, 0)");
    }
};

std::string Situacoes(const std::string& ids)
{
    return ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id - 9570000, SitBilh) ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id IN (" + ids + ")");
}

// The refund history notes of a ticket, in order.
V Notas(int passagem)
{
    return ColumnRaw("SELECT MOP FROM MyOrb.MSATA63 WHERE CCODIGO = '00957' AND CBILHET = LPAD(" + std::to_string(passagem) +
                     ", 10, '0') AND MOP LIKE 'Operação.....: %' ORDER BY Id");
}

// Ticket 9570001 (BPe) with what hangs on it: its excess-baggage ticket 9570003 ("08", linked both
// ways through a link of type 5), its travel-insurance voucher 9570005 (link 11, live insurance
// 9570001) and its BPe sale item 9570001 confirmed online.
void BilheteComSatelites()
{
    ExecRaw("UPDATE MyOrb.MSGPA50 SET TipoBilh = '08' WHERE Id = 9570003;"
            " UPDATE MyOrb.MSGPA50 SET TipoBilh = '27', Modelo = 'VOUCHER' WHERE Id = 9570005;"
            " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            "  (9570001, 9570003, 5), (9570001, 9570005, 11);"
            " INSERT INTO SeguroViagemPassagem (Id, Passagem_Id) VALUES (9570001, 9570005);"
            " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (9570001, 9570001, 9570001);"
            " INSERT INTO ZuPassagem.VendaItemStatus (VendaItem_Tipo, VendaItem_Id, Status, DataHoraCriacao) VALUES"
            "  ('VendaItemBPe', 9570001, 'confirmed', NOW() - INTERVAL 2 DAY)");
}

} // namespace

TEST_F(Confirmacao, AV4RefundOfTwoTicketsWritesTheWholeRecordInOneCall)
{
    BilheteComSatelites();
    const std::string numero = ProximoNumero();
    Linha bpe{.Passagem_Id = 9570001, .Multa = 5, .DevolverViaAgencia = 60, .DevolverViaFatura = 30,
              .VoucherSeguroViagem_Id = 9570005};
    Linha ecf{.Passagem_Id = 9570002, .DevolverViaAgencia = 40};
    const std::int32_t id = V4({bpe, ecf});
    const std::string onde = " FROM DevolucaoPassagem WHERE Id = " + std::to_string(id);

    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Confirmada, Numero, Situacao, ValorMulta, ValorRestituirViaAgencia,"
                        " ValorRestituirViaFatura, ValorCashback, Pessoa_Id_Cliente, Pessoa_Nome_Cliente,"
                        " Pessoa_Documento_Cliente, Usuario_Id, Pessoa_Id_AgenteEmitente, DevolucaoPassagemTipo_Id,"
                        " CobrarMulta, DevolverTaxaEmb, CobrarComissao, Automatica, RestituirCarteiraDigital, Obs,"
                        " COALESCE(DataLiberarPagamento, '-'), DataOperacao = DATE(Func_HoraLocalSecc(9570001, NOW())),"
                        " DataRegistro = DataOperacao)" + onde),
              "1|" + numero + "|Devolução|5.0000|100.0000|30.0000|0.0000|9570050|Carla Cliente|111.222.333-44|"
              "9570001|9570002|1|1|0|0|0|0|Desistência|-|1|1");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', MSGPA50_Id, ValorDinheiro, ValorCredito, ValorCashback, Credito, Comissao,"
                        " DiferencaTrecho, COALESCE(Identificador, '-')) FROM DevolucaoPassagemItem"
                        " WHERE DevolucaoPassagem_Id = " + std::to_string(id) + " ORDER BY Id"),
              (V{"9570001|60.0000|30.0000|0.0000|1|0.0000|0.0000|-", "9570002|40.0000|0.0000|0.0000|0|0.0000|0.0000|-"}));

    // The tickets, the excess-baggage ticket and the insurance voucher are refunded; the insurance is
    // cancelled once and the online sale item is "canceled".
    EXPECT_EQ(Situacoes("9570001, 9570002, 9570003, 9570005, 9570007"), "1D,2D,3D,5D,7N");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id = 9570001"), "1");
    EXPECT_EQ(ColumnRaw("SELECT Status FROM ZuPassagem.VendaItemStatus WHERE VendaItem_Id = 9570001 ORDER BY Id"),
              (V{"confirmed", "canceled"}));

    // One history note per marking, with the session's agency and employee.
    const V notas = Notas(9570002);
    ASSERT_EQ(notas.size(), 1u);
    EXPECT_EQ(notas[0].rfind("Operação.....: Devolução de passagem (PDV)\r\nSeccionamento: 9571 - Devolução Centro\r\n"
                             "Data e hora..: ", 0), 0u) << notas[0];
    EXPECT_NE(notas[0].find(" ( Servidor ) \r\nUsuário......: S957 - Ana\r\n"), std::string::npos) << notas[0];
    EXPECT_FALSE(Notas(9570003).empty());

    // The fine of the first ticket as its other-revenue voucher ("24", link 9); none for the second.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', V.Passagem_Id_Principal, P.TipoBilh, P.Tarifa, TRIM(P.Modelo))"
                        " FROM MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada"
                        " WHERE V.Tipo = 9 AND V.Passagem_Id_Principal BETWEEN 9570001 AND 9570040"),
              (V{"9570001|24|5.0000|VOUCHER"}));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaTransacaoCartao WHERE DevolucaoPassagem_Id = " + std::to_string(id)), "0");

    // Either ticket again: the duplicate refusal names the refund's number, and nothing is written.
    const std::string antes = Rastro();
    EXPECT_EQ(Mensagem([&] { V4({ecf}); }),
              kPrefixo + "Já existe uma devolução para o bilhete abaixo: \r\n\r\nEmpresa: 00957\r\nModelo:        ECF\r\n"
              "Serie:     1\r\nBilhete: 0009570002\r\nNº Devolução: " + numero + "\r\n\r\nNão é possível continuar!");
    EXPECT_EQ(Rastro(), antes);
}

TEST_F(Confirmacao, TheOlderGenerationsDifferWhereTheirTableSays)
{
    struct Caso {
        const char* nome;
        std::function<std::int32_t(TSMDevolucao&, const rtl::Variant&, const std::shared_ptr<TDevolucaoPassagemV2>&)> chamar;
        const char* cabecalho; // customer id, name, cash-back total
        const char* item;      // cash-back of the item
        const char* operacao;  // the refund note
        const char* excesso;   // situation of the excess-baggage ticket
    };
    const Caso casos[] = {
        {"V4",
         [](TSMDevolucao& d, const rtl::Variant& p, const std::shared_ptr<TDevolucaoPassagemV2>& r) {
             return d.ConfirmarDevolucaoPassagemV4(p, rtl::Variant(), Sessao(), r, nullptr);
         },
         "-|Carla Cliente|7.0000", "7.0000", "(PDV)", "3D"},
        {"V3",
         [](TSMDevolucao& d, const rtl::Variant& p, const std::shared_ptr<TDevolucaoPassagemV2>& r) {
             return d.ConfirmarDevolucaoPassagemV3(p, rtl::Variant(), Sessao(), r);
         },
         "-|Carla Cliente|7.0000", "7.0000", "(PDV)", "3D"},
        {"V2",
         [](TSMDevolucao& d, const rtl::Variant& p, const std::shared_ptr<TDevolucaoPassagemV2>& r) {
             return d.ConfirmarDevolucaoPassagemV2(p, Sessao(), r);
         },
         "0|-|0.0000", "0.0000", "(XE)", "3N"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciarMundo();
        BilheteComSatelites();
        auto pedido = Pedido();
        pedido->PessoaCliente_Id = 0;
        const std::int32_t id =
            c.chamar(devolucao, Pacote({{.Passagem_Id = 9570001, .DevolverViaAgencia = 20, .TotalCashback = 7}}), pedido);
        EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', COALESCE(Pessoa_Id_Cliente, '-'), COALESCE(Pessoa_Nome_Cliente, '-'),"
                            " ValorCashback) FROM DevolucaoPassagem WHERE Id = " + std::to_string(id)),
                  c.cabecalho);
        EXPECT_EQ(ScalarRaw("SELECT ValorCashback FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id = " + std::to_string(id)),
                  c.item);
        const V notas = Notas(9570001);
        ASSERT_FALSE(notas.empty());
        EXPECT_NE(notas[0].find(c.operacao), std::string::npos) << notas[0];
        EXPECT_EQ(Situacoes("9570003"), c.excesso);
        EXPECT_EQ(Situacoes("9570001"), "1D");
    }
}

TEST_F(Confirmacao, RefusalsLeaveNothingWritten)
{
    // A confirmed refund numbered 1041 holds ticket 9570002; ticket 9570006 replaced the voucher 9570002
    // (issue link 10), so it is held too; 9570008 is cancelled, 9570010 refunded, 9570012 substituted.
    ExecRaw("INSERT INTO DevolucaoPassagem (Id, Numero, Situacao, Confirmada, Seccionamento_Id_AgenciaEmitente)"
            " VALUES (9570090, 1041, 'Devolução', 1, 9570001);"
            " INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id) VALUES (9570090, 9570002);"
            " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (9570002, 9570006, 10);"
            " UPDATE MyOrb.MSGPA50 SET SitBilh = ELT(Id - 9570007, 'C', NULL, 'D', NULL, 'S')"
            "  WHERE Id IN (9570008, 9570010, 9570012)");
    const std::string duplicada = "Já existe uma devolução para o bilhete abaixo: \r\n\r\nEmpresa: 00957\r\nModelo:        ECF\r\n"
                                  "Serie:     1\r\nBilhete: 0009570002\r\nNº Devolução: 1041\r\n\r\nNão é possível continuar!";
    struct Caso {
        const char* nome;
        std::vector<Linha> linhas;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"an empty packet", {}, "Não existe passagem a ser devolvida!"},
        {"a ticket in a live refund", {{.Passagem_Id = 9570004}, {.Passagem_Id = 9570002}}, duplicada},
        {"a ticket whose replaced voucher is in one", {{.Passagem_Id = 9570006}}, duplicada},
        {"a ticket cancelled since the check", {{.Passagem_Id = 9570008}}, "A passagem informada está cancelada!"},
        {"a ticket refunded since the check", {{.Passagem_Id = 9570010}}, "A passagem informada já foi devolvida!"},
        {"a ticket substituted since the check", {{.Passagem_Id = 9570012}}, "A passagem informada está substituida."},
    };
    const std::string antes = Rastro();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Mensagem([&] { V4(c.linhas); }), kPrefixo + c.mensagem);
        EXPECT_EQ(Rastro(), antes);
    }

    // Without PrazoBaixaSCD no V4 or V3 confirmation goes through.
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'PrazoBaixaSCD'");
    EXPECT_EQ(Mensagem([&] { V4({{.Passagem_Id = 9570004}}); }), kPrefixo + "Parametro não configurado: PrazoBaixaSCD");
    EXPECT_EQ(Mensagem([&] {
                  devolucao.ConfirmarDevolucaoPassagemV3(Pacote({{.Passagem_Id = 9570004}}), rtl::Variant(), Sessao(),
                                                         Pedido());
              }),
              kPrefixo + "Parametro não configurado: PrazoBaixaSCD");
    EXPECT_EQ(Rastro(), antes);

    // Once that refund is reversed, its ticket can be refunded again.
    ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('PrazoBaixaSCD', '30');"
            " INSERT INTO DevolucaoPassagemCancel (DevolucaoPassagem_Id, Usuario_Id) VALUES (9570090, 9570001)");
    const std::int32_t id = V4({{.Passagem_Id = 9570002}});
    EXPECT_EQ(ScalarRaw("SELECT MSGPA50_Id FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id = " + std::to_string(id)),
              "9570002");
}

TEST_F(Confirmacao, TheSameTicketTwiceInAPacketCountsOnce)
{
    const std::int32_t id = V4({{.Passagem_Id = 9570002, .Multa = 2, .DevolverViaAgencia = 40},
                                {.Passagem_Id = 9570002, .Multa = 2, .DevolverViaAgencia = 40}});
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', ValorMulta, ValorRestituirViaAgencia) FROM DevolucaoPassagem WHERE Id = " +
                        std::to_string(id)),
              "2.0000|40.0000");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id = " + std::to_string(id)), "1");
    EXPECT_EQ(Notas(9570002).size(), 1u);
}

TEST_F(Confirmacao, AnScdRefundGetsItsReleaseDateAndAVoucherPerAgencyAmount)
{
    const std::int32_t id = V4({{.Passagem_Id = 9570002, .DevolverViaAgencia = 50}, {.Passagem_Id = 9570004}}, Pedido("SCD"));
    EXPECT_EQ(ScalarRaw("SELECT DataLiberarPagamento = DATE(Func_HoraLocalSecc(9570001, NOW())) + INTERVAL 30 DAY"
                        " FROM DevolucaoPassagem WHERE Id = " + std::to_string(id)),
              "1");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(MSGPA50_Id, '|', Identificador IS NOT NULL) FROM DevolucaoPassagemItem"
                        " WHERE DevolucaoPassagem_Id = " + std::to_string(id) + " ORDER BY Id"),
              (V{"9570002|1", "9570004|0"}));
    EXPECT_EQ(Notas(9570002).size(), 2u);
    EXPECT_NE(Notas(9570002)[1].find("Operação.....: SCD Emitido\r\nSeccionamento: 9571 - Devolução Centro\r\n"),
              std::string::npos);
    EXPECT_EQ(Notas(9570004).size(), 1u);
}

TEST_F(Confirmacao, RequisitionWalletAndBrandedCardRows)
{
    // Two requisition tickets: the contract is credited with each ticket's refundable value.
    const std::int32_t requisitadas =
        V4({{.Passagem_Id = 9570002, .Multa = 5, .DevolverViaFatura = 80, .TipoBilhete = "02", .Contrato_Id = 9570070, .Tarifa = 85},
            {.Passagem_Id = 9570004, .DevolverViaFatura = 50, .TipoBilhete = "02", .Contrato_Id = 9570070, .Tarifa = 50}});
    EXPECT_GT(requisitadas, 0);
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', MSGPA50_Id, Contrato_Id, Valor) FROM RequisitadaFaturaCredito"
                        " WHERE MSGPA50_Id BETWEEN 9570001 AND 9570099 ORDER BY Id"),
              (V{"9570002|9570070|80.0000", "9570004|9570070|50.0000"}));

    // The agency share to the customer's wallet, valid 365 days from the last ticket's sale; no card row
    // although the agency has an active branded-card terminal.
    ExecRaw("INSERT INTO SeccionamentoCartaoZucard (Seccionamento_Id, Ativo) VALUES (9570001, 1)");
    auto carteira = Pedido();
    carteira->RestituirCarteiraDigital = true;
    const std::int32_t naCarteira = V4({{.Passagem_Id = 9570006, .DevolverViaAgencia = 100}}, carteira);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', I.Valor, I.Tipo, I.Referencia_Id = " + std::to_string(naCarteira) +
                        ", I.DataValidade) FROM CarteiraDigitalItem I JOIN CarteiraDigital C ON C.Id = I.CarteiraDigital_Id"
                        " WHERE C.Pessoa_Id = 9570050"),
              "100.0000|Devolução|1|2026-01-05");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaTransacaoCartao WHERE DevolucaoPassagem_Id = " + std::to_string(naCarteira)), "0");

    // Paid at the agency: the card row of the agency total.
    const std::int32_t noCartao =
        V4({{.Passagem_Id = 9570008, .DevolverViaAgencia = 30, .Venda_Id = 9570080}, {.Passagem_Id = 9570010, .DevolverViaAgencia = 12.5}});
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Tipo, Valor, Venda_Id, COALESCE(ALP_Id, '-')) FROM VendaTransacaoCartao"
                        " WHERE DevolucaoPassagem_Id = " + std::to_string(noCartao)),
              "Devolução|42.5000|9570080|-");
}

TEST_F(Confirmacao, NumbersStartAtZeroAndFollowTheHighestConfirmedRefund)
{
    // Every numbered refund removed: the first number is 0, the next 1.
    ExecRaw("DELETE FROM DevolucaoNumeracao; UPDATE DevolucaoPassagem SET Numero = NULL WHERE Numero IS NOT NULL");
    const std::int32_t primeira = V4({{.Passagem_Id = 9570002}});
    const std::int32_t segunda = V4({{.Passagem_Id = 9570004}});
    EXPECT_EQ(ColumnRaw("SELECT Numero FROM DevolucaoPassagem WHERE Id IN (" + std::to_string(primeira) + ", " +
                        std::to_string(segunda) + ") ORDER BY Id"),
              (V{"0", "1"}));

    // A confirmed refund numbered 1041 of another agency, written outside the draw: the next is 1042.
    ExecRaw("INSERT INTO DevolucaoPassagem (Id, Numero, Situacao, Confirmada, Seccionamento_Id_AgenciaEmitente)"
            " VALUES (9570091, 1041, 'Devolução', 1, 9570099)");
    const std::int32_t terceira = V4({{.Passagem_Id = 9570006}});
    EXPECT_EQ(ScalarRaw("SELECT Numero FROM DevolucaoPassagem WHERE Id = " + std::to_string(terceira)), "1042");
}

TEST_F(Confirmacao, TheSplitOverTheSalesPaymentsAndTheRequestEmail)
{
    // Sale 9570001 of tickets 9570001 and 9570003, paid cash 30.00 then card 50.00; the two tickets of
    // one refund take the cash and the card one after the other, each row with its ticket's item.
    ExecRaw("INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (9570001, 9570001, 9570001), (9570003, 9570001, 9570003);"
            " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (9570001, 9570001, 'Dinheiro', 30),"
            "  (9570002, 9570001, 'Cartão de crédito', 50)");
    const std::int32_t id = V4({{.Passagem_Id = 9570001, .DevolverViaAgencia = 30, .DevolverViaFatura = 10},
                                {.Passagem_Id = 9570003, .DevolverViaFatura = 40}});
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', R.VendaPagamento_Id, R.Valor, I.MSGPA50_Id, R.Obs, R.Sistema)"
                        " FROM VendaPagamentoReembolso R JOIN DevolucaoPassagemItem I ON I.Id = R.DevolucaoPassagemItem_Id"
                        " WHERE R.DevolucaoPassagem_Id = " + std::to_string(id) + " ORDER BY R.Id"),
              (V{"9570002|10.0000|9570001|Devolução Korvane PDV|Korvane PDV", "9570001|30.0000|9570001|Devolução Korvane PDV|Korvane PDV",
                 "9570002|40.0000|9570003|Devolução Korvane PDV|Korvane PDV"}));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM EnviarEmail WHERE Remetente = 'devconf@korvane.test'"), "0");

    // A request ("Solicitação") queues its e-mail after the commit; when the outbox refuses it, the
    // refund stays confirmed and its id comes back all the same.
    const std::int32_t pedido = V4({{.Passagem_Id = 9570002, .DevolverViaFatura = 20}}, Pedido("Solicitação"));
    const std::string numero = ScalarRaw("SELECT Numero FROM DevolucaoPassagem WHERE Id = " + std::to_string(pedido));
    EXPECT_EQ(ColumnRaw("SELECT Assunto FROM EnviarEmail WHERE Remetente = 'devconf@korvane.test'"),
              (V{"Solicitação de cancelamento ( Nº " + numero + " )"}));

    korvane::test::FalhaDeTeste falha("EnviarEmail", korvane::test::Operacao::Insert);
    falha.Armar(KorvaneServidor->ConexaoMysqlGravacao());
    std::int32_t semEmail = 0;
    EXPECT_EQ(Mensagem([&] { semEmail = V4({{.Passagem_Id = 9570004, .DevolverViaFatura = 20}}, Pedido("Solicitação")); }),
              "(sem erro)");
    falha.Desarmar();
    ASSERT_GT(semEmail, 0);
    EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM DevolucaoPassagem WHERE Id = " + std::to_string(semEmail)), "1");
    EXPECT_EQ(Situacoes("9570004"), "4D");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM EnviarEmail WHERE Remetente = 'devconf@korvane.test'"), "1");
}

TEST_F(Confirmacao, ABpeTicketIssuedFromAVoucherRefundsTheVoucherByGeneration)
{
    // BPe ticket 9570001 was issued from VOUCHER 9570002 (still "E", issue link 10), whose travel
    // insurance 9570002 is live. V4 runs the insurance step on the voucher and keeps the item on the
    // ticket; V2 marks the voucher refunded, writes the item for it and leaves its insurance alone.
    struct Caso {
        const char* nome;
        bool v2;
        const char* item;
        const char* voucher;
        const char* seguros;
    };
    const Caso casos[] = {
        {"V4", false, "9570001", "1D,2D", "1"},
        {"V2", true, "9570002", "1D,2D", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciarMundo();
        ExecRaw("UPDATE MyOrb.MSGPA50 SET Modelo = '   VOUCHER', SitBilh = 'E' WHERE Id = 9570002;"
                " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
                "  (9570002, 9570001, 10);"
                " INSERT INTO SeguroViagemPassagem (Id, Passagem_Id) VALUES (9570002, 9570002)");
        const rtl::Variant pacote = Pacote({{.Passagem_Id = 9570001, .DevolverViaAgencia = 20}});
        const std::int32_t id = c.v2 ? devolucao.ConfirmarDevolucaoPassagemV2(pacote, Sessao(), Pedido())
                                     : devolucao.ConfirmarDevolucaoPassagemV4(pacote, rtl::Variant(), Sessao(), Pedido(), nullptr);
        EXPECT_EQ(ScalarRaw("SELECT MSGPA50_Id FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id = " + std::to_string(id)),
                  c.item);
        EXPECT_EQ(Situacoes("9570001, 9570002"), c.voucher);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id = 9570002"),
                  c.seguros);
    }
}
