// A ticket's printed coupon: its counters stamped on the sale item (converted, and all checked before
// the first write), the printer's last ticket, the print check, the general-report items, the coupon
// confirmations (one row per coupon, also when sessions meet) and a sale back to unconfirmed.
#include "tests/db/pafecf/CupomFixture.h"
#include "tests/support/AoMesmoTempo.h"

#include <algorithm>

namespace {

using namespace cupomteste;

// Runs the coupon methods of TSMPAFECF against the database and reads the tables back with raw
// SQL, so the stored values are checked as well as the returned ones. The base fixture deletes and
// reinserts the rows before each test, so no test depends on what another left behind. Passagem
// and Impressao build the matching inputs for ticket 9870101, whose seeded sale item 9870201
// already carries COO 123 and CCF 45; kItem reads that item back. Refused input, repeated calls
// and simultaneous sessions are judged by the rows that remain.
class CupomItens : public CupomTeste {};

// The company is given as "987" although the table holds '00987', so the module has to pad it. The
// seeded printer is at point of sale 1; any other pdv leaves the agency without one.
std::shared_ptr<TMSGPA50> Passagem(std::int32_t pdv = 1)
{
    auto p = std::make_shared<TMSGPA50>();
    p->Id = 9870101;
    p->Agencia = "98701";
    p->Empresa = "987";
    p->Bilhete = "0000000101";
    p->PDV = pdv;
    return p;
}

// Counters are texts with leading zeros, as "0042" for a stored 42, and the empty CBP must end as
// NULL.
std::shared_ptr<TZuDadosECF> Impressao()
{
    auto d = std::make_shared<TZuDadosECF>();
    d->SetNumeroFabricacaoECF("EC987000001");
    d->SetCRZ("0042");
    d->SetCRO("002");
    d->SetCBP("");
    d->SetCOOVinculado("000120");
    d->SetMFDAdicional("A");
    d->SetNumeroOrdemUsuario("3");
    d->SetGRG("0007");
    d->SetGNF("000008");
    d->SetCCF("000045");
    d->SetCOO("000123");
    d->SetTotalizadorParcial(123.45);
    // The 09:00 here must be dropped: the stored time comes from HoraEmissao, 14:25:30.
    d->SetDataEmissao(rtl::TDateTime(rtl::EncodeDate(2026, 12, 10) + rtl::EncodeTime(9, 0, 0, 0)));
    d->SetHoraEmissao(rtl::EncodeTime(14, 25, 30, 0));
    return d;
}

// CONCAT_WS skips NULL arguments without leaving a gap, so CBP goes through IFNULL to stay visible
// in its place.
const char* const kItem =
    "SELECT CONCAT_WS('|', NumeroECF, CRZ, CRO, IFNULL(CBP, 'NULL'), COOVinculado, MFAdicional, NumeroOrdemUsuarioECF,"
    " GRG, GNF, CCF, COO, ECFItem_Id, Totalizador, DataImpressao, HoraImpressao) FROM VendaItemECF WHERE Id = 9870201";

TEST_F(CupomItens, PrintedCouponStampsTheSaleItemAndThePrintersLastTicket)
{
    ASSERT_TRUE(modulo.InserirDadosVendaItemECF(Impressao(), Passagem()));
    EXPECT_EQ(Sql(kItem), "EC987000001|42|2|NULL|120|A|3|7|8|45|123|9870041|123.45|2026-12-10|14:25:30");
    // The seed is 100, so 101 proves the update; it is the ticket's number "0000000101" without
    // its zeros.
    EXPECT_EQ(Sql("SELECT NumeroBilhete FROM ECFItem WHERE Id = 9870041"), "101");

    // The print check finds the sale item by the ticket's identity, padded as stored.
    rpc::Out<std::int32_t> id;
    EXPECT_TRUE(modulo.VerificarPassagemEmitidaECF("987", "1", "ECF987011", "101", id));
    EXPECT_EQ(*id, 9870201);
}

TEST_F(CupomItens, NothingIsWrittenWhenThePrinterOrACounterIsRefused)
{
    struct Caso {
        const char* nome;
        std::int32_t pdv;
        const char* gnf;
        const char* bilhete;
        const char* mensagem;
    } casos[] = {
        {"no printer at the point of sale", 9, "8", "101", "Impressora não cadastrada ou indisponível ECF no caixa 9"},
        {"a counter that is no integer", 1, "8A", "101", "'8A' is not a valid integer value"},
        {"a ticket number that is no integer", 1, "8", "10-1", "'10-1' is not a valid integer value"},
    };
    // The cases share one set of seeded rows, which works because each must leave them untouched.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto d = Impressao();
        d->SetGNF(c.gnf);
        auto p = Passagem(c.pdv);
        p->Bilhete = c.bilhete;
        EXPECT_EQ(Mensagem([&] { modulo.InserirDadosVendaItemECF(d, p); }), c.mensagem);
        // COO is 123 both before and after a successful stamp, so it is GRG, still NULL, that
        // shows nothing was written.
        EXPECT_EQ(Sql("SELECT COUNT(*) FROM VendaItemECF WHERE Id = 9870201 AND COO = 123 AND GRG IS NULL"), "1");
        EXPECT_EQ(Sql("SELECT NumeroBilhete FROM ECFItem WHERE Id = 9870041"), "100");
    }
}

