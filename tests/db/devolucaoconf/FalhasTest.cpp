// A failure at each write step of the refund confirmation leaves nothing of the refund: the call
// raises the step's failure behind the confirmation's prefix and every table is as before.
#include "tests/db/devolucaoconf/ConfirmacaoFixture.h"

#include "host/uSMContainer.h"
#include "tests/support/FalhaDeTeste.h"

using namespace devconf;
using korvane::test::FalhaDeTeste;
using korvane::test::Operacao;

TEST_F(ConfirmacaoDb, AFailureAtAnyWriteStepLeavesNothing)
{
    // Ticket 9570001 (BPe, fine 5.00) with its excess-baggage ticket, insurance voucher and online sale
    // item, paid in cash by sale 9570001; requisition ticket 9570002.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET TipoBilh = '08' WHERE Id = 9570003;"
            " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            "  (9570001, 9570003, 5), (9570001, 9570005, 11);"
            " INSERT INTO SeguroViagemPassagem (Id, Passagem_Id) VALUES (9570001, 9570005);"
            " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (9570001, 9570001, 9570001);"
            " INSERT INTO ZuPassagem.VendaItemStatus (VendaItem_Tipo, VendaItem_Id, Status, DataHoraCriacao) VALUES"
            "  ('VendaItemBPe', 9570001, 'confirmed', NOW());"
            " INSERT INTO SeccionamentoCartaoZucard (Seccionamento_Id, Ativo) VALUES (9570001, 1);"
            " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (9570001, 9570001, 'Dinheiro', 100)");
    const rtl::Variant pacote =
        Pacote({{.Passagem_Id = 9570001, .Multa = 5, .DevolverViaAgencia = 40, .VoucherSeguroViagem_Id = 9570005},
                {.Passagem_Id = 9570002, .DevolverViaFatura = 30, .TipoBilhete = "02", .Contrato_Id = 9570070}});

    struct Caso {
        const char* tabela;
        Operacao operacao;
        const char* quando;
        bool carteira; // the agency share to the wallet (else to the branded card)
    };
    const Caso casos[] = {
        {"DevolucaoPassagem", Operacao::Insert, "", false},
        {"MyOrb.MSGPA50", Operacao::Update, "NEW.SitBilh = 'D' AND OLD.Id = 9570002", false},
        {"MyOrb.MSATA63", Operacao::Insert, "", false},
        {"MyOrb.MSGPA50", Operacao::Update, "NEW.SitBilh = 'D' AND OLD.Id = 9570003", false},
        {"SeguroViagemPassagemCancelamento", Operacao::Insert, "", false},
        {"RequisitadaFaturaCredito", Operacao::Insert, "", false},
        {"ZuPassagem.VendaItemStatus", Operacao::Insert, "", false},
        {"DevolucaoPassagemItem", Operacao::Insert, "NEW.MSGPA50_Id = 9570002", false},
        {"VendaPagamentoReembolso", Operacao::Insert, "", false},
        {"VendaTransacaoCartao", Operacao::Insert, "", false},
        {"DevolucaoNumeracao", Operacao::Update, "", false},
        {"DevolucaoPassagem", Operacao::Update, "NEW.Confirmada = 1", false},
        {"MyOrb.MSGPA50", Operacao::Insert, "", false},
        {"CarteiraDigitalItem", Operacao::Insert, "", true},
    };
    const std::string antes = Rastro();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + c.quando);
        FalhaDeTeste falha(c.tabela, c.operacao, c.quando);
        falha.Armar(KorvaneServidor->ConexaoMysqlGravacao());
        auto pedido = Pedido();
        pedido->RestituirCarteiraDigital = c.carteira;
        const std::string mensagem =
            Mensagem([&] { devolucao.ConfirmarDevolucaoPassagemV4(pacote, rtl::Variant(), Sessao(), pedido, nullptr); });
        EXPECT_EQ(mensagem.rfind(kPrefixo, 0), 0u) << mensagem;
        EXPECT_NE(mensagem.find(falha.Texto()), std::string::npos) << mensagem;
        falha.Desarmar();
        EXPECT_EQ(Rastro(), antes);
    }

    // Disarmed, the same call writes the refund.
    EXPECT_GT(devolucao.ConfirmarDevolucaoPassagemV4(pacote, rtl::Variant(), Sessao(), Pedido(), nullptr), 0);
    EXPECT_NE(Rastro(), antes);
}
