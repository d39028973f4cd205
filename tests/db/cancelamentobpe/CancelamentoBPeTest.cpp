// The cancellation of an e-ticket in its two generations: which tickets go with it, which events are
// sent and in which order, the records (after the events in the first generation, inside the
// transaction in the second), the card refund of the sale's cash, and failures.
#include "tests/db/cancelamentobpe/CancelamentoBPeMundo.h"

#include "tests/support/AoMesmoTempo.h"

using namespace cancelamentobpe;

namespace {

const std::string kPrefixo = "Erro ao cancelar passagem BP-e";

// What one call answered: its message, and the var protocol and key.
struct Resposta {
    std::string mensagem, protocolo, chave;
};

class CancelamentoBPe : public CancelamentoBPeDb {
protected:
    Resposta Cancelar(int id, const std::string& motivo = "desistiu")
    {
        Resposta r{"", "P0", "C0"};
        r.mensagem = Mensagem([&] { vendas.BPe_EventoCancelamento(id, Sessao(), r.protocolo, r.chave, motivo); });
        return r;
    }
    Resposta CancelarV2(int id, int venda = kVenda, const std::string& motivo = "desistiu")
    {
        Resposta r{"", "P0", "C0"};
        r.mensagem = Mensagem([&] {
            vendas.BPe_EventoCancelamento_V2(id, Sessao(), r.protocolo, r.chave, motivo, venda, rtl::Currency(999));
        });
        return r;
    }
};

const char* const kNotaPrimeira = "Operação.....: Cancelamento de BP-e\r\nData e hora..: ";
const char* const kNotaSegunda = "Operação.....: Cancelamento de passagem ( VENDA )\r\nData e hora..: ";

} // namespace

// The ticket and its child-seat tickets (a link to no ticket is skipped) are cancelled, the events go
// for the ticket and the last child, the var values carry the last event's, the records come last.
TEST_F(CancelamentoBPe, FirstGenerationCancelsTheTicketAndItsChildren)
{
    ExecRaw(Bilhete{9810102}.Sql() + Bilhete{9810103}.Sql() + Vinculo(kPrincipal, 9810102, 2) +
            Vinculo(kPrincipal, 9810199, 2) + Vinculo(kPrincipal, 9810103, 2) +
            // a voucher it was issued from and a ticket issued from it are not this generation's
            Bilhete{9810150, "VOUCHER"}.Sql() + Vinculo(9810150, kPrincipal, 10) + Bilhete{9810160}.Sql() +
            Vinculo(kPrincipal, 9810160, 10));
    const Resposta r = Cancelar(kPrincipal);
    EXPECT_EQ(r.mensagem, "(sem erro)");
    EXPECT_EQ(r.protocolo, "P9810103");
    EXPECT_EQ(r.chave, "C9810103");
    EXPECT_EQ(Situacao("9810101, 9810102, 9810103, 9810150, 9810160"),
              "9810101:C:12,9810102:C:12,9810103:C:12,9810150:N:12,9810160:N:12");
    EXPECT_EQ(EventosEnviados(), (V{"9810101:cancelamento", "9810103:cancelamento"}));
    EXPECT_EQ(Registros(), (V{"9810101|9810901|9810001|desistiu", "9810103|9810901|9810001|desistiu"}));
    const V notas = Historico(kPrincipal);
    ASSERT_EQ(notas.size(), 1u);
    EXPECT_TRUE(notas[0].starts_with(kNotaPrimeira)) << notas[0];
    EXPECT_TRUE(notas[0].ends_with("\r\nSeccionamento: 9811 - Cancela Centro\r\nUsuário......: S981 - Agente\r\n")) << notas[0];
    EXPECT_EQ(notas[0].find("Sec. Origem"), std::string::npos);
}

