// The ALP customer e-mails queued in EnviarEmail: the phone-sale confirmation with its receipt lines and
// one item row per reserved ticket ("Em aberto" for an itinerary without one), the link e-mail with the
// latest link, every data value HTML-escaped, the recipient in lower case, nothing for an unknown ALP.
#include "tests/db/alpcontrapartida/ContraPartidaFixture.h"

#include <string>

namespace {

using namespace contrapartida;

// Each test runs on the fixture's world plus the rows SetUp adds, calls the `alp` object, then
// reads back what it queued in EnviarEmail. The queue is read by sender, so the sender address in
// the cleanup, in the EmailAlpRemetente parameter and in both readers must stay the same. Fila
// gives the envelope of each queued mail, Pagina the body of the newest one.
class EmailAlp : public AlpDbTeste {
protected:
    EmailAlp() : AlpDbTeste(kLimpar + " DELETE FROM EnviarEmail WHERE Remetente = 'alp@empresa.test';"
                                      " DELETE FROM AlpRecebimento WHERE ALP_Id BETWEEN 9980000 AND 9980999;",
                            kMundo) {}
    void SetUp() override
    {
        AlpDbTeste::SetUp();
        // This runs after the base SetUp because the updates need rows that already exist: an
        // UPDATE matching none changes nothing and raises no error. The name and passenger carry
        // markup characters and the address mixed case, to exercise escaping and lower-casing.
        // Itinerary 9980010 gets no reservation, which makes it the "Em aberto" row.
        ExecRaw("UPDATE Pessoa SET eMail = 'Bruno@Exemplo.TEST', Nome = 'Bruno <Lima> & Filhos' WHERE Id = 9980002;"
                " UPDATE MyOrb.MSGPA50 SET NomePass = 'ana \"<b>\"', Poltrona = '12', Viagem = '2026-04-10', HorPart = '08:30:00'"
                "  WHERE Id = 9980002;"
                " UPDATE ALP SET Pessoa_Nome_Destino = 'Rita', Tipo = 'Televenda' WHERE Id = 9980001;"
                " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Tarifa, Seccionamento_Id_Origem, Seccionamento_Id_Destino)"
                "  VALUES (9980010, 9980001, 2, 1234.5, 9980002, 9980001);"
                " DELETE FROM Parametro WHERE Nome IN ('EmailAlpRemetente', 'EmailAlpEmpresaNome');"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('EmailAlpRemetente', 'alp@empresa.test'),"
                "  ('EmailAlpEmpresaNome', 'Viação Demo')");
    }
    static V Fila()
    {
        return ColumnRaw("SELECT CONCAT(Remetente, '|', Destinatario, '|', Assunto, '|', TipoMensagem) FROM EnviarEmail"
                         " WHERE Remetente = 'alp@empresa.test' ORDER BY Id");
    }
    static std::string Pagina()
    {
        return ScalarRaw("SELECT Mensagem FROM EnviarEmail WHERE Remetente = 'alp@empresa.test' ORDER BY Id DESC LIMIT 1");
    }
};

TEST_F(EmailAlp, PhoneSaleConfirmation)
{
    // The C++ literal's four backslashes reach MySQL as two and are stored as one. In the page
    // that one becomes a `<br>` and each brace a space, hence the two spaces in "CARTAO  VISA ".
    ExecRaw("INSERT INTO AlpRecebimento (ALP_Id, ComprovanteTEF) VALUES (9980001, 'cartao {visa}\\\\valor <10>')");
    alp.EnviarEmailClienteTelevenda(9980001);
    EXPECT_EQ(Fila(), V({"alp@empresa.test|bruno@exemplo.test|Compra via televenda nº 501|html"}));
    const std::string p = Pagina();
    EXPECT_NE(p.find("TELEVENDA: 501"), std::string::npos);
    EXPECT_NE(p.find("Bruno &lt;Lima&gt; &amp; Filhos"), std::string::npos);
    EXPECT_EQ(p.find("<Lima>"), std::string::npos);
    EXPECT_NE(p.find("CARTAO  VISA <br>VALOR &lt;10&gt;<br>"), std::string::npos) << p;
    EXPECT_NE(p.find("alt=\"Viação Demo\""), std::string::npos);
    // One row per reserved ticket, then the itinerary without one.
    const std::string primeira = "<td>Centro CP-</td><td>Norte CP-</td><td>10/04/2026 08:30</td><td>ANA &quot;&lt;B&gt;&quot;</td>"
                                 "<td>12</td><td align=\"right\">R$ 55,00</td>";
    // An itinerary without a ticket shows its whole value: 2 x 1234.50 = 2469.00, printed as "R$
    // 2.469,00".
    const std::string aberta = "<td>Norte CP-</td><td>Centro CP-</td><td>Em aberto</td><td>Em aberto</td><td>Em aberto</td>"
                               "<td align=\"right\">R$ 2.469,00</td>";
    // A missing row gives npos, the largest size_t, so the order check alone would pass with the
    // second row absent; both are checked against npos first.
    const std::size_t i = p.find(primeira), j = p.find(aberta);
    EXPECT_NE(i, std::string::npos) << p;
    EXPECT_NE(j, std::string::npos) << p;
    EXPECT_LT(i, j);
    EXPECT_EQ(p.find("<#"), std::string::npos);
}

TEST_F(EmailAlp, WithoutReceiptAndForAnUnknownAlp)
{
    alp.EnviarEmailClienteTelevenda(9980001);
    const std::string p = Pagina();
    EXPECT_EQ(p.find("<#"), std::string::npos);
    EXPECT_NE(p.find("monospace;font-size:12px;\"></td>"), std::string::npos) << p; // an empty receipt box
    // Neither call may throw or queue anything for the unknown id, so the single mail counted is
    // the one from the first call.
    alp.EnviarEmailClienteTelevenda(9980999);
    alp.EnviarEmailLinkPagamento(9980999);
    EXPECT_EQ(Fila().size(), 1u);
}

TEST_F(EmailAlp, PaymentLinkInvitation)
{
    // Both links belong to the same ALP; the later insert must win, so "velho" may not appear in
    // the page.
    ExecRaw("INSERT INTO AlpPagamentoLink (Alp_Id, LinkCurto) VALUES (9980001, 'https://lk.test/velho'),"
            " (9980001, 'https://lk.test/c?a=1&b=2')");
    alp.EnviarEmailLinkPagamento(9980001);
    EXPECT_EQ(Fila(), V({"alp@empresa.test|bruno@exemplo.test|Falta pouco para você concluir sua compra|html"}));
    const std::string p = Pagina();
    EXPECT_NE(p.find("Olá, Bruno"), std::string::npos);
    EXPECT_NE(p.find("Televenda | Agência Digital"), std::string::npos);
    // The ampersand of the address must be escaped inside the attribute too.
    EXPECT_NE(p.find("href=\"https://lk.test/c?a=1&amp;b=2\""), std::string::npos) << p;
    EXPECT_EQ(p.find("velho"), std::string::npos);
    EXPECT_NE(p.find("<td>2</td><td>Em aberto</td>"), std::string::npos);
    EXPECT_EQ(p.find("<#"), std::string::npos);
}

} // namespace
