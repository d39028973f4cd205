// The ALP refund and the requisition vouchers served by korvane-servidor: a web client over REST and a
// point of sale over TCP. Fixture ids 9990500-9990799 for this file's rows; the vouchers run on the
// ALP seat world (tests/db/alpreserva/AlpReservaFixture.h) with forms of company "99959".
#include "common/uTipo/Comum.h"
#include "platform/json/Transfer.h"
#include "tests/db/alpreserva/AlpReservaFixture.h"
#include "tests/e2e/alp/ServidorAlp.h"

#include <memory>
#include <string>

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;

namespace {

// The order matters for the vouchers: MSGPA50Complemento is found through the ids still in
// MSGPA50, so deleting the MSGPA50 rows of company 99959 first would leave its complement rows
// behind. The fixed id range lets the same text run on an empty table or on what an aborted run
// left.
const std::string kLimpar =
    "DELETE FROM VendaTransacaoCartao WHERE ALP_Id BETWEEN 9990500 AND 9990799;"
    " DELETE FROM ALPDevolucao WHERE ALP_Id BETWEEN 9990500 AND 9990799;"
    " DELETE FROM ALPPlanoAcerto WHERE ALP_Id BETWEEN 9990500 AND 9990799;"
    " DELETE FROM PlanoAcerto WHERE Id BETWEEN 9990500 AND 9990799;"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Id BETWEEN 9990500 AND 9990799;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Empresa = '99959');"
    " DELETE FROM ALPPassagemEmitida WHERE ALPPassagem_Id BETWEEN 9990500 AND 9990799;"
    " DELETE FROM VendaItemBPe WHERE Venda_Id = 9990501;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Empresa = '99959';"
    " DELETE FROM Venda WHERE Id = 9990501;"
    " DELETE FROM AlpRequisitadaPassageiro WHERE AlpPassagem_Id BETWEEN 9990500 AND 9990799;"
    " DELETE FROM AlpPassagemRecurso WHERE AlpPassagem_Id BETWEEN 9990500 AND 9990799;"
    " DELETE FROM ALPPassagem WHERE Id BETWEEN 9990500 AND 9990799;"
    " DELETE FROM ALP WHERE Id BETWEEN 9990500 AND 9990799;" +
    alpreserva::kLimparVenda + alpreserva::Limpar();

// ALP 9990501 of agency "001" (Id 3, an active card-operator terminal) paid 10.00 cash and 5.00 PIX, and
// ALP 9990502 alike; requisition ALP 9990503 with itinerary 9990503 (2 seats, one passenger) and
// 9990504 (2 seats); sale 9990501.
const std::string kMundo =
    alpreserva::kRede +
    " UPDATE Viagem SET TipoVeiculo_Id = 9620001 WHERE Id = 9620001;"
    " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (9990501, 3, 1);"
    " INSERT INTO ALP (Id, Numero, Tipo, Confirmada, Seccionamento_Id_AgenciaEmitente) VALUES"
    "  (9990501, 9990501, 'Agência', 1, 3), (9990502, 9990502, 'Agência', 1, 3), (9990503, 9990503, 'Requisitada', 1, 3);"
    " INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (9990501, 10, 10), (9990502, 39, 5), (9990503, 10, 10),"
    "  (9990504, 39, 5);"
    " INSERT INTO ALPPlanoAcerto (ALP_Id, PlanoAcerto_Id) VALUES (9990501, 9990501), (9990501, 9990502),"
    "  (9990502, 9990503), (9990502, 9990504);"
    " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Tarifa, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Viagem_Id)"
    "  VALUES (9990503, 9990503, 2, 40, 9620001, 9620002, 9620001), (9990504, 9990503, 2, 40, 9620001, 9620002, 9620001);"
    " INSERT INTO AlpPassagemRecurso (AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque) VALUES"
    "  (9990503, 9620001, 9620002), (9990504, 9620001, 9620002);"
    " INSERT INTO AlpRequisitadaPassageiro (AlpPassagem_Id, Nome, NumDoc) VALUES (9990503, 'Rui Requisitado', 'R1');"
    " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, DataOperacao) VALUES (9990501, 9620002, 'Venda', CURRENT_DATE);";

// The user and employee ids differ by one (9990511 and 9990512) so that the stored refund shows
// which of them went to which column. Seccionamento_Id 3 has to match the agency of the ALPs and
// the active SeccionamentoCartaoZucard row in kMundo.
bj::value Sessao()
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 9990511;
    s->Funcionario_Id = 9990512;
    s->Seccionamento_Id = 3;
    s->Seccionamento_Codigo = "001";
    return json::Marshal<TSessao>(s);
}

// Bilhete_Numero is the number before the first voucher: 100 for two seats gives 101 and 102.
// Empresa_Codigo must stay "99959", since kLimpar finds the vouchers only by that company.
bj::value Forma(int numero)
{
    return bj::value{{"type", "uTipo.TImpressoPersistent"},
                     {"id", 1},
                     {"fields", {{"Empresa_Codigo", "99959"}, {"Modelo_Codigo", "BPE"}, {"Serie_Codigo", "1"}, {"Bilhete_Numero", numero}}}};
}

