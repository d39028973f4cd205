// The print data of a check-in sale against the test database (ids 10050000-10099999): a sale of a
// fiscal-printer ticket and computerised forms field by field (origin or boarding agencies, taxes of
// the boarding agency's state cut and rounded, a free child ticket, the discount message, a form
// without its ticket, the layouts and their tax texts), an electronic sale (only its electronic
// rows, the real fare less the discounts as the tax base, the courtesy, the numbered boarding ticket
// kept between prints) and eight prints at once taking the last numbered boarding tickets.
#include "modules/alp/AlpCheckinImpressao.h"
#include "common/uTipo/Comum.h"
#include "modules/alp/uSMAlp.h"
#include "modules/vendas/VendasParaAlp.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/alpcheckinimpressao/CheckinImpressaoDados.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace checkinimpressaotest;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;

struct Impressao {
    std::unique_ptr<data::TClientDataSet> dados;
    bj::array layout;
};

Impressao Imprimir(TSMAlp& alp, int venda)
{
    TSessao sessao;
    sessao.Funcionario_Id = 10050002;
    sessao.Terminal_Id = 0;
    Impressao r;
    rtl::Variant dados;
    r.layout = bj::array{1, 2}; // replaced
    alp::DadosImpressaoCheckin(alp, venda, 10050001, sessao, dados, r.layout);
    r.dados = korvane::test::Abrir(dados);
    return r;
}

// The printed values of a layout, in print order.
std::vector<std::string> Valores(const bj::value& layout)
{
    std::vector<std::string> r;
    for (const bj::value& item : layout.at("fields").at("FDados").at("fields").at("FItems").as_array())
        if (!item.is_null()) r.emplace_back(item.at("fields").at("FCampo").as_string());
    return r;
}

class CheckinImpressao : public ::testing::Test {
protected:
    CheckinImpressao() { InstalarVendasParaAlp(); }
    void SetUp() override { ExecRaw(kDados); }
    void TearDown() override { ExecRaw(kLimpar); }

    korvane::test::SessaoDeTeste sessao;
    TSMAlp alp;
};

std::string Texto(const data::TField& f) { return f.IsNull() ? "(null)" : f.AsString(); }

