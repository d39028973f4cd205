// The refund, re-marking and substitution lists of an agent's cash-up against the database.
#include "tests/db/passagens/PassagensFixture.h"

using namespace passagenstest;

namespace {

using DevolucaoAgente = PassagensDb;

// A refund registered at `agencia` on `dia` by agent 91001 and user 91001, confirmed unless said;
// `mudancas` set further columns with SQL expressions.
void Devolucao(int id, const std::string& situacao, const Colunas& mudancas = {})
{
    // The values are SQL text, so strings and dates bring their own quotes while numbers and NULL
    // go bare. The defaults describe a refund that the lists of agency 9101 for kDia accept.
    Colunas c = {{"Id", std::to_string(id)},
                 {"Situacao", "'" + situacao + "'"},
                 {"Confirmada", "1"},
                 {"Automatica", "0"},
                 {"DataRegistro", "'2030-03-14'"},
                 {"HoraRegistro", "'12:00:00'"},
                 {"Seccionamento_Id_AgenciaEmitente", "91001"},
                 {"Usuario_Id", "91001"},
                 {"Pessoa_Id_AgenteEmitente", "91001"},
                 {"CobrarMulta", "0"},
                 {"DevolverTaxaEmb", "0"}};
    // Assignment by key replaces a default or adds a column that has none, such as ValorMulta.
    // Names and values are then listed from the same map, so the two lists keep the same order.
    for (const auto& [k, v] : mudancas) c[k] = v;
    ExecRaw("INSERT INTO DevolucaoPassagem (" + Lista(c, true) + ") VALUES (" + Lista(c, false) + ")");
}

void Item(int id, int devolucao, int passagem, const std::string& dinheiro, const std::string& credito)
{
    // The amounts are passed as SQL text. In the refund list, ValorDinheiro comes out as the value
    // returned through the agency and ValorCredito as the one returned through the invoice.
    ExecRaw("INSERT INTO DevolucaoPassagemItem (Id, DevolucaoPassagem_Id, MSGPA50_Id, ValorDinheiro, ValorCredito) VALUES (" +
            std::to_string(id) + ", " + std::to_string(devolucao) + ", " + std::to_string(passagem) + ", " + dinheiro +
            ", " + credito + ")");
}

// Sorted, so the comparisons check which tickets are listed and not the order in which the query
// returns them.
V Bilhetes(const rtl::Variant& pacote) { return Ordenadas(Campos(pacote, {"Passagem_Bilhete"})); }

} // namespace

