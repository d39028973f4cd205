// The complement of a ticket as one table of its column rules and taxes, written again, for no ticket,
// failing, and by many sessions at once; the price component with the inherited cash discount; the
// integrated toll, also by many sessions at once.
#include "tests/db/satelites/SatelitesFixture.h"

#include "platform/db/NivelTransacao.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/AoMesmoTempo.h"

#include <algorithm>
#include <functional>
#include <set>

using namespace satelites;
using korvane::test::AoMesmoTempo;
using korvane::test::ColumnRaw;
using korvane::test::Mensagem;

namespace {

// Builds a fresh object for each write, so a case can change one field without touching the next.
// Raw amounts count ten-thousandths: 101250 is 10.125. The amounts marked with arrows are exact
// half cents on both sides of an even cent: 10.125 goes down to 10.12 and 10.135 up to 10.14,
// which neither cutting off nor rounding halves up would give together.
TMSGPA50Complemento Base()
{
    TMSGPA50Complemento c;
    c.MSGPA50_Id = 43001;
    c.TarifaReal = rtl::Currency::FromRaw(101250);        // 10.125 -> 10.12
    c.TarifaPromocional = rtl::Currency::FromRaw(101350); // 10.135 -> 10.14
    c.TarifaTipo = "Promocional";
    c.DescontoValor = rtl::Currency::FromRaw(3750);       // 0.375 -> 0.38
    c.DescontoPercentagem = 10;
    c.DescontoMsgPassagem = "10% OFF";
    // 1.2345 comes back from the row with all four decimals, so the rounding to cents does not
    // apply to this column.
    c.DescontoBeneficio = rtl::Currency::FromRaw(12345);
    c.ValorTotalPago = rtl::Currency::FromRaw(955000);
    c.Seccionamento_UF_ICMS = "XB";
    c.IntermediacaoValor = rtl::Currency::FromRaw(10050); // 1.005 -> 1.00
    c.IntermediacaoPercentagem = rtl::Currency::FromRaw(25000);
    c.TaxaServicoValor = rtl::Currency::FromRaw(20150);   // 2.015 -> 2.02
    c.TaxaServicoPercentagem = rtl::Currency::FromRaw(15000);
    return c;
}

// Viagem_Id|TarifaTipo|TarifaReal|TarifaPromocional|DescontoValor|DescontoPercentagem|DescontoMsgPassagem|
// DescontoBeneficio|ValorTotalPago|ICMSValor|ICMSPercentagem|OutrosTributosValor|OutrosTributosPercentagem|
// Pessoa_Id|IDAmigo|Desconto_Id|IntermediacaoValor|IntermediacaoPercentagem|TaxaServicoValor|
// TaxaServicoPercentagem|Passageiro_Id|PassageiroDataNascimento
std::string Complemento(std::int32_t passagem)
{
    // CONCAT_WS leaves out NULL arguments without a trace. IFNULL puts a visible 'NULL' in place
    // of each nullable column, so the later fields keep their positions and a NULL differs from an
    // empty text.
    return ScalarRaw(
        "SELECT CONCAT_WS('|', IFNULL(Viagem_Id, 'NULL'), TarifaTipo, TarifaReal, TarifaPromocional, DescontoValor,"
        " DescontoPercentagem, IFNULL(DescontoMsgPassagem, 'NULL'), DescontoBeneficio, ValorTotalPago, ICMSValor,"
        " ICMSPercentagem, OutrosTributosValor, OutrosTributosPercentagem, IFNULL(Pessoa_Id, 'NULL'),"
        " IFNULL(IDAmigo, 'NULL'), IFNULL(Desconto_Id, 'NULL'), IntermediacaoValor, IntermediacaoPercentagem,"
        " TaxaServicoValor, TaxaServicoPercentagem, IFNULL(Passageiro_Id, 'NULL'),"
        " IFNULL(PassageiroDataNascimento, 'NULL')) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " +
        std::to_string(passagem));
}

// The row expected for Base() unchanged. The taxes are worked on 108: 12 % gives 12.96, and 3.65 %
// gives 3.942, stored as 3.94.
const char* const kBase = "NULL|Promocional|10.1200|10.1400|0.3800|10.0000|10% OFF|1.2345|95.5000|12.9600|12.0000|"
                          "3.9400|3.6500|NULL|NULL|NULL|1.0000|2.5000|2.0200|1.5000|NULL|NULL";

} // namespace

