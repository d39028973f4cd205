// The ticket list of an agent's cash-up against the database: which tickets it lists, the payment-form
// shares of each ticket, the value of its substitutions, and the other ticket lists.
#include "tests/db/passagens/PassagensFixture.h"

using namespace passagenstest;

namespace {

using PassagemAgente = PassagensDb;

// Sorts the ids as text, which for these five-digit ids is also number order. Checks made through
// it compare which tickets are listed and say nothing about the order of the list; checks that
// call Campos directly fix the order as well.
V Ids(const rtl::Variant& pacote) { return Ordenadas(Campos(pacote, {"Id"})); }

} // namespace

// All the case tickets go into the single sale 91101, so one listing decides every case, and the
// cases differ just in their own columns, links, refunds and collector record.
TEST_F(PassagemAgente, TicketConditionsLeaveOutCourtesiesReservationsAndTicketsIssuedFromSpentVouchers)
{
    struct Caso {
        int id;
        // Overrides handed to Passagem as SQL expressions: text values carry their own single
        // quotes, and an empty map gives the default ticket, a normal BPe of type 00.
        Colunas passagem;
        bool listada;
        const char* porque;
    };
    // Several cases come in pairs that differ in one fact, so that fact explains the result: 91105
    // and 91106 in the collector record, 91112 and 91113 in the state of the refund, 91115 and
    // 91116 in the TipoEmissao of the substitution. Most of these facts are written further down,
    // by id, so a renumbered case needs its rows below changed too.
    const std::vector<Caso> casos = {
        {91101, {}, true, "an ordinary ticket"},
        {91102, {{"Modelo", "'  CORTESIA'"}}, false, "a courtesy"},
        {91103, {{"Modelo", "'RESERVA'"}}, false, "a reservation by model"},
        {91104, {{"Serie", "'99999'"}}, false, "a reservation by series"},
        {91105, {{"Modelo", "'BPE9101SP'"}, {"Serie", "'123'"}}, false, "BPe of a three-character series"},
        {91106, {{"Modelo", "'BPE9101SP'"}, {"Serie", "'123'"}}, true, "the same with a collector record"},
        {91107, {{"Modelo", "'BPE9101SP'"}, {"Serie", "'12'"}}, true, "BPe of a two-character series"},
        {91108, {}, false, "issued (link 10) from an exchanged VOUCHER"},
        {91109, {}, false, "issued (link 3) from a cancelled VOUCHER"},
        {91110, {{"Modelo", "'VOUCHER'"}}, true, "a VOUCHER issued from an exchanged VOUCHER"},
        {91111, {}, true, "issued from a normal VOUCHER"},
        {91112, {{"TipoBilh", "'24'"}}, false, "type 24 whose principal's refund is still requested"},
        {91113, {{"TipoBilh", "'24'"}}, true, "type 24 whose principal's refund was paid"},
        {91114, {}, true, "not type 24, principal with a requested refund"},
        {91115, {}, false, "issued by a substitution of the BPe queue"},
        {91116, {}, true, "issued by a normal substitution"},
        {91117, {{"Venda", "'2030-03-13 23:59:59'"}}, false, "sold the day before"},
        {91118, {{"Venda", "'2030-03-14 23:59:59'"}}, true, "sold at the day's last second"},
    };
    std::vector<int> itens;
    for (const Caso& c : casos) {
        Passagem(c.id, "50", c.passagem);
        itens.push_back(c.id);
    }
    Venda(91101, itens);
    // Collector record of 91106.
    ExecRaw("INSERT INTO Importacao (Id, Viagem_Id) VALUES (91101, 1); INSERT INTO Venda (Id, Importacao_Id) VALUES (91101, 91101);"
            " INSERT INTO Passagem (Id, MSGPA50_Id, Venda_Id) VALUES (91101, 91106, 91101)",
            "Embarcado");
    // Principals outside every sale: exchanged, cancelled and normal vouchers, refunded tickets.
    Passagem(91151, "50", {{"Modelo", "'VOUCHER'"}, {"SitBilh", "'E'"}});
    Passagem(91152, "50", {{"Modelo", "'VOUCHER'"}, {"SitBilh", "'C'"}});
    Passagem(91153, "50", {{"Modelo", "'VOUCHER'"}, {"SitBilh", "'N'"}});
    Passagem(91154, "50", {{"SitBilh", "'D'"}});
    Passagem(91155, "50", {{"SitBilh", "'D'"}});
    Passagem(91156, "50", {{"SitBilh", "'D'"}});
    Passagem(91157, "50", {{"SitBilh", "'S'"}});
    Passagem(91158, "50", {{"SitBilh", "'S'"}});
    // The arguments are link id, principal, linked ticket and type, so the case ticket stands
    // third. Voucher 91151 is the principal of both 91108 and 91110: the voucher and the link type
    // are the same, and the model of the issued ticket makes the difference between left out and
    // listed.
    Vinculo(91101, 91151, 91108, 10);
    Vinculo(91102, 91152, 91109, 3);
    Vinculo(91103, 91151, 91110, 10);
    Vinculo(91104, 91153, 91111, 10);
    Vinculo(91105, 91154, 91112, 3);
    Vinculo(91106, 91155, 91113, 3);
    Vinculo(91107, 91156, 91114, 3);
    // This link and the next are both of type 3 from a substituted ticket. What tells them apart
    // is the VendaSubstituicao rows below, which point at link ids 91108 and 91109, not at the
    // tickets that happen to bear the same numbers.
    Vinculo(91108, 91157, 91115, 3);
    Vinculo(91109, 91158, 91116, 3);
    // The refund rows hang on the principal, not on the case ticket: 91154 is behind 91112, 91155
    // behind 91113 and 91156 behind 91114. The last has an open request just like the first, but
    // its ticket keeps the default type 00 and so is listed.
    ExecRaw("INSERT INTO DevolucaoPassagem (Id, Situacao) VALUES (91101, 'Solicitação'), (91102, 'Devolução'), (91103, 'Solicitação');"
            " INSERT INTO DevolucaoPassagemItem (Id, DevolucaoPassagem_Id, MSGPA50_Id) VALUES (91101, 91101, 91154),"
            "  (91102, 91102, 91155), (91103, 91103, 91156);"
            " INSERT INTO VendaSubstituicao (Id, Venda_Id, PassagemVinculo_Id, TipoEmissao) VALUES"
            "  (91101, 91101, 91108, 'Agente fila BPe'), (91102, 91101, 91109, 'Normal')");

    // The three codes equal the defaults of Passagem, so no case is lost to a filter. Giving kDia
    // as both ends covers the whole day: 91118, sold at 23:59:59, is in, and 91117, sold at the
    // same time the day before, is out.
    const V listadas = Ids(agencia.ListarPassagemAgente("9101", "A91", "0001", kDia, kDia, false, false));
    // Tests each case by its presence instead of comparing whole lists, so a failure names the
    // ticket and its reason.
    for (const Caso& c : casos)
        EXPECT_EQ(std::find(listadas.begin(), listadas.end(), std::to_string(c.id)) != listadas.end(), c.listada)
            << c.id << ": " << c.porque;
    // Blank codes list every agency, agent and company.
    EXPECT_EQ(Ids(agencia.ListarPassagemAgente("", " ", "  ", kDia, kDia, false, false)), listadas);
}

