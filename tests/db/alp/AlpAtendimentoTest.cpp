// TSMAlp against the database: the match of an issued ticket to a pending itinerary, the pending check
// and the passengers of a requisitioned itinerary. ALP 87501 ("Agência") has three itineraries:
// 87511 from 8751 to 8752 (2 seats), 87512 from 8752 to 8751 (1 seat) and 87513 without a boarding
// and alighting row (1 seat).
#include "modules/alp/uSMAlp.h"
#include "host/uSMContainer.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

const std::string kMundo =
    "DELETE FROM ALPPassagemEmitida WHERE MSGPA50_Id BETWEEN 87500 AND 87599;"
    " DELETE FROM AlpPassagemRecurso WHERE AlpPassagem_Id BETWEEN 87500 AND 87599;"
    " DELETE FROM ALPPassagemViarota WHERE ALPPassagem_Id BETWEEN 87500 AND 87599;"
    " DELETE FROM AlpRequisitadaPassageiro WHERE AlpPassagem_Id BETWEEN 87500 AND 87599;"
    " DELETE FROM AlpPassagemPassageiro WHERE AlpPassagem_Id BETWEEN 87500 AND 87599;"
    " DELETE FROM SeccionamentoViarota WHERE Seccionamento_Id BETWEEN 87500 AND 87599;"
    " DELETE FROM ALPPassagem WHERE Id BETWEEN 87500 AND 87599; DELETE FROM ALP WHERE Id BETWEEN 87500 AND 87599;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 87500 AND 87599;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 87500 AND 87599 OR Codigo IN ('8751', '8752');"
    + korvane::test::Cenario().Agencia(87501, "8751", "ALP Origem").Agencia(87502, "8752", "ALP Destino").Sql() +
    " INSERT INTO ALP (Id, Numero, Tipo, Confirmada) VALUES (87501, 87501, 'Agência', 1);"
    " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino)"
    "  VALUES (87511, 87501, 2, 87501, 87502), (87512, 87501, 1, 87502, 87501), (87513, 87501, 1, 87501, 87502);"
    " INSERT INTO AlpPassagemRecurso (AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque)"
    "  VALUES (87511, 87501, 87502), (87512, 87502, 87501);"
    // Tickets: 87521 and 87522 of the first leg, 87523 of the way back, 87524 a BPe of the first leg.
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, Venda, SitBilh, CodOrig, CodDes, CodEmb, Desemb)"
    "  VALUES (87521, '08751', '   BILHETE', '    1', '0000087521', '2027-01-05 10:00:00', 'N', '8751', '8752', '8751', '8752'),"
    "  (87522, '08751', '   BILHETE', '    1', '0000087522', '2027-01-05', 'N', '8751', '8752', '8751', '8752'),"
    "  (87523, '08751', '   BILHETE', '    1', '0000087523', '2027-01-05', 'N', '8752', '8751', '8752', '8751'),"
    "  (87524, '08751', '   BPE8751', '  001', '0000087524', '2027-01-06', 'N', '8751', '8752', '8751', '8752')";

class AlpDb : public ::testing::Test {
protected:
    void SetUp() override { ExecRaw(kMundo); }

    // BuscarPassagemAtend inside a transaction of the session's write connection, as the sale
    // confirmation calls it: "itinerary|ticket|sale date|situation", or the message it raised.
    std::string Buscar(const std::string& modelo, const std::string& serie, const std::string& bilhete)
    {
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        c->StartTransaction();
        std::int32_t itinerario = 0, passagem = 0;
        rtl::TDateTime venda;
        std::string situacao;
        const std::string m = Mensagem([&] { alp.BuscarPassagemAtend(87501, "8751", modelo, serie, bilhete, c, itinerario, passagem, venda, situacao); });
        c->Rollback();
        if (m != "(sem erro)") return m;
        return std::to_string(itinerario) + "|" + std::to_string(passagem) + "|" + rtl::FormatDateTime("yyyy-mm-dd", venda) +
               "|" + situacao;
    }
    std::string Pendente(std::int32_t alp_Id)
    {
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        c->StartTransaction();
        const std::string m = Mensagem([&] { alp.VerificarPassagemPendenteCX(alp_Id, c); });
        c->Rollback();
        return m;
    }

    korvane::test::SessaoDeTeste sessao;
    TSMAlp alp;
};