TEST_F(Satelites, TheComplementFollowsTheRuleOfEachColumnAndTaxesTheTicketsBase)
{
    // Each case holds a change to Base() and the whole row expected after it, so a change that
    // spills over into an unrelated column fails as well.
    struct Caso {
        const char* nome;
        std::function<void(TMSGPA50Complemento&)> ajuste;
        const char* linha;
    } casos[] = {
        {"amounts to the even cent; in XB the base is fare, boarding fee and toll (108)", [](TMSGPA50Complemento&) {},
         kBase},
        {"no percentage discount: the net fare, no message", [](TMSGPA50Complemento& c) { c.DescontoPercentagem = 0; },
         "NULL|Líquida|10.1200|10.1400|0.3800|0.0000|NULL|1.2345|95.5000|12.9600|12.0000|3.9400|3.6500|NULL|NULL|NULL|"
         "1.0000|2.5000|2.0200|1.5000|NULL|NULL"},
        {"an empty fare type with a percentage: the net fare too, the message kept",
         [](TMSGPA50Complemento& c) { c.TarifaTipo.clear(); },
         "NULL|Líquida|10.1200|10.1400|0.3800|10.0000|10% OFF|1.2345|95.5000|12.9600|12.0000|3.9400|3.6500|NULL|NULL|"
         "NULL|1.0000|2.5000|2.0200|1.5000|NULL|NULL"},
        {"a referral code of letters only is NULL; ids below 1 are NULL",
         [](TMSGPA50Complemento& c) {
             // Neither change may reach the row: a code without a digit and a negative id both end
             // as NULL, which is what the row of Base() already shows. The case can therefore
             // share kBase.
             c.IDAmigo = "AMIGO";
             c.Pessoa_Id = -1;
         },
         kBase},
        {"a referral code with a digit is kept as given; the ids; the birth date's day alone",
         [](TMSGPA50Complemento& c) {
             // The blanks and the small letters must survive. The digit alone decides that the
             // code is kept, and nothing is trimmed from it.
             c.IDAmigo = " ab7 ";
             c.Viagem_Id = 5;
             c.Pessoa_Id = 9;
             c.Desconto_Id = 3;
             c.Passageiro_Id = 11;
             // The time 15:30 must be dropped; the column is expected to read 1990-05-12.
             c.PassageiroDataNascimento = rtl::EncodeDateTime(1990, 5, 12, 15, 30, 0, 0);
         },
         "5|Promocional|10.1200|10.1400|0.3800|10.0000|10% OFF|1.2345|95.5000|12.9600|12.0000|3.9400|3.6500|9| ab7 |3|"
         "1.0000|2.5000|2.0200|1.5000|11|1990-05-12"},
        {"a state without a base row taxes the fare alone", [](TMSGPA50Complemento& c) { c.Seccionamento_UF_ICMS = "XA"; },
         "NULL|Promocional|10.1200|10.1400|0.3800|10.0000|10% OFF|1.2345|95.5000|12.0000|12.0000|3.6500|3.6500|NULL|"
         "NULL|NULL|1.0000|2.5000|2.0200|1.5000|NULL|NULL"},
        {"a tax of exactly half a cent goes to the even cent (12 % of 9.375 is 1.125)",
         [](TMSGPA50Complemento& c) {
             // This ticket has another fare, 9.375, and XA leaves it as the whole base. The second
             // tax is 3.65 % of it, 0.3421875, stored as 0.34, so only the first one is a tie.
             c.MSGPA50_Id = 43002;
             c.Seccionamento_UF_ICMS = "XA";
         },
         "NULL|Promocional|10.1200|10.1400|0.3800|10.0000|10% OFF|1.2345|95.5000|1.1200|12.0000|0.3400|3.6500|NULL|NULL|"
         "NULL|1.0000|2.5000|2.0200|1.5000|NULL|NULL"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The writer updates the row a ticket already has. Emptying the table makes each case an
        // insert, with no value left over from the case before.
        ExecRaw("DELETE FROM MyOrb.MSGPA50Complemento");
        TMSGPA50Complemento c = Base();
        caso.ajuste(c);
        vendas.GravarMSGP50Complemento(c, KorvaneServidor->ConexaoMysqlGravacao());
        // The row is looked up by the id in the adjusted object, because a case may move the write
        // to another ticket.
        EXPECT_EQ(Complemento(c.MSGPA50_Id), caso.linha);
    }
}

TEST_F(Satelites, TheComplementIsWrittenOncePerTicketAndNotForNoTicket)
{
    TMSGPA50Complemento primeiro = Base();
    vendas.GravarMSGP50Complemento(primeiro, KorvaneServidor->ConexaoMysqlGravacao());
    // The row's own Id is kept to compare after the second write. Replacing the row by one with a
    // new Id would fail, even though the count stayed at 1.
    const std::string id = ScalarRaw("SELECT Id FROM MyOrb.MSGPA50Complemento");

    // A second write of the ticket updates its row; the net-fare rule changes the caller's object.
    TMSGPA50Complemento segundo = Base();
    // A percentage of 0 sets off the net-fare rule, and 80 differs from the 95.50 of the first
    // write, so the row shows that both fields were updated.
    segundo.DescontoPercentagem = 0;
    segundo.ValorTotalPago = 80;
    vendas.GravarMSGP50Complemento(segundo, KorvaneServidor->ConexaoMysqlGravacao());
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', COUNT(*), MAX(Id), MAX(ValorTotalPago), MAX(TarifaTipo))"
                        " FROM MyOrb.MSGPA50Complemento"),
              "1|" + id + "|80.0000|Líquida");
    // Base() filled both texts, and the writer emptied them in the object passed to it. The row
    // says Líquida while the object holds an empty fare type, so a caller that goes on using the
    // object must not expect its old values.
    EXPECT_EQ(segundo.TarifaTipo + "|" + segundo.DescontoMsgPassagem, "|");

    // An id of zero or below means there is no ticket: the call returns without an exception and
    // writes nothing, which the count after the loop confirms.
    for (std::int32_t nenhum : {0, -4}) {
        TMSGPA50Complemento c = Base();
        c.MSGPA50_Id = nenhum;
        EXPECT_EQ(Mensagem([&] { vendas.GravarMSGP50Complemento(c, KorvaneServidor->ConexaoMysqlGravacao()); }),
                  "(sem erro)");
    }
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento"), "1");

    // A failed statement names the writer's class and the database's message.
    TMSGPA50Complemento longo = Base();
    // The percentage stays at 10 here. With 0 the net-fare rule would replace the long text by
    // Líquida and the statement would not fail.
    longo.TarifaTipo = std::string(40, 'x');
    const std::string msg =
        Mensagem([&] { vendas.GravarMSGP50Complemento(longo, KorvaneServidor->ConexaoMysqlGravacao()); });
    // rfind with start position 0 can match only at the beginning, so this compares a prefix. What
    // the database adds after the column name is left open.
    EXPECT_EQ(msg.rfind("Erro na classe TMSGPA50Complemento: EMySQLNativeException\r\nErro: Data too long for column "
                        "'TarifaTipo'",
                        0),
              0u)
        << msg;
}

