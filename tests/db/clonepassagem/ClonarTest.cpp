// Ticket clones: the quick child copy with its link, complement, note and sale item of the sale's
// kind; the copy under another identity with the integrated toll folded into the fare; the customer
// of a sale.
#include "tests/db/clonepassagem/CloneFixture.h"

#include "platform/db/NivelTransacao.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/RotinaSubstituta.h"

namespace clonepassagem {
namespace {

using korvane::test::Mensagem;

// The six amounts and the type, the sale date and the seat of a ticket row.
const char* const kValores = "Tarifa, Pedagio, Seguro, TaxaEmb, Balsa, ExcBag, TipoBilh, Venda, Poltrona";

// Returns a table name with its condition, to be placed after FROM. The number must be given as
// stored, padded with zeros to ten digits: form 946002 is found as "0000946002".
std::string CopiaDe(const std::string& bilhete)
{
    return "MyOrb.MSGPA50 WHERE Codigo = '94609' AND Bilhete = '" + bilhete + "'";
}

TEST_F(Clone, ChildCopyZeroesTheSixAmountsAndItsComplementKeepsThem)
{
    struct Caso {
        const char* tipo;
        const char* numero;
        std::string valores;
    };
    // Only type 08 zeroes the amounts; type 10 goes through the same method and keeps them. Both
    // cases copy the same ticket onto different forms, so the two copies exist side by side.
    const Caso casos[] = {
        {"08", "946002", "0.0000|0.0000|0.0000|0.0000|0.0000|0.0000|08|2026-12-01 10:00:00|12"},
        {"10", "946003", "100.0000|3.5000|2.0000|5.0000|1.0000|0.5000|10|2026-12-01 10:00:00|12"},
    };
    for (const Caso& c : casos) {
        EXPECT_TRUE(vendas.ClonarPassagemTipoBilhete(9460001, 9460001, c.tipo, "94609", "M946", "S946", c.numero));
        const std::string copia = CopiaDe(std::string("0000") + c.numero);
        EXPECT_EQ(Linha(kValores, copia), c.valores) << c.tipo;
        // Model and series are stored padded with spaces on the left, to 10 and 5 characters:
        // "M946" gets six spaces and "S946" gets one.
        EXPECT_EQ(Linha("Empresa, Modelo, Serie, DataDigit, MotViag, NomePass", copia),
                  "94609|      M946| S946|2026-12-01 09:59:00|3|ANA ADULTA")
            << c.tipo;
        // The copy's id is read back through its identity, because the call itself only answers
        // true.
        const std::string id = ScalarRaw("SELECT Id FROM " + copia);
        // The complement keeps the source's amounts even for a child.
        EXPECT_EQ(Linha("TarifaReal, DescontoValor, TarifaTipo, Pessoa_Id, IDAmigo, EmbarqueRealizado, ICMSValor",
                        "MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " + id),
                  "100.0000|7.5000|Líquida|9460050|-|1|12.0000")
            << c.tipo;
        // Counting by the copy's own id keeps the result at 1 in the second case, when the source
        // already has the link of the first child.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Tipo = 2 AND Passagem_Id_Principal = 9460001"
                            " AND Passagem_Id_Vinculada = " + id),
                  "1");
        // The printed-form sale gets the destination form, marked used.
        EXPECT_EQ(ScalarRaw("SELECT CONCAT(VI.ProdutoIndividual_Id, '|', PI.Utilizado) FROM VendaItem VI"
                            " JOIN ProdutoIndividual PI ON PI.Id = VI.ProdutoIndividual_Id"
                            " WHERE VI.Venda_Id = 9460001 AND VI.MSGPA50_Id = " + id),
                  ScalarRaw(std::string("SELECT CONCAT(Id, '|1') FROM ProdutoIndividual WHERE Numero = ") + c.numero));
        // The note is looked up by the copy's number, but the ticket named in its text is the
        // source, 0000946001.
        const std::string nota = ScalarRaw("SELECT mOp FROM MyOrb.MSATA63 WHERE cBilhet = '0000" + std::string(c.numero) + "'");
        EXPECT_NE(nota.find("Operação.....: Atendimento Rápido de Criança\r\n"), std::string::npos) << nota;
        EXPECT_NE(nota.find("Passagem.....: 94609       M946  S946 0000946001\r\n"), std::string::npos) << nota;
    }
}

