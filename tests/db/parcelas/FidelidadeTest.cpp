// The loyalty transaction of a sale: one header and one "pending" item per paying ticket whose
// passenger has a CPF, in the caller's transaction or in one of its own.
#include "tests/db/parcelas/ParcelasFixture.h"

#include "host/uSMContainer.h"
#include "platform/db/Connection.h"

using namespace parcelastest;

namespace {

using Fidelidade = ParcelasDb;

// Ticket id of sale 86501 (VendaItemBPe) with its fare, type, state and buyer.
std::string Passagem(int id, const char* tarifa, const char* tipo = "01", const char* situacao = "N", int pessoa = 86501,
                     const char* tabela = "VendaItemBPe", int venda = 86501)
{
    // Each statement starts with a space and ends with a semicolon, so results can be chained with
    // each other and with kPrimeira. The fare is pasted in as SQL text, and LPAD turns id 86502
    // into ticket number '0000086502'. The buyer goes into the complement row, and tabela chooses
    // which item table ties the ticket to the sale.
    const std::string i = std::to_string(id);
    return " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, Tarifa, TipoBilh, SitBilh) VALUES (" + i +
           ", '08651', '       BPE', '    1', LPAD('" + i + "', 10, '0'), " + tarifa + ", '" + tipo + "', '" + situacao +
           "'); INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id) VALUES (" + i + ", " + std::to_string(pessoa) +
           "); INSERT INTO " + tabela + " (Venda_Id, MSGPA50_Id) VALUES (" + std::to_string(venda) + ", " + i + ");";
}

// The world's ticket 86501 gets its buyer 86501 (with CPF).
const char* const kPrimeira = " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id) VALUES (86501, 86501);";

// CONCAT yields NULL as soon as one argument is NULL, so the columns that may be empty are wrapped
// in IFNULL and appear as "-". Without that the whole row would be lost from the comparison.
// Ordering by Id gives the rows in the order they were written.
V Cabecalhos()
{
    return ColumnRaw("SELECT CONCAT(Referencia_Id, '|', ReferenciaTipo, '|', IFNULL(Pessoa_Id, '-'), '|', ValorTotal, '|',"
                     " ValorDesconto, '|', FormaPagamento, '|', IFNULL(NumeroParcela, '-'), '|', Sistema)"
                     " FROM TransacaoFidelidade ORDER BY Id");
}

// The inner join lists an item only together with its header, and the last field shows which sale
// that header refers to. Ordering by Id makes the sequence of the expected items significant.
V Itens()
{
    return ColumnRaw("SELECT CONCAT(I.MSGPA50_Id, '|', I.Documento, '|', IFNULL(I.Email, '-'), '|', I.Valor, '|',"
                     " I.SituacaoBilhete, '|', I.SituacaoTransacao, '|', T.Referencia_Id)"
                     " FROM TransacaoFidelidadeItens I JOIN TransacaoFidelidade T ON T.Id = I.TransacaoFidelidade_Id"
                     " ORDER BY I.Id");
}

// The item expected for ticket 86501 at its plain value of 100. Cases that change its fare, its
// fees or the buyer's e-mail spell out their own row instead.
const char* const kItemAna = "86501|123.456.789-09|ana.pontua@exemplo.test|100.0000|Novo|pending|86501";

} // namespace

