// The ALP record through dspAlp against the database: the fetch with its nested details, the itinerary
// rules ("Limite" and "Recurso" discounts, boarding and alighting agencies) with fields a modify row
// leaves unchanged, and the refusal to delete an ALP that holds reservations. ALP 9410001 ("Agência",
// not senior) has itinerary 9410011 (2 seats of 100.00 + 5.00 toll, 10.00 "Efetivo" discount) with a
// reservation of ticket 9410021.
#include "modules/alp/uSMAlp.h"
#include "host/uSMContainer.h"
#include "platform/data/ClientDataSet.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PacoteDelta.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace korvane::test;

const std::string kLimpar =
    "DELETE FROM ALPPassagemDesconto WHERE ALPPassagem_Id BETWEEN 9410000 AND 9410999;"
    " DELETE FROM ALPPassagemAdicional WHERE ALPPassagem_Id BETWEEN 9410000 AND 9410999;"
    " DELETE FROM AlpPassagemRecurso WHERE AlpPassagem_Id BETWEEN 9410000 AND 9410999;"
    " DELETE FROM ALPPassagemReserva WHERE ALPPassagem_Id BETWEEN 9410000 AND 9410999;"
    " DELETE FROM ALPPassagem WHERE ALP_Id BETWEEN 9410000 AND 9410999; DELETE FROM ALP WHERE Id BETWEEN 9410000 AND 9410999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9410000 AND 9410999; DELETE FROM Pessoa WHERE Id = 9410001;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9410000 AND 9410999 OR Codigo IN ('R941', 'R942');";

class AlpCadastro : public ::testing::Test {
protected:
    void SetUp() override
    {
        ExecRaw(kLimpar + Cenario().Agencia(9410001, "R941", "Cadastro Origem").Agencia(9410002, "R942", "Cadastro Destino").Sql() +
                " INSERT INTO Pessoa (Id, Nome, Tipo) VALUES (9410001, 'Agente Cadastro', 'Fisica');"
                " INSERT INTO ALP (Id, Tipo, Informatizada, Idoso, DataOperacao, DataRegistro, HoraRegistro, Confirmada,"
                "  Seccionamento_Id_AgenciaEmitente, Seccionamento_Id_AgenciaDestino, Pessoa_Id_AgenteEmitente, DataValidade,"
                "  ValorDespesa, ValorDinheiro, ValorDesconto)"
                "  VALUES (9410001, 'Agência', 1, 0, '2027-01-05', '2027-01-05', '10:00:00', 0, 9410001, 9410002, 9410001,"
                "  '2027-02-05', 3, 20, 1);"
                " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Viagem_Id,"
                "  Tarifa, Seguro, TaxaEmbarque) VALUES (9410011, 9410001, 2, 9410001, 9410002, 0, 100, 0, 0);"
                " INSERT INTO ALPPassagemAdicional (ALPPassagem_Id, TipoAdicionalTarifa_Id, Valor) VALUES (9410011, 4, 5);"
                " INSERT INTO ALPPassagemDesconto (ALPPassagem_Id, Tipo, TipoTarifa, Valor) VALUES (9410011, 'Efetivo', 'Cheia', 10);"
                " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, SitBilh, CodOrig, CodDes)"
                "  VALUES (9410021, '00001', '   RESERVA', '    1', '0009410021', 'N', 'R941', 'R942');"
                " INSERT INTO ALPPassagemReserva (ALPPassagem_Id, MSGPA50_Id) VALUES (9410011, 9410021)");
    }
    void TearDown() override { ExecRaw(kLimpar); }

    data::packet::DataPacket Buscar(std::int32_t id)
    {
        alp.ADQALP.Close();
        alp.ADQALP.ParamByName("ID").SetValue(id);
        return data::packet::ReadBinary(alp.dspAlp.GetRecords());
    }

    SessaoDeTeste sessao;
    TSMAlp alp;
};

TEST_F(AlpCadastro, FetchGivesTheAlpWithItsItinerariesAndReservationsNested)
{
    data::TClientDataSet cds;
    alp.ADQALP.Close();
    alp.ADQALP.ParamByName("ID").SetValue(9410001);
    cds.SetData(alp.dspAlp.GetRecords());
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("AgenciaEmitente_Codigo").AsString(), "R941");
    EXPECT_EQ(cds.FieldByName("AgenteEmitente_Nome").AsString(), "Agente Cadastro");
    EXPECT_EQ(cds.FieldByName("DataHoraRegistro").AsString(), "05/01/2027 10:00:00");
    EXPECT_EQ(cds.FieldByName("EstornoSite").AsString(), "NÃO");
    EXPECT_EQ(cds.FieldByName("pId").AsLargeInt(), 0);
    // (100 + 5 - 10) x 2 = 190; total 20 + 190 + 3 - 1.
    EXPECT_EQ(cds.FieldByName("TotalPassagens").AsString(), "190");
    EXPECT_EQ(cds.FieldByName("Total").AsString(), "212");
    EXPECT_EQ(cds.FieldByName("QtdItinerario").AsInteger(), 1);
    data::TClientDataSet& itinerarios = cds.NestedDataSet("ADQItinerario");
    ASSERT_EQ(itinerarios.RecordCount(), 1);
    EXPECT_EQ(itinerarios.FieldByName("DescontoEfetivo").AsString(), "10");
    EXPECT_EQ(itinerarios.FieldByName("Adicional").AsString(), "5");
    EXPECT_EQ(itinerarios.FieldByName("Total").AsString(), "190");
    data::TClientDataSet& reservas = itinerarios.NestedDataSet("ADQReserva");
    ASSERT_EQ(reservas.RecordCount(), 1);
    EXPECT_EQ(reservas.FieldByName("Modelo").AsString(), "RESERVA");
    EXPECT_EQ(reservas.FieldByName("Origem").AsString(), "R941 - Cadastro Origem");
    EXPECT_EQ(reservas.FieldByName("Situacao").AsString(), "Normal");
}

