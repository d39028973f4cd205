// The first generation's own steps: the issue link and the old ticket "S", or on a company change the
// inline refund (type 8, numbered by the shared draw) and "D"; the e-mail and the new ticket's
// history texts; the sale's re-marking and substitution rows; the old e-ticket's cancellation after
// the commit, whose failure reaches the caller; and the refund numbers of many sessions at once.
#include "tests/db/substituicao/GeracoesTestMundo.h"

#include "tests/support/AoMesmoTempo.h"

#include <algorithm>
#include <set>

namespace {

const std::string kDataServidor = "10/03/2027 12:00:00";

// The request's values that the first generation's rows show.
std::shared_ptr<TVendaSubstituicao> PedidoPrimeira()
{
    auto p = PedidoAntigo<TVendaSubstituicao>();
    p->eRemarcacao = true;
    p->ValorDiferenca = C("50");
    p->ValorRemarcacao = C("10");
    p->ValorRestituirViaFatura = C("3");
    p->ValorRecebido = C("7.25");
    return p;
}

std::string Cabecalho(const std::string& sufixo)
{
    return "Operação.....: Substituição de passagem " + sufixo + "\r\nData e hora..: " + kDataServidor +
           " ( Servidor ) \r\nSeccionamento: 9741 - Troca Centro\r\nUsuário......: S974 - Agente";
}

// The e-mail block of one of the world's tickets (both on line "9741", seat "12", boarding day 2 March).
std::string Bloco(const std::string& titulo, int id, const std::string& viagem)
{
    return titulo + "\r\n  Origem.....: 9741 - Troca Centro\r\n  Destino....: 9742 - Troca Manaus\r\n"
                    "  Agência....: 9741 - Troca Centro\r\n  Tarifa.....: 100,00\r\n  Viagem.....: " + viagem +
           " Horário: 15:00:00\r\n  Embarque...: 02/03/2027 Horário:15:00:00\r\n  Linha......: 9741\r\n"
           "  Poltrona...: 12\r\n    Dados passagem \r\n      Empresa....: 97401\r\n      Modelo.....:        BPE\r\n"
           "      Série......:     1\r\n      Número.....: 000" + N(id) + "\r\n\r\n";
}

V Historico()
{
    return ColumnRaw("SELECT MOP FROM MyOrb.MSATA63 WHERE CCODIGO = '97401' AND CBILHET = '0009740202' ORDER BY Id");
}

V Emails()
{
    return ColumnRaw("SELECT CONCAT_WS('|', Remetente, Destinatario, Assunto, Mensagem) FROM EnviarEmail"
                     " WHERE Destinatario = '" + std::string(kDestinatario) + "' ORDER BY Id");
}

class PrimeiraGeracao : public Geracoes {
protected:
    void SetUp() override
    {
        Geracoes::SetUp();
        Detalhes();
    }
    static void Detalhes()
    {
        ExecRaw("UPDATE MyOrb.MSGPA50 SET Saida = '2027-03-02', Linha = '9741', Poltrona = '12' WHERE Id IN (9740201, 9740202)");
    }
};

} // namespace

// Without a company change the old ticket becomes "S" under an issue link, the new ticket gets the
// history with an empty suffix, the sale is confirmed and gets its rows: the difference less the fee
// without a waiver (NULL waiver), the waiver's id and no difference or fee with one. No refund, no e-mail.
TEST_F(PrimeiraGeracao, WithoutACompanyChangeTheOldTicketIsSubstituted)
{
    struct Caso {
        int isencao;
        std::string substituicao, remarcacao;
    };
    const Caso casos[] = {
        {0, "NULL|40.0000|3.0000|30.5500|7.2500", "9740202|10.0000|1"},
        {9860001, "9860001|0.0000|3.0000|30.5500|7.2500", "9740202|0.0000|1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.isencao);
        ExecRaw(Mundo() + ";" + kLimparGeracoes);
        Detalhes();
        auto p = PedidoPrimeira();
        p->SubstituicaoIsencao_Id = c.isencao;
        EXPECT_TRUE(V1(p).Resultado);
        EXPECT_EQ(VinculosAntiga(), V{"9740201>9740202:10:-"});
        EXPECT_EQ(N(p->PassagemVinculo_Id), ScalarRaw("SELECT Id FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9740201"));
        EXPECT_EQ(SitBilh(kAntiga), "S");
        EXPECT_EQ(DevolucoesAgencia(), V{});
        EXPECT_EQ(Emails(), V{});
        EXPECT_EQ(Historico(), V{Cabecalho("") + "\r\nPassagem substituída \r\n  Empresa....: 97401\r\n  Modelo.....: BPE\r\n"
                                               "  Série......: 1\r\n  Número.....: 0009740201"});
        EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9740002"), "1");
        EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', IFNULL(SubstituicaoIsencao_Id, 'NULL'), ValorDiferenca, ValorRestituirViaFatura,"
                            " ValorRestituirViaAgencia, ValorRecebido) FROM VendaSubstituicao WHERE Venda_Id = 9740002"
                            " AND PassagemVinculo_Id = " + N(p->PassagemVinculo_Id)),
                  V{c.substituicao});
        EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Msgpa50_Id, Valor, PassReimpressa) FROM VendaRemarcacao WHERE Venda_Id = 9740002"),
                  V{c.remarcacao});
    }
}

