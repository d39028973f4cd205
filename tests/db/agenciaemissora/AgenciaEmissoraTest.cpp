// Moving a ticket and the voucher tickets of an embarked sale to another issuing agency: which tickets
// move (the EMB ticket issued from a voucher with it), the history lines, the sale's agency, the
// branded-card postings of the sale's cash (once per sale), the refusal of an agency that does not
// exist, one transaction for a change and its history, and many sessions changing one sale at once.
#include "tests/db/agenciaemissora/AgenciaEmissoraMundo.h"

#include "tests/support/AoMesmoTempo.h"

#include <regex>

using namespace agenciaemissora;

namespace {

const std::string kPrefixo = "Erro ao atualizar a agência emitente da venda: ";

class AgenciaEmissora : public AgenciaEmissoraDb {
protected:
    void TearDown() override
    {
        ExecRaw("DROP TRIGGER IF EXISTS MyOrb.AgenciaEmissoraTesteFalha; DROP TRIGGER IF EXISTS ZGV.AgenciaEmissoraTesteFalha");
        AgenciaEmissoraDb::TearDown();
    }
    std::string Embarcada(const std::string& codigo = "9922")
    {
        return Mensagem([&] { vendas.AlterarAgenciaEmitenteVendaEmbarcada(kEmbarcada, codigo, Sessao()); });
    }
    std::string Passagem(int id, const std::string& codigo = "9922")
    {
        return Mensagem([&] { vendas.AlterarAgenciaEmitentePassagem(id, codigo, Sessao()); });
    }
    // A trigger of the table's schema that refuses the rows of the condition.
    static void FalharAoInserir(const std::string& esquema, const std::string& tabela, const std::string& condicao)
    {
        ExecRaw("CREATE TRIGGER " + esquema + ".AgenciaEmissoraTesteFalha BEFORE INSERT ON " + esquema + "." + tabela +
                " FOR EACH ROW BEGIN IF " + condicao + " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste';"
                " END IF; END");
    }
};

// The whole history line of a change from `anterior` to "9922 - Emissora Nova" by the session.
std::regex LinhaHistorico(const std::string& anterior)
{
    return std::regex("Operação\\.{8}: Alteração de agência emitente \\(Venda embarcada\\)\r\n"
                      "Agência anterior: " + anterior + "\r\n"
                      "Agência nova\\.{4}: 9922 - Emissora Nova\r\n"
                      "Data e hora\\.{5}: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d \\( Servidor \\) \r\n"
                      "Seccionamento\\.{3}: 9923 - Guichê Centro\r\n"
                      "Usuário\\.{9}: S992 - Agente\r\n");
}

} // namespace

// The vouchers (any case) move with the EMB ticket issued from the first; the BPe ticket and the
// voucher whose agency names none stay; the sale moves; each moved ticket gets one history line.
TEST_F(AgenciaEmissora, EmbarkedSaleMovesItsVouchersTheirEmbTicketAndTheSale)
{
    ExecRaw(Cartao(kCartaoAntiga, kAntiga) + Cartao(kCartaoNova, kNova));
    EXPECT_EQ(Embarcada(), "(sem erro)");
    EXPECT_EQ(Agencias("9920101, 9920102, 9920103, 9920104, 9920111"),
              "9920101:9922,9920102:9922,9920103:9921,9920104:9999,9920111:9922");
    EXPECT_EQ(ScalarRaw("SELECT Seccionamento_Id FROM Venda WHERE Id = 9920001"), "9920002");
    for (int id : {kVoucher, kVoucher2, kEmitida}) {
        const V notas = Historico(id);
        ASSERT_EQ(notas.size(), 1u) << id;
        EXPECT_TRUE(std::regex_match(notas[0], LinhaHistorico("9921 - Emissora Antiga"))) << notas[0];
    }
    EXPECT_TRUE(Historico(kBPe).empty());
    EXPECT_TRUE(Historico(kVoucherSemAgencia).empty());
}

