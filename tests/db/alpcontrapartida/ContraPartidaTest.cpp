// The counterpart on a test session: one row, the ticket history, the card-operator refund only for a
// confirmed ALP with cash at an agency with an active terminal, the reservations released; a pending
// ALP refused with nothing written; a repeated call and eight sessions at once give one counterpart
// and one refund; the receipt's rows.
#include "tests/db/alpcontrapartida/ContraPartidaFixture.h"

#include "common/uTipo/Impresso.h"
#include "tests/support/AoMesmoTempo.h"

#include <memory>
#include <string>

namespace {

using namespace contrapartida;
using korvane::test::AoMesmoTempo;

// Adds readers that turn database rows into short strings, so that one comparison covers several
// columns and a failure prints the whole row.
class ContraPartida : public AlpDbTeste {
protected:
    ContraPartida() : AlpDbTeste(kLimpar, kMundo) {}

    // Returns the outcome as text, "(sem erro)" or the error message, so refusals can be compared
    // like results. With `informatizada` false and no `impresso`, the call is expected to be
    // refused.
    std::string Gerar(TSMAlp& m, std::int32_t alp, bool informatizada = true,
                      std::shared_ptr<TImpressoPersistent> impresso = nullptr)
    {
        // Agency, employee and user all have id 9980001 in kMundo, hence the repeated argument.
        // The date passed is a default TDateTime, yet Contrapartidas expects today's date in the
        // row.
        return Mensagem([&] { m.GerarContraPartida(alp, 9980001, 9980001, 9980001, informatizada, rtl::TDateTime(), impresso); });
    }
    static std::string Contrapartidas(std::int32_t alp)
    {
        // Gives the count, then agent, agency, computerised flag and whether the date is today:
        // "1|9980001:9980001:1:1". The aggregates return a row even when nothing matches; MIN is
        // then NULL and IFNULL makes the result "0|-".
        return ScalarRaw("SELECT CONCAT(COUNT(*), '|', IFNULL(MIN(CONCAT(Pessoa_Id_AgenteEmitente, ':',"
                         " Seccionamento_Id_AgenciaEmitente, ':', Informatizada, ':', DataOperacao = CURDATE())), '-'))"
                         " FROM ALPContraPartida WHERE ALP_Id = " + std::to_string(alp));
    }
    static V Devolucoes(std::int32_t alp)
    {
        // The type is selected but not filtered, so an unexpected card transaction of another kind
        // would also appear and fail the comparison.
        return ColumnRaw("SELECT CONCAT(Tipo, '|', SeccionamentoCartaoZuCard_Id, '|', Valor) FROM VendaTransacaoCartao"
                         " WHERE ALP_Id = " + std::to_string(alp) + " ORDER BY Id");
    }
    static std::string Reservas(std::int32_t itinerario)
    {
        // Counts by itinerary id, not by ALP id; the two are equal in this data.
        return ScalarRaw("SELECT COUNT(*) FROM ALPPassagemReserva WHERE ALPPassagem_Id = " + std::to_string(itinerario));
    }
};

TEST_F(ContraPartida, ClosesTheAlpOnce)
{
    EXPECT_EQ(Gerar(alp, 9980001), "(sem erro)");
    EXPECT_EQ(Contrapartidas(9980001), "1|9980001:9980001:1:1");
    // Cash 30 less fee 2 is 28, booked on terminal 9980001; terminal 9980002 of the same agency is
    // inactive and must not be chosen.
    EXPECT_EQ(Devolucoes(9980001), V({"Devolução|9980001|28.0000"}));
    EXPECT_EQ(Reservas(9980001), "0");
    EXPECT_EQ(Reservas(9980002), "1"); // another ALP's reservation stays
    // The history note is looked up on the reserved ticket, number 0009980002, not on the issued
    // one.
    const std::string nota = ScalarRaw("SELECT MOP FROM MyOrb.MSATA63 WHERE CCODIGO = '99801' AND CBILHET = '0009980002'");
    // The text is compared only up to "Data e hora", because the date and time that follow change
    // with each run; the next check picks up after them.
    EXPECT_EQ(nota.substr(0, nota.find("Data e hora")), "Operação.....: Contra partida ALP ID 9980001\r\n");
    EXPECT_NE(nota.find(" ( Servidor ) \r\nAtendimento..: Informatizada\r\nSeccionamento: 9981 - Centro CP\r\n"
                        "Usuário......: F77 - Carla\r\n"),
              std::string::npos)
        << nota;

    // Asked again: nothing changes.
    EXPECT_EQ(Gerar(alp, 9980001), "(sem erro)");
    EXPECT_EQ(Contrapartidas(9980001), "1|9980001:9980001:1:1");
    EXPECT_EQ(Devolucoes(9980001).size(), 1u);
}

// Each ALP misses one condition for the refund: 9980003 has no cash, 9980004 has an agency without
// a terminal, and 9980005 is not confirmed. The counterpart itself must still be written.
TEST_F(ContraPartida, RefundOnlyForConfirmedCashAtATerminal)
{
    for (const std::int32_t id : {9980003, 9980004, 9980005}) {
        EXPECT_EQ(Gerar(alp, id), "(sem erro)") << id;
        EXPECT_EQ(Contrapartidas(id).substr(0, 2), "1|") << id;
        EXPECT_TRUE(Devolucoes(id).empty()) << id;
    }
}

// The rows are read again after a refusal, since an error message alone would not show that
// nothing was stored.
TEST_F(ContraPartida, PendingOrUnknownWritesNothing)
{
    EXPECT_EQ(Gerar(alp, 9980002), "Existem itinerários pendentes nesta ALP.");
    EXPECT_EQ(Contrapartidas(9980002), "0|-");
    EXPECT_EQ(Reservas(9980002), "1");
    EXPECT_EQ(Gerar(alp, 9980999), "ALP não encontrada.");
    // ALP 9980003 can be closed when the call is computerised, so here the missing form alone
    // causes the refusal.
    EXPECT_EQ(Gerar(alp, 9980003, false), "Dados do impresso não informado!");
    EXPECT_EQ(Contrapartidas(9980003), "0|-");
}

TEST_F(ContraPartida, ManualCounterpartKeepsItsForm)
{
    auto impresso = std::make_shared<TImpressoPersistent>();
    // This id lies in the range kLimpar clears, otherwise the manual row would survive the test.
    impresso->ProdutoIndividual_Id = 9980777;
    impresso->Empresa_Codigo = "99801";
    impresso->Modelo_Codigo = "CPM";
    impresso->Serie_Codigo = "1";
    impresso->Bilhete_Numero = 1;
    EXPECT_EQ(Gerar(alp, 9980003, false, impresso), "(sem erro)");
    // The third value is now 0, for a counterpart that is not computerised. The expected text has
    // 21 characters, so cutting at 22 still lets an extra one fail the test.
    EXPECT_EQ(Contrapartidas(9980003).substr(0, 22), "1|9980001:9980001:0:1");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(M.Usuario_Id_Confirmacao, '|', M.ProdutoIndividual_Id) FROM AlpContraPartidaManual M"
                        " JOIN ALPContraPartida C ON C.Id = M.ALPContraPartida_Id WHERE C.ALP_Id = 9980003"),
              "9980001|9980777");
}