TEST_F(CupomItens, PrintCheckAfterThePrintDateAndTimeAreSet)
{
    rpc::Out<std::int32_t> id;
    EXPECT_FALSE(modulo.VerificarPassagemEmitidaECF("00987", "1", "ECF987011", "0000000101", id));
    // The id is filled in even when the answer is false, so a caller can't take an id as proof of
    // printing.
    EXPECT_EQ(*id, 9870201);
    // Each argument gives only its half: the 23:00 of the first is dropped, and the second is a
    // pure time, since 1899-12-30 is day zero of TDateTime.
    modulo.AtualizarVendaItemECF(9870201, rtl::TDateTime(rtl::EncodeDate(2026, 12, 11) + rtl::EncodeTime(23, 0, 0, 0)),
                                 rtl::TDateTime(rtl::EncodeDate(1899, 12, 30) + rtl::EncodeTime(7, 5, 9, 0)));
    EXPECT_EQ(Sql("SELECT CONCAT_WS('|', DataImpressao, HoraImpressao) FROM VendaItemECF WHERE Id = 9870201"),
              "2026-12-11|07:05:09");
    EXPECT_TRUE(modulo.VerificarPassagemEmitidaECF("00987", "1", "ECF987011", "0000000101", id));

    // A date alone is not a print.
    ExecRaw("UPDATE VendaItemECF SET HoraImpressao = NULL WHERE Id = 9870201");
    EXPECT_FALSE(modulo.VerificarPassagemEmitidaECF("00987", "1", "ECF987011", "0000000101", id));
    // An unknown ticket raises an error instead of answering false, which is kept for a known
    // ticket not yet printed.
    EXPECT_EQ(Mensagem([&] { modulo.VerificarPassagemEmitidaECF("00987", "1", "ECF987011", "0000000999", id); }),
              "Passagem não encontrada!");
}

