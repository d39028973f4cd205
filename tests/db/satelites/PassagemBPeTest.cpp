// The electronic-ticket writer: its column rules as a table, the satellites an insert writes (in the
// caller's transaction, taxed on its uncommitted row), what an update leaves alone, the idempotent BPe
// sale item under many sessions at once, and the kilometres of an insured ticket issued through it.
#include "tests/db/satelites/SatelitesFixture.h"

#include "host/uHistoricoPassagem.h"
#include "platform/db/NivelTransacao.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/seguro/SeguroFixture.h"
#include "tests/support/AoMesmoTempo.h"

#include <algorithm>
#include <functional>

using namespace satelites;
using korvane::test::AoMesmoTempo;
using korvane::test::ColumnRaw;

namespace {

// A seated outbound ticket on line 4301 for 2027-03-01 08:00, from 4301 to 4302, sold in sale 43001.
TMSGPA50_v2 Bilhete()
{
    // The cases start from this complete ticket and change a few fields. Its Id is left unset,
    // which makes the writer insert; the update test fills it in.
    TMSGPA50_v2 m;
    m.Codigo = "43009";
    // Differs from the company of the line, 43009, so the expected rows show which of the two the
    // writer took.
    m.Empresa = "77777";
    // Model and series come back padded with blanks on the left, to 10 and 5 characters. The
    // expected rows contain those blanks.
    m.Modelo = "BPE";
    m.Serie = "1";
    m.Bilhete = "0000043100";
    m.CodLin = m.Linha = "4301";
    m.Sentido = "1";
    m.Venda = m.Hora = rtl::EncodeDateTime(2027, 2, 20, 14, 5, 0, 0);
    // The travel date and the two departure times are separate fields. Clearing Viagem alone
    // leaves 08:00:00 in the row; it is the missing seat that removes the times.
    m.Saida = m.Viagem = m.HorInic = m.HorPart = rtl::EncodeDateTime(2027, 3, 1, 8, 0, 0, 0);
    m.Poltrona = "07";
    m.CodOrig = m.CodEmb = m.CodAgExt = "4301";
    m.CodDes = m.Desemb = "4302";
    m.Tarifa = rtl::Currency::FromRaw(1001250); // 100.125, kept
    // Given as 5 but expected as 0.0000 in the row: the writer does not take over the excess
    // baggage.
    m.ExcBag = 5;
    m.TipoBilh = "01";
    m.SitBilh = "N";
    m.NomePass = "ANA";
    m.Venda_Id = 43001;
    m.Viagem_Id = 4301;
    // With a percentage above 0 the complement keeps the fare type as given. At 0 its net-fare
    // rule would turn Promocional into Líquida and hide what the cases compare.
    m.DescontoPercentagem = 10;
    m.TarifaTipo = "Promocional";
    m.DescontoRecurso = 2; // the discount receipt's lines "Recurso" and "Efetivo"
    m.DescontoEfetivo = 1;
    return m;
}

std::int32_t Gravar(TSMVendas& v, TMSGPA50_v2& m)
{
    // The note goes in without a ticket, and the writer must fill in the same id it returns
    // through the id argument. This is checked on each write, insert or update, because every
    // ticket here passes through this helper.
    THistoricoPassagem nota;
    nota.Operacao = "Venda";
    nota.Texto = "nota";
    std::int32_t id = -1;
    v.BPe_GravarPassagem(m, nota, id, KorvaneServidor->ConexaoMysqlGravacao());
    EXPECT_EQ(nota.Passagem_Id, id);
    return id;
}

// Empresa|Modelo|Serie|Linha|Poltrona|HorInic|HorPart|Tarifa|ExcBag|TipLin|Operador|NumReq|NumAlp|AutDesc|
// OperResv|OperConf|TipVenda|keyed today now
std::string Linha(std::int32_t id)
{
    // The last field is 1 when DataDigit is today's date without a time and Hora lies less than
    // 120 seconds from the database clock. The exact second cannot be predicted, so a yes or no
    // stands in for it.
    return ScalarRaw("SELECT CONCAT_WS('|', IFNULL(Empresa, 'NULL'), Modelo, Serie, IFNULL(Linha, 'NULL'),"
                     " IFNULL(Poltrona, 'NULL'), IFNULL(HorInic, 'NULL'), IFNULL(HorPart, 'NULL'), Tarifa, ExcBag,"
                     " IFNULL(TipLin, 'NULL'), IFNULL(Operador, 'NULL'), IFNULL(NumReq, 'NULL'), IFNULL(NumAlp, 'NULL'),"
                     " IFNULL(AutDesc, 'NULL'), IFNULL(OperResv, 'NULL'), IFNULL(OperConf, 'NULL'), TipVenda,"
                     " DataDigit = CURRENT_DATE AND ABS(TIME_TO_SEC(TIMEDIFF(CURRENT_TIME, Hora))) < 120)"
                     " FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(id));
}

// notes|sale items (sale-this ticket)|discount receipt lines|net discounts|complement (Viagem_Id, TarifaTipo, intermediation,
// service fee, ICMS)
std::string SatelitesDe(std::int32_t id)
{
    const std::string i = std::to_string(id);
    // The notes and the receipt lines are counted over the whole table, so the result depends on
    // what was there before. The new ticket's id is not known in advance: the sale item shows 1 if
    // it belongs to this ticket, as in 43001-1. A second item would appear after a comma, and a
    // dash means no row.
    return ScalarRaw(
        "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM MyOrb.MSATA63),"
        " (SELECT GROUP_CONCAT(CONCAT(Venda_Id, '-', MSGPA50_Id = " + i + ")) FROM VendaItemBPe),"
        " (SELECT COUNT(*) FROM MyOrb.DescontoItem),"
        " IFNULL((SELECT GROUP_CONCAT(ValorDesconto) FROM MyOrb.DescontoLiquido WHERE MSGPA50_Id = " + i + "), '-'),"
        " IFNULL((SELECT CONCAT_WS('/', IFNULL(Viagem_Id, 'NULL'), TarifaTipo, IntermediacaoValor,"
        "   IntermediacaoPercentagem, TaxaServicoValor, TaxaServicoPercentagem, ICMSValor)"
        "   FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " + i + "), '-'))");
}

} // namespace

TEST_F(Satelites, TheElectronicTicketWriterFollowsItsColumnRules)
{
    struct Caso {
        const char* nome;
        std::function<void(TMSGPA50_v2&)> ajuste;
        const char* linha;
    } casos[] = {
        {"a seated ticket: the fare unrounded, no excess baggage, empty texts NULL, keyed by the database clock",
         [](TMSGPA50_v2&) {},
         "77777|       BPE|    1|4301|07|08:00:00|08:00:00|100.1250|0.0000|NULL|NULL|NULL|NULL|NULL|NULL|NULL|1|1"},
        {"no travel date: the line's company, whatever Empresa holds", [](TMSGPA50_v2& m) { m.Viagem = rtl::TDateTime{}; },
         "43009|       BPE|    1|4301|07|08:00:00|08:00:00|100.1250|0.0000|NULL|NULL|NULL|NULL|NULL|NULL|NULL|1|1"},
        {"no travel date and no line: no company",
         [](TMSGPA50_v2& m) {
             // Codigo still holds 43009 here, yet the expected company is NULL. The 43009 of the
             // case before therefore comes from the line and not from that field.
             m.Viagem = rtl::TDateTime{};
             m.CodLin.clear();
         },
         "NULL|       BPE|    1|4301|07|08:00:00|08:00:00|100.1250|0.0000|NULL|NULL|NULL|NULL|NULL|NULL|NULL|1|1"},
        {"seat 00 is stored with its line and times (no open-date rule)", [](TMSGPA50_v2& m) { m.Poltrona = "00"; },
         "77777|       BPE|    1|4301|00|08:00:00|08:00:00|100.1250|0.0000|NULL|NULL|NULL|NULL|NULL|NULL|NULL|1|1"},
        {"no seat: no times", [](TMSGPA50_v2& m) { m.Poltrona.clear(); },
         "77777|       BPE|    1|4301|NULL|NULL|NULL|100.1250|0.0000|NULL|NULL|NULL|NULL|NULL|NULL|NULL|1|1"},
        {"the operators, the requisition and the sale type as given",
         [](TMSGPA50_v2& m) {
             // The fields filled here are NULL in the other rows, except for the sale type, which
             // is 1 there. NumAlp and AutDesc stay empty and must remain NULL beside them.
             m.TipLin = "2";
             m.Operador = "12";
             m.NumReq = "R-9";
             m.OpResv = "55";
             m.OpConfir = "66";
             m.TipVenda = "4";
         },
         "77777|       BPE|    1|4301|07|08:00:00|08:00:00|100.1250|0.0000|2|12|R-9|NULL|NULL|55|66|4|1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The framework has already run SetUp once for the test. Running it again puts the tables
        // back for each case, so no ticket of an earlier case is present.
        SetUp();
        TMSGPA50_v2 m = Bilhete();
        c.ajuste(m);
        EXPECT_EQ(Linha(Gravar(vendas, m)), c.linha);
    }
}

TEST_F(Satelites, AnInsertWritesItsSatellitesInTheCallersTransaction)
{
    struct Caso {
        const char* nome;
        std::function<void(TMSGPA50_v2&)> ajuste;
        const char* satelites;
    } casos[] = {
        // 12 % of the uncommitted row's base (boarding in XA, without a base row: the fare 100.125) = 12.015 -> 12.02
        {"a ticket with a trip: its trip in the complement, no intermediation at 0", [](TMSGPA50_v2& m) {
             // Both percentages are given without an amount. The complement then stores 0 for the
             // percentage as well, not 7 and 3.
             m.IntermedicacoPercentagem = 7;
             m.TaxaServicoPercentagem = 3;
         },
         "1|43001-1|2|-|4301/Promocional/0.0000/0.0000/0.0000/0.0000/12.0200"},
        {"no travel date: no trip; intermediation and service fee above 0 kept",
         [](TMSGPA50_v2& m) {
             // Viagem_Id still holds 4301. Without a travel date the complement gets NULL all the
             // same, so the date decides whether the trip is passed on.
             m.Viagem = rtl::TDateTime{};
             m.IntermediacaoValor = rtl::Currency::FromRaw(15000);
             m.IntermedicacoPercentagem = 7;
             m.TaxaServicoValor = 2;
             m.TaxaServicoPercentagem = 3;
         },
         "1|43001-1|2|-|NULL/Promocional/1.5000/7.0000/2.0000/3.0000/12.0200"},
        {"the net fare with a discount of 5.00: one net-discount row",
         [](TMSGPA50_v2& m) {
             // The net-discount row needs both the net fare type and a discount above 0. This case
             // meets both; each of the next two lacks one of them.
             m.TarifaTipo = "Líquida";
             m.DescontoValor = 5;
         },
         "1|43001-1|2|5.0000|4301/Líquida/0.0000/0.0000/0.0000/0.0000/12.0200"},
        {"an empty fare type with a discount: none", [](TMSGPA50_v2& m) {
             // The complement turns the empty type into Líquida, but the net discount follows the
             // type the caller gave, so no row is written for it.
             m.TarifaTipo.clear();
             m.DescontoValor = 5;
         },
         "1|43001-1|2|-|4301/Líquida/0.0000/0.0000/0.0000/0.0000/12.0200"},
        {"the net fare without a discount: none", [](TMSGPA50_v2& m) { m.TarifaTipo = "Líquida"; },
         "1|43001-1|2|-|4301/Líquida/0.0000/0.0000/0.0000/0.0000/12.0200"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        TMSGPA50_v2 m = Bilhete();
        c.ajuste(m);
        db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
        std::int32_t id = 0;
        {
            // The inner block ends the transaction before the satellites are read. The tax in the
            // complement is worked out while the ticket is still uncommitted, so the writer has to
            // read it inside this transaction.
            db::NivelTransacao venda(conexao);
            id = Gravar(vendas, m);
            venda.Confirmar();
        }
        EXPECT_EQ(SatelitesDe(id), c.satelites);
    }
    // A caller that rolls back leaves nothing of it.
    SetUp();
    {
        // Confirmar is left out on purpose: leaving the block undoes the ticket and all that was
        // written with it.
        db::NivelTransacao venda(KorvaneServidor->ConexaoMysqlGravacao());
        TMSGPA50_v2 m = Bilhete();
        Gravar(vendas, m);
    }
    // The 2 tickets are the ones SetUp leaves in the table. A third, or a row in any of the
    // satellites, would mean that the writer had committed by itself.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM MyOrb.MSGPA50), (SELECT COUNT(*) FROM VendaItemBPe),"
                        " (SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento), (SELECT COUNT(*) FROM MyOrb.MSATA63))"),
              "2|0|0|0");
}

TEST_F(Satelites, AnUpdateWritesTheRowAndItsNoteAndNothingElse)
{
    TMSGPA50_v2 m = Bilhete();
    // The id from the insert is put into the object, which turns the next write into an update of
    // the same row.
    m.Id = Gravar(vendas, m);
    // The insert stamped the row with the current date and time, and a second stamp moments later
    // would look the same. Old values make it visible if the update touches them.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET DataDigit = '2020-01-02 03:04:05', Hora = '06:07:08' WHERE Id = " +
            std::to_string(m.Id));
    // An insert without a travel date would take 43009 from the line, but after this update the
    // company is expected to be NULL. The R-1 given below does not show up in NumReq either.
    m.Viagem = rtl::TDateTime{};
    m.NumReq = "R-1";
    m.Poltrona.clear();
    // On an insert these two fields would produce a net-discount row. The update must leave that
    // table alone, and the complement must keep Promocional and its tax of 12.02, although the
    // fare drops to 70.
    m.TarifaTipo = "Líquida";
    m.DescontoValor = 5;
    m.Tarifa = 70;
    const std::int32_t id = Gravar(vendas, m);
    EXPECT_EQ(id, m.Id);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', IFNULL(Empresa, 'NULL'), IFNULL(NumReq, 'NULL'), IFNULL(HorInic, 'NULL'),"
                        " Tarifa, DataDigit, Hora) FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(id)),
              "NULL|NULL|NULL|70.0000|2020-01-02 03:04:05|06:07:08");
    // The insert's satellites and a second note; no second sale item, complement or net discount.
    EXPECT_EQ(SatelitesDe(id), "2|43001-1|2|-|4301/Promocional/0.0000/0.0000/0.0000/0.0000/12.0200");
}

