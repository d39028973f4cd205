// The members of the refund split side by side over the same payments: the payment order, the modes
// and what each one writes and books.
#include "tests/db/devolucaoauto/AutomaticaFixture.h"

#include "modules/devolucao/RateioReembolso.h"
#include "platform/db/Connection.h"

using namespace autotest;

namespace {

using MembrosRateio = AutomaticaDb;

// Each member splits agency 60.00 and invoice 20.00 of a ticket of its own whose sale paid cash 50.00
// (id NN1), PIX 30.00 (NN2) and credit card 40.00 (NN3, the newest). The confirmations walk them newest
// first, the automatic members in the routine's Ordem (oldest first).
struct Membro {
    const char* nome;
    const devolucao::MembroRateio* membro;
    V tipo;        // kind mode
    V solicitacao; // request mode
};

} // namespace

TEST_F(MembrosRateio, PaymentOrderModesItemAndAccountOfEachMember)
{
    const Membro membros[] = {
        {"V4 confirmation", &devolucao::kRateioV4, {"3:20.00:item", "2:30.00:item", "1:30.00:item"},
         {"3:40.00:item", "2:30.00:item:conta", "1:10.00:item:conta"}},
        {"V3 confirmation", &devolucao::kRateioV3, {"3:20.00", "2:30.00", "1:30.00"}, {"3:40.00", "2:30.00", "1:10.00"}},
        {"automatic, first", &devolucao::kRateioAutomatico, {"1:50.00", "2:10.00", "3:20.00"},
         {"1:50.00", "2:10.00", "3:20.00"}},
        {"automatic, second", &devolucao::kRateioAutomaticoV2, {"1:50.00", "2:10.00", "3:20.00"}, {"1:50.00", "2:30.00"}},
        {"automatic, third", &devolucao::kRateioAutomaticoV3, {"1:50.00:item", "2:10.00:item", "3:20.00:item"},
         {"1:50.00:item:conta", "2:30.00:item:conta"}},
    };
    for (const char* modo : {"Devolução", "Solicitação"}) {
        ExecRaw(Mundo("0", modo, "1"));
        int passagem = 9680201;
        for (const Membro& m : membros) {
            SCOPED_TRACE(std::string(m.nome) + " in " + modo);
            const int base = (passagem - 9680200) * 10;
            Pagamento(base + 1, passagem, "Dinheiro", "50");
            Pagamento(base + 2, passagem, "Pix", "30");
            Pagamento(base + 3, passagem, "Cartão de crédito", "40");
            auto conta = std::make_shared<TContaReembolso>();
            conta->SetPessoa_Id(9680802);
            conta->SetChavePix("rita@pix.test");
            conta->SetTipoChave(4);
            const int devolucao = 9680300 + (passagem - 9680200);
            db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
            c->StartTransaction();
            RatearReembolsoPagamentos(*m.membro, devolucao, 9680400 + base, passagem, C("60"), C("20"), C("0"), conta);
            c->Commit();
            V parcelas = Parcelas(devolucao);
            for (std::string& p : parcelas) p = p.substr(1); // the payment's last digit: NN1..NN3
            EXPECT_EQ(parcelas, std::string(modo) == "Solicitação" ? m.solicitacao : m.tipo);

            // The third automatic member books kind-mode card rows too: the account names the card row (the
            // writer links no card payment to an account).
            const std::string cartao =
                ScalarRaw("SELECT IFNULL(MAX(Id), 0) FROM VendaPagamentoReembolso WHERE VendaPagamento_Id = " + N(9680100 + base + 3));
            const bool reservaCartao = m.membro == &devolucao::kRateioAutomaticoV3 && std::string(modo) == "Devolução";
            EXPECT_EQ(cartao != "0" && conta->VendaPagamentoReembolso_Id() == std::stoi(cartao), reservaCartao)
                << conta->VendaPagamentoReembolso_Id();
            ++passagem;
        }
    }
}

TEST_F(MembrosRateio, TheFirstAutomaticMemberReadsNoSetting)
{
    ExecRaw("DELETE FROM Parametro WHERE Nome IN ('TipoSituacaoDevolucaoDinheiro', 'HabilitaDevolucaoContaReembolso')");
    Pagamento(11, 9680201, "Dinheiro", "50");
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    c->StartTransaction();
    RatearReembolsoPagamentos(devolucao::kRateioAutomatico, 9680301, 0, 9680201, C("20"), C("0"), C("0"), nullptr);
    EXPECT_EQ(Mensagem([&] {
                  RatearReembolsoPagamentos(devolucao::kRateioAutomaticoV2, 9680302, 0, 9680201, C("20"), C("0"), C("0"), nullptr);
              }),
              "Parametro não configurado: TipoSituacaoDevolucaoDinheiro");
    c->Commit();
    EXPECT_EQ(Parcelas(9680301), (V{"11:20.00"}));
}
