// The legacy ticket writer on the caller's connection: identity padding, the open-date rule, the
// NULL rules that differ between insert and update, the fare cut to the even cent, the history note,
// and the sale link and the read-back of a ticket by its identity.
#include "common/uTipo/Passagem.h"
#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>

using namespace korvane::test;

namespace {

// Writes tickets with GravarMSGP50 on the server's write connection and compares the stored row as
// one line of text. Bilhete supplies a complete valid ticket, each case alters a few fields, and
// Gravar writes it and returns the id. A ticket without an id is inserted; giving it the returned
// id turns the next call into an update, which follows different NULL rules. The last test reads a
// ticket back by its identity and links it to a sale.
class GravacaoPassagem : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The history table is emptied as well, because Linha ends with its row count and a
        // leftover note would change the result.
        ExecRaw("DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSATA63; DELETE FROM MyOrb.PassagemVinculo;"
                " DELETE FROM VendaItemReserva");
    }

    // An outbound ticket of line 1001 for 2027-03-01 08:00; the caller changes what the case needs.
    static TMSGPA50 Bilhete()
    {
        TMSGPA50 m;
        m.Codigo = "00001";
        m.Modelo = "VOUCHER";
        m.Serie = "A";
        m.Bilhete = "0000000042";
        m.CodLin = m.Linha = "1001";
        m.Sentido = "1";
        m.Venda = rtl::TDateTime(rtl::EncodeDate(2027, 2, 20) + rtl::EncodeTime(14, 5, 0, 0));
        m.Hora = m.Venda;
        m.Saida = m.Viagem = rtl::TDateTime(rtl::EncodeDate(2027, 3, 1) + rtl::EncodeTime(8, 0, 0, 0));
        m.HorInic = m.HorPart = m.Saida;
        m.Poltrona = "07";
        // Raw amounts count ten-thousandths. The fare is an exact tie between two cents and goes
        // to the even one, 10.12, while the insurance keeps its four decimals.
        m.Tarifa = rtl::Currency::FromRaw(101250); // 10.125
        m.Seguro = rtl::Currency::FromRaw(12345);  // 1.2345
        m.TipoBilh = "01";
        m.SitBilh = "N";
        return m;
    }

    // Takes the ticket by reference because the writer changes it: an open-date ticket comes back
    // without seat and line.
    std::int32_t Gravar(TMSGPA50& m)
    {
        THistoricoPassagem h;
        h.Operacao = "Venda";
        h.Texto = "nota";
        // Starts at an impossible id, so a call that never sets it is noticed.
        std::int32_t id = -1;
        vendas.GravarMSGP50(m, h, id, KorvaneServidor->ConexaoMysqlGravacao());
        return id;
    }

    static std::string Linha(std::int32_t id)
    {
        // NULL is spelled out because CONCAT_WS would drop it and shift the columns, and so that
        // it can be told apart from an empty text.
        return ScalarRaw("SELECT CONCAT_WS('|', Modelo, Serie, Bilhete, IFNULL(Linha, 'NULL'), IFNULL(Poltrona, 'NULL'),"
                         " IFNULL(HorInic, 'NULL'), IFNULL(HorPart, 'NULL'), IFNULL(Venda, 'NULL'), IFNULL(Hora, 'NULL'),"
                         " Tarifa, Seguro, IFNULL(TipVenda, 'NULL'), IFNULL(Agencia, 'NULL'), IFNULL(OpDigit, 'NULL'),"
                         " IFNULL(DataDigit, 'NULL'), IFNULL(NumRmd, 'NULL'), IFNULL(OperConf, 'NULL'),"
                         " (SELECT COUNT(*) FROM MyOrb.MSATA63)) FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(id));
    }

    SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace

// On insert, empty optional fields become NULL. The plain ticket writes no note; the one with a
// confirming operator writes one.
TEST_F(GravacaoPassagem, InsertAndUpdateFollowTheirOwnNullRules)
{
    struct Caso {
        const char* nome;
        void (*ajuste)(TMSGPA50&);
        const char* linha;
    } casos[] = {
        {"a seated ticket", [](TMSGPA50&) {},
         "   VOUCHER|    A|0000000042|1001|07|08:00:00|08:00:00|2027-02-20 14:05:00|14:05:00|10.1200|1.2345|1|NULL|NULL|"
         "NULL|NULL|NULL|0"},
        {"open date, no sale date, confirmed by an operator",
         [](TMSGPA50& m) {
             // Seat "00" means open date: line, seat and both departure times are stored as NULL.
             // The empty sale date becomes 1899-12-30 with a NULL time, and the given NumRMD is
             // not stored on insert.
             m.Poltrona = "00";
             m.Venda = rtl::TDateTime{};
             m.OpConfir = "1234";
             m.NumRMD = "123456";
         },
         "   VOUCHER|    A|0000000042|NULL|NULL|NULL|NULL|1899-12-30 00:00:00|NULL|10.1200|1.2345|1|NULL|NULL|NULL|NULL|"
         "1234|1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Run again for each case, since both use the same identity and count the notes from zero.
        SetUp();
        TMSGPA50 m = Bilhete();
        c.ajuste(m);
        const std::int32_t id = Gravar(m);
        EXPECT_GT(id, 0);
        EXPECT_EQ(Linha(id), c.linha);
    }
    // The open-date rule empties the caller's seat and line.
    TMSGPA50 aberta = Bilhete();
    aberta.Bilhete = "0000000043"; // one record per identity
    aberta.Poltrona = "00";
    Gravar(aberta);
    EXPECT_EQ(aberta.Poltrona + "|" + aberta.Linha, "|");
}

// On update, empty texts are stored as empty instead of NULL, an empty DataDigit becomes
// 1899-12-30, and NumRMD is written. The insert of this ticket left no note, so the single one
// counted comes from the update.
TEST_F(GravacaoPassagem, AnUpdateRewritesTheRowOfItsIdAndAlwaysWritesTheNote)
{
    TMSGPA50 m = Bilhete();
    const std::int32_t id = Gravar(m);
    m.Id = id;
    m.Poltrona = "00"; // open date again, but with a departure: times kept, seat and line NULL
    m.TipVenda.clear();
    m.OpDigit = "9";
    m.DataDigit = rtl::TDateTime{};
    m.NumRMD = "654321";
    m.Tarifa = rtl::Currency::FromRaw(101350); // 10.135 -> 10.14
    EXPECT_EQ(Gravar(m), id);
    EXPECT_EQ(Linha(id), "   VOUCHER|    A|0000000042|NULL|NULL|08:00:00|08:00:00|2027-02-20 14:05:00|14:05:00|10.1400|1.2345|"
                         "||9|1899-12-30 00:00:00|654321||1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50"), "1");

    // A failed statement reaches the caller with the class and the database's message.
    TMSGPA50 longo = Bilhete();
    // Too long for its column, which makes the statement itself fail.
    longo.TipoBilh = "0123";
    try {
        Gravar(longo);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(std::string(e.what()).rfind("Erro na classe: ", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find("\r\nErro: "), std::string::npos) << e.what();
    }
}

// The search accepts the unpadded "VOUCHER", "A" and "42" although the row stores them padded, and
// it also returns a cancelled ticket.
TEST_F(GravacaoPassagem, ATicketIsReadBackByItsShortIdentityInAnySituationAndLinkedToASale)
{
    TMSGPA50 m = Bilhete();
    m.SitBilh = "C";
    const std::int32_t id = Gravar(m);
    // Two ties for one ticket must still give a single row, carrying the tie with the lower id:
    // 555, not 666.
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            " (2, " + std::to_string(id) + ", 555, 10), (3, " + std::to_string(id) + ", 666, 10)");
    data::TClientDataSet cds;
    cds.SetData(vendas.BuscarPassagemConfirmacao("00001", "VOUCHER", "A", "42").AsBytes());
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), id);
    EXPECT_EQ(cds.FieldByName("SitBilh").AsString(), "C");
    EXPECT_EQ(cds.FieldByName("Tarifa").AsString(), "10,12");
    EXPECT_EQ(cds.FieldByName("PassagemVinculada_Id").AsInteger(), 555);
    // The same model, series and number under another Codigo must find nothing.
    cds.SetData(vendas.BuscarPassagemConfirmacao("00002", "VOUCHER", "A", "42").AsBytes());
    EXPECT_EQ(cds.RecordCount(), 0);

    vendas.GravarVendaItemReservaPublic(31, id);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Venda_Id, '>', MSGPA50_Id) FROM VendaItemReserva"), "31>" + std::to_string(id));
}
