// The item listings per document kind and the open movement's summary per kind, against the database.
#include "tests/db/movimento/MovimentoFixture.h"

#include <algorithm>

using namespace movimentotest;

namespace {

// The documents of kinds 4 to 10 that the listings join.
const char* const kDocumentos =
    "INSERT INTO VendaSubstituicao (Id, Venda_Id, PassagemVinculo_Id, ValorRestituirViaAgencia, SubstituicaoIsencao_Id,"
    "  ValorRestituirViaFatura) VALUES (83601, 83605, 83601, 3.5, 2, 1.25);"
    " INSERT INTO ALP (Id, Numero, Tipo, Seccionamento_Id_AgenciaDestino) VALUES (83601, 501, 'Aberta', 83602);"
    " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Tarifa, TaxaEmbarque, Seguro) VALUES"
    "  (83601, 83601, 2, 30, 2, 1), (83602, 83601, 1, 20, 0, 0);"
    " INSERT INTO ALPPassagemAdicional (ALPPassagem_Id, Valor) VALUES (83601, 0.5), (83601, 0.25);"
    " INSERT INTO ALPContraPartida (ALP_Id, DataRegistro, HoraRegistro) VALUES (83601, '2026-03-01', '10:00:00');"
    " INSERT INTO VendaRemarcacao (Id, Venda_Id, Msgpa50_Id, Valor) VALUES (83601, 83601, 83607, 12);"
    " INSERT INTO ALPPassagemEmitida (Id, ALPPassagemItinerario_Id, MSGPA50_Id, ALPPassagem_Id) VALUES (83601, 0, 83608, 83601);"
    " INSERT INTO BandeiraTEF (Id, Descricao) VALUES (83601, 'Visa'); INSERT INTO RedeTEF (Id, Descricao) VALUES (83601, 'Cielo');"
    " INSERT INTO AcertoTEF (Id, TipoCartao, BandeiraTEF_Id, RedeTEF_Id, Descricao, NSU, CodigoAutorizacao, Comprovante1Via,"
    "  Valor) VALUES (83601, 0, 83601, 83601, 'Acerto do dia', '000123', 'A1B2', 'via 1', 45.9);"
    " INSERT INTO ExcessoBagagem (Id, Passagem_Id_Excesso, Passagem_Id_Bilhete) VALUES (83601, 83607, 83608)";

// Sales of the operator: 83601 confirmed today (70.00 cash, 38.00 debit, ticket 83601); 83602
// cancelled, 83603 another operator's, 83604 yesterday's: their cash is not his; 83605 the
// substitution's sale (payments only); voucher 83601 paid 12.00 cash and 8.00 debit.
const char* const kVendas =
    "INSERT INTO Venda (Id, Seccionamento_Id, Confirmada, Usuarios_Id, DataOperacao) VALUES"
    "  (83601, 83601, 1, 83601, CURRENT_DATE), (83602, 83601, 1, 83601, CURRENT_DATE),"
    "  (83603, 83601, 1, 83602, CURRENT_DATE), (83604, 83601, 1, 83601, CURRENT_DATE - INTERVAL 1 DAY),"
    "  (83605, 83601, 1, 83601, CURRENT_DATE);"
    " INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (83601, 10, 70), (83602, 15, 38), (83603, 10, 999),"
    "  (83604, 10, 500), (83605, 10, 30), (83606, 10, 12), (83607, 15, 8);"
    " INSERT INTO VendaPlanoAcerto (Venda_Id, PlanoAcerto_Id) VALUES (83601, 83601), (83601, 83602), (83602, 83603),"
    "  (83603, 83604), (83604, 83605);"
    " INSERT INTO ALPPlanoAcerto (ALP_Id, PlanoAcerto_Id) VALUES (83601, 83606), (83601, 83607);"
    " INSERT INTO VendaCancelamento (Venda_Id) VALUES (83602);"
    " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (83601, 83601);"
    " INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (83605, 'Dinheiro', 5), (83605, 'Cartão de crédito', 7.5)";

// The amounts go into the SQL as they stand, so "NULL" stores a database null and "12.5" a number.
// A documento of 0 becomes NULL, as the kind 9 withdrawals of the summary test need. Nothing is
// checked here against the document tables, which lets a test write an item for ticket 83699, a
// ticket that does not exist.
void Item(int movimento, int tipo, int documento, const std::string& entrada, const std::string& saida)
{
    ExecRaw("INSERT INTO MovimentoFinanceiroItem (MovimentoFinanceiro_Id, DocumentoFinanceiro_Id,"
            " DocumentoFinanceiro_Documento_Id, ValorEntrada, ValorSaida) VALUES (" +
            std::to_string(movimento) + ", " + std::to_string(tipo) + ", " +
            (documento == 0 ? std::string("NULL") : std::to_string(documento)) + ", " + entrada +
            ", " + saida + ")");
}

using Listas = MovimentoDb;

} // namespace