TEST_F(Clone, ChildCopyJoinsTheSaleTheWayItsTicketsWereSold)
{
    struct Caso {
        int passagem, venda;
        const char* modelo;
        const char* numero;
        std::string itens; // VendaItem|VendaItemBPe|VendaItemECF of the copy, then its complement rows
    };
    // The sale decides where the item goes, not the ticket. Ticket 9460001 gets a VendaItem when
    // copied into sale 9460001, but in sale 9460004 its copy gets no item in any of the three
    // tables and still receives its complement.
    const Caso casos[] = {
        {9460002, 9460002, "BPE", "946012", "0|1|0|0"},
        {9460003, 9460003, "ECF", "946022", "0|0|1|0"},
        {9460001, 9460004, "M946", "946003", "0|0|0|1"},
    };
    for (const Caso& c : casos) {
        EXPECT_TRUE(vendas.ClonarPassagemTipoBilhete(c.passagem, c.venda, "08", "94609", c.modelo, "1", c.numero));
        const std::string id = ScalarRaw("SELECT Id FROM " + CopiaDe(std::string("0000") + c.numero));
        // All the item tables are counted, not just the expected one, so an item written to the
        // wrong table or to two of them shows up.
        EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM VendaItem WHERE MSGPA50_Id = " + id +
                            "), (SELECT COUNT(*) FROM VendaItemBPe WHERE MSGPA50_Id = " + id +
                            "), (SELECT COUNT(*) FROM VendaItemECF WHERE MSGPA50_Id = " + id +
                            "), (SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " + id + "))"),
                  c.itens)
            << c.modelo;
    }
    // A source without a seat gives the copy an empty one.
    EXPECT_EQ(Linha("Poltrona", CopiaDe("0000946012")), "");
}

TEST_F(Clone, ChildCopyRefusalsLeaveNothing)
{
    const char* prefixo = "Erro ao clonar passagem tipo bilhete: ";
    EXPECT_EQ(Mensagem([&] { vendas.ClonarPassagemTipoBilhete(9469999, 9460001, "08", "94609", "M946", "S946", "946002"); }),
              std::string(prefixo) + "Passagem não encontrada no sistema.");
    // A destination that is no number fails the printed-form sale after the copy: all of it undone.
    EXPECT_NE(Mensagem([&] { vendas.ClonarPassagemTipoBilhete(9460001, 9460001, "08", "94609", "M946", "S946", "94600X"); })
                  .find(prefixo),
              std::string::npos);
    // The three tickets are the source tickets 946001, 946011 and 946021, which share the company
    // code with the copies. A copy left behind would make it four.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '94609'"), "3");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9460001"), "0");

    // A destination already recorded fails on the identity key: no second child, no second item.
    EXPECT_TRUE(vendas.ClonarPassagemTipoBilhete(9460001, 9460001, "08", "94609", "M946", "S946", "946002"));
    const std::string segunda =
        Mensagem([&] { vendas.ClonarPassagemTipoBilhete(9460001, 9460001, "08", "94609", "M946", "S946", "946002"); });
    // Only the start of the message is compared, since the rest comes from the failed insert.
    EXPECT_EQ(segunda.rfind(prefixo, 0), 0u) << segunda;
    // One copy, one link and two sale items: the source's own and the one added by the first,
    // successful call.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM " + CopiaDe("0000946002") +
                        "), (SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9460001),"
                        " (SELECT COUNT(*) FROM VendaItem WHERE Venda_Id = 9460001))"),
              "1|1|2");
}

TEST_F(Clone, ChildCopiesAtOnceOntoOneFormMakeOneChild)
{
    const int n = 5;
    // Five callers race for form 946002. Each answer is the error text of one caller, or "(sem
    // erro)" when its call went through.
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(n, "clone", [](TSMVendas& v, int) {
        v.ClonarPassagemTipoBilhete(9460001, 9460001, "08", "94609", "M946", "S946", "946002");
    });
    int certas = 0;
    for (const std::string& r : respostas) {
        if (r == "(sem erro)")
            ++certas;
        else
            EXPECT_EQ(r.rfind("Erro ao clonar passagem tipo bilhete: ", 0), 0u) << r;
    }
    // Exactly one caller may win. The others must fail with the method's own prefix, and the
    // counts below show that they left no link, item or complement.
    EXPECT_EQ(certas, 1);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM " + CopiaDe("0000946002") +
                        "), (SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9460001),"
                        " (SELECT COUNT(*) FROM VendaItem WHERE Venda_Id = 9460001),"
                        " (SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento C JOIN MyOrb.MSGPA50 P ON P.Id = C.MSGPA50_Id"
                        "   WHERE P.Bilhete = '0000946002'))"),
              "1|1|2|1");
}