// The sale's cash (75.50) moves once, even with two vouchers of the sale, from the old agency's
// terminal to the new one's, each posting only where the agency has an active terminal with a token.
TEST_F(AgenciaEmissora, EmbarkedSaleCashMovesOnceBetweenTheTerminals)
{
    const std::string devolucao = "Devolução|9920011|9920001|75.5000|Lançamento automático - Ajuste de venda embarcada";
    const std::string venda = "Venda|9920012|9920001|75.5000|Lançamento automático - Ajuste de venda embarcada";
    struct Caso {
        const char* nome;
        std::string montar;
        V postagens;
    };
    const Caso casos[] = {
        {"both terminals", Cartao(kCartaoAntiga, kAntiga) + Cartao(kCartaoNova, kNova), {devolucao, venda}},
        {"only the new agency's", Cartao(kCartaoAntiga, kAntiga, false) + Cartao(kCartaoNova, kNova), {venda}},
        {"the old one's without a token", Cartao(kCartaoAntiga, kAntiga, true, false) + Cartao(kCartaoNova, kNova),
         {venda}},
        {"only the old agency's", Cartao(kCartaoAntiga, kAntiga), {devolucao}},
        {"no terminal", "", {}},
        {"no cash", Cartao(kCartaoAntiga, kAntiga) + Cartao(kCartaoNova, kNova) +
                        " DELETE FROM VendaPagamento WHERE Tipo = 'Dinheiro' AND Venda_Id = 9920001;",
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo() + c.montar);
        EXPECT_EQ(Embarcada(), "(sem erro)");
        EXPECT_EQ(Postagens(), c.postagens);
        EXPECT_EQ(Agencias("9920101, 9920102"), "9920101:9922,9920102:9922");
    }
}

// Without a voucher nothing changes and no card posting is written.
TEST_F(AgenciaEmissora, EmbarkedSaleWithoutVouchersChangesNothing)
{
    ExecRaw(Cartao(kCartaoAntiga, kAntiga) + Cartao(kCartaoNova, kNova) +
            " DELETE FROM Embarcado.Passagem WHERE MSGPA50_Id IN (9920101, 9920102, 9920104)");
    EXPECT_EQ(Embarcada(), "(sem erro)");
    EXPECT_EQ(Agencias("9920101, 9920103"), "9920101:9921,9920103:9921");
    EXPECT_EQ(ScalarRaw("SELECT Seccionamento_Id FROM Venda WHERE Id = 9920001"), "9920001");
    EXPECT_TRUE(Postagens().empty());
    EXPECT_TRUE(Historico(kBPe).empty());
}

// A code that names no agency is refused before anything is written (the sale would have gone to
// agency 0); so is a call without a session.
TEST_F(AgenciaEmissora, AnUnknownAgencyIsRefusedBeforeAnyWrite)
{
    ExecRaw(Cartao(kCartaoAntiga, kAntiga) + Cartao(kCartaoNova, kNova));
    EXPECT_EQ(Embarcada("9999"), kPrefixo + "Agência emitente não encontrada: 9999");
    EXPECT_EQ(Embarcada(""), kPrefixo + "Agência emitente não encontrada: ");
    EXPECT_EQ(Passagem(kVoucher, "9999"), "Agência emitente não encontrada: 9999");
    EXPECT_EQ(Mensagem([&] { vendas.AlterarAgenciaEmitentePassagem(kVoucher, "9922", nullptr); }),
              "Parâmetro não informado: pSessao");
    EXPECT_EQ(Mensagem([&] { vendas.AlterarAgenciaEmitenteVendaEmbarcada(kEmbarcada, "9922", nullptr); }),
              kPrefixo + "Parâmetro não informado: pSessao");
    EXPECT_EQ(Agencias("9920101, 9920102, 9920111"), "9920101:9921,9920102:9921,9920111:9921");
    EXPECT_EQ(ScalarRaw("SELECT Seccionamento_Id FROM Venda WHERE Id = 9920001"), "9920001");
    EXPECT_TRUE(Postagens().empty());
    EXPECT_TRUE(Historico(kVoucher).empty());
}

