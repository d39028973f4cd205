// TSMAlp against the database: the match of an issued ticket to a pending itinerary, the pending check
// and the passengers of a requisitioned itinerary. ALP 9440001 ("Agência") has three itineraries:
// 9440011 from 9441 to 9442 (2 seats), 9440012 from 9442 to 9441 (1 seat) and 9440013 without a boarding
// and alighting row (1 seat).
#include "tests/db/alp/AlpFixture.h"
#include "platform/rtl/FormatSettings.h"

#include <string>
#include <vector>

namespace {

using namespace alptest;

const std::string kMundo =
    korvane::test::Cenario().Agencia(9440001, "9441", "ALP Origem").Agencia(9440002, "9442", "ALP Destino").Sql() +
    " INSERT INTO ALP (Id, Numero, Tipo, Confirmada) VALUES (9440001, 9440001, 'Agência', 1);"
    " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino)"
    "  VALUES (9440011, 9440001, 2, 9440001, 9440002), (9440012, 9440001, 1, 9440002, 9440001), (9440013, 9440001, 1, 9440001, 9440002);"
    " INSERT INTO AlpPassagemRecurso (AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque)"
    "  VALUES (9440011, 9440001, 9440002), (9440012, 9440002, 9440001);"
    // Tickets: 9440021 and 9440022 of the first leg, 9440023 of the way back, 9440024 a BPe of the first leg.
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, Venda, SitBilh, CodOrig, CodDes, CodEmb, Desemb)"
    "  VALUES (9440021, '09441', '   BILHETE', '    1', '0009440021', '2027-01-05 10:00:00', 'N', '9441', '9442', '9441', '9442'),"
    "  (9440022, '09441', '   BILHETE', '    1', '0009440022', '2027-01-05', 'N', '9441', '9442', '9441', '9442'),"
    "  (9440023, '09441', '   BILHETE', '    1', '0009440023', '2027-01-05', 'N', '9442', '9441', '9442', '9441'),"
    "  (9440024, '09441', '   BPE9441', '  001', '0009440024', '2027-01-06', 'N', '9441', '9442', '9441', '9442')";

class AlpDb : public AlpDbTeste {
protected:
    AlpDb() : AlpDbTeste(LimparAlp(9440000, 9440999, {"9441", "9442"}), kMundo) {}