TEST_F(Satelites, ManySessionsWritingOneTicketsComplementOrTollLeaveOneRowAndNoError)
{
    constexpr int n = 16;
    const auto complementos = AoMesmoTempo<TSMVendas>(n, "complemento", [](TSMVendas& v, int i) {
        // The level opens a transaction for this session and undoes it on leaving the scope unless
        // Confirmar was called.
        db::NivelTransacao venda(KorvaneServidor->ConexaoMysqlGravacao());
        TMSGPA50Complemento c = Base();
        c.ValorTotalPago = 100 + i;
        v.GravarMSGP50Complemento(c, KorvaneServidor->ConexaoMysqlGravacao());
        // Sessions 3, 7, 11 and 15 roll back and the other twelve commit. A row inserted by one
        // that rolls back disappears again, and the rest must still end with exactly one.
        if (i % 4 != 3) venda.Confirmar(); // some roll back
    });
    // Sessions that roll back count too: their write must have succeeded before it was undone. The
    // answers are printed on failure to show which message came back.
    EXPECT_EQ(std::count(complementos.begin(), complementos.end(), std::string("(sem erro)")), n)
        << ::testing::PrintToString(complementos);
    // The sessions write 100 to 115 in no fixed order, so the value that stays differs from run to
    // run. Only the count in front of the bar is compared.
    const std::string total = ScalarRaw("SELECT CONCAT(COUNT(*), '|', MAX(ValorTotalPago)) FROM MyOrb.MSGPA50Complemento");
    EXPECT_EQ(total.substr(0, 2), "1|");

    // Here every session commits, with tolls from 0 to 15, and they all compete for the single row
    // of ticket 43001.
    const auto pedagios = AoMesmoTempo<TSMVendas>(n, "pedagio", [](TSMVendas& v, int i) {
        db::NivelTransacao venda(KorvaneServidor->ConexaoMysqlGravacao());
        v.GravarMSGPA50PedagioIntegrado(43001, rtl::Currency(i), KorvaneServidor->ConexaoMysqlGravacao());
        venda.Confirmar();
    });
    EXPECT_EQ(std::count(pedagios.begin(), pedagios.end(), std::string("(sem erro)")), n);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50PedagioIntegrado"), "1");
}

