// The ALP seats served by korvane-servidor, a web client over REST and a point of sale over TCP: a
// reserved ticket recorded as an itinerary, the reservation converted into a sold ticket, the
// attendance search and load with their packets, the status check. On the seat world of the database
// tests (tests/db/alpreserva/AlpReservaFixture.h), written after the e2e reset.
#include "tests/db/alpreserva/AlpReservaFixture.h"
#include "tests/e2e/alp/ServidorAlp.h"

#include <string>

using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;

namespace {

const std::string kClientes =
    " INSERT INTO Pessoa (Id, Nome, Telefone1) VALUES (9620901, 'Clara Cliente', '(11) 1111-1111');"
    " INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (9620901, '111.222.333-44');";
const std::string kLimpar = alpreserva::kLimparVenda + "DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 9620000 AND 9629999;" +
                            alpreserva::Limpar();

bj::value Contrato() { return bj::value{{"type", "uTipo.TContrato"}, {"id", 1}, {"fields", {{"Id", 0}}}}; }
bj::value Forma(int numero)
{
    return bj::value{{"type", "uTipo.TImpressoPersistent"},
                     {"id", 1},
                     {"fields", {{"Empresa_Codigo", "96209"}, {"Modelo_Codigo", "BPE"}, {"Serie_Codigo", "1"}, {"Bilhete_Numero", numero}}}};
}

class AlpAssentosPdv : public alpe2e::ServidorAlp {
protected:
    void SetUp() override
    {
        ExecRaw(kLimpar + alpreserva::kRede + alpreserva::kVenda + kClientes + alpreserva::Alp(9620001, "Agência") +
                "UPDATE ALP SET Pessoa_Id_Cliente = 9620901, Pessoa_Nome_Destino = 'Bruno Viajante' WHERE Id = 9620001;" +
                alpreserva::Reserva(9620101) + alpreserva::Reserva(9620102));
    }
    void TearDown() override { ExecRaw(kLimpar); }

    static std::string Reservas()
    {
        return ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS(':', R.MSGPA50_Id, M.SitBilh, M.Tarifa) ORDER BY R.Id) FROM ALPPassagemReserva R"
                         " JOIN ALPPassagem AP ON AP.Id = R.ALPPassagem_Id JOIN MyOrb.MSGPA50 M ON M.Id = R.MSGPA50_Id"
                         " WHERE AP.ALP_Id = 9620001");
    }
    static std::string Link(int ticket)
    {
        return ScalarRaw("SELECT R.Id FROM ALPPassagemReserva R WHERE R.MSGPA50_Id = " + std::to_string(ticket));
    }
};