TEST_F(Clone, CopyFoldsTheIntegratedTollIntoTheFare)
{
    // The fares module's toll of any leg: 6,20.
    ExecRaw("DROP FUNCTION Func_ConsPedagio; CREATE FUNCTION Func_ConsPedagio(pLinha_Id INT, pTipoVeiculo_Id INT,"
            " pEmbarque_Codigo VARCHAR(10), pDesembarque_Codigo VARCHAR(10), pSentido VARCHAR(5), pDataOperacao DATE)"
            " RETURNS DECIMAL(18,4) DETERMINISTIC RETURN 6.2");
    // The destructor puts the real routine back even if the test ends early, so the fixed toll of
    // 6.20 does not reach other tests.
    struct Recarregar {
        ~Recarregar() { korvane::test::RecarregarRotina("Func_ConsPedagio"); }
    } recarregar;
    struct Caso {
        const char* nome;
        const char* integrado;
        const char* modelo; // of the source: M946 interstate with toll 3.50, BPE one state, ECF interstate without toll
        const char* bilhete;
        std::string resultado; // Tarifa|Pedagio|integrated toll ("-": none)
    };
    // With the setting on, an interstate fare of 100.00 and its own toll of 3.50 become 103.50,
    // toll 0 and 3.50 recorded as integrated; the looked-up 6.20 is ignored. Without a toll of its
    // own, the ticket takes the 6.20, which is part of the 96.20. A trip within one state keeps
    // its amounts even with the setting on.
    const Caso casos[] = {
        {"interstate with its toll", "S", "M946", "946001", "103.5000|0.0000|3.5000"},
        {"setting off", "N", "M946", "946001", "100.0000|3.5000|-"},
        {"one state", "S", "BPE", "946011", "80.0000|2.0000|-"},
        {"interstate without a toll: the looked-up one is folded too", "S", "ECF", "946021", "96.2000|0.0000|6.2000"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        DefinirPedagioIntegrado(c.integrado);
        // Each case gets its own destination, 946101 to 946104, so none fails on the identity key
        // of an earlier copy.
        const std::string destino = std::to_string(946100 + ++n);
        db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
        {
            // This method works on the connection it is handed, inside the caller's level. The
            // block confirms and closes that level before the checks read the copy.
            db::NivelTransacao t(conexao);
            // The company is passed as "4609" and must come out as "04609", while the code stays
            // 94609, by which CopiaDe finds the copy. Forms use series S946, the other two models
            // series 1.
            vendas.ClonarPassagem("94609", c.modelo == std::string("M946") ? "S946" : "1", c.modelo, c.bilhete,
                                  "4609", "S946", "M946", destino, conexao);
            t.Confirmar();
        }
        const std::string copia = CopiaDe("0000" + destino);
        // CONCAT_WS drops nulls, so without IFNULL a copy with no integrated toll would give two
        // fields instead of three. The cash-up date below is also replaced by "-" when missing;
        // only the first two cases, both copies of ticket 946001, have one.
        EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Tarifa, Pedagio, IFNULL((SELECT Valor FROM MyOrb.MSGPA50PedagioIntegrado"
                            " WHERE MSGPA50_Id = P.Id), '-')) FROM MyOrb.MSGPA50 P WHERE Codigo = '94609'"
                            " AND Bilhete = '0000" + destino + "'"),
                  c.resultado)
            << c.nome;
        // The copy is sold now, under the destination's company padded to 5, and keeps the cash-up date.
        EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Empresa, ABS(TIMESTAMPDIFF(MINUTE, Venda, NOW())) < 2,"
                            " IFNULL(DataCaixa, '-')) FROM " + copia),
                  std::string("04609|1|") + (n <= 2 ? "2026-12-02" : "-"))
            << c.nome;
    }
    // 946103 is the copy from the third case, whose source has no seat: the seat must come out
    // empty.
    EXPECT_EQ(Linha("Poltrona, TipoBilh", CopiaDe("0000946103")), "|01");
}

TEST_F(Clone, CopyOfAMissingTicketRaisesAndInsertsNothing)
{
    DefinirPedagioIntegrado("S");
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    db::NivelTransacao t(conexao);
    // The message carries no prefix here, unlike the one raised by the child copy for the same
    // cause.
    EXPECT_EQ(Mensagem([&] {
                  vendas.ClonarPassagem("94609", "S946", "M946", "999999", "94609", "S946", "M946", "946200", conexao);
              }),
              "Passagem não encontrada no sistema.");
    // The level is confirmed despite the error. The count of three therefore proves that nothing
    // was inserted, not that a rollback removed it.
    t.Confirmar();
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '94609'"), "3");
}

TEST_F(Clone, CustomerOfASale)
{
    // A sale without a customer and a sale that does not exist both answer 0, so callers cannot
    // tell them apart by the result.
    EXPECT_EQ(vendas.ClienteIdVenda(9460004), 9460077);
    EXPECT_EQ(vendas.ClienteIdVenda(9460001), 0); // no customer
    EXPECT_EQ(vendas.ClienteIdVenda(9469999), 0); // no sale
}

} // namespace
} // namespace clonepassagem