// Eight sessions close one ALP at once: one counterpart, one refund, no error. Without the ALP's lock
// the sessions' checks all find no counterpart and all but one fail on the counterpart's unique key.
TEST_F(ContraPartida, EightSessionsAtOnceGiveOneCounterpart)
{
    // The method is called directly and not through Gerar, which would turn an error into a return
    // value that this lambda drops; AoMesmoTempo collects each session's outcome itself.
    const auto respostas = AoMesmoTempo<TSMAlp>(8, "contrapartida", [](TSMAlp& m, int) {
        std::shared_ptr<TImpressoPersistent> nenhum;
        m.GerarContraPartida(9980001, 9980001, 9980001, 9980001, true, rtl::TDateTime(), nenhum);
    });
    EXPECT_EQ(respostas, V(8, "(sem erro)"));
    EXPECT_EQ(Contrapartidas(9980001), "1|9980001:9980001:1:1");
    EXPECT_EQ(Devolucoes(9980001), V({"Devolução|9980001|28.0000"}));
}

// Reads the receipt before and after closing the ALP, so the empty result is known to come from
// the missing counterpart.
TEST_F(ContraPartida, ReceiptRows)
{
    // Without a counterpart: no rows.
    EXPECT_EQ(ColumnRaw("SELECT 1 FROM ALPContraPartida WHERE ALP_Id = 9980001").size(), 0u);
    data::TClientDataSet vazio;
    vazio.SetData(alp.ReciboContraPartida(9980001).AsBytes());
    EXPECT_EQ(vazio.RecordCount(), 0);

    ASSERT_EQ(Gerar(alp, 9980001), "(sem erro)");
    data::TClientDataSet cds;
    cds.SetData(alp.ReciboContraPartida(9980001).AsBytes());
    const V campos = {"Id", "Tipo", "RequisicaoNumero", "Numero", "AgenciaEmitenteAlp", "DataOperacao", "AgenciaEmitente",
                      "AgenteEmitente_Nome", "Cliente_Nome", "Passageiro", "PassageiroAss", "PassageiroCPF",
                      "ValorTotalBPeWeb", "ValorDinheiro", "VendaTotal", "IntermediacaoValor", "IntermediacaoValorTotal",
                      "IntermediacaoValorTotal2", "Bilhete_ValorTotal", "Bilhete_ValorTotal2", "TotalGeralEx",
                      "Bilhete_ValorTotal3", "TotalGeral", "TotalPago", "TotalPago2", "TotalPago3", "DataEmissaoCP",
                      "Empresa", "Modelo", "Serie", "Bilhete", "Origem", "Destino", "TotalTarifa", "TotalDesconto", "Total",
                      "TotalEmissao", "VendaTotalCalculo", "DiferencaTipo", "Diferenca", "Obs"};
    // Compares names and order, so adding, renaming or moving a receipt column fails here.
    EXPECT_EQ(Campos(cds), campos);
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("Numero").AsString(), "0000000501");
    EXPECT_EQ(cds.FieldByName("AgenciaEmitente").AsString(), "9981 - Centro CP");
    EXPECT_EQ(cds.FieldByName("AgenteEmitente_Nome").AsString(), "Carla Mendes");
    EXPECT_EQ(cds.FieldByName("Cliente_Nome").AsString(), "Bruno Lima");
    EXPECT_EQ(cds.FieldByName("VendaTotal").AsCurrency(), rtl::Currency(55));
    // 85 is the 55 of the ticket plus the 30 in cash. Sold and issued totals are both 55, so the
    // difference type stays blank.
    EXPECT_EQ(cds.FieldByName("TotalGeral").AsCurrency(), rtl::Currency(85));
    EXPECT_EQ(cds.FieldByName("TotalEmissao").AsCurrency(), rtl::Currency(55));
    EXPECT_EQ(cds.FieldByName("DiferencaTipo").AsString(), "");
    EXPECT_EQ(cds.FieldByName("Bilhete").AsString(), "0009980001");
    // The ticket stores the model padded with spaces to ten characters; the receipt must give it
    // trimmed.
    EXPECT_EQ(cds.FieldByName("Modelo").AsString(), "ALPCP");
    EXPECT_EQ(cds.FieldByName("IntermediacaoValor").AsString(), "0,0000");
}

} // namespace