// An event that fails arrives after the commit: the tickets stay cancelled, the remaining events are
// not sent, no record is written and the var values keep what the last sent event gave.
TEST_F(CancelamentoBPe, AFailedEventLeavesTheCancellationWithoutRecords)
{
    struct Caso {
        int falha;
        V eventos;
        std::string protocolo;
    };
    const Caso casos[] = {{kPrincipal, {"9810101:cancelamento"}, "P0"},
                          {9810102, {"9810101:cancelamento", "9810102:cancelamento"}, "P9810101"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.falha);
        ExecRaw(Mundo() + ";" + Bilhete{9810102}.Sql() + Vinculo(kPrincipal, 9810102, 2));
        GravarEventos();
        FalharEm(c.falha);
        const Resposta r = Cancelar(kPrincipal);
        EXPECT_EQ(r.mensagem, kPrefixo + "serviço fora do ar");
        EXPECT_EQ(r.protocolo, c.protocolo);
        EXPECT_EQ(Situacao("9810101, 9810102"), "9810101:C:12,9810102:C:12");
        EXPECT_EQ(EventosEnviados(), c.eventos);
        EXPECT_TRUE(Registros().empty());
    }
}

// A call without a session is refused before anything.
TEST_F(CancelamentoBPe, WithoutASessionNothingHappens)
{
    std::string p = "P0", k = "C0";
    EXPECT_EQ(Mensagem([&] { vendas.BPe_EventoCancelamento(kPrincipal, nullptr, p, k, "x"); }), "Sessão não informada.");
    EXPECT_EQ(Mensagem([&] { vendas.BPe_EventoCancelamento_V2(kPrincipal, nullptr, p, k, "x", kVenda, {}); }),
              "Sessão não informada.");
    EXPECT_EQ(Situacao("9810101"), "9810101:N:12");
    EXPECT_TRUE(EventosEnviados().empty());
}

// The second generation also cancels the tickets issued from the ticket; the remembered ticket is the
// last issued one (else the last child); the channel status turns "canceled"; the records are part of
// the transaction, so they exist even when an event fails.
TEST_F(CancelamentoBPe, SecondGenerationCancelsChildrenAndIssuedTicketsWithTheirRecords)
{
    struct Caso {
        const char* nome;
        std::string montar;
        std::string situacao;
        V eventos, registros;
        int falha;
        std::string mensagem;
    };
    const std::string filhos = Bilhete{9810102}.Sql() + Vinculo(kPrincipal, 9810102, 2);
    const std::string emitidos = Bilhete{9810160}.Sql() + Bilhete{9810161}.Sql() + Vinculo(kPrincipal, 9810160, 10) +
                                 Vinculo(kPrincipal, 9810161, 10) + Vinculo(kPrincipal, 9810198, 10);
    const Caso casos[] = {
        {"child and issued tickets", filhos + emitidos, "9810101:C:12,9810102:C:12,9810160:C:12,9810161:C:12",
         {"9810101:cancelamento", "9810161:cancelamento"},
         {"9810101|9810901|9810001|desistiu", "9810161|9810901|9810001|desistiu"}, 0, "(sem erro)"},
        {"a child only", filhos, "9810101:C:12,9810102:C:12", {"9810101:cancelamento", "9810102:cancelamento"},
         {"9810101|9810901|9810001|desistiu", "9810102|9810901|9810001|desistiu"}, 0, "(sem erro)"},
        {"the ticket alone, its event refused", "", "9810101:C:12", {"9810101:cancelamento"},
         {"9810101|9810901|9810001|desistiu"}, kPrincipal, kPrefixo + "serviço fora do ar"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo() + ";" + c.montar +
                " INSERT INTO ZuPassagem.VendaItemStatus (VendaItem_Tipo, VendaItem_Id, Status, DataHoraCriacao)"
                "  VALUES ('VendaItemBPe', 9810101, 'confirmed', NOW())");
        GravarEventos();
        FalharEm(c.falha);
        const Resposta r = CancelarV2(kPrincipal);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(Situacao("9810101, 9810102, 9810160, 9810161"), c.situacao);
        EXPECT_EQ(EventosEnviados(), c.eventos);
        EXPECT_EQ(Registros(), c.registros);
        EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Status ORDER BY Id) FROM ZuPassagem.VendaItemStatus"
                            " WHERE VendaItem_Tipo = 'VendaItemBPe' AND VendaItem_Id = 9810101"),
                  "confirmed,canceled");
        const V notas = Historico(kPrincipal);
        ASSERT_EQ(notas.size(), 1u);
        EXPECT_TRUE(notas[0].starts_with(kNotaSegunda)) << notas[0];
        EXPECT_NE(notas[0].find("\r\nSec. Origem..: 9813 - Cancela Emissora\r\n"), std::string::npos) << notas[0];
    }
}

