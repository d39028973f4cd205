// The check-in issue (TSMAlp.EmissaoWebChekin) served by korvane-servidor: a point of sale over TCP on
// the fiscal printer, then a web client over REST on the client's forms, on the world of the database
// tests (tests/db/alpcheckin/EmissaoCheckinFixture.h). The outs as the client reads them and what the
// database holds afterwards; a repeated call writes nothing.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "platform/json/Transfer.h"
#include "tests/db/alpcheckin/EmissaoCheckinFixture.h"
#include "tests/e2e/alp/ServidorAlp.h"

#include <memory>
#include <string>

using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;

namespace {

bj::value Sessao() { return json::Marshal<TSessao>(emissaocheckin::Sessao()); }
bj::value Forma(const std::string& modelo, const std::string& serie, int numero)
{
    return json::Marshal<TImpressoPersistent>(emissaocheckin::Forma(modelo, serie, numero));
}
bj::value Contadores() { return json::Marshal<TZuDadosECF>(emissaocheckin::Contadores()); }

class EmissaoCheckinPdv : public alpe2e::ServidorAlp {
protected:
    void SetUp() override { ExecRaw(emissaocheckin::kLimpar + emissaocheckin::kMundo); }
    void TearDown() override { ExecRaw(emissaocheckin::kLimpar); }

    // The print packet's rows as the point of sale reads them: a few fields of each ticket, "|" between
    // fields, "," between rows.
    static std::string Impressao(const bj::value& pacote)
    {
        const auto cds = Pacote(pacote);
        std::string r;
        for (cds->First(); !cds->Eof(); cds->Next()) {
            if (!r.empty()) r += ",";
            for (const char* c : {"Modelo", "Bilhete", "TipoBilhete", "Tarifa", "ICMS", "ICMSVlr", "Acerto_Valor", "ALP_Id",
                                  "Venda_Id", "Informatizado"})
                r += cds->FieldByName(c).AsString() + (std::string(c) == "Informatizado" ? "" : "|");
        }
        return r;
    }

    static std::string Bilhetes()
    {
        return ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS('|', TRIM(Modelo), Bilhete, TipoBilh) ORDER BY Id) FROM MyOrb.MSGPA50"
                         " WHERE Id IN (10000101, 10000102)");
    }
    // Issued links, counterparts, reservations, VendaItem, VendaItemECF.
    static std::string Contagens()
    {
        return ScalarRaw("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM ALPPassagemEmitida WHERE ALPPassagem_Id = 10000001),"
                         " (SELECT COUNT(*) FROM ALPContraPartida WHERE ALP_Id = 10000001),"
                         " (SELECT COUNT(*) FROM ALPPassagemReserva WHERE ALPPassagem_Id = 10000001),"
                         " (SELECT COUNT(*) FROM VendaItem WHERE Venda_Id = 10000501),"
                         " (SELECT COUNT(*) FROM VendaItemECF WHERE Venda_Id = 10000501))");
    }
};

} // namespace

// Over TCP the answer carries pDados, Layout, ADadosECF, Resultado and the result; the fiscal
// printer's tickets get their numbers and counters; asked again, nothing is written.
TEST_F(EmissaoCheckinPdv, FiscalPrinterCheckInOverTcp)
{
    ExecRaw(emissaocheckin::kImpressora);
    auto pdv = Pdv();
    const bj::array entradas{10000001, 10000501, Sessao(), Forma("ECF7K031", "E", 500), false, bj::array{"velho"}, Contadores()};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const bj::value r = pdv->Execute("TSMAlp.EmissaoWebChekin", entradas);
        ASSERT_TRUE(r.is_object() && r.as_object().contains("result")) << bj::serialize(r);
        const bj::array& a = r.at("result").as_array();
        ASSERT_EQ(a.size(), 5u) << bj::serialize(r);
        EXPECT_EQ(a[1], bj::value(bj::array{})) << "the layouts replace what was sent";
        EXPECT_EQ(Impressao(a[0]), "  ECF7K031|0000000500|12|45,67|12,5|5,71|49,92|10000001|10000501|True,"
                                      "  ECF7K031|0000000501|12|32,1|12,5|4,01|36,35|10000001|10000501|True") << "printed again on the repeat";
        EXPECT_EQ(a[2].at("type"), "uTipo.TZuDadosECF");
        EXPECT_EQ(a[2].at("fields").at("FCOO"), "120") << "the client's counters travel back unchanged";
        EXPECT_EQ(a[3], bj::value(1000));
        EXPECT_EQ(a[4], bj::value(true));
        EXPECT_EQ(Bilhetes(), "ECF7K031|0000000500|12,ECF7K031|0000000501|12");
        EXPECT_EQ(Contagens(), "2|1|0|0|2");
    }
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(COO ORDER BY MSGPA50_Id) FROM VendaItemECF WHERE Venda_Id = 10000501"), "121,122");
    EXPECT_EQ(ScalarRaw("SELECT NumeroBilhete FROM ECFItem WHERE Id = 10000001"), "501");

    // A refusal reaches the point of sale with the check-in's prefix.
    ExecRaw(emissaocheckin::kLimpar + emissaocheckin::kMundo + emissaocheckin::kImpressora +
            "UPDATE ALP SET Tipo = 'Remessa' WHERE Id = 10000001");
    const bj::value recusa = pdv->Execute("TSMAlp.EmissaoWebChekin", entradas);
    EXPECT_EQ(bj::serialize(recusa), R"({"error":"Erro ao emitir check-in Tipo de ALP sem tipo de bilhete definido: Remessa"})");
}

// Over REST the elderly phone-sale ALP is checked in on the client's forms; REST answers with the first
// out value alone, the print packet.
TEST_F(EmissaoCheckinPdv, ClientFormsCheckInOverRest)
{
    ExecRaw("UPDATE ALP SET Idoso = 1 WHERE Id = 10000001");
    const auto r = Post("TSMAlp", "EmissaoWebChekin",
                        bj::array{10000001, 10000501, Sessao(), Forma("M7K", "1", 500), true, bj::array{}, nullptr});
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(Impressao(bj::parse(r.Body)), "       M7K|0000000500|11|45,67|12,5|5,71|49,92|10000001|10000501|False,"
                                                "       M7K|0000000501|11|32,1|12,5|4,01|36,35|10000001|10000501|False");
    EXPECT_EQ(Bilhetes(), "M7K|0000000500|11,M7K|0000000501|11");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Tipo ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id IN (10000101, 10000102)"), "8,8");
    EXPECT_EQ(Contagens(), "2|1|0|2|0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '77001'"), "2");
}