TEST_F(Fidelidade, WhichTicketsEarnAndWhatTheyAreWorth)
{
    // dados is SQL run on top of a fresh world. Empty cabecalhos and itens mean that the call must
    // write nothing at all, not even a header.
    struct Caso {
        const char* nome;
        std::string dados;
        V cabecalhos;
        V itens;
    };
    // The totals can be followed by hand: 100 + 40 = 140 leaves out the 25 of the passenger
    // without a natural-person row; the fees give 100 + 1.25 + 0.5 + 2 + 3.33 = 107.08; two item
    // tables give 100 + 30 + 20 = 150, with ticket 86501 counted once. A sale without payment rows
    // is labelled "Dinheiro", one payment gives its own type, and cash plus card gives "Multi
    // pagamento" with the card's instalments.
    const Caso casos[] = {
        {"one ticket with CPF", kPrimeira, {"86501|Venda|-|100.0000|0.0000|Dinheiro|-|Zgv"}, {kItemAna}},
        // 86502 is a natural person without CPF: counted in the total, no item; 86503 has no
        // natural-person row: neither.
        {"passengers with and without CPF",
         kPrimeira + Passagem(86502, "40", "01", "N", 86502) + Passagem(86503, "25", "01", "N", 86503),
         {"86501|Venda|-|140.0000|0.0000|Dinheiro|-|Zgv"},
         {kItemAna}},
        {"only passengers without CPF", Passagem(86502, "40", "01", "N", 86502) + " UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = 86501",
         {},
         {}},
        // The setting " 06,15 " is trimmed and searched: a type found anywhere inside it (06, 15,
        // also 5) earns nothing; 16 does.
        {"excluded types, a cancelled ticket and a fare of 0",
         kPrimeira + Passagem(86502, "40", "15") + Passagem(86503, "40", "06") + Passagem(86504, "40", "01", "C") +
             Passagem(86505, "0") + Passagem(86506, "40", "5") + Passagem(86507, "40", "16"),
         {"86501|Venda|-|140.0000|0.0000|Dinheiro|-|Zgv"},
         {kItemAna, "86507|123.456.789-09|ana.pontua@exemplo.test|40.0000|Novo|pending|86501"}},
        {"fare 100 less a discount item of 10",
         std::string(kPrimeira) +
             " INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto)"
             "  VALUES (1, '08651', 'BPE', '1', '0000086501', 'Efetivo', 10)",
         {"86501|Venda|-|90.0000|0.0000|Dinheiro|-|Zgv"},
         {"86501|123.456.789-09|ana.pontua@exemplo.test|90.0000|Novo|pending|86501"}},
        {"fees add, each missing value is 0",
         " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id, IntermediacaoValor, TaxaServicoValor)"
         "  VALUES (86501, 86501, 1.25, NULL);"
         " UPDATE MyOrb.MSGPA50 SET Seguro = 0.5, Balsa = NULL, Pedagio = 2, TaxaEmb = 3.33 WHERE Id = 86501",
         {"86501|Venda|-|107.0800|0.0000|Dinheiro|-|Zgv"},
         {"86501|123.456.789-09|ana.pontua@exemplo.test|107.0800|Novo|pending|86501"}},
        {"a buyer without e-mail",
         std::string(kPrimeira) + " UPDATE Pessoa SET eMailWeb = NULL WHERE Id = 86501",
         {"86501|Venda|-|100.0000|0.0000|Dinheiro|-|Zgv"},
         {"86501|123.456.789-09|-|100.0000|Novo|pending|86501"}},
        {"cash and credit card, three instalments, the seller",
         std::string(kPrimeira) + " UPDATE Venda SET Pessoa_Id_Vendedor = 86503 WHERE Id = 86501;"
             " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (86501, 86501, 'Dinheiro', 20),"
             "  (86502, 86501, 'Cartão de crédito', 80);"
             " INSERT INTO VendaPagamentoItem (VendaPagamento_Id, Operacao, QtdParcela) VALUES (86502, 'Crédito', 3)",
         {"86501|Venda|86503|100.0000|0.0000|Multi pagamento|3|Zgv"},
         {kItemAna}},
        {"one PIX payment",
         std::string(kPrimeira) + " INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (86501, 'PIX', 100)",
         {"86501|Venda|-|100.0000|0.0000|PIX|-|Zgv"},
         {kItemAna}},
        // A ticket listed by two item tables is one ticket; tickets of other tables count too.
        {"two item tables",
         kPrimeira + std::string(" INSERT INTO VendaItem (Venda_Id, MSGPA50_Id) VALUES (86501, 86501);") +
             Passagem(86502, "30", "01", "N", 86501, "VendaItemECF") +
             Passagem(86503, "20", "01", "N", 86501, "VendaItemTerceiro"),
         {"86501|Venda|-|150.0000|0.0000|Dinheiro|-|Zgv"},
         {kItemAna, "86502|123.456.789-09|ana.pontua@exemplo.test|30.0000|Novo|pending|86501",
          "86503|123.456.789-09|ana.pontua@exemplo.test|20.0000|Novo|pending|86501"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases reuse the same ticket and payment ids, so each one needs its own reset;
        // otherwise rows of the previous case would collide or add to the totals.
        ReiniciarMundo();
        ExecRaw(c.dados);
        // The loop uses EXPECT only, so a failing case does not stop the later ones, and the trace
        // above names the case that failed.
        vendas.GravarTransacaoFidelidade(86501);
        EXPECT_EQ(Cabecalhos(), c.cabecalhos);
        EXPECT_EQ(Itens(), c.itens);
    }
}

TEST_F(Fidelidade, EachCallWritesItsOwnTransaction)
{
    ExecRaw(kPrimeira);
    vendas.GravarTransacaoFidelidade(86501);
    vendas.GravarTransacaoFidelidade(86501);
    EXPECT_EQ(Cabecalhos(), (V{"86501|Venda|-|100.0000|0.0000|Dinheiro|-|Zgv", "86501|Venda|-|100.0000|0.0000|Dinheiro|-|Zgv"}));
    // Two distinct header ids among the items show that the second call attached its item to its
    // own header and not to the first one.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(DISTINCT TransacaoFidelidade_Id) FROM TransacaoFidelidadeItens"), "2");
}

TEST_F(Fidelidade, TheCallersTransactionDecides)
{
    ExecRaw(kPrimeira);
    // The method joins a transaction already open on this write connection, so the test has to
    // open it here and not on the connection that ColumnRaw reads through.
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    conexao->StartTransaction();
    vendas.GravarTransacaoFidelidade(86501);
    // Not committed by the method: another connection does not see it.
    EXPECT_EQ(Cabecalhos(), V{});
    conexao->Rollback();
    EXPECT_EQ(Cabecalhos(), V{});
    EXPECT_EQ(Itens(), V{});

    // The same call again, now committed. Exactly one item is expected, which also shows that the
    // rolled back round left nothing behind.
    conexao->StartTransaction();
    vendas.GravarTransacaoFidelidade(86501);
    conexao->Commit();
    EXPECT_EQ(Itens(), V{kItemAna});
}

TEST_F(Fidelidade, AFailureLeavesNoHeaderWithoutItsItems)
{
    // The second ticket's item is refused after the header and the first item were written.
    ExecRaw(kPrimeira + Passagem(86502, "30") +
            " DROP TRIGGER IF EXISTS TR_TesteParcelasFidelidade;"
            " CREATE TRIGGER TR_TesteParcelasFidelidade BEFORE INSERT ON TransacaoFidelidadeItens FOR EACH ROW"
            "  BEGIN IF NEW.MSGPA50_Id = 86502 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'; END IF; END");
    // Called directly by the point of sale: its own transaction. Inside a caller's: its own level,
    // and the caller's earlier rows stay for the caller to decide.
    const std::string direto = Mensagem([&] { vendas.GravarTransacaoFidelidade(86501); });
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    conexao->StartTransaction();
    // This row is written before the failing call, inside the same transaction, and marks the
    // caller's own work. If the method rolled back the whole transaction, the row would be gone at
    // the end.
    KorvaneServidor->ExecuteSQL("INSERT INTO LogSistema (Sistema, Operacao) VALUES ('Teste', 'do chamador')", conexao);
    const std::string dentro = Mensagem([&] { vendas.GravarTransacaoFidelidade(86501); });
    // The commit comes after the failure on purpose: anything the failed call had not undone, such
    // as its header or the item of ticket 86501, would become visible now.
    conexao->Commit();
    ExecRaw("DROP TRIGGER TR_TesteParcelasFidelidade");
    // Both calls report the fixed text; the trigger's own 'recusado' does not reach the caller.
    EXPECT_EQ(direto, "Erro ao gravar dados da transação do Fidelidade");
    EXPECT_EQ(dentro, "Erro ao gravar dados da transação do Fidelidade");
    EXPECT_EQ(Cabecalhos(), V{});
    EXPECT_EQ(Itens(), V{});
    // The query has no WHERE, so this also requires that nothing else left a row in the table.
    EXPECT_EQ(ColumnRaw("SELECT Operacao FROM LogSistema"), V{"do chamador"});
}

TEST_F(Fidelidade, AMissingSettingRaisesTheFixedMessage)
{
    // kPrimeira supplies a ticket that would earn, so the missing header comes from the absent
    // setting and not from a lack of tickets. A missing setting is an error; it is not read as "no
    // type excluded".
    ExecRaw(std::string(kPrimeira) + " DELETE FROM Parametro WHERE Nome = 'TipoBilheteNaoPontuaFidelidade'");
    EXPECT_EQ(Mensagem([&] { vendas.GravarTransacaoFidelidade(86501); }), "Erro ao gravar dados da transação do Fidelidade");
    EXPECT_EQ(Cabecalhos(), V{});
}