// A single ticket: its code and one history line; an old code that names no agency leaves the
// previous agency empty; a ticket that does not exist changes nothing.
TEST_F(AgenciaEmissora, SingleTicketChangeWritesItsHistoryLine)
{
    EXPECT_EQ(Passagem(kBPe), "(sem erro)");
    EXPECT_EQ(Passagem(kVoucherSemAgencia), "(sem erro)");
    EXPECT_EQ(Passagem(9929999), "(sem erro)");
    EXPECT_EQ(Agencias("9920103, 9920104"), "9920103:9922,9920104:9922");
    ASSERT_EQ(Historico(kBPe).size(), 1u);
    EXPECT_TRUE(std::regex_match(Historico(kBPe)[0], LinhaHistorico("9921 - Emissora Antiga"))) << Historico(kBPe)[0];
    ASSERT_EQ(Historico(kVoucherSemAgencia).size(), 1u);
    EXPECT_TRUE(std::regex_match(Historico(kVoucherSemAgencia)[0], LinhaHistorico("")))
        << Historico(kVoucherSemAgencia)[0];
    // The sale is not the single change's.
    EXPECT_EQ(ScalarRaw("SELECT Seccionamento_Id FROM Venda WHERE Id = 9920001"), "9920001");
}

// A change and its history line stand or fall together: with the history insert failing the code
// stays; in the embarked sale a failing card posting undoes every ticket, the sale and the history.
TEST_F(AgenciaEmissora, AChangeAndItsHistoryAreOneTransaction)
{
    FalharAoInserir("MyOrb", "MSATA63", "NEW.CCODIGO = '99201'");
    EXPECT_EQ(Passagem(kBPe), "falha de teste");
    EXPECT_EQ(Agencias("9920103"), "9920103:9921");
    ExecRaw("DROP TRIGGER MyOrb.AgenciaEmissoraTesteFalha");

    ExecRaw(Cartao(kCartaoAntiga, kAntiga) + Cartao(kCartaoNova, kNova));
    FalharAoInserir("ZGV", "VendaTransacaoCartao", "NEW.Tipo = 'Venda'");
    EXPECT_EQ(Embarcada(), kPrefixo + "falha de teste");
    EXPECT_EQ(Agencias("9920101, 9920102, 9920111"), "9920101:9921,9920102:9921,9920111:9921");
    EXPECT_EQ(ScalarRaw("SELECT Seccionamento_Id FROM Venda WHERE Id = 9920001"), "9920001");
    EXPECT_TRUE(Postagens().empty());
    EXPECT_TRUE(Historico(kVoucher).empty());
}

// Sessions changing one embarked sale at once take turns: the first moves the cash off the old
// agency's terminal once; every later one finds the vouchers at the new agency already, so the old
// terminal's balance is -75.50 and the new one's +75.50 whatever the number of calls.
TEST_F(AgenciaEmissora, SessionsChangingOneSaleAtOnceMoveTheCashOnce)
{
    constexpr int kSessoes = 6;
    ExecRaw(Cartao(kCartaoAntiga, kAntiga) + Cartao(kCartaoNova, kNova));
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(kSessoes, "agenciaemissora", [](TSMVendas& v, int) {
        v.AlterarAgenciaEmitenteVendaEmbarcada(kEmbarcada, "9922", Sessao());
    });
    EXPECT_EQ(respostas, V(kSessoes, "(sem erro)"));
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(SeccionamentoCartaoZuCard_Id, ':', Tipo, ':', N) ORDER BY SeccionamentoCartaoZuCard_Id, Tipo)"
                        " FROM (SELECT SeccionamentoCartaoZuCard_Id, Tipo, COUNT(*) AS N FROM VendaTransacaoCartao"
                        " WHERE SeccionamentoCartaoZuCard_Id" + kFaixa + " GROUP BY 1, 2) T"),
              "9920011:Devolução:1,9920012:Devolução:5,9920012:Venda:6");
    const V notas = Historico(kVoucher);
    ASSERT_EQ(notas.size(), static_cast<std::size_t>(kSessoes));
    EXPECT_TRUE(std::regex_match(notas[0], LinhaHistorico("9921 - Emissora Antiga"))) << notas[0];
    for (int i = 1; i < kSessoes; ++i)
        EXPECT_TRUE(std::regex_match(notas[static_cast<std::size_t>(i)], LinhaHistorico("9922 - Emissora Nova")));
}