// A company change refunds the old ticket inline: a confirmed type-8 refund without amounts, dated by
// the database, numbered above every refund number there is; the ticket "D", no substitution row, and
// the e-mail with both tickets' blocks. A reimbursement without a company change queues the e-mail
// too; a new ticket that is not found leaves its block out.
TEST_F(PrimeiraGeracao, ACompanyChangeRefundsInlineAndQueuesTheEmail)
{
    const std::string maior = ScalarRaw("SELECT IFNULL(MAX(Numero), -1) FROM DevolucaoPassagem");
    auto p = PedidoPrimeira();
    p->TrocaDeEmpresa = true;
    p->eRemarcacao = false;
    EXPECT_TRUE(V1(p).Resultado);
    EXPECT_EQ(SitBilh(kAntiga), "D");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', D.DevolucaoPassagemTipo_Id, D.Seccionamento_Id_AgenciaEmitente, D.Usuario_Id,"
                        " D.Pessoa_Id_AgenteEmitente, D.DataOperacao, D.DataRegistro, D.HoraRegistro, D.DevolverTaxaEmb,"
                        " D.CobrarMulta, D.CobrarComissao, D.Obs, D.Situacao, D.Confirmada, D.Automatica,"
                        " D.ValorRestituirViaAgencia, I.MSGPA50_Id, I.Comissao, I.Credito, I.DiferencaTrecho)"
                        " FROM DevolucaoPassagem D JOIN DevolucaoPassagemItem I ON I.DevolucaoPassagem_Id = D.Id"
                        " WHERE D.Seccionamento_Id_AgenciaEmitente = 9740001"),
              V{"8|9740001|9740901|9740901|2027-03-10|2027-03-10|12:00:00|1|0|0|Devolução automática pela substituição de"
                " passagem|Devolução|1|0|0.0000|9740201|0.0000|0|0.0000"});
    const long long numero = std::stoll(ScalarRaw("SELECT Numero FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9740001"));
    EXPECT_GT(numero, std::stoll(maior));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaSubstituicao WHERE Venda_Id = 9740002"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaRemarcacao WHERE Venda_Id = 9740002"), "0");
    EXPECT_EQ(Emails(), V{"bilheteria@troca.test|" + std::string(kDestinatario) + "|Substituição de passagem ( Devolução )|" +
                          Cabecalho("( Devolução )") + "\r\n" + Bloco("Passagem Original ", 9740201, "10/03/2027") +
                          Bloco("Passagem Nova ", 9740202, "11/03/2027")});
    EXPECT_EQ(Historico().size(), 1u);
    EXPECT_EQ(Historico()[0].substr(0, Cabecalho("( Devolução )").size()), Cabecalho("( Devolução )"));
    EXPECT_NE(Historico()[0].find("\r\nPassagem substituída ( Devolução )\r\n"), std::string::npos);

    struct Caso {
        const char* nome;
        bool troca, ressarcimento;
        int nova;
        V emails;
    };
    const Caso casos[] = {
        {"reimbursement", false, true, kNova,
         {"bilheteria@troca.test|" + std::string(kDestinatario) + "|Substituição de passagem ( Ressarcimento )|" + Cabecalho("") +
          "\r\n" + Bloco("Passagem Original ", 9740201, "10/03/2027") + Bloco("Passagem Nova ", 9740202, "11/03/2027")}},
        {"neither", false, false, kNova, {}},
        {"company change, the new ticket not found", true, false, 9860099,
         {"bilheteria@troca.test|" + std::string(kDestinatario) + "|Substituição de passagem ( Devolução )|" +
          Cabecalho("( Devolução )") + "\r\n" + Bloco("Passagem Original ", 9740201, "10/03/2027")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo() + ";" + kLimparGeracoes);
        Detalhes();
        auto q = PedidoAntigo<TVendaSubstituicao>(kAntiga, c.nova);
        q->TrocaDeEmpresa = c.troca;
        q->Ressarcimento = c.ressarcimento;
        EXPECT_TRUE(V1(q).Resultado);
        EXPECT_EQ(Emails(), c.emails);
        EXPECT_EQ(SitBilh(kAntiga), c.troca ? "D" : "S");
    }
}

// A missing e-mail parameter fails the substitution inside its transaction: nothing stays.
TEST_F(PrimeiraGeracao, AMissingEmailParameterRollsEverythingBack)
{
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'Substituicao_EnviarEmail_Destinatario'");
    const V antes = Estado();
    auto p = PedidoPrimeira();
    p->TrocaDeEmpresa = true;
    EXPECT_EQ(Mensagem([&] { V1(p); }), kPrefixo + "Parametro não configurado: Substituicao_EnviarEmail_Destinatario");
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaSubstituicao WHERE Venda_Id = 9740002"), "0");
    EXPECT_EQ(Emails(), V{});
}