// The four agency codes pick the itinerary; a BPe with a three-character series takes the last pending
// one whatever its leg; a full itinerary no longer matches; the messages name what failed.
TEST_F(AlpDb, ATicketMatchesItsPendingItinerary)
{
    EXPECT_EQ(Buscar("BILHETE", "1", "87521"), "87511|87521|2027-01-05|N");
    EXPECT_EQ(Buscar("BILHETE", "1", "87523"), "87512|87523|2027-01-05|N");
    EXPECT_EQ(Buscar("BPE8751", "001", "87524"), "87512|87524|2027-01-06|N");
    EXPECT_EQ(Buscar("BILHETE", "1", "99"), "Bilhete não encontrado. Verifique a digitação.");

    // The first leg's two seats issued: its tickets match nothing any more.
    ExecRaw("INSERT INTO ALPPassagemEmitida (ALPPassagem_Id, MSGPA50_Id) VALUES (87511, 87521), (87511, 87522)");
    EXPECT_EQ(Buscar("BILHETE", "1", "87522"),
              "Passagem não confere com os dados desta ALP.\rOrigem: 8751 x Destino: 8752\rEmbarque: 8751 x Desembarque: 8752");
    // A cancelled ticket frees its seat again.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = 87521");
    EXPECT_EQ(Buscar("BILHETE", "1", "87522"), "87511|87522|2027-01-05|N");
}

// Pending: quantity less the tickets in force less the hand-overs to the other system, routes of that
// system left out; an "Internet" ALP never is.
TEST_F(AlpDb, ThePendingCheckCountsIssuedTicketsAndHandOvers)
{
    const std::string pendente = "Existem itinerários pendentes nesta ALP.";
    EXPECT_EQ(Pendente(87501), pendente);
    ExecRaw("INSERT INTO ALPPassagemEmitida (ALPPassagem_Id, MSGPA50_Id) VALUES (87511, 87521), (87511, 87522),"
            " (87512, 87523)");
    EXPECT_EQ(Pendente(87501), pendente); // 87513 still has its seat
    ExecRaw("INSERT INTO ALPPassagemViarota (ALPPassagem_Id) VALUES (87513)");
    EXPECT_EQ(Pendente(87501), "(sem erro)");
    ExecRaw("UPDATE MyOrb.MSGPA50 SET SitBilh = 'D' WHERE Id = 87523");
    EXPECT_EQ(Pendente(87501), pendente);
    // Both ends served by the other system: the leg is its route and does not count.
    ExecRaw("INSERT INTO SeccionamentoViarota (Seccionamento_Id, ConsultarViarota) VALUES (87501, 1), (87502, 1)");
    EXPECT_EQ(Pendente(87501), "(sem erro)");
    ExecRaw("DELETE FROM SeccionamentoViarota WHERE Seccionamento_Id BETWEEN 87500 AND 87599;"
            " UPDATE ALP SET Tipo = 'Internet' WHERE Id = 87501");
    EXPECT_EQ(Pendente(87501), "(sem erro)");
    EXPECT_EQ(Pendente(87599), "(sem erro)"); // an unknown ALP
}

// The requisition passengers with an empty Id; without them, the itinerary's ordinary passengers in
// four columns.
TEST_F(AlpDb, ThePassengersOfARequisitionedItinerary)
{
    ExecRaw("INSERT INTO AlpRequisitadaPassageiro (AlpPassagem_Id, CPF, Nome, OrgExp, NumDoc, DataNascimento) VALUES"
            " (87511, '111', 'Ana Requisitada', 'SSP', 'RG1', '1990-04-02'), (87511, NULL, 'Beto Requisitado', NULL, NULL, NULL);"
            " INSERT INTO AlpPassagemPassageiro (AlpPassagem_Id, CPF, Nome, OrgExp, NumDoc, DataNascimento, Telefone) VALUES"
            " (87512, '222', 'Caio Comum', 'SSP', 'RG2', '1980-01-01', '1199')");
    auto requisitados = korvane::test::Abrir(alp.CarregarPassageirosRequisitadaItinerario(87511));
    std::vector<std::string> campos;
    for (int i = 0; i < requisitados->FieldCount(); ++i) campos.push_back(requisitados->Fields(i).FieldName());
    EXPECT_EQ(campos, (V{"Id", "Nome", "CPF", "OrgExp", "DataNascimento", "NumDoc"}));
    ASSERT_EQ(requisitados->RecordCount(), 2);
    EXPECT_TRUE(requisitados->FieldByName("Id").IsNull());
    EXPECT_EQ(requisitados->FieldByName("Nome").AsString(), "Ana Requisitada");
    EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd", requisitados->FieldByName("DataNascimento").AsDateTime()), "1990-04-02");

    auto comuns = korvane::test::Abrir(alp.CarregarPassageirosRequisitadaItinerario(87512));
    campos.clear();
    for (int i = 0; i < comuns->FieldCount(); ++i) campos.push_back(comuns->Fields(i).FieldName());
    EXPECT_EQ(campos, (V{"Nome", "CPF", "OrgExp", "NumDoc"}));
    ASSERT_EQ(comuns->RecordCount(), 1);
    EXPECT_EQ(comuns->FieldByName("Nome").AsString(), "Caio Comum");
    EXPECT_EQ(korvane::test::Abrir(alp.CarregarPassageirosRequisitadaItinerario(87599))->RecordCount(), 0);
}

} // namespace