// One set of refunds is run through every list. The first seven cases vary situation, type and
// invoice value; the last four each break one condition: confirmation, agency, day or agent.
TEST_F(DevolucaoAgente, EachRefundListTakesItsSituations)
{
    // One ticket per refund; 91905's SCD voucher was written off at 9102 by user 91002 on 16 March.
    struct Caso {
        int id;
        std::string situacao;
        Colunas devolucao;
    };
    const std::vector<Caso> casos = {
        {91901, "Devolução", {}},
        {91902, "Devolução", {{"Automatica", "1"}, {"DevolucaoPassagemTipo_Id", "9"}}},
        {91903, "Confirmada", {{"Automatica", "1"}, {"DevolucaoPassagemTipo_Id", "9"}}},
        {91904, "SCD", {{"ValorRestituirViaFatura", "10"}}},
        {91905, "SCD", {}},
        {91906, "Solicitação", {{"ValorRestituirViaFatura", "30"}}},
        {91907, "Solicitação", {{"ValorRestituirViaFatura", "0"}}},
        {91908, "Devolução", {{"Confirmada", "0"}}},
        {91909, "Devolução", {{"Seccionamento_Id_AgenciaEmitente", "91002"}}},
        {91910, "Devolução", {{"DataRegistro", "'2030-03-15'"}}},
        {91911, "Devolução", {{"Pessoa_Id_AgenteEmitente", "91002"}}},
    };
    for (const Caso& c : casos) {
        // Ticket, refund and item share one id, so a ticket number in a result names its case
        // directly.
        Passagem(c.id, "50", {{"SitBilh", "'D'"}});
        Devolucao(c.id, c.situacao, c.devolucao);
        Item(c.id, c.id, c.id, "50", "0");
    }
    // The refunds for credit need the ticket issued from the refunded one.
    Passagem(91951, "50");
    Passagem(91952, "50");
    // The two links have different types, 10 and 3, and the credit list accepts both.
    Vinculo(91951, 91902, 91951, 10);
    Vinculo(91952, 91903, 91952, 3);
    ExecRaw("INSERT INTO DevolucaoPassagemBaixaScd (DevolucaoPassagemItem_Id, Seccionamento_Id, Usuario_Id, DataBaixa)"
            " VALUES (91905, 91002, 91002, '2030-03-16')");

    // The five-digit ids get five zeros in front, which makes the ten-digit ticket number: 91901
    // becomes 0000091901.
    auto bilhete = [](std::initializer_list<int> ids) {
        V v;
        for (int id : ids) v.push_back("00000" + std::to_string(id));
        return v;
    };
    // Left out are the two SCD cases, 91908 as unconfirmed, 91909 for its agency and 91910 for its
    // day. 91911 stays because no agent was given; the next call names agent A91 and loses it.
    EXPECT_EQ(Bilhetes(agencia.ListarPassagemDevolucao("9101", "", "", kDia, kDia)),
              bilhete({91901, 91902, 91903, 91906, 91907, 91911}));
    EXPECT_EQ(Bilhetes(agencia.ListarPassagemDevolucao("9101", "A91", "0001", kDia, kDia)),
              bilhete({91901, 91902, 91903, 91906, 91907}));
    // The credit list takes both automatic refunds, while the cash list keeps 91902 with situation
    // Devolução and drops 91903 with Confirmada.
    EXPECT_EQ(Bilhetes(agencia.ListarPassagemDevolucaoCredito("9101", "", "", kDia, kDia)), bilhete({91902, 91903}));
    EXPECT_EQ(Bilhetes(agencia.ListarPassagemDevolucaoDinheiro("9101", "", "", kDia, kDia)), bilhete({91902}));
    EXPECT_EQ(Bilhetes(agencia.ListarPassagemDevolucaoSCDEmitido("9101", "", "", kDia, kDia)), bilhete({91904, 91905}));
    // Written off at another agency: listed there on the day of the write-off, for its user's agent.
    const rtl::TDateTime baixa = rtl::EncodeDate(2030, 3, 16);
    // The range includes the write-off day, yet nothing is listed: a written-off voucher counts
    // for the agency that wrote it off, 9102, and not for the one that issued it.
    EXPECT_EQ(Bilhetes(agencia.ListarPassagemDevolucaoSCDBaixado("9101", "", "", kDia, baixa)), V{});
    EXPECT_EQ(Bilhetes(agencia.ListarPassagemDevolucaoSCDBaixado("9102", "B91", "", baixa, baixa)), bilhete({91905}));
    // A91 made the refund but B91's user wrote it off, so filtering by A91 finds nothing.
    EXPECT_EQ(Bilhetes(agencia.ListarPassagemDevolucaoSCDBaixado("9102", "A91", "", baixa, baixa)), V{});
    // Both listed cases have an invoice value above zero, 10 and 30. 91907 has 0 and 91905 none,
    // so neither appears; 91904 shows that situation SCD is accepted too.
    EXPECT_EQ(Bilhetes(agencia.ListarPassagemDevolucaoSolicitacao("9101", "", "", kDia, kDia, false)),
              bilhete({91904, 91906}));
}