TEST_F(CheckinImpressao, FiscalPrinterThenFormsFieldByField)
{
    Impressao r = Imprimir(alp, 10050100);
    data::TClientDataSet& d = *r.dados;
    ASSERT_EQ(d.FieldCount(), 160);
    EXPECT_EQ(d.Fields(0).FieldName(), "Id");
    EXPECT_EQ(d.Fields(38).FieldName(), "ICMSVlr");
    EXPECT_EQ(d.Fields(148).FieldName(), "Sequencial");
    EXPECT_EQ(d.Fields(159).FieldName(), "URLQRCode");
    EXPECT_EQ(d.FieldByName("URLQRCode").Size(), 200);
    EXPECT_EQ(d.FieldByName("Acerto_Valor").DataType(), data::ftCurrency);
    EXPECT_EQ(d.FieldByName("HoraSaida").DataType(), data::ftTime);

    // The fiscal-printer ticket first, then the three forms in item order; form 36 has no ticket.
    ASSERT_EQ(d.RecordCount(), 4);
    std::vector<int> ids;
    for (d.First(); !d.Eof(); d.Next()) ids.push_back(d.FieldByName("Id").AsInteger());
    EXPECT_EQ(ids, (std::vector<int>{10050101, 10050133, 10050134, 10050135}));

    struct Campo {
        const char* nome;
        std::string ecf, forma33, crianca34, forma35;
    };
    const Campo campos[] = {
        {"Modelo", "       ECF", "       CKI", "       CKI", "       CKI"},
        {"Bilhete", "0000000500", "0000000033", "0000000034", "0000000035"},
        {"Descricao", "Origem CK=Destino CK", "Embarque CK x Desembarque CK", "Embarque CK x Desembarque CK",
         "Embarque CK x Desembarque CK"},
        {"Embarque", "5051-Origem CK", "5053-Embarque CK", "5053-Embarque CK", "5053-Embarque CK"},
        {"Desembarque", "5052-Destino CK", "5054-Desembarque CK", "5054-Desembarque CK", "5054-Desembarque CK"},
        {"Embarque_UF", "XJ", "XK", "XK", "XK"},
        {"Desembarque_UF", "XK", "XJ", "XJ", "XJ"},
        {"Sentido", "Ida", "Ida", "Ida", "Ida"},
        {"Agencia_Emitente", "5053 - Embarque CK", "5053 - Embarque CK", "5053 - Embarque CK", "5053 - Embarque CK"},
        {"Agente_Nome", "Rui Vendedor", "Rui Vendedor", "Rui Vendedor", "Rui Vendedor"},
        {"Agente_Login", "rui.ck", "rui.ck", "rui.ck", "rui.ck"},
        {"Cliente_Documento", "52998224725", "52998224725", "52998224725", "52998224725"},
        {"Empresa_NomeUsual", "Check-in", "Check-in", "Check-in", "Check-in"},
        {"AgenteEmitente_CodigoSAT", "0771", "0771", "0771", "0771"},
        {"AgenciaEmitente_Codigo", "5053", "5053", "5053", "5053"},
        {"Linha_Codigo", "L505", "L505", "L505", "L505"},
        {"Linha_Passagem_Descricao", "Origem CK x Destino CK", "Origem CK x Destino CK", "Origem CK x Destino CK",
         "Origem CK x Destino CK"},
        {"Passageiro_NumeroDocto", "RG10050101", "RG10050133", "RG10050134", "RG10050135"},
        {"ALP_Id", "10050001", "10050001", "10050001", "10050001"},
        {"Informatizado", "True", "True", "True", "True"},
        {"VendaItem_Id", "10050101", "10050133", "10050134", "10050135"},
        {"DescontoRecurso", "5", "0", "0", "0"},
        {"Adicional", "0,5", "0,5", "0", "0,5"},
        // Settlement: fare + fee + insurance + additional charges; nothing for the free child, none
        // for a phone sale on a form.
        {"Acerto_Valor", "103,50", "36,83", "0,00", "(null)"},
        {"Acerto_ValorPago", "103,50", "36,83", "0,00", "(null)"},
        // The boarding agency's state (12 %, not the origin's 7 %) and the other taxes (3,5 %).
        {"ICMS", "12", "12", "(null)", "12"},
        {"ICMSVlr", "12", "4", "(null)", "12"},
        {"Outros", "3,5", "3,5", "(null)", "3,5"},
        {"OutrosVlr", "3,5", "1,17", "(null)", "3,5"},
        {"TipoPagamento", "(null)", "(null)", "Gratuidade de criança", "(null)"},
        // The discount rule is looked up for the fiscal-printer ticket only (none, and a resource
        // discount); a net-fare complement gives its message.
        {"Msg", "TARIFA PROMOCIONAL", "(null)", "(null)", "PROMO CK"},
        {"TarifaReal", "(null)", "(null)", "(null)", "120,00"},
        {"TarifaPromocional", "(null)", "(null)", "(null)", "100,00"},
        {"TituloImpressao", "(null)", "CKI-1|33", "CKI-1|34", "CKI-1|35"},
        {"BPeTipoCST_Codigo", "(null)", "", "", ""},
        {"BPeTipoCST_CobrarICMS", "(null)", "False", "False", "False"},
        {"IntermediacaoValor", "0,00", "0,00", "0,00", "0,00"},
        {"Sequencial", "(null)", "(null)", "(null)", "(null)"},
    };
    for (const Campo& c : campos) {
        SCOPED_TRACE(c.nome);
        d.First();
        for (const std::string* esperado : {&c.ecf, &c.forma33, &c.crianca34, &c.forma35}) {
            EXPECT_EQ(Texto(d.FieldByName(c.nome)), *esperado) << d.FieldByName("Id").AsInteger();
            d.Next();
        }
    }
    d.First();
    EXPECT_EQ(rtl::FormatDateTime("hh:nn", d.FieldByName("HoraSaida").AsDateTime()), "08:00");
    EXPECT_EQ(rtl::FormatDateTime("hh:nn", d.FieldByName("HoraViagem").AsDateTime()), "08:40");
    EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy", d.FieldByName("DataViagem").AsDateTime()), "10/05/2027");

    // One layout per computerised form with a ticket; the free child's carries no tax texts and
    // its gratuity, the phone sale's the texts of its own fare and no payment type (the list emptied).
    ASSERT_EQ(r.layout.size(), 3u);
    EXPECT_EQ(Valores(r.layout[0]), (std::vector<std::string>{"12,00%", "3,99", "1,16", "Dinheiro"}));
    EXPECT_EQ(Valores(r.layout[1]), (std::vector<std::string>{"", "", "", "Gratuidade de criança"}));
    EXPECT_EQ(Valores(r.layout[2]), (std::vector<std::string>{"12,00%", "12", "3,5", "Dinheiro"}));
}