// Limite follows the posted value and stays one row; Recurso is added on a changed DescontoRecurso only,
// never when a modify row leaves it unchanged (NOT-CHANGED) while another field changes.
TEST_F(AlpCadastro, LimiteStaysOneRowAndRecursoIsAddedOnlyWhenPosted)
{
    auto editar = [&](const Delta::Valores& original, const Delta::Valores& mudancas) {
        Delta d(Buscar(9410001));
        d.Mestre(data::packet::rsUnmodified, {{"Id", 9410001}});
        d.Detalhe("ADQItinerario", data::packet::rsOriginal, original);
        d.Detalhe("ADQItinerario", data::packet::rsModified, mudancas);
        const db::TApplyResult r = alp.dspAlp.ApplyUpdates(d.Pacote(), 0);
        EXPECT_EQ(r.ErrorCount, 0) << (r.Errors.empty() ? "" : r.Errors[0].Message);
    };
    auto descontos = [] {
        return ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Tipo, ':', TipoTarifa, ':', Valor + 0e0) ORDER BY Id) FROM ALPPassagemDesconto"
                         " WHERE ALPPassagem_Id = 9410011");
    };
    editar({{"Id", 9410011}, {"DescontoLimite", 0.0}, {"DescontoRecurso", 0.0}},
           {{"DescontoLimite", 7.5}, {"DescontoLimite_Tipo", "Líquida"}, {"DescontoRecurso", 4.0}});
    EXPECT_EQ(descontos(), "Efetivo:Cheia:10,Limite:Líquida:7.5,Recurso:Cheia:4");
    // The quantity alone: neither Limite dropped nor Recurso added.
    editar({{"Id", 9410011}, {"Quantidade", 2}, {"DescontoLimite", 7.5}, {"DescontoLimite_Tipo", "Líquida"}, {"DescontoRecurso", 4.0}},
           {{"Quantidade", 3}});
    EXPECT_EQ(descontos(), "Efetivo:Cheia:10,Limite:Líquida:7.5,Recurso:Cheia:4");
    EXPECT_EQ(ScalarRaw("SELECT Quantidade FROM ALPPassagem WHERE Id = 9410011"), "3");
    // A new Limite value updates the one row; 0 removes it.
    editar({{"Id", 9410011}, {"DescontoLimite", 7.5}, {"DescontoLimite_Tipo", "Líquida"}}, {{"DescontoLimite", 2.0}});
    EXPECT_EQ(descontos(), "Efetivo:Cheia:10,Limite:Líquida:2,Recurso:Cheia:4");
    editar({{"Id", 9410011}, {"DescontoLimite", 2.0}}, {{"DescontoLimite", 0.0}});
    EXPECT_EQ(descontos(), "Efetivo:Cheia:10,Recurso:Cheia:4");
}

// An ALP that holds a reservation is not deleted; its itinerary is, with its satellites.
TEST_F(AlpCadastro, DeletesAreRefusedWhileReservationsRemainAndAnItineraryTakesItsSatellites)
{
    {
        Delta d(Buscar(9410001));
        d.Mestre(data::packet::rsDeleted, {{"Id", 9410001}});
        const db::TApplyResult r = alp.dspAlp.ApplyUpdates(d.Pacote(), 0);
        ASSERT_EQ(r.ErrorCount, 1);
        EXPECT_EQ(r.Errors[0].Message, "É necessário desmarcar a(s) reserva(s) desta alp antes de exclui-la");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ALP WHERE Id = 9410001"), "1");
    }
    Delta d(Buscar(9410001));
    d.Mestre(data::packet::rsUnmodified, {{"Id", 9410001}});
    d.Detalhe("ADQItinerario", data::packet::rsDeleted, {{"Id", 9410011}});
    const db::TApplyResult r = alp.dspAlp.ApplyUpdates(d.Pacote(), 0);
    ASSERT_EQ(r.ErrorCount, 0) << (r.Errors.empty() ? "" : r.Errors[0].Message);
    EXPECT_EQ(ScalarRaw("SELECT (SELECT COUNT(*) FROM ALPPassagem WHERE Id = 9410011) + (SELECT COUNT(*) FROM ALPPassagemReserva"
                        " WHERE ALPPassagem_Id = 9410011) + (SELECT COUNT(*) FROM ALPPassagemDesconto WHERE ALPPassagem_Id = 9410011)"
                        " + (SELECT COUNT(*) FROM ALPPassagemAdicional WHERE ALPPassagem_Id = 9410011)"),
              "0");
}

} // namespace