TEST_F(DevolucaoAgente, InsuranceTicketAndFineInTheRefundValues)
{
    // 91921: fare 80 with the insurance ticket 91961 (fare 6.50, link 11) and its own Seguro 1; fine
    // charged without a value: 5 % of 80. 91922: fine charged with its value. 91923: not charged.
    Passagem(91921, "80", {{"Seguro", "1"}, {"TaxaEmb", "3"}, {"Pedagio", "2"}, {"Balsa", "0.5"}});
    Passagem(91961, "6.5", {{"Modelo", "'SEGURO'"}});
    Passagem(91962, "9", {{"Modelo", "'SEGURO'"}});
    Vinculo(91961, 91921, 91961, 11);
    // If this link counted as well, the insurance would be 16.5 instead of 7.5.
    Vinculo(91962, 91921, 91962, 11); // a later insurance link does not count
    Passagem(91922, "70");
    // The complement's 6 and 4 are part of the total: with the fare of 70 they make the 80
    // expected below.
    Complemento(91922, "6", "4");
    Passagem(91923, "80");
    Devolucao(91921, "Devolução", {{"CobrarMulta", "1"}, {"ValorMulta", "NULL"}, {"DevolverTaxaEmb", "1"}});
    Devolucao(91922, "Devolução", {{"CobrarMulta", "1"}, {"ValorMulta", "7.25"}});
    // A fine value is stored although no fine is charged, so the result has to be 0 and not 9.
    Devolucao(91923, "Devolução", {{"CobrarMulta", "0"}, {"ValorMulta", "9"}});
    Item(91921, 91921, 91921, "92.5", "0");
    Item(91922, 91922, 91922, "0", "80");
    Item(91923, 91923, 91923, "80", "0");
    // For 91921 the insurance is 6.5 + 1 = 7.5 and the total 80 + 3 + 2 + 0.5 + 7.5 = 93, with a
    // fine of 4 as 5 % of 80. The restitution columns repeat the item's amounts, 92.5 in cash for
    // 91921 and 80 in credit for 91922.
    EXPECT_EQ(Ordenadas(Campos(agencia.ListarPassagemDevolucao("9101", "", "", kDia, kDia),
                     {"Passagem_Bilhete", "Passagem_Seguro", "Total", "Multa", "ValorRestituirViaFatura",
                      "ValorRestituirViaAgencia", "DevolverTaxaEmb"})),
              (V{"0000091921|7.5|93|4|0|92.5|1", "0000091922|0|80|7.25|80|0|0", "0000091923|0|80|0|0|80|0"}));
}

// The last argument chooses between one row per refund and one row per ticket.
TEST_F(DevolucaoAgente, RequestsGroupedByRefundOrOneRowPerTicket)
{
    for (int id : {91931, 91932, 91933}) Passagem(id, "40", {{"SitBilh", "'D'"}});
    // 120 is the value of the whole refund, three tickets of 40 each.
    Devolucao(91931, "Solicitação", {{"ValorRestituirViaFatura", "120"}, {"ValorRestituirViaAgencia", "0"}});
    Item(91931, 91931, 91931, "0", "40");
    Item(91932, 91931, 91932, "0", "40");
    Item(91933, 91931, 91933, "0", "40");
    EXPECT_EQ(Campos(agencia.ListarPassagemDevolucaoSolicitacao("9101", "", "", kDia, kDia, true),
                     {"ValorRestituirViaFatura", "Situacao"}),
              V{"120|Solicitação"});
    // Each of the three rows repeats the refund's 120, not the ticket's own 40, so adding up this
    // column would count the refund three times.
    EXPECT_EQ(Campos(agencia.ListarPassagemDevolucaoSolicitacao("9101", "", "", kDia, kDia, false),
                     {"ValorRestituirViaFatura", "Situacao"}),
              (V{"120|Solicitação", "120|Solicitação", "120|Solicitação"}));
}