TEST_F(CupomItens, GeneralReportItemsStoreEmptyCountersAsNullAndTheirLink)
{
    // The link needs both the flag and a matching coupon: COO 000123 with CCF 45 finds sale item
    // 9870201, while the first case names the same coupon without the flag and stays NULL. A
    // missing coupon doesn't stop the insert. CDC keeps its zeros, "0012".
    struct Caso {
        const char* nome;
        const char* cdc;
        bool vinculo;
        const char* cooVinculo;
        const char* esperado;
    } casos[] = {
        {"empty CDC, no link", "", false, "000123", "9870041|97|2026-12-10|08:30:00|555|42|NULL|7|NULL|CN|12.5|99.75|NULL"},
        {"CDC given, linked coupon", "0012", true, "000123",
         "9870041|97|2026-12-10|08:30:00|555|42|0012|7|NULL|CN|12.5|99.75|9870201"},
        {"linked to a coupon that is not there", "", true, "000999",
         "9870041|97|2026-12-10|08:30:00|555|42|NULL|7|NULL|CN|12.5|99.75|NULL"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The check below selects by printer alone, so the previous case's row has to go first.
        ExecRaw("DELETE FROM ECFItem_RG WHERE ECFItem_Id = 9870041");
        auto d = std::make_shared<TECFItem_RG>();
        d->SetNumeroFabricacaoECF("EC987000001");
        d->SetAgencia("97");
        d->SetDataRegistro(rtl::TDateTime(rtl::EncodeDate(2026, 12, 10) + rtl::EncodeTime(18, 0, 0, 0)));
        d->SetHoraRegistro(rtl::EncodeTime(8, 30, 0, 0));
        d->SetCOO("555");
        d->SetCRZ("42");
        d->SetCDC(c.cdc);
        d->SetGRG("7");
        d->SetGNF("");
        d->SetTipoDocumento("CN");
        d->SetValor(12.5);
        d->SetTotalizador(99.75);
        d->SetTemVinculo(c.vinculo);
        d->SetCOOVinculo(c.cooVinculo);
        d->SetCCFVinculo("45");
        ASSERT_TRUE(modulo.InserirDadosECFItem_RG(d));
        EXPECT_EQ(Sql("SELECT CONCAT_WS('|', ECFItem_Id, Agencia, DataRegistro, HoraRegistro, COO, CRZ, IFNULL(CDC, 'NULL'),"
                      " GRG, IFNULL(GNF, 'NULL'), TipoDoc, Valor, Totalizador, IFNULL(VendaItemECF_Id, 'NULL'))"
                      " FROM ECFItem_RG WHERE ECFItem_Id = 9870041"),
                  c.esperado);
    }
}

TEST_F(CupomItens, AConfirmationTwiceKeepsOneRowWithTheSecondFlag)
{
    const std::int32_t primeiro = modulo.InserirECFConfirmado("EC987000001", "123", "45", false);
    EXPECT_GT(primeiro, 0);
    EXPECT_EQ(modulo.InserirECFConfirmado("EC987000001", "123", "45", true), primeiro);
    // With a count of 1, both MAX values are those of the single row, so the id and the second
    // call's flag are checked together.
    EXPECT_EQ(Sql("SELECT CONCAT_WS('|', COUNT(*), MAX(Id), MAX(Confirmado)) FROM ECFItem_Confirmado"
                  " WHERE ECFItem_Id = 9870041"),
              "1|" + std::to_string(primeiro) + "|1");
    // Another coupon of the printer is a row of its own.
    EXPECT_NE(modulo.InserirECFConfirmado("EC987000001", "124", "46", true), primeiro);
}

TEST_F(CupomItens, EightSessionsConfirmingOneCouponLeaveOneRowAndOneId)
{
    // Sized beforehand so that each session writes only its own element, with no lock needed.
    std::vector<std::int32_t> ids(8);
    const auto respostas = AoMesmoTempo<TSMPAFECF>(8, "pafecf_confirmado", [&](TSMPAFECF& m, int i) {
        // The flags alternate, so the final Confirmado depends on which session comes last and
        // isn't checked.
        ids[static_cast<std::size_t>(i)] = m.InserirECFConfirmado("EC987000001", "123", "45", i % 2 == 0);
    });
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "(sem erro)"), 8);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ECFItem_Confirmado WHERE ECFItem_Id = 9870041"), "1");
    const std::string id = Sql("SELECT Id FROM ECFItem_Confirmado WHERE ECFItem_Id = 9870041");
    for (std::int32_t i : ids) EXPECT_EQ(std::to_string(i), id);
}

TEST_F(CupomItens, PendingSale)
{
    // The sale is seeded with Confirmada 1, so the 0 read back can only come from this call.
    modulo.VendaPendente(9870301);
    EXPECT_EQ(Sql("SELECT Confirmada FROM Venda WHERE Id = 9870301"), "0");
}

} // namespace
