// The BPe ticket and payment packets served by korvane-servidor: a point of sale over TCP receives both
// packets and the result, a web client over REST the first packet (the server's result format); each
// transport refuses a ticket without sale item in the apportioned variant.
#include "tests/db/bpe/ParametrosBPe.h"
#include "tests/db/bpepacotes/MundoPacotes.h"
#include "tests/e2e/bpe/ServidorBPe.h"
#include "tests/support/PacoteDeJson.h"

#include <string>

using e2e::PacoteDeJson;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
namespace bj = boost::json;

namespace {

// Loads tickets through two server methods, a plain one and an apportioned one, and decodes the
// returned packets into datasets to compare them field by field. Over TCP an answer is a list of
// ticket packet, payment packet and result, while the REST helper yields the ticket packet
// directly. The parameters and the shared ticket fixture are written before the server starts and
// the fixture is taken down after it stops. The tests themselves write no rows, so neither depends
// on the other having run.
class PacotesPdv : public e2ebpe::SuiteBPe {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        ExecRaw(kParametrosBPe);
        bpepacotes::Montar();
        IniciarServidor();
    }
    static void TearDownTestSuite()
    {
        PararServidor();
        bpepacotes::Desmontar();
    }
};

// Reading through AsString lets numbers, amounts and booleans be compared as text, in the form the
// dataset gives them: "80,5" with a decimal comma, "False" with a capital.
std::string S(const data::TDataSet& d, const char* campo) { return d.FieldByName(campo).AsString(); }

TEST_F(PacotesPdv, BothPacketsOverTcpAndTheTicketOverRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    const bj::value a = pdv.Execute("TSMBPe.BPe_CarregarDadosPassagem", {bpepacotes::kDatada});
    const auto& ra = a.at("result").as_array();
    // Checked before indexing, since the lines below read positions 0 to 2.
    ASSERT_EQ(ra.size(), 3u) << bj::serialize(a);
    EXPECT_EQ(bj::serialize(ra[2]), "true");
    auto pa = PacoteDeJson(ra[0]);
    ASSERT_EQ(pa->RecordCount(), 1);
    // Pins the width of the packet: adding or removing a field on the server means changing this
    // number too.
    EXPECT_EQ(pa->FieldCount(), 164);
    for (const auto& [campo, valor] : std::vector<std::pair<const char*, std::string>>{
             {"Id", "9540001"}, {"Linha_Codigo", "9541"}, {"Embarque_Nome", "Ponto A"}, {"Passageiro_Nome", "ANA SOUZA"},
             {"Viagem_Tipo", "01"}, {"Tarifa", "80,5"}, {"AgenciaEmitente_CNPJ", "11222333000181"},
             {"EmpresaEmitente_CNPJ", "61584223000138"}, {"PassagemSubstituida_Bilhete", "0000000006"},
             {"Protocolo", "198270000000001"}})
        EXPECT_EQ(S(*pa, campo), valor) << campo;
    auto ga = PacoteDeJson(ra[1]);
    ASSERT_EQ(ga->RecordCount(), 3);
    // Jumps to the third of three payments, so the checks below depend on the order in which the
    // server returns them.
    ga->Last();
    EXPECT_EQ(S(*ga, "Bandeira"), "Diners");
    EXPECT_EQ(S(*ga, "Bandeira_Id"), "6");
    EXPECT_EQ(S(*ga, "CodigoAutorizacao_1"), "AUT2");

    const bj::value b = pdv.Execute("TSMBPe.BPe_CarregarDadosPassagemPagamentoRateio", {bpepacotes::kVoucher});
    const auto& rb = b.at("result").as_array();
    ASSERT_EQ(rb.size(), 3u) << bj::serialize(b);
    auto pb = PacoteDeJson(rb[0]);
    ASSERT_EQ(pb->RecordCount(), 1);
    EXPECT_EQ(S(*pb, "Modelo"), "VOUCHER");
    auto gb = PacoteDeJson(rb[1]);
    ASSERT_EQ(gb->RecordCount(), 2);
    // The first payment is cash, 25,00 and not a card; the second, reached with Next, has a brand
    // and 2 instalments.
    EXPECT_EQ(S(*gb, "Forma"), "Dinheiro");
    EXPECT_EQ(S(*gb, "Valor"), "25,00");
    EXPECT_EQ(S(*gb, "Cartao"), "False");
    gb->Next();
    EXPECT_EQ(S(*gb, "Bandeira_Id"), "2");
    EXPECT_EQ(S(*gb, "Parcelas"), "2");
    EXPECT_EQ(S(*gb, "ValorPago"), "25,00");

    // REST: the ticket packet of each variant.
    auto ta = PacoteDeJson(Rest("BPe_CarregarDadosPassagem/9540001"));
    ASSERT_EQ(ta->RecordCount(), 1);
    EXPECT_EQ(S(*ta, "LinhaSimultanea_Codigo"), "9541");
    // Ticket 9540001 is asked of both methods on purpose: the plain one gives 9541 as the
    // simultaneous line and this one 9542, so a mix-up between them would show.
    auto tb = PacoteDeJson(Rest("BPe_CarregarDadosPassagemPagamentoRateio/9540001"));
    ASSERT_EQ(tb->RecordCount(), 1);
    EXPECT_EQ(S(*tb, "LinhaSimultanea_Codigo"), "9542");
    EXPECT_EQ(S(*tb, "Embarque_Nome"), "PONTO A (WX)");
    // The helper also expects status 200, so a cancelled ticket is an empty packet and not an
    // error.
    EXPECT_EQ(PacoteDeJson(Rest("BPe_CarregarDadosPassagem/9540003"))->RecordCount(), 0); // cancelled
}

TEST_F(PacotesPdv, TicketWithoutSaleItemIsRefusedOnBothTransports)
{
    const std::string texto = "Problemas ao gerar dados para impressão passagem e formas de pagamento: "
                              "Venda não encontrada para o bilhete informado.";
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // Comparing the whole answer proves that the error text is its single member, with no partial
    // result beside it.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMBPe.BPe_CarregarDadosPassagemPagamentoRateio", {9540099})),
              bj::serialize(bj::value{{"error", texto}}));
    // Called directly because the suite's REST helper expects status 200, and this call must
    // answer 500.
    auto r = e2e::Get(servidor_->HttpPort, "/datasnap/rest/TSMBPe/BPe_CarregarDadosPassagemPagamentoRateio/9540099",
                      Web());
    EXPECT_EQ(r.Status, 500);
    EXPECT_NE(r.Body.find(texto), std::string::npos) << r.Body;
}

} // namespace