    // BuscarPassagemAtend inside a transaction of the session's write connection, as the sale
    // confirmation calls it: "itinerary|ticket|sale date|situation", or the message it raised.
    std::string Buscar(const std::string& modelo, const std::string& serie, const std::string& bilhete)
    {
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        c->StartTransaction();
        std::int32_t itinerario = 0, passagem = 0;
        rtl::TDateTime venda;
        std::string situacao;
        const std::string m = Mensagem([&] { alp.BuscarPassagemAtend(9440001, "9441", modelo, serie, bilhete, c, itinerario, passagem, venda, situacao); });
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
};

// The four agency codes pick the itinerary; a BPe with a three-character series takes the last pending
// one whatever its leg; a full itinerary no longer matches; the messages name what failed.
TEST_F(AlpDb, ATicketMatchesItsPendingItinerary)
{
    EXPECT_EQ(Buscar("BILHETE", "1", "9440021"), "9440011|9440021|2027-01-05|N");
    EXPECT_EQ(Buscar("BILHETE", "1", "9440023"), "9440012|9440023|2027-01-05|N");
    EXPECT_EQ(Buscar("BPE9441", "001", "9440024"), "9440012|9440024|2027-01-06|N");
    EXPECT_EQ(Buscar("BILHETE", "1", "99"), "Bilhete não encontrado. Verifique a digitação.");

    // The first leg's two seats issued: its tickets match nothing any more.
    ExecRaw("INSERT INTO ALPPassagemEmitida (ALPPassagem_Id, MSGPA50_Id) VALUES (9440011, 9440021), (9440011, 9440022)");
    EXPECT_EQ(Buscar("BILHETE", "1", "9440022"),
              "Passagem não confere com os dados desta ALP.\rOrigem: 9441 x Destino: 9442\rEmbarque: 9441 x Desembarque: 9442");
    // A cancelled ticket frees its seat again.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = 9440021");
    EXPECT_EQ(Buscar("BILHETE", "1", "9440022"), "9440011|9440022|2027-01-05|N");
}

// Pending: quantity less the tickets in force less the hand-overs to the other system, routes of that
// system left out; an "Internet" ALP never is.
TEST_F(AlpDb, ThePendingCheckCountsIssuedTicketsAndHandOvers)
{
    const std::string pendente = "Existem itinerários pendentes nesta ALP.";
    EXPECT_EQ(Pendente(9440001), pendente);
    ExecRaw("INSERT INTO ALPPassagemEmitida (ALPPassagem_Id, MSGPA50_Id) VALUES (9440011, 9440021), (9440011, 9440022),"
            " (9440012, 9440023)");
    EXPECT_EQ(Pendente(9440001), pendente); // 9440013 still has its seat
    ExecRaw("INSERT INTO ALPPassagemViarota (ALPPassagem_Id) VALUES (9440013)");
    EXPECT_EQ(Pendente(9440001), "(sem erro)");
    ExecRaw("UPDATE MyOrb.MSGPA50 SET SitBilh = 'D' WHERE Id = 9440023");
    EXPECT_EQ(Pendente(9440001), pendente);
    // Both ends served by the other system: the leg is its route and does not count.
    ExecRaw("INSERT INTO SeccionamentoViarota (Seccionamento_Id, ConsultarViarota) VALUES (9440001, 1), (9440002, 1)");
    EXPECT_EQ(Pendente(9440001), "(sem erro)");
    ExecRaw("DELETE FROM SeccionamentoViarota WHERE Seccionamento_Id BETWEEN 9440000 AND 9440099;"
            " UPDATE ALP SET Tipo = 'Internet' WHERE Id = 9440001");
    EXPECT_EQ(Pendente(9440001), "(sem erro)");
    EXPECT_EQ(Pendente(9440099), "(sem erro)"); // an unknown ALP
}

// The requisition passengers with an empty Id; without them, the itinerary's ordinary passengers in
// four columns.
TEST_F(AlpDb, ThePassengersOfARequisitionedItinerary)
{
    ExecRaw("INSERT INTO AlpRequisitadaPassageiro (AlpPassagem_Id, CPF, Nome, OrgExp, NumDoc, DataNascimento) VALUES"
            " (9440011, '111', 'Ana Requisitada', 'SSP', 'RG1', '1990-04-02'), (9440011, NULL, 'Beto Requisitado', NULL, NULL, NULL);"
            " INSERT INTO AlpPassagemPassageiro (AlpPassagem_Id, CPF, Nome, OrgExp, NumDoc, DataNascimento, Telefone) VALUES"
            " (9440012, '222', 'Caio Comum', 'SSP', 'RG2', '1980-01-01', '1199')");
    auto requisitados = korvane::test::Abrir(alp.CarregarPassageirosRequisitadaItinerario(9440011));
    EXPECT_EQ(Campos(*requisitados), (V{"Id", "Nome", "CPF", "OrgExp", "DataNascimento", "NumDoc"}));
    ASSERT_EQ(requisitados->RecordCount(), 2);
    EXPECT_TRUE(requisitados->FieldByName("Id").IsNull());
    EXPECT_EQ(requisitados->FieldByName("Nome").AsString(), "Ana Requisitada");
    EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd", requisitados->FieldByName("DataNascimento").AsDateTime()), "1990-04-02");

    auto comuns = korvane::test::Abrir(alp.CarregarPassageirosRequisitadaItinerario(9440012));
    EXPECT_EQ(Campos(*comuns), (V{"Nome", "CPF", "OrgExp", "NumDoc"}));
    ASSERT_EQ(comuns->RecordCount(), 1);
    EXPECT_EQ(comuns->FieldByName("Nome").AsString(), "Caio Comum");
    EXPECT_EQ(korvane::test::Abrir(alp.CarregarPassageirosRequisitadaItinerario(9440099))->RecordCount(), 0);
}

} // namespace