// One movement gets items of all ten kinds, then each kind is listed by itself and compared with
// rows worked out by hand from the fixture's tickets and kDocumentos. Changing a fare, fee or
// discount in the fixture therefore changes the totals expected here.
TEST_F(Listas, EachKindListsItsDocumentsWithTheItemsAmounts)
{
    ExecRaw(kDocumentos);
    Movimento(83650, 83601, 83601);
    Item(83650, 1, 83601, "108", "NULL");
    Item(83650, 1, 83602, "40", "NULL");
    Item(83650, 2, 83603, "NULL", "50");
    Item(83650, 2, 83601, "NULL", "108"); // not cancelled: not listed
    // One item, two rows: refund 83601 holds tickets 83601 and 83604, and the item's whole 171 is
    // repeated on both. Adding up ValorSaida over the listing would count it twice.
    Item(83650, 3, 83601, "NULL", "171");
    Item(83650, 4, 83601, "12.5", "NULL");
    // Voucher 83601 has two ALPPassagem lines, so this item also comes back as two rows, each with
    // the full 82.
    Item(83650, 5, 83601, "82", "NULL");
    Item(83650, 6, 83601, "NULL", "20");
    Item(83650, 7, 83601, "12", "NULL");
    // Both amounts are null, and the expected row ends in an empty text after its last bar, not in
    // 0.
    Item(83650, 8, 83601, "NULL", "NULL");
    Item(83650, 9, 83601, "NULL", "45.9");
    Item(83650, 10, 83601, "15", "NULL");
    // Same agency, other operator. Ticket 83603 exists, so its row would appear under kind 1 if
    // the listing did not keep to the movement asked for.
    Movimento(83651, 83601, 83602);
    Item(83651, 1, 83603, "50", "NULL"); // another movement's
    // An expected row joins its values in the order of campos, so the two lists must be changed
    // together; a null field leaves nothing between its bars.
    struct Caso {
        int tipo;
        V campos;
        V esperado;
    };
    // Ticket totals: 83601 is 100 + 5 + 1 + 2 = 108, 83604 is 80 + 4 + 1 + 0.5 = 85.5, 83608 is 90
    // + 3 = 93. In kind 3 the fine of 9 falls as 5 and 4 on fares of 100 and 80. Ticket 83601
    // gives back 108 less discount 10, commission 2.5 and fine 5, so 90.5; ticket 83604 gives back
    // 85.5 - 1 - 4 = 80.5; together they make the item's 171. Adicionais 0.75 is 0.5 + 0.25.
    const std::vector<Caso> casos = {
        {1, {"Passagem", "SitBilh", "IntermediacaoValor", "TaxaServicoValor", "Total", "ValorEntrada", "ValorSaida"},
         {"836 | BPe | 1 | 0000083601|N|3|1.5|108|108|", "836 | BPe | 1 | 0000083602|X|||40|40|"}},
        {2, {"SitBilh", "Bilhete", "SitBilh_1", "Total", "ValorSaida"}, {"C|0000083603|C|50|50"}},
        {3, {"Numero", "Bilhete", "Nome", "TipoBilhete", "Devolucao_ValorComissao", "Devolucao_ValorDiferencaTrecho",
             "Devolucao_ValorMulta", "ValorDevolvido", "Codigo_1", "Total", "ValorSaida"},
         {"7|0000083601|Cliente Devolução|NO - Normal|2.5|0|5|90.5|836|108|171",
          "7|0000083604|Cliente Devolução|ES - Estudante|0|1|4|80.5|836|85.5|171"}},
        {4, {"Nova_Bilhete", "Nova_Tarifa", "Bilhete", "PassagemSubstituida", "PassagemNova", "ValorRestituirViaFatura",
             "ValorRestituirViaAgencia", "Isenta", "ValorEntrada"},
         {"0000083606|70|0000083605|836 | BPe | 1 | 0000083605|836 | BPe | 1 | 0000083606|1.25|3.5|SIM|12.5"}},
        {5, {"Numero", "Agencia_Destino", "Quantidade", "Tarifa", "Adicionais", "ValorEntrada"},
         {"501|8362 - Caixa Norte|2|30|0.75|82", "501|8362 - Caixa Norte|1|20|0|82"}},
        {6, {"Numero", "Tipo", "ValorSaida"}, {"501|Aberta|20"}},
        {7, {"Passagem", "NomePass", "Total_Passagem", "Total_Remarcacao", "ValorEntrada"},
         {"836 | BPe | 1 | 0000083607|Fabio|15|12|12"}},
        {8, {"Bilhete", "TipoBilhete", "Tarifa", "Quantidade", "ALP_Tarifa", "ALP_Adicionais", "ValorEntrada"},
         {"0000083608|NO - Normal|90|2|30|0.75|"}},
        {9, {"TipoCartao", "Rede_Descricao", "Bandeira_Descricao", "NSU", "Valor", "ValorSaida"},
         {"Débito|Cielo|Visa|000123|45.9|45.9"}},
        {10, {"Bilhete", "Tarifa", "Vinculo_Bilhete", "Vinculo_NomePass", "Total", "ValorEntrada"},
         {"0000083607|15|0000083608|Fabio|93|15"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        const rtl::Variant pacote = movimento.ListarItensMovimentoFinanceiro(83650, c.tipo);
        // The rows of one item come in no given order.
        V linhas = Campos(pacote, c.campos), esperado = c.esperado;
        std::sort(linhas.begin(), linhas.end());
        // The expected rows need sorting too: in kind 5 the line of quantity 2 is written before
        // the one of quantity 1.
        std::sort(esperado.begin(), esperado.end());
        EXPECT_EQ(linhas, esperado);
        const V nomes = NomesDosCampos(pacote);
        // Ends the test on a shorter list, because size() - 2 is unsigned and would wrap round to
        // a huge index.
        ASSERT_GE(nomes.size(), 2u);
        EXPECT_EQ(nomes[nomes.size() - 2], "ValorEntrada");
        EXPECT_EQ(nomes.back(), "ValorSaida");
    }
    // The kinds just outside 1 to 10 give a null Variant, not a packet without rows.
    for (int tipo : {0, -1, 11}) {
        SCOPED_TRACE(tipo);
        EXPECT_TRUE(movimento.ListarItensMovimentoFinanceiro(83650, tipo).IsNull());
    }
}

// The summary has one row per kind with items, merged over the operator's open movements at the
// agency. The rows are compared unsorted, so their ascending order by kind is part of the
// expectation.
TEST_F(Listas, SummaryOfTheOpenMovementsPerKind)
{
    ExecRaw(kDocumentos);
    // Needs kDocumentos as well: substitution 83601 points to sale 83605, whose payments of 5 and
    // 7.5 fill the kind 4 row.
    ExecRaw(kVendas);
    Movimento(83649, 83601, 83601, "CURRENT_DATE - INTERVAL 1 DAY", "CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 9 HOUR");
    Item(83649, 1, 83601, "999", "NULL"); // closed: not summed
    Movimento(83650, 83601, 83601);
    Item(83650, 1, 83601, "108", "NULL");
    Item(83650, 1, 83602, "40", "NULL");  // situation X: left out
    Item(83650, 1, 83603, "50", "NULL");  // cancelled: counts
    Item(83650, 1, 83699, "10", "NULL");  // no ticket: left out
    Item(83650, 9, 0, "NULL", "50");      // two equal withdrawals are two items
    Item(83650, 9, 0, "NULL", "50");
    Item(83650, 5, 83601, "20", "NULL");
    Item(83650, 4, 83601, "12.5", "NULL");
    // An item without amounts still counts: kind 3 is expected with Qtd 1 and both sums at 0, not
    // null.
    Item(83650, 3, 0, "NULL", "NULL");
    Movimento(83651, 83601, 83602);       // another operator's
    Item(83651, 9, 0, "NULL", "1");
    // With this movement kind 9 has items in two open movements; the merged row carries the higher
    // id, 83652, although two of its three items belong to 83650.
    Movimento(83652, 83601, 83601);       // a second open movement of the operator
    Item(83652, 9, 0, "NULL", "0.01");
    const V campos = {"DocumentoFinanceiro_Id", "DocumentoFinanceiro_Descricao", "MovimentoFinanceiro_Id", "Qtd",
                      "ValorEntrada", "ValorSaida", "VendaTotalDinheiro", "ALPTotalDinheiro", "SubstituicaoTotalDinheiro",
                      "TotalDinheiro", "TotalCartaoDebito", "TotalCartaoCredito"};
    // Kind 1 counts 108 + 50 = 158 in two items; its 70 cash and 38 debit come from sale 83601
    // alone. Kind 5 takes 12 and 8 from the voucher's payment plans, and kind 9 sums 50 + 50 +
    // 0.01 = 100.01.
    EXPECT_EQ(Campos(movimento.ListarMovimentoFinanceiro(83601, 83601), campos),
              (V{"1|Passagem|83650|2|158|0|70|0|0|70|38|0", "3|Devolução|83650|1|0|0|0|0|0|0|0|0",
                 "4|Substituição|83650|1|12.5|0|0|0|5|5|0|7.5", "5|ALP|83650|1|20|0|0|12|0|12|8|0",
                 "9|Acerto TEF|83652|3|0|100.01|0|0|0|0|0|0"}));
    EXPECT_EQ(Campos(movimento.ListarMovimentoFinanceiro(83601, 83602), {"DocumentoFinanceiro_Id", "Qtd", "ValorSaida"}),
              V{"9|1|1"});
    // Agency 83602 exists but has no movement, so the packet is readable and has no rows.
    EXPECT_EQ(Campos(movimento.ListarMovimentoFinanceiro(83602, 83601), {"Qtd"}), V{});
}