class AlpDevolucaoPdv : public alpe2e::ServidorAlp {
protected:
    // Cleaning comes before the inserts as well as after the test, because kMundo uses fixed ids
    // and would collide with rows of a run that never reached TearDown.
    void SetUp() override { ExecRaw(kLimpar + kMundo); }
    void TearDown() override { ExecRaw(kLimpar); }
    static std::string Postagens(int alp)
    {
        // GROUP_CONCAT over no rows is NULL and would turn the whole CONCAT into NULL; with IFNULL
        // an ALP without postings reads "0|". One posting of 13 reads "1|13.0000".
        return ScalarRaw("SELECT CONCAT(COUNT(*), '|', IFNULL(GROUP_CONCAT(Valor), '')) FROM VendaTransacaoCartao"
                         " WHERE Tipo = 'Devolução' AND ALP_Id = " + std::to_string(alp));
    }
};

// The refund with the fee over REST and over TCP: True, 13.00 through the card operator; a second
// refund answers False over both.
TEST_F(AlpDevolucaoPdv, RefundOverRestAndTcp)
{
    // A date serial counts days from 1899-12-30, with the time as the fraction of a day: 46086 is
    // the date and .5 is noon. The stored row is checked for both halves, in DataOperacao and
    // HoraRegistro.
    const double dia = 46086.5; // 2026-03-05 12:00
    auto r = Post("TSMAlp", "InserirAlpDevolucao", bj::array{Sessao(), 9990501, "1", "Desistiu", dia, dia, true});
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(Resultado(bj::parse(r.Body)), bj::value(true)) << r.Body;
    // The cash and PIX parts, 10.00 + 5.00, go out as one posting, less 2.00 when the last
    // argument is true.
    EXPECT_EQ(Postagens(9990501), "1|13.0000");
    // CONCAT_WS leaves out NULL values together with their separator, so a column that was not
    // filled shortens the text and fails the comparison.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Usuario_Id, Pessoa_Id_AgenteEmitente, DataOperacao, HoraRegistro, Obs)"
                        " FROM ALPDevolucao WHERE ALP_Id = 9990501"),
              "9990511|9990512|2026-03-05|12:00:00|Desistiu");

    // The other ALP has the same payments but passes false as the last argument, so the full 15.00
    // is posted.
    auto pdv = Pdv();
    const bj::value t = pdv->Execute("TSMAlp.InserirAlpDevolucao", {Sessao(), 9990502, "1", "Balcão", dia, dia, false});
    EXPECT_EQ(Resultado(t), bj::value(true)) << bj::serialize(t);
    EXPECT_EQ(Postagens(9990502), "1|15.0000");

    // Each repeat goes over the other transport than the first refund did, so the False has to
    // come from what is stored and not from the connection. The last argument for 9990502 also
    // changes, which makes no difference.
    const bj::value again = pdv->Execute("TSMAlp.InserirAlpDevolucao", {Sessao(), 9990501, "1", "De novo", dia, dia, true});
    EXPECT_EQ(Resultado(again), bj::value(false)) << bj::serialize(again);
    auto r2 = Post("TSMAlp", "InserirAlpDevolucao", bj::array{Sessao(), 9990502, "1", "De novo", dia, dia, true});
    EXPECT_EQ(Resultado(bj::parse(r2.Body)), bj::value(false)) << r2.Body;
    EXPECT_EQ(Postagens(9990501), "1|13.0000");

    // No ALP has id 9990799, and this case answers with an error text instead of False. The id
    // lies inside the range of kLimpar.
    const bj::value erro = pdv->Execute("TSMAlp.InserirAlpDevolucao", {Sessao(), 9990799, "1", "x", dia, dia, true});
    EXPECT_NE(bj::serialize(erro).find("Erro ao devolver ALP: "), std::string::npos) << bj::serialize(erro);
}

// Vouchers over REST and TCP: two numbered after the form, the list's passenger then none; a second
// call is refused with the message.
TEST_F(AlpDevolucaoPdv, RequisitionVouchersOverRestAndTcp)
{
    // The first argument is the ALPPassagem id, not the ALP id; here both are 9990503, but the
    // next call's 9990504 exists only as an itinerary.
    auto r = Post("TSMAlp", "GerarVoucherRequisitada", bj::array{9990503, 9990501, "9621", "S1", "Caixa", Forma(100), false});
    ASSERT_EQ(r.Status, 200) << r.Body;
    auto pdv = Pdv();
    const bj::value t = pdv->Execute("TSMAlp.GerarVoucherRequisitada", {9990504, 9990501, "9621", "S1", "Caixa", Forma(200), false});
    EXPECT_FALSE(bj::serialize(t).find("error") != std::string::npos) << bj::serialize(t);
    // CONCAT_WS would drop a NULL name, so the two bars in "0000000102||02" show an empty string
    // stored for the seat without a passenger. Bilhete is padded with zeros to ten digits, which
    // makes its text order the numeric order.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Bilhete, NomePass, TipoBilh) FROM MyOrb.MSGPA50 WHERE Empresa = '99959'"
                        " ORDER BY Bilhete"),
              std::vector<std::string>({"0000000101|Rui Requisitado|02", "0000000102||02", "0000000201||02", "0000000202||02"}));

    // A new form number, 300, keeps a clash with vouchers 101 and 102 from being the cause of the
    // refusal. The count staying at 4 shows that neither 301 nor 302 was written.
    const bj::value de_novo =
        pdv->Execute("TSMAlp.GerarVoucherRequisitada", {9990503, 9990501, "9621", "S1", "Caixa", Forma(300), false});
    EXPECT_NE(bj::serialize(de_novo).find("As passagens desta ALP j"), std::string::npos) << bj::serialize(de_novo);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Empresa = '99959'"), "4");
}

} // namespace