TEST_F(Satelites, TheTollKeepsOneRowWithTheLastValueZeroIncluded)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    vendas.GravarMSGPA50PedagioIntegrado(43001, rtl::Currency::FromRaw(45000), c);
    vendas.GravarMSGPA50PedagioIntegrado(43002, rtl::Currency::FromRaw(12345), c);
    // Zero is a value like any other for the toll: it replaces the 4.50 written above and the row
    // stays. The component writer treats a value of 0 differently.
    vendas.GravarMSGPA50PedagioIntegrado(43001, 0, c);
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(MSGPA50_Id, '=', Valor) FROM MyOrb.MSGPA50PedagioIntegrado ORDER BY MSGPA50_Id"),
              (std::vector<std::string>{"43001=0.0000", "43002=1.2345"}));
    // A value the column cannot hold: the update's message for a ticket with a row, the insert's without.
    const rtl::Currency grande = rtl::Currency(100000000000000LL);
    // Ticket 43001 got its row above and 43003 has none, which is what selects the two messages.
    // The amount reaches the database, and the column refuses it.
    EXPECT_EQ(Mensagem([&] { vendas.GravarMSGPA50PedagioIntegrado(43001, grande, c); })
                  .rfind("Problemas ao atualizar pedágio integrado: Out of range value for column 'Valor'", 0),
              0u);
    EXPECT_EQ(Mensagem([&] { vendas.GravarMSGPA50PedagioIntegrado(43003, grande, c); })
                  .rfind("Problemas ao gravar pedágio integrado: Out of range value for column 'Valor'", 0),
              0u);
}

// A value of 0 asks the writer to look for the principal's component instead of storing zero. The
// cases run on the rows left by the ones before them, so their order matters and the table is not
// emptied in between.
TEST_F(Satelites, TheComponentIsWrittenOrInheritedFromThePrincipalsCashDiscount)
{
    // Ticket 43002 is issued in place of 43001 (linked to it); 43005 is linked to a ticket without a component.
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            " (43001, 43002, 3), (43004, 43005, 3)");
    // Reads the whole table in the order of insertion. A case that should do nothing is thus
    // checked against the rows of the other tickets too.
    const auto componentes = [] {
        return ColumnRaw("SELECT CONCAT_WS('|', MSGPA50_Id, IFNULL(Tipo, 'NULL'), Valor, Referencia) FROM MSGPA50Componente"
                         " ORDER BY Id");
    };
    struct Caso {
        const char* nome;
        std::int32_t passagem;
        rtl::Currency valor;
        const char* tipo;
        rtl::Currency referencia;
        std::vector<std::string> linhas; // all the rows after the call
    } casos[] = {
        {"a principal's cash discount", 43001, rtl::Currency::FromRaw(125000), "Desconto à vista", 5,
         {"43001|Desconto à vista|12.5000|5.0000"}},
        {"value 0 for the linked ticket: the principal's discount is copied", 43002, 0, "", 0,
         {"43001|Desconto à vista|12.5000|5.0000", "43002|Desconto à vista|12.5000|5.0000"}},
        {"8.00 replaces the row's type, value and reference", 43002, 8, "Outro", 2,
         {"43001|Desconto à vista|12.5000|5.0000", "43002|Outro|8.0000|2.0000"}},
        {"value 0 again: the row takes the inherited discount back", 43002, 0, "", 0,
         {"43001|Desconto à vista|12.5000|5.0000", "43002|Desconto à vista|12.5000|5.0000"}},
        {"value 0 with a principal without a component: nothing", 43005, 0, "", 0,
         {"43001|Desconto à vista|12.5000|5.0000", "43002|Desconto à vista|12.5000|5.0000"}},
        {"value 0 for a ticket without a principal: nothing", 43009, 0, "Desconto à vista", 3,
         {"43001|Desconto à vista|12.5000|5.0000", "43002|Desconto à vista|12.5000|5.0000"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // In the inherited cases the empty type and the reference 0 passed here are not stored:
        // the row takes type, value and reference from the principal, 12.50 and 5.00. The last
        // case passes a type and a reference with value 0, and without a principal they are not
        // enough to write a row.
        vendas.GravarMSGPA50Componente(c.passagem, c.valor, c.tipo, c.referencia);
        EXPECT_EQ(componentes(), c.linhas);
    }
}