// The sale's cash goes back to the branded card of the ticket's issuing agency (the session's when the
// ticket has none) once for a sale, amount and credential; the credential is the agency's first, the
// condition is an active one; a sale 0 gives a refund of 0 without sale.
TEST_F(CancelamentoBPe, SecondGenerationRefundsTheSalesCashToTheCardOnce)
{
    struct Caso {
        const char* nome;
        std::string montar;
        std::vector<int> vendas; // one call per sale, on tickets 9810101, 9810102, ...
        V cartao;
    };
    const std::string credenciais = " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES"
                                    "  (9810011, 9810003, 0), (9810012, 9810003, 1), (9810021, 9810001, 1);";
    const Caso casos[] = {
        {"issuing agency's first credential", credenciais, {kVenda}, {"Devolução|9810011|9810001|100.5000"}},
        {"repeated for the same sale", credenciais, {kVenda, kVenda}, {"Devolução|9810011|9810001|100.5000"}},
        {"another sale of another amount", credenciais, {kVenda, 9810002},
         {"Devolução|9810011|9810001|100.5000", "Devolução|9810011|9810002|7.0000"}},
        {"sale 0, twice", credenciais, {0, 0}, {"Devolução|9810011|-|0.0000"}},
        {"a sale without cash", credenciais, {9810003}, {"Devolução|9810011|9810003|0.0000"}},
        {"issuing agency without an active credential",
         " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (9810011, 9810003, 0),"
         "  (9810021, 9810001, 1);",
         {kVenda}, {}},
        {"no issuing agency: the session's",
         credenciais + " UPDATE MyOrb.MSGPA50 SET CodAgExt = '9899' WHERE Id BETWEEN 9810101 AND 9810109;", {kVenda},
         {"Devolução|9810021|9810001|100.5000"}},
        {"no credential at all", "", {kVenda}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo() + ";" + Bilhete{9810102}.Sql() + c.montar);
        GravarEventos();
        int id = kPrincipal;
        for (int venda : c.vendas) EXPECT_EQ(CancelarV2(id++, venda).mensagem, "(sem erro)");
        EXPECT_EQ(Cartao(), c.cartao);
    }
}

// The refund is stamped with the session agency's local time.
TEST_F(CancelamentoBPe, TheRefundIsStampedAtTheSessionAgencysLocalTime)
{
    ExecRaw("INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (9810012, 9810003, 1)");
    const std::string relogio = RelogioParaHoraLocal("2027-03-10 12:00:00");
    Relogio(relogio);
    EXPECT_EQ(CancelarV2(kPrincipal).mensagem, "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT DataHoraRegistro FROM VendaTransacaoCartao WHERE SeccionamentoCartaoZuCard_Id = 9810012"),
              "2027-03-10 12:00:00");
}

// Tickets of one sale cancelled by several sessions at once: the sale is locked before the refund is
// looked for, so one refund is written.
TEST_F(CancelamentoBPe, SessionsCancellingTicketsOfOneSaleRefundOnce)
{
    constexpr int kSessoes = 8;
    std::string bilhetes = " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (9810012, 9810003, 1);";
    for (int i = 1; i < kSessoes; ++i) bilhetes += Bilhete{kPrincipal + i}.Sql();
    ExecRaw(bilhetes);
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(kSessoes, "cancelamentobpe", [](TSMVendas& v, int i) {
        std::string p, k;
        v.BPe_EventoCancelamento_V2(kPrincipal + i, Sessao(), p, k, "lote", kVenda, {});
    });
    EXPECT_EQ(respostas, V(kSessoes, "(sem erro)"));
    EXPECT_EQ(Cartao(), V{"Devolução|9810012|9810001|100.5000"});
    EXPECT_EQ(Registros().size(), static_cast<std::size_t>(kSessoes));
    EXPECT_EQ(EventosEnviados().size(), static_cast<std::size_t>(kSessoes));
}