// Names and order of the columns are part of what the client receives, so adding, renaming or
// moving one in a query has to be matched here.
TEST_F(DevolucaoAgente, ColumnsOfEachRefundList)
{
    Passagem(91941, "10");
    Devolucao(91941, "Devolução");
    Item(91941, 91941, 91941, "10", "0");
    const V base = {"Passagem_Codigo", "Passagem_Modelo", "Passagem_Serie"};
    const V valores = {"Passagem_Bilhete", "Passagem_Poltrona", "Passagem_Linha", "Passagem_Origem", "Passagem_Destino",
                       "Passagem_IntermediacaoValor", "Passagem_TaxaServicoValor", "Passagem_Tarifa", "Passagem_TaxaEmb",
                       "Passagem_Seguro", "Passagem_Pedagio", "Passagem_Balsa", "Total", "DataRegistro", "HoraRegistro"};
    // Joins the pieces in the order given; the lists share `base` and `valores` and differ in what
    // stands before, between and after them.
    auto junta = [](std::initializer_list<V> partes) {
        V v;
        for (const V& p : partes) v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    const V telling = junta({{"VendaTransacaoCartao_Id"}, base, valores,
                             {"Situacao", "Automatica", "ValorRestituirViaFatura", "ValorRestituirViaAgencia", "ValorMulta",
                              "Multa", "Situacao", "DevolverTaxaEmb"}});
    // Only the number of columns is compared for this list, 1 + 3 + 15 + 8 = 27; the other three
    // are compared by name and position.
    EXPECT_EQ(NomesDosCampos(agencia.ListarPassagemDevolucao("9101", "", "", kDia, kDia)).size(), telling.size());
    const V credito = junta({{"Numero_Venda"}, base, {"Passagem_Tipo"}, valores,
                             {"Multa", "Situacao", "ValorDinheiro", "ValorCredito", "ValorRestituirViaFatura",
                              "ValorRestituirViaAgencia", "DevolverTaxaEmb", "VendaTransacaoCartao_Id"}});
    EXPECT_EQ(NomesDosCampos(agencia.ListarPassagemDevolucaoCredito("9101", "", "", kDia, kDia)), credito);
    // The cash list calls its restitution columns RestituicaoViaAgencia and RestituicaoViaFatura,
    // unlike the other lists, which use the ValorRestituir names.
    const V dinheiro = junta({{"VendaTransacaoCartao_Id"}, base, {"Passagem_Tipo"}, valores,
                              {"Multa", "Situacao", "RestituicaoViaAgencia", "RestituicaoViaFatura", "DevolverTaxaEmb"}});
    EXPECT_EQ(NomesDosCampos(agencia.ListarPassagemDevolucaoDinheiro("9101", "", "", kDia, kDia)), dinheiro);
    const V solicitacao = junta({{"VendaTransacaoCartao_Id"}, base, valores,
                                 {"ValorRestituirViaFatura", "ValorRestituirViaAgencia", "ValorMulta", "Multa", "Situacao",
                                  "DevolverTaxaEmb"}});
    EXPECT_EQ(NomesDosCampos(agencia.ListarPassagemDevolucaoSolicitacao("9101", "", "", kDia, kDia, true)), solicitacao);
}

TEST_F(DevolucaoAgente, ReMarkingsAndSubstitutionsOfTheAgency)
{
    // Sale 91971 re-marked two tickets; 91973 re-marked one whose fine ticket is of type 25 (left out).
    for (int id : {91971, 91972, 91973}) Passagem(id, "30");
    Passagem(91974, "5", {{"TipoBilh", "'25'"}});
    // Link type 9 ties the re-marked ticket to its fine ticket; with type 25 on that ticket, the
    // re-marking drops out of the agent's list.
    Vinculo(91971, 91973, 91974, 9);
    Venda(91971, {});
    // A sale at another agency. Its re-marking of ticket 91971 must not appear in the list of
    // 9101, although the ticket itself does.
    Venda(91972, {}, {{"Seccionamento_Id", "91002"}});
    ExecRaw("INSERT INTO VendaRemarcacao (Id, Venda_Id, Msgpa50_Id, Valor) VALUES (91971, 91971, 91971, 12),"
            " (91972, 91971, 91972, 8), (91973, 91971, 91973, 4), (91974, 91972, 91971, 3);"
            " INSERT INTO VendaTransacaoCartao (Id, Tipo, Venda_Id) VALUES (91971, 'Venda', 91971)");
    EXPECT_EQ(Campos(agencia.ListarRemarcacaoAgente("9101", "", "", kDia, kDia),
                     {"VendaTransacaoCartao_Id", "Passagem_Bilhete", "Valor", "Tipo"}),
              (V{"91971|0000091971|12|Remarcação", "91971|0000091972|8|Remarcação"}));
    // The list by sale applies neither the agency nor the type 25 rule, so 91973 is back. 91974 is
    // missing only because it belongs to sale 91972.
    EXPECT_EQ(Campos(agencia.ListarRemarcacaoPorVenda(91971), {"Id"}), (V{"91971", "91972", "91973"}));

    // Substitutions of sale 91975: differences -5 (listed), 0 and +3 (not), an exempt one, a requisitioned one.
    Passagem(91975, "40", {{"SitBilh", "'S'"}});
    Passagem(91976, "35");
    // With the complement, the new ticket is worth 35 + 1 = 36 against 40 for the old one, which
    // agrees with the exempt row's difference of -4.
    Complemento(91976, "1", "0");
    Vinculo(91975, 91975, 91976, 3);
    ExecRaw("INSERT INTO SubstituicaoIsencao (Id, Descricao, eDiferenca, eMulta) VALUES (91971, 'Isenta', 1, 0)");
    Venda(91975, {91976});
    // The times test the edges of the day: 23:30 on the 14th still belongs to it, while midnight
    // on the 15th does not, so the -6 row stays out even though its difference is negative.
    ExecRaw("INSERT INTO VendaSubstituicao (Id, Venda_Id, PassagemVinculo_Id, ValorDiferenca, ValorRecebido,"
            " ValorRestituirViaAgencia, ValorRestituirViaFatura, SubstituicaoIsencao_Id, DataHoraRegistro) VALUES"
            " (91971, 91975, 91975, -5, 0, 5, 0, NULL, '2030-03-14 09:00:00'),"
            " (91972, 91975, 91975, 0, 0, 0, 0, NULL, '2030-03-14 09:00:00'),"
            " (91973, 91975, 91975, 3, 3, 0, 0, NULL, '2030-03-14 09:00:00'),"
            " (91974, 91975, 91975, -4, 0, 0, 0, 91971, '2030-03-14 23:30:00'),"
            " (91975, 91975, 91975, -6, 0, 6, 0, NULL, '2030-03-15 00:00:00');"
            " INSERT INTO VendaSubstituicaoRequisitada (Id, Venda_Id, DataHoraRegistro, Valor) VALUES"
            " (91971, 91975, '2030-03-14 18:00:00', 15)");
    // Only the -5 row passes: 0 and 3 are not negative, -4 is exempt and has its own list, and -6
    // falls on the next day.
    EXPECT_EQ(Campos(agencia.ListarVendaSubstituicao("9101", "A91", "", kDia, kDia),
                     {"ValorDiferenca", "ValorRestituirViaAgencia"}),
              V{"-5|5"});
    EXPECT_EQ(Campos(agencia.ListarVendaSubstituicao("9101", "B91", "", kDia, kDia), {"ValorDiferenca"}), V{});
    EXPECT_EQ(Campos(agencia.ListarVendaSubstituicaoIsenta("9101", "", "", kDia, kDia),
                     {"eDiferenca", "eMulta", "Passagem_Antiga", "Passagem_Nova", "Antiga", "Nova", "Diferenca"}),
              V{"1|0|910 | BPe | 1 | 0000091975|910 | BPe | 1 | 0000091976|40|36|-4"});
    EXPECT_EQ(Campos(agencia.ListarVendaSubstituicaoRequisitada("9101", "", "", kDia, kDia), {"Valor"}), V{"15"});
    // Asked by sale, all five rows come back, whatever their difference, exemption or day.
    EXPECT_EQ(Campos(agencia.ListarSubstituicaoPorVenda(91975), {"Id"}).size(), 5u);
}

TEST_F(DevolucaoAgente, DatabaseFailuresCarryTheListPrefix)
{
    // Renaming a table that both lists read makes their queries fail for real, without touching
    // the module.
    ExecRaw("RENAME TABLE DevolucaoPassagemItem TO DevolucaoPassagemItemFora");
    const std::string m = Mensagem([&] { agencia.ListarPassagemDevolucaoDinheiro("9101", "", "", kDia, kDia); });
    const std::string s = Mensagem([&] { agencia.ListarPassagemDevolucaoSolicitacao("9101", "", "", kDia, kDia, true); });
    // The table gets its name back before anything is checked, so a failed check cannot leave the
    // later tests without it.
    ExecRaw("RENAME TABLE DevolucaoPassagemItemFora TO DevolucaoPassagemItem");
    // Only the beginning is compared, because the database's own message follows it.
    EXPECT_EQ(m.rfind("Erro ao listar passagens devolvidas para crédito: Erro ao transportar ResultOleVariant: ", 0), 0u) << m;
    EXPECT_EQ(s.rfind("Erro ao listar as solicitações do agente: Erro ao transportar ResultOleVariant: ", 0), 0u) << s;
}