// After the commit the old ticket's cancellation goes out when the request flags it an e-ticket and
// its sale item records no event (no item, or an event type NULL or 0); a recorded event sends none.
// A failing send reaches the caller with the substitution's prefix, the substitution committed.
TEST_F(PrimeiraGeracao, TheCancellationFollowsTheRecordedEventAndItsFailureReachesTheCaller)
{
    struct Caso {
        const char* nome;
        bool bpe;
        std::string ajuste;
        V eventos;
    };
    const Caso casos[] = {
        {"an event type NULL", true, "", {"9740201:cancelamento"}},
        {"an event type 0", true, "UPDATE VendaItemBPe SET TipoEvento = 0 WHERE MSGPA50_Id = 9740201", {"9740201:cancelamento"}},
        {"no sale item", true, "DELETE FROM VendaItemBPe WHERE MSGPA50_Id = 9740201", {"9740201:cancelamento"}},
        {"an event recorded", true, "UPDATE VendaItemBPe SET TipoEvento = 110111 WHERE MSGPA50_Id = 9740201", {}},
        {"not flagged an e-ticket", false, "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo() + ";" + kLimparGeracoes);
        if (!c.ajuste.empty()) ExecRaw(c.ajuste);
        GravarEventos();
        auto p = PedidoPrimeira();
        p->PassagemVinculo_PrincipalBPe = c.bpe;
        EXPECT_TRUE(V1(p).Resultado);
        EXPECT_EQ(EventosEnviados(), c.eventos);
    }

    ExecRaw(Mundo() + ";" + kLimparGeracoes);
    GravarEventos();
    Eventos().falhar = true;
    EXPECT_EQ(Mensagem([&] { V1(PedidoPrimeira()); }), kPrefixo + "serviço fora do ar");
    EXPECT_EQ(VinculosAntiga(), V{"9740201>9740202:10:-"});
    EXPECT_EQ(SitBilh(kAntiga), "S");
    EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9740002"), "1");
}

// Eight sessions at once, four first-generation company changes (inline refund) and four second-
// generation substitutions (automatic refund), each of its own old ticket: every refund is numbered,
// the eight numbers distinct and consecutive, above every number there was.
TEST_F(PrimeiraGeracao, RefundNumbersOfManySessionsAtOnceAreDistinct)
{
    constexpr int n = 8;
    ExecRaw(Pares(n, true));
    const long long maior = std::stoll(ScalarRaw("SELECT IFNULL(MAX(Numero), -1) FROM DevolucaoPassagem"));

    const V respostas = korvane::test::AoMesmoTempo<TSMVendas>(n, "geracoes", [](TSMVendas& v, int i) {
        auto p = PedidoAntigo<TVendaSubstituicao>(9860101 + i, 9860201 + i, 9860301 + i);
        p->RestituirCarteiraDigital = false;
        p->PassagemVinculo_PrincipalBPe = false;
        std::shared_ptr<TZuDadosECF> ecf;
        if (i % 2 == 0) {
            p->TrocaDeEmpresa = true;
            v.ConfirmarSubstituicaoDePassagem(p, false, ecf);
        } else {
            rpc::Out<std::string> protocolo, chave;
            rpc::Out<std::int32_t> tipo;
            v.ConfirmarSubstituicaoDePassagem_V2(p, false, ecf, protocolo, chave, tipo, std::make_shared<TContrato>());
        }
    });
    EXPECT_EQ(respostas, V(n, "(sem erro)"));

    const V numeros = ColumnRaw("SELECT IFNULL(D.Numero, 'NULL') FROM DevolucaoPassagem D JOIN DevolucaoPassagemItem I"
                                " ON I.DevolucaoPassagem_Id = D.Id WHERE I.MSGPA50_Id" + kFaixaGeracoes + " ORDER BY D.Numero");
    ASSERT_EQ(numeros.size(), static_cast<std::size_t>(n));
    std::set<long long> distintos;
    for (const auto& s : numeros) {
        ASSERT_NE(s, "NULL");
        distintos.insert(std::stoll(s));
    }
    EXPECT_EQ(distintos.size(), static_cast<std::size_t>(n));
    EXPECT_GT(*distintos.begin(), maior);
    EXPECT_EQ(*distintos.rbegin() - *distintos.begin(), n - 1);
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(DISTINCT DevolucaoPassagemTipo_Id ORDER BY DevolucaoPassagemTipo_Id)"
                        " FROM DevolucaoPassagem D JOIN DevolucaoPassagemItem I ON I.DevolucaoPassagem_Id = D.Id"
                        " WHERE I.MSGPA50_Id" + kFaixaGeracoes),
              "8,9");
}