// Recording two reserved tickets (one per transport), converting each (one per transport), then the
// attendance search and load decoded field by field, and the status check's refusal on both.
TEST_F(AlpAssentosPdv, TheSeatRoadOverRestAndTcp)
{
    auto pdv = Pdv();
    auto r = Post("TSMAlp", "GravarReservaItinerario", bj::array{9620001, 9620101, 0, "9621", Contrato(), 0, "", ""});
    ASSERT_EQ(r.Status, 200) << r.Body;
    const bj::value t = pdv->Execute("TSMAlp.GravarReservaItinerario", {9620001, 9620102, 0, "9621", Contrato(), 0, "", ""});
    ASSERT_TRUE(t.is_object() && !t.as_object().contains("error")) << bj::serialize(t);
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS('|', Tarifa, Seguro, TaxaEmbarque) ORDER BY Id) FROM ALPPassagem WHERE ALP_Id = 9620001"),
              "33.3300|2.5000|4.0000,33.3300|2.5000|4.0000");
    // Recorded again: refused on both.
    const bj::value outra = pdv->Execute("TSMAlp.GravarReservaItinerario", {9620001, 9620101, 0, "9621", Contrato(), 0, "", ""});
    EXPECT_NE(bj::serialize(outra).find("vinculada a um itiner"), std::string::npos) << bj::serialize(outra);

    // The attendance load before any issue: two itineraries, two reservations. REST answers the first
    // output (Passagem) alone; TCP all three.
    auto carga = Post("TSMAlp", "CarregarAtendimentoAlp", bj::array{9620001, 0, false});
    ASSERT_EQ(carga.Status, 200) << carga.Body;
    auto passagemRest = Pacote(bj::parse(carga.Body));
    EXPECT_EQ(passagemRest->RecordCount(), 2);
    const bj::value cargaTcp = pdv->Execute("TSMAlp.CarregarAtendimentoAlp", {9620001, 0, false});
    ASSERT_TRUE(cargaTcp.is_object() && cargaTcp.as_object().contains("result")) << bj::serialize(cargaTcp);
    const bj::array& resultado = cargaTcp.at("result").as_array();
    ASSERT_EQ(resultado.size(), 3u);
    data::TClientDataSet passagem, reserva, alpRow;
    passagem.SetData(rpc::BytesFromJson(resultado[0]));
    reserva.SetData(rpc::BytesFromJson(resultado[1]));
    alpRow.SetData(rpc::BytesFromJson(resultado[2]));
    ASSERT_EQ(passagem.RecordCount(), 2);
    EXPECT_EQ(passagem.FieldByName("Origem").AsString(), "9621 - ALP Origem");
    EXPECT_EQ(passagem.FieldByName("Destino").AsString(), "9622 - ALP Destino");
    EXPECT_EQ(passagem.FieldByName("Tarifa").AsCurrency(), rtl::Currency(33.33));
    EXPECT_EQ(passagem.FieldByName("adicionaltarifa").AsCurrency(), rtl::Currency(3));
    EXPECT_EQ(passagem.FieldByName("total").AsCurrency(), rtl::Currency(42.83)); // 33.33 + 2.50 + 3.00 + 4.00
    EXPECT_EQ(passagem.FieldByName("ReservaQtd").AsInteger(), 1);
    EXPECT_EQ(passagem.FieldByName("QtdPendente").AsInteger(), 1);
    EXPECT_EQ(passagem.FieldByName("Linha_Codigo").AsString(), "96201");
    ASSERT_EQ(reserva.RecordCount(), 2);
    EXPECT_EQ(reserva.FieldByName("MSGPA50_Id").AsInteger(), 9620101);
    EXPECT_EQ(reserva.FieldByName("Modelo").AsString(), "   RESERVA");
    EXPECT_EQ(reserva.FieldByName("NomePass").AsString(), "Rita Reserva");
    EXPECT_EQ(reserva.FieldByName("Sentido").AsString(), "Ida");
    EXPECT_EQ(reserva.FieldByName("Viagem_Id").AsInteger(), 9620001);
    ASSERT_EQ(alpRow.RecordCount(), 1);
    EXPECT_EQ(alpRow.FieldByName("Tipo").AsString(), "Agência");
    EXPECT_EQ(alpRow.FieldByName("AgenciaDestino").AsString(), "9622 - ALP Destino");
    EXPECT_EQ(alpRow.FieldByName("Cliente_Nome").AsString(), "Clara Cliente");
    EXPECT_EQ(alpRow.FieldByName("Passageiro_Nome").AsString(), "Bruno Viajante");
    EXPECT_EQ(alpRow.FieldByName("TotalPassagem").AsCurrency(), rtl::Currency(85.66));
    EXPECT_EQ(alpRow.FieldByName("Reserva").AsInteger(), 1);
    // Passages only: the ALP's packet is null.
    const bj::value soPassagens = pdv->Execute("TSMAlp.CarregarAtendimentoAlp", {9620001, 0, true});
    ASSERT_EQ(soPassagens.at("result").as_array().size(), 3u) << bj::serialize(soPassagens);
    EXPECT_TRUE(soPassagens.at("result").at(2).is_null()) << bj::serialize(soPassagens);

    // One reservation converted per transport, each on a BPe form of its own.
    auto v = Post("TSMAlp", "AlpVendaItemReserva_V2",
                  bj::array{9620001, std::stoi(Link(9620101)), 9620501, "9622", "S962", "Caixa 9", Forma(620001), false});
    ASSERT_EQ(v.Status, 200) << v.Body;
    const bj::value vt = pdv->Execute("TSMAlp.AlpVendaItemReserva_V2",
                                      {9620001, std::stoi(Link(9620102)), 9620501, "9622", "S962", "Caixa 9", Forma(620002), false});
    ASSERT_TRUE(vt.is_object() && !vt.as_object().contains("error")) << bj::serialize(vt);
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(SitBilh ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id IN (9620101, 9620102)"), "S,S");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS('|', Bilhete, TipoBilh, Tarifa) ORDER BY Bilhete) FROM MyOrb.MSGPA50"
                        " WHERE Empresa = '96209' AND Modelo = '       BPE'"),
              "0000620001|03|33.3300,0000620002|03|33.3300");
    // A form without company: refused before any write, the message unchanged on both.
    bj::value semEmpresa = Forma(620003);
    semEmpresa.at("fields").as_object()["Empresa_Codigo"] = "";
    const bj::value recusa = pdv->Execute("TSMAlp.AlpVendaItemReserva_V2",
                                          {9620001, 0, 9620501, "9622", "S962", "Caixa 9", semEmpresa, false});
    EXPECT_NE(bj::serialize(recusa).find("Empresa em branco"), std::string::npos) << bj::serialize(recusa);

    // The search by the collector's name prefix: the packet field by field, over both.
    const bj::array busca{"", "", "", "9622", "", "", "Bru", "Agência", "", ""};
    auto b = Post("TSMAlp", "BuscarAtendimento", busca);
    ASSERT_EQ(b.Status, 200) << b.Body;
    auto achadas = Pacote(bj::parse(b.Body));
    EXPECT_EQ(Campos(*achadas),
              (std::vector<std::string>{"Tipo", "Id", "Numero", "Emissao", "Cliente", "Passageiro", "AgenciaEmitente", "Contrato_Id"}));
    ASSERT_EQ(achadas->RecordCount(), 1);
    EXPECT_EQ(achadas->FieldByName("Tipo").AsString(), "Agência");
    EXPECT_EQ(achadas->FieldByName("Id").AsInteger(), 9620001);
    EXPECT_EQ(achadas->FieldByName("Numero").AsInteger(), 9620001);
    EXPECT_EQ(achadas->FieldByName("Cliente").AsString(), "Clara Cliente");
    EXPECT_EQ(achadas->FieldByName("Passageiro").AsString(), "Bruno Viajante");
    EXPECT_EQ(achadas->FieldByName("AgenciaEmitente").AsString(), "9621-ALP Origem");
    EXPECT_TRUE(achadas->FieldByName("Contrato_Id").IsNull());
    const bj::value bt = pdv->Execute("TSMAlp.BuscarAtendimento", {"", "", "", "9622", "", "", "Bru", "Agência", "", ""});
    EXPECT_EQ(Pacote(bt)->RecordCount(), 1) << bj::serialize(bt);
    const bj::value nenhuma = pdv->Execute("TSMAlp.BuscarAtendimento", {"", "", "", "9622", "", "", "Zé", "Agência", "", ""});
    EXPECT_TRUE(Resultado(nenhuma).is_null()) << bj::serialize(nenhuma);

    // The ALP is confirmed: it may no longer be edited.
    auto s = Get("TSMAlp/VerificaStatusAlp/9620001");
    EXPECT_NE(s.Body.find("foi confirmada, n"), std::string::npos) << s.Body;
    const bj::value st = pdv->Execute("TSMAlp.VerificaStatusAlp", {9620001});
    EXPECT_NE(bj::serialize(st).find("foi confirmada, n"), std::string::npos) << bj::serialize(st);
}

} // namespace