// Tickets 91202 to 91205 each depart from the default in one column, so a filter on that column
// picks out one known id. 91207 and 91208 appear in no expected list, because their sales are
// unconfirmed and cancelled.
TEST_F(PassagemAgente, FiltersOnAgencyAgentCompanyCancelledAndCollectorSales)
{
    Passagem(91201, "10");
    Passagem(91202, "10", {{"CodAgExt", "'9102'"}});
    Passagem(91203, "10", {{"Operador", "'B91'"}});
    Passagem(91204, "10", {{"Empresa", "'0002'"}});
    Passagem(91205, "10", {{"SitBilh", "'C'"}});
    Passagem(91206, "10");
    Passagem(91207, "10");
    Passagem(91208, "10");
    Venda(91201, {91201, 91202, 91203, 91204, 91205});
    Venda(91202, {91206}, {{"Tipo", "'Cobrador'"}});
    Venda(91203, {91207}, {{"Confirmada", "0"}});
    Venda(91204, {91208});
    // The sale itself keeps Confirmada 1; this row alone is what takes 91208 out of the lists.
    ExecRaw("INSERT INTO VendaCancelamento (Venda_Id) VALUES (91204)");

    struct Caso {
        std::string agencia, agente, empresa;
        // True narrows the list to collector sales or to cancelled tickets, but false does not
        // exclude them: with both false, agency 9101 still returns the cancelled 91205 and the
        // collector sale's 91206.
        bool cobrador, canceladas;
        V ids;
    };
    // An empty code switches its filter off, so each case exercises one condition. A new ticket
    // with default agency in a valid sale also has to be added to the first row.
    const std::vector<Caso> casos = {
        {"9101", "", "", false, false, {"91201", "91203", "91204", "91205", "91206"}},
        {"9102", "", "", false, false, {"91202"}},
        {"", "B91", "", false, false, {"91203"}},
        {"", "", "0002", false, false, {"91204"}},
        {"", "", "", false, true, {"91205"}},
        {"", "", "", true, false, {"91206"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Ids(agencia.ListarPassagemAgente(c.agencia, c.agente, c.empresa, kDia, kDia, c.cobrador, c.canceladas)),
                  c.ids)
            << c.agencia << "/" << c.agente << "/" << c.empresa;
}

// The expected shares follow payment x ticket value / sale total, where the ticket value is the
// fare plus fees less the discount. When a sale has VOUCHER tickets, just those make up the total.
TEST_F(PassagemAgente, SharesSplitEachPaymentFormOverTheSaleTickets)
{
    // Two tickets of 50.00 paid 100.00 in cash: 50.00 each, not 100.00.
    Passagem(91301, "50");
    Passagem(91302, "50");
    Venda(91301, {91301, 91302});
    Pagamento(91301, "Dinheiro", "100");
    // Two VOUCHER tickets of 60.00 and 40.00 (with their complements) paid 70.00 PIX and 30.00 credit;
    // the sale's third ticket, no VOUCHER, does not count in the divisor.
    Passagem(91303, "55", {{"Modelo", "'VOUCHER'"}, {"TaxaEmb", "5"}});
    Passagem(91304, "40", {{"Modelo", "'VOUCHER'"}});
    Passagem(91305, "20");
    // These complements hold zero amounts, so 91303 is worth its fare of 55 plus TaxaEmb 5.
    Complemento(91303);
    Complemento(91304);
    // The divisor is 60 + 40 = 100. 91303 gets 70 x 60 / 100 = 42 PIX and 30 x 60 / 100 = 18
    // credit, and 91304 gets 28 and 12. 91305 stays out of the divisor but still receives 20 / 100
    // of each form, that is 14 and 6.
    Venda(91302, {91303, 91304, 91305});
    Pagamento(91302, "Pix", "70");
    Pagamento(91302, "Cartão de crédito", "30");
    // VOUCHER tickets that add up to 0: every share 0.
    Passagem(91306, "0", {{"Modelo", "'VOUCHER'"}});
    Complemento(91306);
    // The total here is 0 and cannot serve as a divisor. The shares are expected as 0, while
    // TotalPago still reports the 10 paid.
    Venda(91303, {91306});
    Pagamento(91303, "Dinheiro", "10");
    // Three tickets of 10.00 paid 10.00 debit, 10.00 wallet, 5.00 link and 5.00 cash: thirds rounded to
    // the cent; intermediation and service fee and a discount count in the ticket's value.
    Passagem(91307, "10");
    Passagem(91308, "8");
    Passagem(91309, "12");
    Complemento(91308, "1.5", "0.5");
    // The discount row carries no ticket id. It is matched by code, model, series and ten-digit
    // number, so these values have to equal what Passagem writes for 91309. 12 - 2 gives 10, just
    // as 8 + 1.5 + 0.5 does for 91308.
    ExecRaw("INSERT INTO DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES"
            " (0, '910', 'BPe', '1', '0000091309', 'Efetivo', 2)",
            "MyOrb");
    Venda(91304, {91307, 91308, 91309});
    // Each ticket is 10 of 30: a payment of 10 gives 3.33 and one of 5 gives 1.67. Three shares of
    // 1.67 add up to 5.01, because each ticket is rounded by itself and the odd cent is not evened
    // out.
    Pagamento(91304, "Cartão de débito", "10");
    Pagamento(91304, "Carteira digital", "10");
    Pagamento(91304, "Pagamento por link", "5");
    Pagamento(91304, "Dinheiro", "5");
    // Legacy payment lines win over the payments: plan 10 cash 12.00, plan 14 credit 8.00.
    Passagem(91310, "20");
    Venda(91305, {91310});
    Pagamento(91305, "Dinheiro", "20");
    // The payment alone would put 20 in Dinheiro; the expected 12 and 8 show that the plan lines
    // replaced it. Plans 10 and 14 are themselves written by ReiniciarTabelas.
    ExecRaw("INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (91301, 10, 12), (91302, 14, 8);"
            " INSERT INTO VendaPlanoAcerto (Venda_Id, PlanoAcerto_Id) VALUES (91305, 91301), (91305, 91302)");

    // The order of these names is the order of the values between the bars. ValorTotalVenda,
    // TotalPago and FormasDePagamento_Concat describe the sale and repeat on each of its tickets.
    // The concatenated forms come in alphabetical order, not in that of the inserts: the link
    // payment of sale 91304 was entered before the cash.
    const V campos = {"Id", "ValorPassagem", "ValorTotalVenda", "Dinheiro", "PIX", "CartaoCredito", "CartaoDebito",
                      "CarteiraDigital", "PagamentoPorLink", "TotalPago", "FormasDePagamento_Concat"};
    EXPECT_EQ(Campos(agencia.ListarPassagemAgente("9101", "", "", kDia, kDia, false, false), campos),
              (V{"91301|50|100|50|0|0|0|0|0|100|Dinheiro",
                 "91302|50|100|50|0|0|0|0|0|100|Dinheiro",
                 "91303|60|100|0|42|18|0|0|0|100|Cartão de crédito, Pix",
                 "91304|40|100|0|28|12|0|0|0|100|Cartão de crédito, Pix",
                 "91305|20|100|0|14|6|0|0|0|100|Cartão de crédito, Pix",
                 "91306|0|0|0|0|0|0|0|0|10|Dinheiro",
                 "91307|10|30|1.67|0|0|3.33|3.33|1.67|30|Cartão de débito, Carteira digital, Dinheiro, Pagamento por link",
                 "91308|10|30|1.67|0|0|3.33|3.33|1.67|30|Cartão de débito, Carteira digital, Dinheiro, Pagamento por link",
                 "91309|10|30|1.67|0|0|3.33|3.33|1.67|30|Cartão de débito, Carteira digital, Dinheiro, Pagamento por link",
                 "91310|20|20|12|0|8|0|0|0|20|Cartão de crédito, Dinheiro"}));
}

// The new ticket is worth 80 in each case. With a fine the result is 80 less the cash received,
// whatever the old ticket was worth: 80 - 30 = 50 for both 91402 and 91404. Without a fine it is
// the smaller of the two values, 80 against an old 100 and 60 against an old 60.
TEST_F(PassagemAgente, SubstitutionValueFollowsItsRulesInOrder)
{
    struct Caso {
        int id;
        std::string tipoBilhete;
        std::string antiga;       // value of the substituted ticket, "" for none
        std::string tipoAntiga;   // its ticket type
        // This flag says whether the link is written, which is not the same as the expected Multa
        // column: 91407 has no such link and still expects 1, on account of its type 25.
        bool multa;               // a fine link (type 9) from the ticket
        std::string dinheiro;     // the sale's cash
        V esperado;               // ValorPassagemSubstituida|Multa|SubstituicaoValor
    };
    const std::vector<Caso> casos = {
        {91401, "00", "100", "00", false, "80", {"91401|100|0|80"}},   // old worth more, no fine: the new value
        {91402, "00", "100", "00", true, "30", {"91402|100|1|50"}},    // with a fine: new value less received
        {91403, "00", "60", "00", false, "80", {"91403|60|0|60"}},     // old worth less: the old value
        {91404, "00", "60", "00", true, "30", {"91404|60|1|50"}},      // old worth less with a fine
        {91405, "00", "", "", false, "80", {"91405|0|0|0"}},           // no substitution
        {91406, "00", "100", "02", false, "80", {"91406|0|0|0"}},      // old of type 02 is not counted
        {91407, "25", "", "", false, "80", {"91407|80|1|0"}},          // type 25: itself, fine, all received
    };
    // Each case has its own sale and derives its other ids: +100 for the old ticket and +200 for
    // the fine, so 91401 uses 91501 and 91601. Neither of those enters a sale, so they do not show
    // up in the list. The sums have to stay below 92000 for ReiniciarTabelas to clear them.
    for (const Caso& c : casos) {
        Passagem(c.id, "80", {{"TipoBilh", "'" + c.tipoBilhete + "'"}});
        Venda(c.id, {c.id});
        Pagamento(c.id, "Dinheiro", c.dinheiro);
        if (!c.antiga.empty()) {
            Passagem(c.id + 100, c.antiga, {{"TipoBilh", "'" + c.tipoAntiga + "'"}, {"SitBilh", "'S'"}});
            // The old ticket is the principal and the new one is linked to it. The fine link below
            // runs from the case ticket as principal to the fine, with its own link id so that
            // both links can exist for one case.
            Vinculo(c.id, c.id + 100, c.id, 3);
        }
        if (c.multa) {
            Passagem(c.id + 200, "5", {{"TipoBilh", "'25'"}, {"Venda", "'2030-01-01'"}});
            Vinculo(c.id + 200, c.id, c.id + 200, 9);
        }
    }
    const rtl::Variant lista = agencia.ListarPassagemAgente("9101", "", "", kDia, kDia, false, false);
    for (const Caso& c : casos) {
        // Keeps the rows that start with this case's id and a bar. Comparing the whole vector also
        // catches a ticket listed twice, which its two links could cause in 91402 and 91404.
        V linhas = Campos(lista, {"Id", "ValorPassagemSubstituida", "Multa", "SubstituicaoValor"});
        linhas.erase(std::remove_if(linhas.begin(), linhas.end(),
                                    [&](const std::string& l) { return l.rfind(std::to_string(c.id) + "|", 0) != 0; }),
                     linhas.end());
        EXPECT_EQ(linhas, c.esperado);
    }
}

TEST_F(PassagemAgente, LinkAndVoucherFactsOfTheOuterColumns)
{
    // 91501 was substituted by 91502 (link 91501) which was substituted by 91503 (link 91502); 91504
    // came from the refunded 91505 by link 91503; 91502 was issued from voucher 91501.
    Passagem(91501, "30", {{"SitBilh", "'E'"}});
    Passagem(91502, "30");
    Passagem(91503, "30");
    // Without company and trip date the ticket counts as an open voucher, and the company column
    // is expected to hold that text instead of a code.
    Passagem(91504, "30", {{"Empresa", "NULL"}, {"Viagem", "NULL"}});
    Passagem(91505, "30", {{"SitBilh", "'D'"}, {"Venda", "'2030-01-01'"}});
    Venda(91501, {91501, 91502, 91503, 91504});
    Vinculo(91501, 91501, 91502, 3);
    Vinculo(91502, 91502, 91503, 10);
    Vinculo(91503, 91505, 91504, 3);
    // Three card transactions compete: 91502 hangs on the ALP, 91503 is a refund of the sale, and
    // 91504 is the sale's own 'Venda' row, which all four tickets expect. The ALP has Numero 7 and
    // Id 91501, so the expected Numero_ALP shows that the column carries the Id.
    ExecRaw("INSERT INTO ALP (Id, Numero, Tipo) VALUES (91501, 7, 'Internet');"
            " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade) VALUES (91501, 91501, 1);"
            " INSERT INTO ALPPassagemEmitida (Id, ALPPassagemItinerario_Id, MSGPA50_Id, ALPPassagem_Id) VALUES (91501, 0, 91502, 91501);"
            " INSERT INTO VendaTransacaoCartao (Id, Tipo, ALP_Id) VALUES (91502, 'Venda', 91501);"
            " INSERT INTO VendaTransacaoCartao (Id, Tipo, Venda_Id) VALUES (91503, 'Devolução', 91501), (91504, 'Venda', 91501)");
    // PassagemVinculo_Id_ECF is the link where the ticket is the principal and PassagemVinculo_Id
    // the one where it is the linked ticket: 91502, in the middle of the chain, has 91502 and
    // 91501. PassagemVinculo_BPe is filled for 91504, whose principal is refunded.
    // ExisteSubstituicaoEmissao is 1 for 91501 and 0 for 91502, although both are principals.
    EXPECT_EQ(Campos(agencia.ListarPassagemAgente("9101", "", "", kDia, kDia, false, false),
                     {"Id", "Numero_Venda", "Numero_ALP", "CodigoVenda", "Empresa", "PassagemVinculo_Id_ECF",
                      "PassagemVinculo_Id", "PassagemVinculo_BPe", "ExisteSubstituicaoEmissao",
                      "VendaTransacaoCartao_Id", "ALPPassagemEmitida_Id"}),
              (V{"91501|91501|0|N|0001|91501|0|0|1|91504|",
                 "91502|91501|91501|W|0001|91502|91501|0|0|91504|91501",
                 "91503|91501|0|N|0001|0|91502|0|0|91504|",
                 "91504|91501|0|N|VOUCHER EM ABERTO|0|91503|91503|0|91504|"}));
}

TEST_F(PassagemAgente, CollectorSalesByPeriodOrByTrip)
{
    // Collector sale 91601 (trip 91601, import 91601): two VOUCHER tickets, one cancelled, and one
    // issued from a substituted ticket (left out); sale 91602 on trip 91602 three days earlier.
    Passagem(91601, "20", {{"Modelo", "'VOUCHER'"}});
    Passagem(91602, "15", {{"Modelo", "'VOUCHER'"}, {"SitBilh", "'C'"}, {"Hora", "'11:00:00'"}});
    Passagem(91603, "40", {{"Modelo", "'VOUCHER'"}});
    Passagem(91604, "40", {{"SitBilh", "'S'"}});
    // This ticket differs from the others in agency as well as in day, so a listing by trip that
    // still applied either filter would come back empty.
    Passagem(91605, "25", {{"Modelo", "'VOUCHER'"}, {"Venda", "'2030-03-11 08:00:00'"}, {"CodAgExt", "'9102'"}});
    Passagem(91606, "25");
    Complemento(91601, "0", "1"); // the service fee is not part of the collector value
    // The first link makes 91603 a ticket issued from a substituted one. The second makes 91606
    // the ticket issued from voucher 91601, which PassagemEmitida shows further down.
    Vinculo(91601, 91604, 91603, 3);
    Vinculo(91602, 91601, 91606, 10);
    // Collector sales are in the Embarcado database, which has its own Venda and Passagem tables,
    // so the Venda helper does not serve here. A sale reaches its trip through Importacao, and its
    // tickets through MSGPA50_Id.
    ExecRaw("INSERT INTO Importacao (Id, Viagem_Id) VALUES (91601, 91601), (91602, 91602);"
            " INSERT INTO Venda (Id, Importacao_Id) VALUES (91601, 91601), (91602, 91602);"
            " INSERT INTO Passagem (Id, MSGPA50_Id, Venda_Id) VALUES (91601, 91601, 91601), (91602, 91602, 91601),"
            "  (91603, 91603, 91601), (91604, 91605, 91602)",
            "Embarcado");
    const V campos = {"Venda_Id", "AgenciaEmitente", "AgenteEmitente", "ValorPago", "QtdPassagem", "QtdCanceladas"};
    // 35 is 20 + 15: the cancelled ticket's value counts, and the 40 of 91603 does not.
    // QtdPassagem still counts all three tickets.
    EXPECT_EQ(Campos(agencia.ListarPassagemCobrador("9101", "A91", kDia, kDia, false, 0), campos),
              V{"91601|9101 - Caixa Sul|A91 - Alda Souto|35|3|1"});
    EXPECT_EQ(Campos(agencia.ListarPassagemCobrador("9102", "", kDia, kDia, false, 0), campos), V{});
    // By trip: period, agency and agent do not count.
    EXPECT_EQ(Campos(agencia.ListarPassagemCobrador("9101", "A91", kDia, kDia, true, 91602), campos),
              V{"91602|9102 - Caixa Leste|A91 - Alda Souto|25|1|0"});

    const V linha = {"Venda_Id", "Passagem_Modelo", "Passagem_Bilhete", "Passagem_Situacao", "ValorPago", "PassagemEmitida"};
    // Here 91603 shows its own 40, though the sale's total leaves it out. The cancelled ticket
    // comes after the normal ones, and PassagemEmitida is blank where nothing was issued from the
    // voucher.
    EXPECT_EQ(Campos(agencia.ListarPassagemCobradorVenda(91601), linha),
              (V{"91601|VOUCHER|0000091601|Normal|20|910 / BPe / 1 / 0000091606",
                 "91601|VOUCHER|0000091603|Normal|40|", "91601|VOUCHER|0000091602|Cancelada|15|"}));
    // Sale 0 lifts the restriction to one sale: the tickets of both 91601 and 91602 come back.
    EXPECT_EQ(Campos(agencia.ListarPassagemCobradorVenda(0), {"Passagem_Bilhete"}),
              (V{"0000091605", "0000091601", "0000091603", "0000091602"}));
}

// A caller has to tell the number 0 from a packet before opening the answer as a dataset. Sale
// 91701 has BPe items, 91702 has items of both kinds and 91703 has none.
TEST_F(PassagemAgente, TicketsOfASaleAnswerZeroWithoutItems)
{
    Passagem(91701, "10");
    Passagem(91702, "10");
    Complemento(91701);
    Venda(91701, {91701});
    Venda(91702, {91702});
    // The same ticket is entered a second time as a printed-form item, so it is expected once for
    // each item table.
    ExecRaw("INSERT INTO VendaItem (Venda_Id, MSGPA50_Id) VALUES (91702, 91702)");
    Venda(91703, {});
    // This row is what turns the embarque column of 91701 into "Sim".
    ExecRaw("INSERT INTO EmbarqueItem (Id, Embarque_Id, MSGPA50_Id) VALUES (91701, 1, 91701)");

    // BPe items only: the BPe procedure's rows.
    EXPECT_EQ(Campos(agencia.ListarPassagensPorVenda(91701), {"Id", "Modelo", "ChaveAcesso"}), V{"91701|BPe|"});
    // Printed-form items beside BPe items: the item procedure's table.
    EXPECT_EQ(Campos(agencia.ListarPassagensPorVenda(91702), {"Item", "Id"}), (V{"VendaItem|91702", "VendaItemBPe|91702"}));
    EXPECT_EQ(Campos(agencia.ListarPassagensPorVenda_v2(91702, true), {"Item", "Id"}),
              (V{"VendaItem|91702", "VendaItemBPe|91702"}));
    // No items: the number 0, not an empty packet.
    for (const rtl::Variant& v : {agencia.ListarPassagensPorVenda(91703), agencia.ListarPassagensPorVenda_v2(91703, true),
                                  agencia.ListarPassagensPorVenda_v2(91703, false),
                                  agencia.ListarPassagensPorVenda_v2(91702, false)}) // no complement: no row
        EXPECT_EQ(v.AsInteger(), 0);
    // With false the ticket needs its complement: 91701 has one and is returned, while 91702 above
    // has none and gives 0. Cliente_Nome is blank because the complement names no person.
    EXPECT_EQ(Campos(agencia.ListarPassagensPorVenda_v2(91701, false), {"id", "Cliente_Nome", "canalVenda", "situacao", "embarque"}),
              V{"91701||Agência|Normal|Sim"});
}

TEST_F(PassagemAgente, SubstitutedTicketsOfTheAgencyAndTheLinksOfATicket)
{
    // 91801 (substituted) -> 91802 issued at 9101 in a normal substitution; 91803 -> 91804 in a BPe queue
    // substitution; 91805 -> 91806 courtesy.
    Passagem(91801, "40", {{"SitBilh", "'S'"}, {"Venda", "'2030-02-01'"}});
    Passagem(91802, "45");
    Passagem(91803, "40", {{"SitBilh", "'S'"}});
    Passagem(91804, "45");
    Passagem(91805, "40", {{"SitBilh", "'S'"}});
    Passagem(91806, "45", {{"Modelo", "'CORTESIA'"}});
    // The expected Tarifa is 40 + 2 + 1 = 43. The discounts below are reported in their own
    // columns and not taken off it.
    Complemento(91801, "2", "1");
    Vinculo(91801, 91801, 91802, 3);
    Vinculo(91802, 91803, 91804, 3);
    Vinculo(91803, 91805, 91806, 3);
    // A second link from 91801, of type 11. It must not add a row to the agency's list, and in the
    // list of the ticket's links it appears with a blank Tipo.
    Vinculo(91804, 91801, 91803, 11);
    ExecRaw("INSERT INTO DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES"
            " (0, '910', 'BPe', '1', '0000091801', 'Recurso', 4.5), (0, '910', 'BPe', '1', '0000091801', 'Limite', 1)",
            "MyOrb");
    ExecRaw("INSERT INTO VendaSubstituicao (Id, Venda_Id, PassagemVinculo_Id, TipoEmissao) VALUES"
            " (91801, 91801, 91801, 'Normal'), (91802, 91801, 91802, 'Agente fila BPe'), (91803, 91801, 91803, 'Normal')");
    // 91801 was sold on 1 February and is listed all the same, because the period is tested on
    // 91802, the ticket issued in its place. DescontoEfetivo has no row and stays blank instead of
    // 0.
    EXPECT_EQ(Campos(agencia.ListarPassagemVinculoAgente("9101", "", "", kDia, kDia),
                     {"Id", "Tarifa", "DescontoRecurso", "DescontoEfetivo", "DescontoLimite"}),
              V{"91801|43|4.5||1"});
    EXPECT_EQ(Campos(agencia.ListarPassagemVinculoAgente("9102", "", "", kDia, kDia), {"Id"}), V{});
    EXPECT_EQ(Campos(agencia.ListarPassagemVinculoPorPassagem(91801), {"Bilhete", "Tipo"}),
              (V{"0000091802|Substituição", "0000091803|"}));
}

TEST_F(PassagemAgente, SalesOfThePeriodWithTheirCountsAndNoValidityTest)
{
    Passagem(91901, "10");
    Passagem(91902, "10");
    Venda(91901, {91901, 91902}, {{"HoraRegistro", "'11:00:00'"}});
    // QtdPassagens counts items, not distinct tickets: two BPe items and this printed one make 3,
    // although 91901 appears in both. With two substitutions and one rebooking beside them, the
    // counts also show that the rows are not multiplied by one another.
    ExecRaw("INSERT INTO VendaItem (Venda_Id, MSGPA50_Id) VALUES (91901, 91901);"
            " INSERT INTO VendaRemarcacao (Id, Venda_Id, Msgpa50_Id, Valor) VALUES (91901, 91901, 91901, 5);"
            " INSERT INTO VendaSubstituicao (Id, Venda_Id, PassagemVinculo_Id) VALUES (91901, 91901, 0), (91902, 91901, 0)");
    // Its earlier time puts it ahead of 91901 in the expected list, although its id is higher.
    Venda(91902, {91902}, {{"Confirmada", "0"}, {"HoraRegistro", "'08:00:00'"}}); // unconfirmed: listed all the same
    Venda(91903, {});                                                            // no items: not listed
    Venda(91904, {91902}, {{"Pessoa_Id_Vendedor", "91002"}});
    Venda(91905, {91902}, {{"Pessoa_Id_Vendedor", "99999"}});                    // no such seller
    const V campos = {"Id", "VendaSubstituicao", "VendaRemarcacao", "QtdPassagens", "Confirmada"};
    EXPECT_EQ(Campos(agencia.ListarVendas("9101", "A91", "", kDia, kDia), campos),
              (V{"91902|0|0|1|False", "91901|2|1|3|True"}));
    EXPECT_EQ(Campos(agencia.ListarVendas(" ", "B91", "", kDia, kDia), {"Id"}), V{"91904"});
}

TEST_F(PassagemAgente, ADatabaseFailureCarriesTheListPrefix)
{
    // The table has to get its name back before the checks. Mensagem returns the error's text
    // instead of letting the exception out, so the second rename is reached. If it were not, the
    // next ReiniciarTabelas would fail on its delete from VendaItemBPe.
    ExecRaw("RENAME TABLE VendaItemBPe TO VendaItemBPeFora");
    const std::string m = Mensagem([&] { agencia.ListarPassagemAgente("9101", "", "", kDia, kDia, false, false); });
    const std::string v = Mensagem([&] { agencia.ListarPassagemVinculoAgente("9101", "", "", kDia, kDia); });
    ExecRaw("RENAME TABLE VendaItemBPeFora TO VendaItemBPe");
    // Searching backwards from position 0 can match just at the start, so this tests a prefix: the
    // list's own text first, then that of the transport below it.
    EXPECT_EQ(m.rfind("Erro ao listar passagens do agente: Erro ao transportar ResultOleVariant: ", 0), 0u) << m;
    EXPECT_NE(m.find("vendaitembpe"), std::string::npos) << m;
    // The substituted-ticket list reads no BPe item: it answers.
    EXPECT_EQ(v, "(sem erro)");
}