TEST_F(Satelites, TheBPeSaleItemIsWrittenOncePerSaleAndTicketAlsoByManySessionsAtOnce)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // The pair of sale and ticket identifies an item. The repeated call adds nothing, while the
    // same sale with another ticket, or the same ticket in another sale, gets an item of its own:
    // three rows from four calls.
    vendas.BPe_GravarVendaItem(43001, 43001, c);
    vendas.BPe_GravarVendaItem(43001, 43001, c);
    vendas.BPe_GravarVendaItem(43001, 43002, c);
    vendas.BPe_GravarVendaItem(43002, 43001, c);
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Venda_Id, '-', MSGPA50_Id) FROM VendaItemBPe ORDER BY Id"),
              (std::vector<std::string>{"43001-43001", "43001-43002", "43002-43001"}));

    // With the row already there the sessions would have nothing to insert. Emptying the table
    // makes them compete for the first one.
    ExecRaw("DELETE FROM VendaItemBPe");
    constexpr int n = 16;
    const auto respostas = AoMesmoTempo<TSMVendas>(n, "itembpe", [](TSMVendas& v, int i) {
        db::NivelTransacao venda(KorvaneServidor->ConexaoMysqlGravacao());
        // The writer gets null for its connection here and is still expected to write the item.
        v.BPe_GravarVendaItem(43001, 43001, nullptr);
        // Sessions 2, 5, 8, 11 and 14 roll back and eleven commit. An item undone by one of them
        // must not leave the sale without its row at the end.
        if (i % 3 != 2) venda.Confirmar();
    });
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), std::string("(sem erro)")), n);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe"), "1");
}