TEST_F(CheckinImpressao, ElectronicSaleAloneAndItsBoardingTicketNumberKept)
{
    ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarCodigoBarraCatracaCuritiba', 'S')");
    Impressao r = Imprimir(alp, 10050200);
    data::TClientDataSet& d = *r.dados;
    // The sale's form item gives no row: a sale with electronic items prints those alone.
    ASSERT_EQ(d.RecordCount(), 2);
    EXPECT_TRUE(r.layout.empty());
    d.First();
    EXPECT_EQ(d.FieldByName("Id").AsInteger(), 10050201);
    struct Campo {
        const char* nome;
        std::string tipo03, cortesia;
    };
    const Campo campos[] = {
        {"Modelo", "BPE", "BPE"},
        {"TipoBilhete", "03", "17"},
        {"DataVenda", "02/05/2027", "02/05/2027"},
        {"Origem_Codigo", "5051", "5051"},
        {"Categoria", "01", "01"},
        {"Passageiro_NumeroDocto", "RG10050201", "RG10050202"},
        {"Passageiro_OrgExpDocto", "SSP", "SSP"},
        {"ALP_Id", "10050001", "(null)"},
        {"Descontos", "10", "0"},
        // A sale-counter ticket's real fare is its fare; the tax base is that less the discounts, at
        // the rate of the origin's state (7 %).
        {"TarifaReal", "110,00", "(null)"},
        {"ICMS", "7", "7"},
        {"ICMSVlr", "7", "0"},
        {"OutrosVlr", "3,5", "0"},
        {"Acerto_Valor", "113,50", "0,00"},
        {"TipoPagamento", "(null)", "Cortesia"},
        {"Sequencial", "3", "0"},
        {"AgenciaEmitente_EnderecoNumero", "0", "0"},
        {"BPeTipoCST_CobrarICMS", "True", "False"},
        {"IsentarCobrancaImpostos", "False", "True"},
        {"Embarque", "(null)", "(null)"},
    };
    for (const Campo& c : campos) {
        SCOPED_TRACE(c.nome);
        d.First();
        EXPECT_EQ(Texto(d.FieldByName(c.nome)), c.tipo03);
        d.Next();
        EXPECT_EQ(Texto(d.FieldByName(c.nome)), c.cortesia);
    }

    // The lowest numbered boarding ticket (the one without a number is never handed out) is linked
    // once: a second print shows it again and takes no other.
    EXPECT_EQ(ScalarRaw("SELECT Passagem_Id FROM TicketEmbarqueEstoque WHERE Id = 10050003"), "10050201");
    Impressao de_novo = Imprimir(alp, 10050200);
    de_novo.dados->First();
    EXPECT_EQ(de_novo.dados->FieldByName("Sequencial").AsInteger(), 3);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TicketEmbarqueEstoque WHERE Passagem_Id IS NOT NULL"
                        " AND Id BETWEEN 10050000 AND 10099999"),
              "1");
}

TEST_F(CheckinImpressao, EightPrintsAtOnceNeverShareABoardingTicketNumber)
{
    ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarCodigoBarraCatracaCuritiba', 'S');"
            " INSERT INTO TicketEmbarqueEstoque (Id, TicketEmbarque_Id, Ticket, Passagem_Id, Numero)"
            " VALUES (10050005, 10050009, 'T4', NULL, 4), (10050006, 10050009, 'T9', NULL, 9);");
    constexpr int kSessoes = 8;
    std::vector<int> sequenciais(kSessoes, -1);
    const auto respostas = korvane::test::AoMesmoTempo<TSMAlp>(kSessoes, "checkin-impressao-", [&](TSMAlp& m, int i) {
        Impressao r = Imprimir(m, 10050301 + i);
        r.dados->First();
        sequenciais[static_cast<std::size_t>(i)] = r.dados->FieldByName("Sequencial").AsInteger();
    });
    for (const std::string& r : respostas) EXPECT_EQ(r, "(sem erro)");
    std::vector<int> ordenados = sequenciais;
    std::sort(ordenados.begin(), ordenados.end());
    // Five numbered tickets for eight prints: each number once, the last three prints get 0.
    EXPECT_EQ(ordenados, (std::vector<int>{0, 0, 0, 3, 4, 5, 7, 9}));
    for (int i = 0; i < kSessoes; ++i) {
        const int n = sequenciais[static_cast<std::size_t>(i)];
        if (n == 0) continue;
        EXPECT_EQ(ScalarRaw("SELECT Numero FROM TicketEmbarqueEstoque WHERE Passagem_Id = " + std::to_string(10050311 + i)),
                  std::to_string(n));
    }
    EXPECT_EQ(ScalarRaw("SELECT Passagem_Id IS NULL FROM TicketEmbarqueEstoque WHERE Id = 10050001"), "1");
}

} // namespace