TEST_F(Satelites, AnInsuranceTicketIssuedThroughTheWriterCarriesItsTripsKilometres)
{
    // The insurance world: trip 88001 runs 386.5 km from agency 8801 to 8802; certificates of "88001".
    segurotest::ReiniciarMundo();
    TMSGPA50_v2 m = Bilhete();
    // Company, line, agencies and trip all move to the insurance data; the sale stays 43001. The
    // fare of 43500 is 4.35, which is expected back as ValorReferencia.
    m.Codigo = "88001";
    m.Empresa = "88002";
    m.Modelo = "VOUCHER";
    m.Bilhete = "0088100";
    m.CodLin = m.Linha = "8801";
    m.CodOrig = m.CodEmb = m.CodAgExt = "8801";
    m.CodDes = m.Desemb = "8802";
    m.Tarifa = rtl::Currency::FromRaw(43500);
    m.Viagem_Id = 88001;
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // One transaction covers the ticket and its certificate, so the certificate is written from a
    // ticket that is not committed yet. If Confirmar were not reached, both would be undone
    // together.
    db::NivelTransacao emissao(c);
    const std::int32_t id = Gravar(vendas, m);
    EXPECT_TRUE(vendas.GravarSeguroViagemCertificado(id, c));
    emissao.Confirmar();
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', SeguroViagemCertificado_Id, KmReferencia, ValorReferencia)"
                        " FROM SeguroViagemPassagem WHERE Passagem_Id = " + std::to_string(id)),
              "88001|386.5000|4.3500");
    // The ticket was committed above, so it is deleted by the id the writer returned.
    ExecRaw("DELETE FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(id));
}
